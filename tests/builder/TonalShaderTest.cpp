#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "builder/Lab.h"
#include "builder/LevelBuilder.h"
#include "builder/QualityGate.h"
#include "builder/TonalShader.h"

namespace tessera {
namespace {

constexpr int kSide = 1024;
// About what the builder asks of a band in a picture of this size.
const TonalShader::Options kOptions{10.5, 64};

struct Disc {
    double x;
    double y;
    double radius;
};

bool Inside(const Disc& disc, int x, int y) {
    return std::hypot(x + 0.5 - disc.x, y + 0.5 - disc.y) <= disc.radius;
}

ClassMap DrawDiscs(const std::vector<Disc>& discs) {
    ClassMap classes(kSide, kSide, kBlankClass);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            for (std::size_t d = 0; d < discs.size(); ++d) {
                if (Inside(discs[d], x, y)) {
                    classes.At(x, y) = static_cast<PixelClass>(d);
                }
            }
        }
    }
    return classes;
}

// The art the classes were read from: every fill exactly its colour, the paper white.
RgbImage FlatArt(const ClassMap& classes, const std::vector<Rgb>& fills) {
    RgbImage art(classes.Width(), classes.Height(), Rgb{255, 255, 255});
    for (std::size_t i = 0; i < classes.Size(); ++i) {
        if (classes[i] >= 0) {
            art[i] = fills[classes[i]];
        }
    }
    return art;
}

float LightnessAt(const ClassMap& classes, const std::vector<Rgb>& fills, double x, double y) {
    return Lab::FromRgb(fills[classes.At(static_cast<int>(x), static_cast<int>(y))]).l;
}

// Picture space runs y up, so the light at the top left lies towards smaller x and larger y.
TEST(TonalShaderTest, ALargeDiscIsLitTowardsTheLightAndDarkensAwayFromIt) {
    const Disc disc{512, 512, 360};
    ClassMap classes = DrawDiscs({disc});
    std::vector<Rgb> fills{{70, 130, 200}};
    TonalShader::Shade(FlatArt(classes, fills), fills, classes, kOptions);
    const float body = Lab::FromRgb(fills[0]).l;
    EXPECT_EQ(classes.At(512, 512), 0) << "the middle keeps the body colour";
    // Along the diagonal from the light's side to the far side: lighter than the body somewhere
    // before the middle, then never lighter again, ending darker than a mere shadow.
    const double step = disc.radius / 100.0;
    float brightestBefore = 0;
    float previous = 100;
    std::vector<float> far;
    for (int i = 90; i >= -98; --i) {
        const double along = i * step / std::sqrt(2.0);
        const float l = LightnessAt(classes, fills, disc.x - along, disc.y + along);
        if (i > 0) {
            brightestBefore = std::max(brightestBefore, l);
        } else {
            EXPECT_LE(l, previous) << "at " << i << "% along the far half";
            previous = l;
            far.push_back(l);
        }
    }
    EXPECT_GT(brightestBefore, body);
    ASSERT_FALSE(far.empty());
    std::sort(far.begin(), far.end());
    far.erase(std::unique(far.begin(), far.end()), far.end());
    EXPECT_GE(far.size(), 3u) << "body, shadow and rim on the far side";
    EXPECT_LT(far.front(), body);
}

// Art drawn with a gradient says where its light is; here the light comes from the bottom right,
// against the dome's light from the top left.
TEST(TonalShaderTest, AShapeDrawnWithAGradientIsLitWhereItsArtIsLight) {
    const Disc disc{512, 512, 360};
    ClassMap classes = DrawDiscs({disc});
    const std::vector<Rgb> flat{{70, 130, 200}};
    RgbImage art = FlatArt(classes, flat);
    const Lab base = Lab::FromRgb(flat[0]);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (classes.At(x, y) == 0) {
                const float towardsLight = static_cast<float>((x - y) / (2.0 * disc.radius));
                art.At(x, y) = Lab{base.l + 12.0f * towardsLight, base.a, base.b}.ToRgb();
            }
        }
    }
    std::vector<Rgb> fills = flat;
    TonalShader::Shade(art, fills, classes, kOptions);
    const double reach = disc.radius * 0.6 / std::sqrt(2.0);
    EXPECT_GT(LightnessAt(classes, fills, disc.x + reach, disc.y - reach), base.l);
    EXPECT_LT(LightnessAt(classes, fills, disc.x - reach, disc.y + reach), base.l);
    EXPECT_EQ(classes.At(512, 512), 0);
}

