#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Subscription.h"
#include "ui/ObjectTemplate.h"

namespace tessera {

class DebugConsoleItem;
class LogView;
class TabItem;

// The in-game console for testers: a panel with a "Logs" tab and one tab per console item. It is
// also the log of the ads code, whose lines reach the engine's log and the view only while a
// console with debugging enabled exists. Lines may come from any thread; they join the view on
// the main thread.
class GameDebugManager : public Component {
public:
    bool enableDebugging = false;
    // The panel's root; shown only while debugging is enabled.
    GameObject* canvas = nullptr;
    GameObject* tabContainer = nullptr;
    ObjectTemplate tabItemTemplate;
    std::vector<DebugConsoleItem*> debugConsoleItems;
    GameObject* debugConsoleItemContainer = nullptr;
    LogView* logText = nullptr;
    bool enableTextColor = false;
    Color warningColor = Color::White();
    Color errorColor = Color::White();

    // The first console created, or the one in the scene when asked before any was created.
    static GameDebugManager* Instance();

    static void Log(std::string_view tag, std::string_view message);
    static void LogWarning(std::string_view tag, std::string_view message);
    static void LogError(std::string_view tag, std::string_view message);

    // Turns debugging on while the game runs, as though it had been set from the start.
    void EnableDebugging();
    bool IsPanelShown() const;
    void ShowPanel(bool shown);

    const std::vector<TabItem*>& Tabs() const { return tabs_; }
    void SelectTab(int index);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct PendingLine {
        LogType type;
        std::string text;
    };

    static void Write(LogType type, std::string_view tag, std::string_view message);
    // Whether a console with debugging enabled takes the line into its view.
    static bool TakeLine(LogType type, const std::string& line);
    // Guards the instance, its debugging flag against other threads, and the waiting lines.
    static std::mutex& HandOverLock();
    static GameDebugManager*& Current();

    void Initialize();
    // Shows the panel and starts taking the engine's exceptions.
    void StartDebugging();
    void CreateTab(int index, const std::string& name);
    void HandleKeys();
    void OnEngineLog(LogType type, const std::string& message);
    void AppendLine(LogType type, const std::string& line);
    void AppendNow(LogType type, const std::string& line);
    void AppendPendingLines();
    std::optional<Color> LineColor(LogType type) const;

    // The scene sets enableDebugging on the main thread whenever it likes; other threads read
    // this copy of it, taken under the hand-over lock when the console starts and when debugging
    // is turned on.
    bool debuggingShared_ = false;
    bool isInstance_ = false;
    bool initialized_ = false;
    std::thread::id mainThread_;
    std::vector<TabItem*> tabs_;
    // Lines from other threads wait here for the main thread, under the hand-over lock, which is
    // held only to move lines in or out, never while anything else runs.
    std::vector<PendingLine> pendingLines_;
    Subscription logLines_;
};

}  // namespace tessera
