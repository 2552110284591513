#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAnimation.h"

namespace tessera::testing {

// A logic-only platform with a canvas at scale 1 and an event system. Frames last 1/8 s, which
// floats hold exactly, so times add up without rounding.
class UiKitFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.125f;

    explicit UiKitFixture(HeadlessPlatform::Options options = {.frameTime = kFrame})
        : platform(options) {
        GetScene().CreateObject("events")->AddComponent<EventSystem>();
        canvasObject = GetScene().CreateObject("canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    Scene& GetScene() { return platform.GetScene(); }

    // An element centred on (x, y) of the screen, w x h pixels.
    RectTransform* Box(GameObject* parent, const std::string& name, float x, float y, float w,
                       float h) {
        auto* rect = parent->CreateChild(name)->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({w, h});
        return rect;
    }
    RectTransform* Box(const std::string& name) { return Box(canvasObject, name, 0, 0, 100, 100); }

    static int TweenCount(const GameObject* element) {
        int count = 0;
        for (const auto& component : element->Components()) {
            count += dynamic_cast<const UIAnimation*>(component.get()) != nullptr &&
                     !component->IsDestroyed();
        }
        return count;
    }

    HeadlessPlatform platform;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace tessera::testing