// A band too narrow to tap joins a band of its own shape, never the shape next to it, and a shape
// too small to hold bands keeps its one flat colour.
TEST(TonalShaderTest, BandsStayInsideTheirShapeAndSmallShapesStayFlat) {
    const std::vector<Disc> discs{{380, 560, 300}, {700, 420, 260}, {900, 900, 28}};
    const ClassMap drawn = DrawDiscs(discs);
    ClassMap classes = drawn;
    std::vector<Rgb> fills{{200, 60, 50}, {60, 160, 80}, {240, 190, 40}};
    TonalShader::Shade(FlatArt(drawn, fills), fills, classes, kOptions);
    ASSERT_GT(fills.size(), 3u);
    // Every colour added belongs to one shape only.
    std::vector<PixelClass> owner(fills.size(), kLineClass);
    for (std::size_t i = 0; i < classes.Size(); ++i) {
        if (drawn[i] < 0) {
            EXPECT_EQ(classes[i], drawn[i]);
            continue;
        }
        const PixelClass now = classes[i];
        ASSERT_GE(now, 0);
        if (now < 3) {
            EXPECT_EQ(now, drawn[i]) << "pixel " << i << " took another shape's colour";
        } else if (owner[now] == kLineClass) {
            owner[now] = drawn[i];
        } else {
            EXPECT_EQ(owner[now], drawn[i]) << "colour " << now << " is shared by two shapes";
        }
        if (drawn[i] == 2) {
            EXPECT_EQ(now, 2) << "the small disc stays flat";
        }
    }
}

RgbImage PaintDiscs(const std::vector<Disc>& discs, const std::vector<Rgb>& colors) {
    RgbImage art(kSide, kSide, Rgb{255, 255, 255});
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            for (std::size_t d = 0; d < discs.size(); ++d) {
                if (Inside(discs[d], x, y)) {
                    art.At(x, y) = colors[d];
                } else if (std::hypot(x + 0.5 - discs[d].x, y + 0.5 - discs[d].y) <=
                           discs[d].radius + 4) {
                    art.At(x, y) = Rgb{0, 0, 0};
                }
            }
        }
    }
    return art;
}

// Light and dark bases leave the least room for their tints and shades; the level built with
// shading still passes every check of the quality gate, and holds more regions than flat.
TEST(TonalShaderTest, AShadedLevelPassesTheQualityGate) {
    const RgbImage art =
        PaintDiscs({{270, 270, 230}, {760, 270, 230}, {270, 760, 230}, {760, 760, 230}},
                   {{250, 235, 150}, {40, 40, 90}, {150, 150, 150}, {225, 70, 60}});
    BuildOptions options;
    const LevelBuilder::Result flat = LevelBuilder::Build(art, options);
    options.shading = true;
    const LevelBuilder::Result shaded = LevelBuilder::Build(art, options);
    const QualityGate::Measures measures = QualityGate::Measure(shaded.level);
    for (const std::string& problem : QualityGate::Problems(measures)) {
        ADD_FAILURE() << problem;
    }
    EXPECT_GE(shaded.level.regions.size(), flat.level.regions.size() + 4)
        << "a band or more per disc";
    EXPECT_GE(shaded.level.colors.size(), flat.level.colors.size() + 4);
}

}  // namespace
}  // namespace tessera
