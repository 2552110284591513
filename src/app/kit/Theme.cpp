/*
 * Supplies the theme's fonts, text styles, button styles and press colours. The styles are built
 * afresh on each call from the theme's constants, while the bold font is loaded once and shared.
 * If that font can't be had, bold text falls back to the default font, so callers need no check of
 * their own.
 */
#include "app/kit/Theme.h"

#include <filesystem>

namespace tessera {

namespace {
constexpr const char* kBoldFace = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

std::shared_ptr<Font> LoadBold() {
    if (!std::filesystem::exists(kBoldFace)) {
        return Font::Default();
    }
    auto bold = Font::LoadFile(kBoldFace, "Quicksand-Bold");
    // The file may exist and still fail to load, so the result is checked as well.
    if (!bold) {
        return Font::Default();
    }
    // Glyphs the bold face lacks come from the regular face and its own fallback.
    bold->SetFallback(Font::Default());
    return bold;
}
}  // namespace

const std::shared_ptr<Font>& Theme::RegularFont() {
    return Font::Default();
}

const std::shared_ptr<Font>& Theme::BoldFont() {
    // Loaded on the first call and kept for the run, so the returned reference stays valid; a font
    // file added later isn't noticed.
    static const std::shared_ptr<Font> font = LoadBold();
    return font;
}

TextStyle Theme::Title() {
    return {BoldFont(), TitleSize, Ink, TextAnchor::MiddleLeft};
}
TextStyle Theme::Heading() {
    return {BoldFont(), HeadingSize, Ink, TextAnchor::MiddleCenter};
}
TextStyle Theme::Body() {
    return {RegularFont(), BodySize, Ink, TextAnchor::MiddleCenter};
}
TextStyle Theme::Label() {
    return {BoldFont(), LabelSize, Ink, TextAnchor::MiddleCenter};
}
TextStyle Theme::Caption() {
    return {RegularFont(), CaptionSize, InkMuted, TextAnchor::MiddleCenter};
}

ButtonStyle Theme::PrimaryButton() {
    // A radius of half the height rounds the ends into half circles.
    return {.fill = Accent,
            .content = OnAccent,
            .radius = ButtonHeight / 2,
            .fontSize = BodySize,
            .bold = true};
}
ButtonStyle Theme::SecondaryButton() {
    return {.fill = SurfaceMuted,
            .content = Ink,
            .radius = ButtonHeight / 2,
            .fontSize = BodySize,
            .bold = true};
}
ButtonStyle Theme::IconButton() {
    return {.fill = Surface,
            .content = Ink,
            .radius = IconButtonSize / 2,
            .fontSize = LabelSize,
            .bold = true};
}

ColorBlock Theme::PressTint() {
    return {.normal = Color::White(),
            .highlighted = {0.97f, 0.97f, 0.98f, 1.0f},
            .pressed = {0.86f, 0.87f, 0.9f, 1.0f},
            .disabled = {0.9f, 0.9f, 0.9f, 0.5f},
            .fadeDuration = DurationFast / 2};
}

}  // namespace tessera
