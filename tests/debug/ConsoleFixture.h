/*
 * Builds a debug console from plain objects, so that tests need no scene of their own for it.
 * BuildConsole creates the elements and links them to a GameDebugManager, and AddItem adds pages
 * to the result. Run the first frame only after both, because the console starts in that frame and
 * makes its tabs from the items it finds.
 */
#pragma once

#include <string>

#include "debug/DebugConsoleItem.h"
#include "debug/GameDebugManager.h"
#include "debug/LogView.h"
#include "debug/TabItem.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ObjectTemplate.h"

namespace tessera::testing {

// A console page that only knows its name.
class NamedConsoleItem : public DebugConsoleItem {
public:
    std::string name;
    // A count and not a flag, so that a repeated call shows up.
    int initialized = 0;

    std::string GetTabName() const override { return name; }
    void Initialize() override { ++initialized; }
};

inline ObjectTemplate PlainTabTemplate() {
    return ObjectTemplate("tab", {100, 40}, [](GameObject& root) {
        auto* tab = root.AddComponent<TabItem>();
        tab->bkgImage = root.AddComponent<Image>();
        tab->button = root.AddComponent<Button>();
        tab->tabText = root.CreateChild("label")->AddComponent<Text>();
        // The two colours differ, so a tab's background alone tells whether it is selected.
        tab->normalColor = Color::FromBytes(10, 10, 10);
        tab->selectedColor = Color::FromBytes(200, 0, 0);
    });
}

inline ObjectTemplate PlainLineTemplate() {
    return ObjectTemplate("line", {100, 20}, [](GameObject& root) {
        // Neither the warning nor the error colour that BuildConsole sets, so an uncoloured line
        // cannot be mistaken for either.
        root.AddComponent<Text>()->SetColor(Color::FromBytes(1, 2, 3));
    });
}

// The console as the scene builds it, in plain elements: panel, tab row, log, item container.
struct ConsoleParts {
    // These pointers do not own anything: the objects live in the scene, and the pointers dangle
    // once the console's object has been destroyed.
    GameDebugManager* console = nullptr;
    GameObject* panel = nullptr;
    GameObject* items = nullptr;
};

inline ConsoleParts BuildConsole(Scene& scene, bool enableDebugging, bool enableTextColor = true) {
    ConsoleParts parts;
    GameObject* root = scene.CreateObject("console");
    RectTransform::Ensure(root);
    parts.console = root->AddComponent<GameDebugManager>();
    parts.console->enableDebugging = enableDebugging;
    parts.console->enableTextColor = enableTextColor;
    parts.console->warningColor = Color::FromBytes(255, 200, 0);
    parts.console->errorColor = Color::FromBytes(255, 0, 0);
    parts.panel = root->CreateChild("panel");
    // Starts hidden, so a test that finds the panel shown knows that the console opened it.
    parts.panel->SetActive(false);
    parts.console->canvas = parts.panel;
    parts.console->tabContainer = parts.panel->CreateChild("tabs");
    parts.console->tabItemTemplate = PlainTabTemplate();
    GameObject* log = parts.panel->CreateChild("log");
    auto* view = log->AddComponent<LogView>();
    view->lineTemplate = PlainLineTemplate();
    view->lineContainer = log;
    parts.console->logText = view;
    parts.items = parts.panel->CreateChild("items");
    parts.console->debugConsoleItemContainer = parts.items;
    return parts;
}

// A page needs both links: its place under the container, which is hidden as a whole on the log
// tab, and its entry in the list, which gives it a tab. Tabs follow the order of the calls, after
// the console's own "Logs" tab.
inline NamedConsoleItem* AddItem(ConsoleParts& parts, const std::string& name) {
    auto* item = parts.items->CreateChild(name)->AddComponent<NamedConsoleItem>();
    item->name = name;
    parts.console->debugConsoleItems.push_back(item);
    return item;
}

}  // namespace tessera::testing
