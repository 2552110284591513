#include "builder/ArtAnalyser.h"

#include <algorithm>

#include "builder/ColoringPage.h"
#include "builder/FillPaletteExtractor.h"
#include "builder/ImageBlur.h"
#include "builder/KMeansQuantizer.h"
#include "builder/LineArtFinder.h"
#include "builder/PaletteRefiner.h"
#include "builder/PhotoSegmenter.h"
#include "builder/PixelClassifier.h"
#include "builder/QualityGate.h"

namespace tessera {
namespace {

constexpr double kReferenceSide = 1024;
constexpr int kReferenceMinArea = 64;
constexpr double kMinDrawnCoverage = 0.85;
constexpr float kPureDistance = 8.0f;
constexpr int kPhotoBlurPasses = 2;
// Smoothing moves an outline by a fraction of a pixel; regions are kept this much deeper than the
// quality gate asks so that the level's own outlines still pass it.
constexpr double kDepthMargin = 0.5;
// A fill loses up to a pixel of depth to the gap opened between it and a neighbouring fill.
constexpr double kGapDepth = 1.0;

// Drawn art is recognised by its fills covering nearly every pixel; anything else is treated as
// a photograph. `drawnStrokes`: dark strokes of this art become lines, so its quantised black must
// stay black for the line finder to see them.
ArtAnalyser::Analysis Classify(const RgbImage& art, const BuildOptions& options, int minArea,
                               bool drawnStrokes) {
    const bool forceFills = options.palette == BuildOptions::Palette::Fills;
    if (options.palette != BuildOptions::Palette::Photo) {
        FillPaletteExtractor::Options fillOptions;
        fillOptions.minPatchPixels = std::max(8, minArea / 2);
        FillPaletteExtractor::Result fills = FillPaletteExtractor::Extract(art, fillOptions);
        if (forceFills || fills.coverage >= kMinDrawnCoverage) {
            return {PixelClassifier::ClassifyFills(art, fills.palette, kPureDistance),
                    fills.palette.Fills(), false};
        }
    }
    if (!drawnStrokes) {
        // Cells average the photo's texture away themselves, and their colours are chosen
        // against the photo as it is.
        PhotoSegmenter::Result photo =
            PhotoSegmenter::Segment(art, {options.photoColors, minArea, ArtAnalyser::FillDepth(art),
                                          ArtAnalyser::TapDepth(art)});
        return {std::move(photo.classified), std::move(photo.fills), true};
    }
    const RgbImage smooth = ImageBlur::Apply(art, kPhotoBlurPasses);
    KMeansQuantizer::Options kmeans;
    kmeans.colors = options.photoColors;
    kmeans.keepInkAndPaper = true;
    const ArtPalette palette = KMeansQuantizer::Quantize(smooth, kmeans);
    return {PixelClassifier::ClassifyNearest(smooth, palette), palette.Fills(), true};
}

}  // namespace

ArtAnalyser::Analysis ArtAnalyser::Analyse(const RgbImage& art, const BuildOptions& options,
                                           int minArea) {
    if (options.strokesAreLines && options.palette == BuildOptions::Palette::Auto &&
        ColoringPage::IsColoringPage(art)) {
        ColoringPage::Analysis page = ColoringPage::Classify(art, options.photoColors, minArea);
        return {std::move(page.classified), std::move(page.fills), false};
    }
    const bool drawnStrokes = options.strokesAreLines && LineArtFinder::LooksDrawn(art);
    Analysis analysis = Classify(art, options, minArea, drawnStrokes);
    ClassMap& classes = analysis.classified.classes;
    PaletteRefiner::Apply(
        PaletteRefiner::Refine(analysis.fills,
                               PaletteRefiner::CountPixels(classes, analysis.fills.size())),
        classes);
    if (drawnStrokes) {
        LineArtFinder::Apply(analysis.fills,
                             LineArtFinder::MaxStrokeWidth(art.Width(), art.Height()), classes);
    }
    return analysis;
}

int ArtAnalyser::MinRegionArea(const RgbImage& art, const BuildOptions& options) {
    const double scale = Scale(art);
    return options.minRegionArea > 0
               ? options.minRegionArea
               : std::max(8, static_cast<int>(kReferenceMinArea * scale * scale));
}

double ArtAnalyser::TapDepth(const RgbImage& art) {
    return std::max(QualityGate::MinTapDepth(art.Width(), art.Height()),
                    QualityGate::MinNumberDepth()) +
           kDepthMargin;
}

double ArtAnalyser::FillDepth(const RgbImage& art) {
    return TapDepth(art) + kGapDepth;
}

double ArtAnalyser::Scale(const RgbImage& art) {
    return std::max(art.Width(), art.Height()) / kReferenceSide;
}

}  // namespace tessera
