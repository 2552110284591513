/*
 * Assembles the whole game scene in code. Build sets up the event system, then the canvas with one
 * layer for screens and one for popups, then the managers, and last the views, which are placed in
 * those layers. The order matters: views come after the managers because building the popups
 * already looks one of them up, and the game screen has to exist before the replay screen that is
 * given it. Within a layer, the order of building also decides what is drawn on top.
 */
#include "app/program/GameScene.h"

#include "ads/MobileAdsManager.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "app/settings/SoundList.h"
#include "app/views/ConsentPopupView.h"
#include "app/views/CreditsPopupView.h"
#include "app/views/DebugConsoleView.h"
#include "app/views/DeleteOwnPicturePopupView.h"
#include "app/views/GameScreenView.h"
#include "app/views/HouseAdView.h"
#include "app/views/MainScreenView.h"
#include "app/views/NotEnoughCurrencyPopupView.h"
#include "app/views/PermissionsPopupView.h"
#include "app/views/ReplayScreenView.h"
#include "app/views/RestartLevelPopupView.h"
#include "app/views/RewardAdGrantedPopupView.h"
#include "app/views/SaveNoticeView.h"
#include "app/views/SelectLevelPopupView.h"
#include "app/views/SettingsPopupView.h"
#include "app/views/ShareCanvasView.h"
#include "core/GameEventManager.h"
#include "core/SaveManager.h"
#include "create/OwnPictures.h"
#include "currency/CurrencyManager.h"
#include "engine/mobile_ads/AdNetworkHost.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Display.h"
#include "engine/ui/EventSystem.h"
#include "levels/GameManager.h"
#include "levels/LoadManager.h"
#include "replay/ReplayExporter.h"
#include "replay/ReplayRecorder.h"
#include "screens/ConsentPopup.h"
#include "share/MakeScreenshotByMouseClick.h"
#include "share/ScreenshotManager.h"
#include "share/ShareManager.h"
#include "sound/SoundManager.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace tessera {

namespace {
// The portrait layout that the sizes in Theme are written for. In a window of 540 x 960 pixels
// everything is drawn at half size, so the 168 high top bar takes up 84 pixels.
constexpr Vector2 kReferenceResolution{1080, 1920};

// Gives each manager a named object of its own under the shared parent. Fields set through the
// returned pointer are filled in after the component has been added.
template <class T>
T* AddManager(GameObject* managers, const std::string& name) {
    return managers->CreateChild(name)->AddComponent<T>();
}

// The consent question is asked through the popup manager, which sits above the ads.
void ConfigureAds(MobileAdsManager& ads) {
    ads.showConsentPopup = true;
    ads.consentPopupId = ConsentPopup::Id;
    // Looks the popup manager up when a popup is requested, not now, because BuildManagers calls
    // this before it adds the PopupManager. A request made while there is none is dropped.
    ads.showPopup = [](const std::string& popupId) {
        if (PopupManager::Exists()) {
            PopupManager::Instance()->Show(popupId);
        }
    };
}
}  // namespace

SceneRoots GameScene::Build(Scene& scene) {
    scene.CreateObject("event_system")->AddComponent<EventSystem>();
    SceneRoots roots = BuildCanvas(scene);
    BuildManagers(scene);
    GameScreen* game = BuildScreens(roots);
    BuildPopups(roots, *game);
    return roots;
}

