#pragma once

#include <string>

#include "app/kit/UiBuilder.h"
#include "app/settings/ScreenTransitionSettings.h"
#include "core/SingletonSettings.h"
#include "engine/runtime/GameObject.h"
#include "ui/ScreenManager.h"

namespace tessera {

// Screens as the scene holds them: an element over the whole canvas (fitted to the safe area by
// the screen itself) carrying the screen component, with its id and its transitions from the
// settings. Screens have no background of their own: the canvas clears to the theme's
// background, so no screen pays for painting it again.
class ScreenBuilder {
public:
    // A screen the screen manager switches to.
    template <class T>
    static T* Screen(GameObject* screensRoot, const std::string& id) {
        T* screen = SubScreen<T>(screensRoot, id);
        if (ScreenManager* manager = ScreenManager::Instance()) {
            manager->screens.push_back(screen);
        }
        return screen;
    }

    // A screen inside another one, shown and hidden by its host rather than the manager.
    template <class T>
    static T* SubScreen(GameObject* host, const std::string& id) {
        auto* screen = UiBuilder::Element(host, id)->GetGameObject()->AddComponent<T>();
        screen->id = id;
        SingletonSettings<ScreenTransitionSettings>::Instance().ApplyTo(*screen);
        return screen;
    }
};

}  // namespace tessera
