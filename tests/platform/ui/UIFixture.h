// UIFixture: a world with a 1280 x 720 screen, an interface root of 720 units and its camera, so
// that one virtual unit is one pixel and the root's origin is the screen's centre.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"

namespace cb::test {

inline constexpr float kDt = 1.0f / 60.0f;

class UIFixture : public ::testing::Test {
  protected:
    UIFixture() {
        Input::Reset();
        Screen::SetSize(1280, 720);
        RegisterUiTypes();
        root = GameObject::Create("UI Root");
        root->AddComponent<UIRoot>();
        GameObject* camObject = GameObject::Create("Camera");
        camObject->transform->SetParent(root->transform, false);
        camera = camObject->AddComponent<UICamera>();
        world.Step(kDt);
    }
    ~UIFixture() override { Input::Reset(); }

    // A sprite of w x h units at (x, y) from the screen's centre, with a hit box.
    GameObject* Box(const char* name, float x, float y, float w, float h, int depth = 0,
                    GameObject* parent = nullptr, bool collider = true) {
        GameObject* o = GameObject::Create(name);
        o->transform->SetParent((parent ? parent : root)->transform, false);
        o->transform->SetLocalPosition({x, y, 0.0f});
        auto* s = o->AddComponent<UISprite>();
        s->width = w;
        s->height = h;
        s->depth = depth;
        if (collider) o->AddComponent<UICollider>();
        return o;
    }
    // Screen pixel of a virtual position (origin bottom-left).
    static Vector2 Px(float x, float y) { return {640.0f + x, 360.0f + y}; }

    void Tap(Vector2 p, int finger = 0) {
        Input::BeginTouch(finger, p);
        world.Step(kDt);
        Input::EndTouch(finger);
        world.Step(kDt);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }

    World world;
    GameObject* root = nullptr;
    UICamera* camera = nullptr;
};

// Counts the notifications an object receives.
class Recorder : public Behaviour, public UIEventReceiver {
  public:
    int clicks = 0, presses = 0, releases = 0, dragStarts = 0, dragEnds = 0, selects = 0, deselects = 0;
    Vector2 dragged;
    std::string typed;
    void OnClick() override { ++clicks; }
    void OnPress(bool p) override { ++(p ? presses : releases); }
    void OnDragStart() override { ++dragStarts; }
    void OnDrag(Vector2 d) override { dragged += d; }
    void OnDragEnd() override { ++dragEnds; }
    void OnSelect(bool s) override { ++(s ? selects : deselects); }
    void OnInput(const std::string& t) override { typed += t; }
};

}  // namespace cb::test
