/*
 * Builds the main screen's object tree once and hands back its MainScreen component. Build first
 * creates the three sub screens inside an area inset by the heights of the two bars, then adds the
 * top bar and the navigation bar around them. Each navigation button is tied to a sub screen
 * through that sub screen's id, and the resulting pairs are stored in the screen's subScreens
 * list. The popup and screen managers are looked up only when a callback runs, so neither has to
 * exist while the tree is being built.
 */
#include "app/views/MainScreenView.h"

#include <memory>
#include <string>

#include "app/kit/ButtonBuilder.h"
#include "app/kit/Icons.h"
#include "app/kit/ScreenBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "app/views/CreateScreenView.h"
#include "app/views/LibraryScreenView.h"
#include "app/views/MyWorksScreenView.h"
#include "app/views/SettingsPopupView.h"
#include "currency/CurrencyText.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/CreateScreen.h"
#include "screens/LibraryScreen.h"
#include "screens/MainScreen.h"
#include "screens/MainScreenSubNavButton.h"
#include "screens/MyWorksScreen.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace tessera {

namespace {
constexpr const char* kTitle = "Tessera";
constexpr float kCounterHeight = 88;
constexpr float kCounterWidth = 200;
constexpr float kCounterIcon = 52;
constexpr float kNavButtonWidth = 300;
constexpr float kSettingsButtonSize = 112;

// The icon makers take whole pixels, while the layout sizes are floats. The cast drops any
// fraction, so 52.0 gives 52 and 52.9 would too.
int Pixels(float size) {
    return static_cast<int>(size);
}

// A soft pill with an icon and a balance that follows the currency manager.
void BuildCounter(GameObject* row, const std::string& currencyId, std::shared_ptr<Sprite> icon,
                  Color iconColor) {
    // A corner radius of half the height, 44 of 88, turns the short ends into half circles.
    Image* pill = UiBuilder::Panel(row, currencyId + "_counter",
                                   Placement::Sized({kCounterWidth, kCounterHeight}),
                                   Theme::SurfaceMuted, kCounterHeight / 2);
    // The pill sits in a row that lays out its children, so the size is given to the layout as
    // well as to the placement.
    UiBuilder::LayoutSize(pill->GetGameObject(), {kCounterWidth, kCounterHeight});
    auto* content =
        UiBuilder::Row(pill->GetGameObject(), "content", Placement::Fill(), Theme::SpaceS);
    Image* image =
        UiBuilder::Icon(content->GetGameObject(), "icon",
                        Placement::Sized({kCounterIcon, kCounterIcon}), std::move(icon), iconColor);
    UiBuilder::LayoutSize(image->GetGameObject(), {kCounterIcon, kCounterIcon});
    Text* amount = UiBuilder::Label(content->GetGameObject(), "amount",
                                    Placement::Sized({0, kCounterHeight}), "0", Theme::Label());
    // The label is placed with width 0, so without overflow a longer balance could wrap or be cut
    // instead of running on in one line.
    amount->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    amount->GetGameObject()->AddComponent<CurrencyText>()->currencyId = currencyId;
}

// A round gear at the end of the bar that opens the sound settings.
void BuildSettingsButton(GameObject* row) {
    ButtonStyle style = Theme::IconButton();
    style.fill = Theme::SurfaceMuted;
    style.content = Theme::InkMuted;
    style.radius = kSettingsButtonSize / 2;
    const Vector2 size{kSettingsButtonSize, kSettingsButtonSize};
    ButtonParts parts = ButtonBuilder::IconOnly(row, "settings_button", Placement::Sized(size),
                                                Icons::Gear(Pixels(Theme::IconSize)), style);
    UiBuilder::LayoutSize(parts.background->GetGameObject(), size);
    // The manager is fetched on each click, and a click does nothing while there is none.
    parts.button->OnClick += [] {
        if (PopupManager* popups = PopupManager::Instance()) {
            popups->Show(SettingsPopupView::kPopupId);
        }
    };
}

void BuildTopBar(GameObject* screen) {
    Image* bar =
        UiBuilder::Panel(screen, "top_bar", Placement::Top(Theme::TopBarHeight), Theme::Surface);
    GameObject* object = bar->GetGameObject();
    UiBuilder::Divider(object, false);
    // The right inset keeps the title clear of the counters: two pills of 200 and the 112 gear
    // make 512, and SpaceXL covers the gaps and the margin.
    UiBuilder::Label(
        object, "title",
        Placement::Fill(
            {Theme::SpaceL, 2 * kCounterWidth + kSettingsButtonSize + Theme::SpaceXL, 0, 0}),
        kTitle, Theme::Title());
    auto* counters = UiBuilder::Row(object, "counters", Placement::Fill({0, Theme::SpaceL, 0, 0}),
                                    Theme::SpaceS, {}, TextAnchor::MiddleRight);
    // White as a tint leaves the coin sprite's own colours as they are, while the lightbulb below
    // is coloured by its tint.
    BuildCounter(counters->GetGameObject(), "coins", Icons::Coin(Pixels(kCounterIcon)),
                 Color::White());
    BuildCounter(counters->GetGameObject(), "hints", Icons::Lightbulb(Pixels(kCounterIcon)),
                 Theme::Coin);
    BuildSettingsButton(counters->GetGameObject());
}

// Makes one tab button. It starts in the same muted ink that the nav component gets as its normal
// colour, so it looks unselected until the component changes it.
MainScreenSubNavButton* BuildNavButton(GameObject* bar, MainScreen* main, const std::string& id,
                                       std::shared_ptr<Sprite> icon, const std::string& label) {
    ButtonStyle style = Theme::IconButton();
    style.fill = Color::Clear();
    style.content = Theme::InkMuted;
    ButtonParts parts = ButtonBuilder::IconOverLabel(
        bar, id + "_button", Placement::Sized({kNavButtonWidth, Theme::NavBarHeight}),
        std::move(icon), label, style);
    UiBuilder::LayoutSize(parts.background->GetGameObject(),
                          {kNavButtonWidth, Theme::NavBarHeight});
    auto* nav = parts.background->GetGameObject()->AddComponent<MainScreenSubNavButton>();
    nav->buttonIcon = parts.icon;
    nav->buttonText = parts.label;
    nav->normalColor = Theme::InkMuted;
    nav->selectedColor = Theme::Accent;
    // The id is copied into the handler because the parameter is only a reference, which may be
    // gone by the time of the click.
    parts.button->OnClick += [main, id] { main->ShowSubScreen(id); };
    return nav;
}
}  // namespace