SceneRoots GameScene::BuildCanvas(Scene& scene) {
    // The camera only clears the screen to the theme's background, so that no screen has to
    // paint a full-screen background of its own.
    auto* camera = scene.CreateObject("ui_camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(Theme::Background);

    GameObject* root = scene.CreateObject("canvas");
    SceneRoots roots;
    roots.canvas = root->AddComponent<Canvas>();
    roots.canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    roots.canvas->SetWorldCamera(camera);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaler::Mode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    scaler->SetScreenMatch(CanvasScaler::Match::Expand);
    // The screens layer is created before the popups layer, so that popups are drawn over
    // whichever screen is showing.
    roots.screens = UiBuilder::Element(root, "screens")->GetGameObject();
    roots.popups = UiBuilder::Element(root, "popups")->GetGameObject();
    return roots;
}

// Creates the managers in a fixed order, with the ad network first among the ad objects because
// the ads manager is handed its network. Take care when moving a line: some steps use what an
// earlier one returned.
void GameScene::BuildManagers(Scene& scene) {
    // Before the screen manager, so that the console takes an Escape press that closes it
    // before the screens see it.
    DebugConsoleView::Build(scene);
    GameObject* managers = scene.CreateObject("managers");
    AddManager<SaveManager>(managers, "save_manager");
    AddManager<GameEventManager>(managers, "game_event_manager");
    AddManager<LoadManager>(managers, "load_manager");
    auto* adNetwork = AddManager<AdNetworkHost>(managers, "ad_network");
    std::unique_ptr<CanvasPresenter> presenter = HouseAdView::Build(scene);
    // The presenter is moved into the ad network host just below, which leaves the unique_ptr
    // empty. This plain pointer, taken beforehand, is what still reaches the presenter to set its
    // close action.
    CanvasPresenter* adCanvas = presenter.get();
    adNetwork->Start({.screenDpi = Display::Dpi(), .screenHeightPixels = Display::Height()},
                     std::move(presenter));
    // Set after Start, with the host's network held by a weak handle, so the close action does not
    // keep the network alive. If the network is gone by the time it runs, the action returns
    // false; otherwise it returns the network's own answer to the close request.
    adCanvas->SetCloseAction([network = WeakHandle<AdNetwork>(adNetwork->Network())] {
        return network && network->RequestClose();
    });
    auto* ads = AddManager<MobileAdsManager>(managers, "mobile_ads_manager");
    ConfigureAds(*ads);
    ads->adNetwork = adNetwork->Network();
    AddManager<SoundManager>(managers, "sound_manager")->soundInfos = SoundList::Load();
    AddManager<CurrencyManager>(managers, "currency_manager");
    AddManager<ScreenManager>(managers, "screen_manager");
    AddManager<PopupManager>(managers, "popup_manager");
    AddManager<GameManager>(managers, "game_manager");
    AddManager<OwnPictures>(managers, "own_pictures");
    // After the game manager, whose colouring it records.
    AddManager<ReplayRecorder>(managers, "replay_recorder");
    AddManager<ReplayExporter>(managers, "replay_exporter");
    AddManager<ShareManager>(managers, "share_manager");
    // The screenshot manager is created while the argument is worked out, so it exists before the
    // share canvas that is built around it.
    ShareCanvasView::Build(scene, *AddManager<ScreenshotManager>(managers, "screenshot_manager"));
#ifndef NDEBUG
    // A developer's screen captures; a player's right click must not write files.
    managers->CreateChild("screenshot_tool")->AddComponent<MakeScreenshotByMouseClick>();
#endif
}

// Only the game screen is returned, since BuildPopups needs it for the replay screen.
GameScreen* GameScene::BuildScreens(const SceneRoots& roots) {
    MainScreenView::Build(roots.screens);
    return GameScreenView::Build(roots.screens);
}

// Needs the managers and the game screen in place. The choice popup is built inside the argument
// list of the replay screen, so it is the first child in the popups layer and the popups built
// after it lie over it.
void GameScene::BuildPopups(const SceneRoots& roots, GameScreen& game) {
    // The replay screen is reached from the picture choice popup and the level-complete view.
    ReplayScreenView::Build(roots, *SelectLevelPopupView::Build(roots.popups), game);
    // After the choice popup, so that its question is drawn over it.
    RestartLevelPopupView::Build(roots.popups);
    // Without a save manager there is nothing to build the notice on, and it is left out. It goes
    // into the screens layer after the main and game screens, so it is drawn above those two but
    // below any popup.
    if (SaveManager* saves = SaveManager::Instance()) {
        SaveNoticeView::Build(roots.screens, *saves);
    }
    NotEnoughCurrencyPopupView::Build(roots.popups);
    RewardAdGrantedPopupView::Build(roots.popups);
    PermissionsPopupView::Build(roots.popups);
    SettingsPopupView::Build(roots.popups);
    CreditsPopupView::Build(roots.popups);
    DeleteOwnPicturePopupView::Build(roots.popups);
    // Built last, which puts the consent question above the other popups in the layer.
    ConsentPopupView::Build(roots.popups);
}

}  // namespace tessera
