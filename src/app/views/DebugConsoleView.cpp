/*
 * Builds the debug console on a canvas of its own and connects it to a GameDebugManager. The
 * manager sits on the canvas root, while the panel it shows and hides is a child, so hiding the
 * panel leaves the manager active. The helpers below each build one part and store its containers,
 * templates or components in the manager or in the page they belong to. Build runs them from the
 * bar to the pages and closes the panel at the end.
 */
#include "app/views/DebugConsoleView.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/ScrollViewBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "app/settings/DebugConsoleSettings.h"
#include "core/SingletonSettings.h"
#include "debug/AdsConsoleItem.h"
#include "debug/FirebaseConsoleItem.h"
#include "debug/GameDebugManager.h"
#include "debug/LogView.h"
#include "debug/StatusLine.h"
#include "debug/TabItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace tessera {

namespace {
// Not just the scaler's reference: BuildAdsItem derives the width of its button cells from x, so a
// change here resizes them too.
constexpr Vector2 kReferenceResolution{1080, 1920};
// Above the game and its popups.
constexpr int kSortingOrder = 1000;

// A developer's console: dark, dense and monospaced in spirit, yet in the game's typeface.
constexpr Color kPanel = Color::FromBytes(22, 25, 34);
constexpr Color kBar = Color::FromBytes(34, 38, 50);
constexpr Color kTabNormal = Color::FromBytes(52, 58, 74);
constexpr Color kPlainText = Color::FromBytes(222, 226, 234);
constexpr Color kWarning = Color::FromBytes(255, 196, 60);
constexpr Color kError = Color::FromBytes(255, 98, 98);
constexpr int kLineSize = 30;
constexpr float kLineSpacing = 4;
// Close uses the same height. Centred in the 128 high bar, a 96 high button leaves 16 above and
// below.
constexpr Vector2 kTabSize{240, 96};
constexpr float kBarHeight = 128;
constexpr float kCloseWidth = 200;
constexpr float kStatusLineHeight = 56;
constexpr float kAdsButtonHeight = 112;

TextStyle LineStyle(Color color = kPlainText) {
    return {Theme::RegularFont(), kLineSize, color, TextAnchor::UpperLeft};
}

ButtonStyle ConsoleButton(Color fill) {
    ButtonStyle style;
    style.fill = fill;
    style.content = Color::White();
    style.radius = Theme::RadiusS;
    style.fontSize = Theme::CaptionSize;
    style.bold = true;
    return style;
}

// The tab's text starts empty. kTabNormal goes both into the button's fill and into normalColor,
// so a new tab already looks unselected before anything has set its state.
ObjectTemplate TabTemplate() {
    return ObjectTemplate("debug_tab", kTabSize, [](GameObject& root) {
        UiBuilder::LayoutSize(&root, kTabSize);
        auto* tab = root.AddComponent<TabItem>();
        const ButtonParts parts = ButtonBuilder::Labelled(&root, "button", Placement::Fill(), "",
                                                          ConsoleButton(kTabNormal));
        tab->button = parts.button;
        tab->bkgImage = parts.background;
        tab->tabText = parts.label;
        tab->normalColor = kTabNormal;
        tab->selectedColor = Theme::Accent;
    });
}

ObjectTemplate LogLineTemplate() {
    return ObjectTemplate("log_line", {0, kLineSize}, [](GameObject& root) {
        auto* text = root.AddComponent<Text>();
        const TextStyle style = LineStyle();
        text->SetFont(style.font);
        text->SetFontSize(style.size);
        text->SetColor(style.color);
        text->SetAlignment(style.alignment);
        // Lines do not catch touches, so a drag that starts on text is left to the list around it.
        text->SetRaycastTarget(false);
    });
}

ObjectTemplate StatusLineTemplate() {
    return ObjectTemplate("status_line", {0, kStatusLineHeight}, [](GameObject& root) {
        // As tall as one line, however much room the page has.
        UiBuilder::LayoutSize(&root, {-1, kStatusLineHeight}, {-1, 0});
        auto* line = root.AddComponent<StatusLine>();
        auto* row = root.AddComponent<HorizontalLayoutGroup>();
        row->SetChildControlsSize(true, true);
        // Width is not expanded, so the value follows directly after its label instead of being
        // pushed to a column of its own; height is, so both fill the line.
        row->SetChildForceExpand(false, true);
        row->SetChildAlignment(TextAnchor::MiddleLeft);
        TextStyle style = LineStyle();
        style.size = Theme::CaptionSize;
        style.alignment = TextAnchor::MiddleLeft;
        line->label =
            UiBuilder::Label(&root, "label", Placement::Sized({0, kStatusLineHeight}), "", style);
        // The row has the height of a single line, so a long text runs on to the right rather than
        // wrapping into a second line.
        line->label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        // The same style object serves both texts. The font must change after the label is made
        // and before the value is, or the label would turn bold as well.
        style.font = Theme::BoldFont();
        line->value =
            UiBuilder::Label(&root, "value", Placement::Sized({0, kStatusLineHeight}), "", style);
        line->value->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    });
}

GameObject* BuildCanvas(Scene& scene) {
    GameObject* root = scene.CreateObject("debug_console");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaler::Mode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    scaler->SetScreenMatch(CanvasScaler::Match::Expand);
    return root;
}

void BuildBar(GameObject* panel, GameDebugManager& console) {
    GameObject* bar =
        UiBuilder::Panel(panel, "bar", Placement::Top(kBarHeight), kBar)->GetGameObject();
    // Insets run left, right, top, bottom. The right one reserves the close button's 200 plus the
    // SpaceS it stands off the edge, so scrolled tabs end where the button begins.
    const ScrollViewParts tabs = ScrollViewBuilder::HorizontalRow(
        bar, "tabs", Placement::Fill({0, kCloseWidth + Theme::SpaceS, 0, 0}), Theme::SpaceS,
        {Theme::SpaceS, Theme::SpaceS, Theme::SpaceS, Theme::SpaceS});
    console.tabContainer = tabs.content->GetGameObject();
    console.tabItemTemplate = TabTemplate();
    const ButtonParts close = ButtonBuilder::Labelled(
        bar, "close", Placement::At({1, 0.5f}, {kCloseWidth, kTabSize.y}, {-Theme::SpaceS, 0}),
        "Close", ConsoleButton(Theme::DifficultyHard));
    // The handler holds a reference to the manager. That works because the button lies below the
    // manager's own object and is destroyed with it.
    close.button->OnClick += [&console] { console.ShowPanel(false); };
}

void BuildLog(GameObject* body, GameDebugManager& console) {
    const ScrollViewParts view = ScrollViewBuilder::VerticalList(
        body, "log", Placement::Fill(), kLineSpacing,
        {Theme::SpaceM, Theme::SpaceM, Theme::SpaceM, Theme::SpaceM});
    // LogView goes on the scroll view's object, not on the content, which leaves the container
    // with nothing but the lines made from the template.
    auto* log = view.scroll->GetGameObject()->AddComponent<LogView>();
    log->lineTemplate = LogLineTemplate();
    log->lineContainer = view.content->GetGameObject();
    log->scroll = view.scroll;
    console.logText = log;
}

void AddAdsButton(GameObject* grid, const std::string& name, const std::string& label,
                  Delegate<void()> action) {
    // The width of 0 is a placeholder: the grid these buttons are put in gives each one its cell
    // size.
    const ButtonParts parts = ButtonBuilder::Labelled(
        grid, name, Placement::Sized({0, kAdsButtonHeight}), label, ConsoleButton(Theme::Accent));
    parts.button->OnClick += std::move(action);
}

AdsConsoleItem* BuildAdsItem(GameObject* items) {
    GameObject* page = UiBuilder::Element(items, "ads")->GetGameObject();
    auto* ads = page->AddComponent<AdsConsoleItem>();
    // Four buttons in two columns make two rows, with a SpaceM above, between and below them: 2 *
    // 112 + 3 * SpaceM. A fifth button would start a third row and need one more height and one
    // more gap here.
    const float buttonsHeight = 2 * kAdsButtonHeight + 3 * Theme::SpaceM;
    // The bottom inset equals the height of the button block, so the state lines end where the
    // buttons start.
    VerticalLayoutGroup* lines = UiBuilder::Column(
        page, "lines", Placement::Fill({0, 0, 0, buttonsHeight}), 0,
        {Theme::SpaceM, Theme::SpaceM, Theme::SpaceM, Theme::SpaceM}, TextAnchor::UpperLeft);
    // Lines stretch to the page's width but keep their own height, and so gather at the top
    // instead of spreading over the free room.
    lines->SetChildForceExpand(true, false);
    ads->textContainer = lines->GetGameObject();
    ads->textTemplate = StatusLineTemplate();

    GameObject* buttons =
        UiBuilder::Element(page, "buttons", Placement::Bottom(buttonsHeight))->GetGameObject();
    auto* grid = buttons->AddComponent<GridLayoutGroup>();
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    // Two cells share the width left after the left, middle and right gaps. If SpaceM were 24,
    // each would be (1080 - 72) / 2 = 504 wide.
    grid->SetCellSize({(kReferenceResolution.x - 3 * Theme::SpaceM) / 2, kAdsButtonHeight});
    grid->SetSpacing({Theme::SpaceM, Theme::SpaceM});
    grid->SetPadding({Theme::SpaceM, Theme::SpaceM, Theme::SpaceM, Theme::SpaceM});
    AddAdsButton(buttons, "show_banner", "Show Banner",
                 Delegate<void()>::Bind<&AdsConsoleItem::OnShowBanner>(ads));
    AddAdsButton(buttons, "hide_banner", "Hide Banner",
                 Delegate<void()>::Bind<&AdsConsoleItem::OnHideBanner>(ads));
    AddAdsButton(buttons, "show_interstitial", "Show Interstitial",
                 Delegate<void()>::Bind<&AdsConsoleItem::OnShowInterstitial>(ads));
    AddAdsButton(buttons, "show_reward", "Show Reward",
                 Delegate<void()>::Bind<&AdsConsoleItem::OnShowReward>(ads));
    return ads;
}
}  // namespace

