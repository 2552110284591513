/*
 * Turns one rendering of the ten digits into a mesh of region numbers, and keeps that mesh in step
 * with the level's progress. A rebuild in OnPopulateMesh takes the digit quads out of the text
 * layer's mesh, refills it with numbers and records in wanted_ which regions got one. The refresh
 * methods compare the progress with wanted_ and mark only the areas of changed numbers dirty.
 * Drawing and area finding share one layout routine, so the dirty area is where the number is
 * drawn.
 */
#include "picture/ColorNumbersText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tessera {

namespace {
// Stream corners of a glyph quad: top-left, top-right, bottom-right, bottom-right,
// bottom-left, top-left, as signs of the half extents.
constexpr std::array<Vector2, 6> kCornerSigns{
    {{-1, 1}, {1, 1}, {1, -1}, {1, -1}, {-1, -1}, {-1, 1}}};
}  // namespace

// Peels digits off with the remainder, so 120 gives 0, 2, 1 with a count of 3. The loop body runs
// before its test, which is what gives 0 its one digit. Ten slots hold any non-negative 32-bit
// int.
ColorNumbersText::Digits ColorNumbersText::GetDigits(int number) {
    Digits digits;
    if (number < 0) {
        return digits;
    }
    do {
        digits.values[digits.count++] = number % 10;
        number /= 10;
    } while (number > 0);
    return digits;
}

void ColorNumbersText::OnCreate() {
    Text::OnCreate();
    SetText(kDigits);
    SetFontSize(kDigitFontSize);
    SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    SetVerticalOverflow(VerticalWrapMode::Overflow);
}

void ColorNumbersText::SetLevelData(tessera::LevelData* level) {
    level_ = level;
    SetVerticesDirty();
}

// An unchanged value asks for no rebuild, which matters for the size threshold that is set again
// on each zoom event.
void ColorNumbersText::SetProperty(float& property, float value) {
    if (property != value) {
        property = value;
        SetVerticesDirty();
    }
}

void ColorNumbersText::SetLetterSpacing(float spacing) {
    SetProperty(letterSpacing_, spacing);
}

void ColorNumbersText::SetMaxNumberSize(float size) {
    SetProperty(maxNumberSize_, size);
}

void ColorNumbersText::SetMinNumberSize(float size) {
    SetProperty(minNumberSize_, size);
}

void ColorNumbersText::SetPadding(float padding) {
    SetProperty(padding_, padding);
}

void ColorNumbersText::SetMinSizeToShow(float size) {
    SetProperty(minSizeToShow_, size);
}

bool ColorNumbersText::WantsNumber(const RegionData& region, const std::set<int>& colored) {
    return region.colorIndex >= 0 && !colored.contains(region.id);
}

// Only the region counts are compared. A rebuild that found no file leaves wanted_ empty, so a
// file with regions that arrives later fails the comparison and gets its rebuild.
const LevelFileData* ColorNumbersText::DrawnFile() {
    const LevelFileData* file = level_ ? level_->LevelFileData() : nullptr;
    if (!file || file->regions.size() != wanted_.size()) {
        SetVerticesDirty();
        return nullptr;
    }
    return file;
}

void ColorNumbersText::RefreshColoring() {
    const LevelFileData* file = DrawnFile();
    if (!file) {
        return;
    }
    const std::set<int>& colored = level_->LevelSaveData().coloredRegions;
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
        ShowWanted(i, file->regions[i], WantsNumber(file->regions[i], colored));
    }
}

// The region's id doubles as its index in the file's region list and in wanted_.
void ColorNumbersText::RefreshRegion(int regionId) {
    const LevelFileData* file = DrawnFile();
    if (!file || regionId < 0 || static_cast<std::size_t>(regionId) >= wanted_.size()) {
        return;
    }
    const auto i = static_cast<std::size_t>(regionId);
    ShowWanted(i, file->regions[i],
               WantsNumber(file->regions[i], level_->LevelSaveData().coloredRegions));
}

void ColorNumbersText::ShowWanted(std::size_t index, const RegionData& region, bool wanted) {
    if (wanted == wanted_[index]) {
        return;
    }
    // Recorded even when the number is too small to draw; otherwise the next refresh would take
    // the region for changed again.
    wanted_[index] = wanted;
    // A number too small to show changes nothing on screen.
    if (const std::optional<Rect> area = NumberArea(region)) {
        SetVerticesDirty(*area);
    }
}

