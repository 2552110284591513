#pragma once

#include <gtest/gtest.h>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tessera::testing {

// A logic-only platform with a 1080 x 1920 screen, a canvas at scale 1 and an event system.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        GetScene().CreateObject("events")->AddComponent<EventSystem>();
        canvasObject = GetScene().CreateObject("canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    Scene& GetScene() { return platform.GetScene(); }

    // An element with its lower-left corner at (x, y) of the screen, w x h pixels.
    RectTransform* Box(GameObject* parent, const std::string& name, float x, float y, float w,
                       float h) {
        GameObject* object = parent->CreateChild(name);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({w, h});
        return rect;
    }
    Image* ImageBox(GameObject* parent, const std::string& name, float x, float y, float w,
                    float h) {
        return Box(parent, name, x, y, w, h)->GetGameObject()->AddComponent<Image>();
    }

    HeadlessPlatform platform{{}};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace tessera::testing
