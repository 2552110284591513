/*
 * Runs an in-game console that collects tagged log lines and engine exceptions into a text view
 * and switches between that view and a row of tabbed pages. The first component created claims a
 * shared slot in OnCreate, sets up its pages in OnStart, moves waiting lines into the view in
 * OnUpdate and gives the slot back in OnDestroy. The static logging calls find the console through
 * that slot: on the main thread a line is shown directly, on other threads it is queued. One mutex
 * guards the slot, the queue and a copy of the debugging flag.
 */
#include "debug/GameDebugManager.h"

#include <utility>

#include "ads/AdsLog.h"
#include "debug/DebugConsoleItem.h"
#include "debug/LogView.h"
#include "debug/TabItem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Input.h"

namespace tessera {

namespace {
#ifdef NDEBUG
// With NDEBUG defined, F12 cannot turn debugging on; it only toggles the panel of a console that
// already has it enabled.
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif
}  // namespace

// Returned by reference so that callers can both read and replace the pointer; they hold
// HandOverLock while they do.
GameDebugManager*& GameDebugManager::Current() {
    static GameDebugManager* instance = nullptr;
    return instance;
}

std::mutex& GameDebugManager::HandOverLock() {
    static std::mutex lock;
    return lock;
}

GameDebugManager* GameDebugManager::Instance() {
    {
        std::lock_guard lock(HandOverLock());
        if (GameDebugManager* instance = Current()) {
            return instance;
        }
    }
    Scene* scene = Scene::Active();
    GameDebugManager* found = scene ? scene->FindObjectOfType<GameDebugManager>() : nullptr;
    if (found) {
        found->isInstance_ = true;
        {
            std::lock_guard lock(HandOverLock());
            Current() = found;
        }
        found->Initialize();
    }
    return found;
}

void GameDebugManager::Log(std::string_view tag, std::string_view message) {
    Write(LogType::Info, tag, message);
}

void GameDebugManager::LogWarning(std::string_view tag, std::string_view message) {
    Write(LogType::Warning, tag, message);
}

void GameDebugManager::LogError(std::string_view tag, std::string_view message) {
    Write(LogType::Error, tag, message);
}

void GameDebugManager::Write(LogType type, std::string_view tag, std::string_view message) {
    const std::string line = "[" + std::string(tag) + "] " + std::string(message);
    if (TakeLine(type, line)) {
        // Qualified because the member function Log hides the engine's log here. The engine hands
        // this line back to OnEngineLog, which ignores every type but exceptions, so it is not
        // shown twice.
        tessera::Log::Write(type, line);
    }
}

// The lock keeps the console from going away, or debugging from changing, between the check and
// the queueing. The main thread appends outside it: only the main thread destroys the console.
bool GameDebugManager::TakeLine(LogType type, const std::string& line) {
    std::unique_lock lock(HandOverLock());
    GameDebugManager* console = Current();
    if (!console) {
        return false;
    }
    if (std::this_thread::get_id() != console->mainThread_) {
        if (console->debuggingShared_) {
            console->pendingLines_.push_back({type, line});
        }
        return console->debuggingShared_;
    }
    // Released before the view is touched: the mutex is not recursive, so a line logged from
    // inside the append would otherwise deadlock.
    lock.unlock();
    if (!console->enableDebugging) {
        return false;
    }
    console->AppendNow(type, line);
    return true;
}

void GameDebugManager::OnCreate() {
    mainThread_ = std::this_thread::get_id();
    GameDebugManager* earlier = nullptr;
    {
        std::lock_guard lock(HandOverLock());
        earlier = Current();
        if (!earlier) {
            Current() = this;
        }
    }
    if (!earlier) {
        isInstance_ = true;
        // The ads code sits below the console and writes its lines through this sink.
        AdsLog::SetSink([](LogType type, const std::string& tag, const std::string& message) {
            Write(type, tag, message);
        });
        return;
    }
    if (earlier != this) {
        tessera::Log::Warning(
            "[GameDebugManager] There is more than one GameDebugManager instance in the scene.");
    }
}

void GameDebugManager::Initialize() {
    // Both Instance and OnStart come through here, whichever is first; the later call must not
    // show or hide the panel again.
    if (initialized_) {
        return;
    }
    initialized_ = true;
    {
        std::lock_guard lock(HandOverLock());
        debuggingShared_ = enableDebugging;
    }
    if (enableDebugging) {
        StartDebugging();
    } else {
        ShowPanel(false);
    }
}

void GameDebugManager::StartDebugging() {
    ShowPanel(true);
    // Debugging can be started more than once, and a second subscription must not be taken while
    // one is active.
    if (!logLines_.Active()) {
        logLines_ = tessera::Log::OnMessage().Subscribe(
            Delegate<void(LogType, const std::string&)>::Bind<&GameDebugManager::OnEngineLog>(
                this));
    }
}

void GameDebugManager::EnableDebugging() {
    {
        std::lock_guard lock(HandOverLock());
        debuggingShared_ = true;
    }
    // Set before StartDebugging, because ShowPanel keeps the panel hidden while this is false.
    // Before Initialize has run, setting the flags is enough, as Initialize starts debugging
    // itself.
    enableDebugging = true;
    if (initialized_) {
        StartDebugging();
    }
}

void GameDebugManager::OnStart() {
    if (!isInstance_) {
        return;
    }
    Initialize();
    CreateTab(0, "Logs");
    for (std::size_t i = 0; i < debugConsoleItems.size(); ++i) {
        DebugConsoleItem* item = debugConsoleItems[i];
        if (!item) {
            continue;
        }
        // Index 0 is the log, so pages are numbered one higher than their place in the list: the
        // item at 2 gets tab index 3, and SelectTab(3) activates item 2.
        CreateTab(static_cast<int>(i) + 1, item->GetTabName());
        item->Initialize();
        // Each page is switched off here because the SelectTab(0) below returns before it reaches
        // the pages.
        item->GetGameObject()->SetActive(false);
    }
    SelectTab(0);
}

void GameDebugManager::CreateTab(int index, const std::string& name) {
    if (!tabItemTemplate || !tabContainer) {
        return;
    }
    GameObject* element = tabItemTemplate.Instantiate(GetGameObject()->GetScene());
    element->SetName(tabItemTemplate.Name() + "_" + name);
    element->SetParent(tabContainer);
    auto* tab = element->GetComponent<TabItem>();
    if (!tab) {
        return;
    }
    tab->Setup(index, name);
    tab->OnTabSelected += Delegate<void(int)>::Bind<&GameDebugManager::SelectTab>(this);
    tab->SetSelected(index == 0);
    tabs_.push_back(tab);
    element->SetActive(true);
}

void GameDebugManager::SelectTab(int index) {
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        tabs_[i]->SetSelected(static_cast<int>(i) == index);
    }
    // The container hides all pages at once when the log is chosen, so their own active flags can
    // stay as they were.
    if (debugConsoleItemContainer) {
        debugConsoleItemContainer->SetActive(index > 0);
    }
    if (logText) {
        logText->GetGameObject()->SetActive(index == 0);
    }
    if (index <= 0) {
        return;
    }
    for (std::size_t i = 0; i < debugConsoleItems.size(); ++i) {
        if (DebugConsoleItem* item = debugConsoleItems[i]) {
            item->GetGameObject()->SetActive(static_cast<int>(i) == index - 1);
        }
    }
}