GameDebugManager* DebugConsoleView::Build(Scene& scene) {
    const DebugConsoleSettings& settings = SingletonSettings<DebugConsoleSettings>::Instance();
    GameObject* root = BuildCanvas(scene);
    // Placed on the root rather than on the panel, because the panel is deactivated at the end and
    // the component has to stay active to open it again.
    auto* console = root->AddComponent<GameDebugManager>();
    console->enableDebugging = settings.enableDebugging;
    console->enableTextColor = settings.enableTextColor;
    console->warningColor = kWarning;
    console->errorColor = kError;

    GameObject* panel = UiBuilder::Panel(root, "panel", Placement::Fill(), kPanel)->GetGameObject();
    // The panel takes every tap, so nothing of the game under it reacts while it is open.
    panel->GetComponent<Image>()->SetRaycastTarget(true);
    console->canvas = panel;
    BuildBar(panel, *console);
    // The top inset is the bar's height. The log and the pages are both children of this body, so
    // neither reaches under the tabs.
    GameObject* body =
        UiBuilder::Element(panel, "body", Placement::Fill({0, 0, kBarHeight, 0}))->GetGameObject();
    BuildLog(body, *console);
    GameObject* items = UiBuilder::Element(body, "items")->GetGameObject();
    console->debugConsoleItemContainer = items;
    // The ads page comes first in the list and the Firebase page second. The Firebase page gets
    // just an empty element and its component, with no controls built here.
    console->debugConsoleItems.push_back(BuildAdsItem(items));
    console->debugConsoleItems.push_back(UiBuilder::Element(items, "firebase")
                                             ->GetGameObject()
                                             ->AddComponent<FirebaseConsoleItem>());
    // The console starts closed whatever the settings say; enableDebugging is merely handed to the
    // manager above. Deactivating comes after the parts are built and connected.
    panel->SetActive(false);
    return console;
}

}  // namespace tessera