void ColorNumbersText::OnPopulateMesh(Mesh& mesh) {
    if (renderingDigits_) {
        // The text layer starts over when its atlas grew under it; the outer call goes on.
        Text::OnPopulateMesh(mesh);
        return;
    }
    renderingDigits_ = true;
    Text::OnPopulateMesh(mesh);
    renderingDigits_ = false;
    if (!level_) {
        return;
    }
    // The quads are taken out before the mesh is cleared, since they are the source of the glyphs
    // copied below.
    const std::vector<Vertex> stream = mesh.TriangleStream();
    mesh.Clear();
    const LevelFileData* file = level_->LevelFileData();
    // Emptied before the early return, so that wanted_ does not describe a mesh that is no longer
    // there.
    wanted_.clear();
    // Without all ten glyphs the digits cannot be told apart; no numbers beat wrong ones.
    if (!file || stream.size() < kGlyphCount * kVerticesPerGlyph) {
        return;
    }
    for (std::size_t g = 0; g < kGlyphCount; ++g) {
        Glyph& glyph = glyphs_[g];
        std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(g * kVerticesPerGlyph),
                    kVerticesPerGlyph, glyph.stream.begin());
        const Vertex& topLeft = glyph.stream[0];
        // Measures along the top edge and down the right edge, plus one: corners at x 0 and 149
        // give a width of 150.
        glyph.width = std::abs(topLeft.position.x - glyph.stream[1].position.x) + 1;
        glyph.height = std::abs(topLeft.position.y - glyph.stream[2].position.y) + 1;
    }
    const std::set<int>& colored = level_->LevelSaveData().coloredRegions;
    mesh.Reserve(file->regions.size() * 2 * kVerticesPerGlyph,
                 file->regions.size() * 2 * kVerticesPerGlyph);
    wanted_.reserve(file->regions.size());
    for (const RegionData& region : file->regions) {
        // One entry per region, wanted or not, keeps wanted_ index for index with the file's
        // regions.
        wanted_.push_back(WantsNumber(region, colored));
        if (wanted_.back()) {
            AddRegionNumber(mesh, region);
        }
    }
}

template <class Place>
void ColorNumbersText::LayOutNumber(const RegionData& region, Place place) const {
    // Colours count from 0 but are shown from 1, so colour 11 is drawn as "12".
    const Digits digits = GetDigits(region.colorIndex + 1);
    // The upper limit is applied last and wins if the two limits cross. With limits 10 and 100, a
    // number size of 4 becomes 10 and 250 becomes 100.
    const float size =
        std::min(maxNumberSize_, std::max(minNumberSize_, static_cast<float>(region.numberSize)));
    if (size < minSizeToShow_) {
        return;
    }
    float totalWidth = letterSpacing_ * static_cast<float>(digits.count - 1) + 2 * padding_;
    float tallest = 0;
    for (const int digit : digits.View()) {
        totalWidth += glyphs_[digit].width;
        tallest = std::max(tallest, glyphs_[digit].height);
    }
    const float blockHeight = tallest + 2 * padding_;
    // The longer side of the padded block is fitted to size. Two digits of 150 by 200 without
    // spacing or padding make a block of 300 by 200; at size 30 the scale is 0.1, and the digit
    // centres land 7.5 pixels left and right of numberX.
    const float scale = size / std::max(totalWidth, blockHeight);
    const auto y = static_cast<float>(region.numberY);
    float x = static_cast<float>(region.numberX) - totalWidth * scale / 2 + padding_ * scale;
    // The digits are stored least significant first, so walking backwards places them left to
    // right.
    for (int i = digits.count - 1; i >= 0; --i) {
        const Glyph& glyph = glyphs_[digits.values[i]];
        const Vector2 half{scale * glyph.width / 2, scale * glyph.height / 2};
        x += half.x;
        place(glyph, Vector2{x, y}, half);
        x += half.x + scale * letterSpacing_;
    }
}

void ColorNumbersText::AddRegionNumber(Mesh& mesh, const RegionData& region) const {
    LayOutNumber(region, [&mesh](const Glyph& glyph, Vector2 center, Vector2 half) {
        EmitGlyph(mesh, glyph, center, half);
    });
}

std::optional<Rect> ColorNumbersText::NumberArea(const RegionData& region) const {
    std::optional<Rect> area;
    LayOutNumber(region, [&area](const Glyph&, Vector2 center, Vector2 half) {
        const Vector2 a = center - half;
        const Vector2 b = center + half;
        area = area ? Rect::MinMax(std::min(area->x, a.x), std::min(area->y, a.y),
                                   std::max(area->XMax(), b.x), std::max(area->YMax(), b.y))
                    : Rect::MinMax(a.x, a.y, b.x, b.y);
    });
    return area;
}

void ColorNumbersText::EmitGlyph(Mesh& mesh, const Glyph& glyph, Vector2 center, Vector2 half) {
    // Taken before the vertices are appended, so the triangles index this glyph's own six corners.
    const auto base = static_cast<std::uint32_t>(mesh.VertexCount());
    std::vector<Vertex>& out = mesh.Vertices();
    for (std::size_t k = 0; k < kVerticesPerGlyph; ++k) {
        // Copies the whole rendered vertex and replaces only its position, so the rest of it stays
        // as the text layer made it.
        Vertex vertex = glyph.stream[k];
        vertex.position = {center.x + kCornerSigns[k].x * half.x,
                           center.y + kCornerSigns[k].y * half.y};
        out.push_back(vertex);
    }
    mesh.AddTriangle(base, base + 1, base + 2);
    mesh.AddTriangle(base + 3, base + 4, base + 5);
}

}  // namespace tessera