bool GameDebugManager::IsPanelShown() const {
    return canvas && canvas->ActiveSelf();
}

void GameDebugManager::ShowPanel(bool shown) {
    if (canvas) {
        canvas->SetActive(shown && enableDebugging);
    }
    // The keyboard follows the panel's real state, not the request: with no canvas, or with
    // debugging off, it is released even when shown is true.
    if (IsPanelShown()) {
        Input::TakeKeyboard(this);
    } else {
        Input::ReleaseKeyboard(this);
    }
}

void GameDebugManager::OnUpdate() {
    if (!isInstance_) {
        return;
    }
    AppendPendingLines();
    HandleKeys();
}

void GameDebugManager::HandleKeys() {
    if (Input::GetKeyDown(KeyCode::F12)) {
        if (enableDebugging) {
            ShowPanel(!IsPanelShown());
        } else if (kDebugBuild) {
            EnableDebugging();
        }
    }
    // The screens would also go back on this press; the console takes it.
    if (IsPanelShown() && Input::GetKeyDown(KeyCode::Escape)) {
        Input::ConsumeKeyDown(KeyCode::Escape);
        ShowPanel(false);
    }
}

void GameDebugManager::OnEngineLog(LogType type, const std::string& message) {
    // Other types are dropped. The engine may call this on any thread, hence AppendLine, which
    // queues off the main thread, and not AppendNow.
    if (type == LogType::Exception) {
        AppendLine(LogType::Error, message);
    }
}

void GameDebugManager::AppendLine(LogType type, const std::string& line) {
    if (std::this_thread::get_id() == mainThread_) {
        AppendNow(type, line);
        return;
    }
    std::lock_guard lock(HandOverLock());
    pendingLines_.push_back({type, line});
}

void GameDebugManager::AppendPendingLines() {
    std::vector<PendingLine> lines;
    {
        std::lock_guard lock(HandOverLock());
        // Swapping empties the queue in one short step, so the view is filled without the lock.
        // Lines queued meanwhile wait for the next update.
        lines.swap(pendingLines_);
    }
    for (const PendingLine& line : lines) {
        AppendNow(line.type, line.text);
    }
}

void GameDebugManager::AppendNow(LogType type, const std::string& line) {
    if (logText) {
        logText->Append(line, LineColor(type));
    }
}

// No value means the view's plain colour: info lines get it, as does every line while
// enableTextColor is off.
std::optional<Color> GameDebugManager::LineColor(LogType type) const {
    if (!enableTextColor) {
        return std::nullopt;
    }
    switch (type) {
        case LogType::Warning:
            return warningColor;
        case LogType::Error:
        case LogType::Exception:
            return errorColor;
        default:
            return std::nullopt;
    }
}

// Once the log has let go of the listener and the instance is handed back, no other thread can
// reach this console any more.
void GameDebugManager::OnDestroy() {
    Input::ReleaseKeyboard(this);
    // First, before the rest is torn down: lines from other threads stop here, and once the
    // removal has returned none is still inside the handler.
    logLines_.Reset();
    bool wasInstance = false;
    {
        std::lock_guard lock(HandOverLock());
        // A surplus console must leave the slot and the ads sink alone, since both belong to the
        // one that claimed them.
        wasInstance = Current() == this;
        if (wasInstance) {
            Current() = nullptr;
        }
    }
    if (wasInstance) {
        AdsLog::SetSink({});
    }
}

}  // namespace tessera