MainScreen* MainScreenView::Build(GameObject* screensRoot) {
    auto* main = ScreenBuilder::Screen<MainScreen>(screensRoot, "main");
    GameObject* screen = main->GetGameObject();
    // The insets run left, right, top, bottom, so the sub screens fill just the space between the
    // two bars.
    GameObject* content =
        UiBuilder::Element(screen, "sub_screens",
                           Placement::Fill({0, 0, Theme::TopBarHeight, Theme::NavBarHeight}))
            ->GetGameObject();
    LibraryScreen* library = LibraryScreenView::Build(content);
    MyWorksScreen* works = MyWorksScreenView::Build(content);
    CreateScreen* create = CreateScreenView::Build(content);
    BuildTopBar(screen);

    Image* bar =
        UiBuilder::Panel(screen, "nav_bar", Placement::Bottom(Theme::NavBarHeight), Theme::Surface);
    UiBuilder::Divider(bar->GetGameObject(), true);
    auto* buttons =
        UiBuilder::Row(bar->GetGameObject(), "buttons", Placement::Fill(), Theme::SpaceXL);
    GameObject* row = buttons->GetGameObject();
    // A braced list is evaluated from left to right, so the order of the entries is also the order
    // of the buttons in the row: Library, My works, Create.
    main->subScreens = {
        {library,
         BuildNavButton(row, main, library->Id(), Icons::Grid(Pixels(Theme::IconSize)), "Library")},
        {works, BuildNavButton(row, main, works->Id(), Icons::Palette(Pixels(Theme::IconSize)),
                               "My works")},
        {create,
         BuildNavButton(row, main, create->Id(), Icons::Camera(Pixels(Theme::IconSize)), "Create")},
    };
    // Lets the create screen bring its own tab to the front, even from another screen: the main
    // screen is shown first, then the tab within it. With no screen manager only the tab is
    // switched.
    create->showTab = [main, id = create->Id()] {
        if (ScreenManager* screens = ScreenManager::Instance()) {
            screens->Show(main->Id());
        }
        main->ShowSubScreen(id);
    };
    return main;
}

}  // namespace tessera
