// Touches routed to widgets: hit testing, clicks, drags, selection and typed text.
#include "UIFixture.h"

namespace cb::test {
namespace {

using EventRouting = UIFixture;

TEST_F(EventRouting, TapClicksTheTopmostWidgetWithACollider) {
    auto* back = Box("Back", 0, 0, 400, 400, 1)->AddComponent<Recorder>();
    auto* front = Box("Front", 50, 0, 100, 100, 5)->AddComponent<Recorder>();
    // The highest depth of the three, but no collider, so the tap has to fall through to Front.
    auto* noCollider = Box("Label", 50, 0, 100, 100, 9, nullptr, false)->AddComponent<Recorder>();
    Tap(Px(60, 10));
    EXPECT_EQ(front->clicks, 1);
    EXPECT_EQ(front->presses, 1);
    EXPECT_EQ(front->releases, 1);
    EXPECT_EQ(back->clicks, 0);
    EXPECT_EQ(noCollider->clicks, 0);
    // Back is 400 wide around the centre and reaches from -200 to 200, so -150 hits it while 300
    // in the next tap misses.
    Tap(Px(-150, 0));  // only the back covers this point
    EXPECT_EQ(back->clicks, 1);
    Tap(Px(300, 300));  // nothing there
    // Still one click each, so the tap on empty space reached neither.
    EXPECT_EQ(back->clicks + front->clicks, 2);
}

TEST_F(EventRouting, PanelDepthComesBeforeWidgetDepth) {
    GameObject* low = GameObject::Create("LowPanel");
    low->transform->SetParent(root->transform, false);
    low->AddComponent<UIPanel>()->depth = 1;
    GameObject* high = GameObject::Create("HighPanel");
    high->transform->SetParent(root->transform, false);
    high->AddComponent<UIPanel>()->depth = 2;
    // Depth 50 in the panel of depth 1 loses to depth 0 in the panel of depth 2: widget depths
    // decide only between widgets whose panels do not.
    auto* deepWidget = Box("Deep", 0, 0, 100, 100, 50, low)->AddComponent<Recorder>();
    auto* popup = Box("Popup", 0, 0, 100, 100, 0, high)->AddComponent<Recorder>();
    Tap(Px(0, 0));
    EXPECT_EQ(popup->clicks, 1);
    EXPECT_EQ(deepWidget->clicks, 0);
}

TEST_F(EventRouting, DisabledColliderAndInactiveObjectLetTouchesThrough) {
    auto* back = Box("Back", 0, 0, 400, 400, 1)->AddComponent<Recorder>();
    GameObject* off = Box("Off", 0, 0, 100, 100, 5);
    auto* offRec = off->AddComponent<Recorder>();
    // Only the collider is switched off and the object stays active; Hidden below covers the other
    // case, a whole object made inactive.
    off->GetComponent<UICollider>()->SetEnabled(false);
    GameObject* hidden = Box("Hidden", 0, 0, 100, 100, 6);
    hidden->SetActive(false);
    Tap(Px(0, 0));
    EXPECT_EQ(back->clicks, 1);
    EXPECT_EQ(offRec->clicks, 0);
    // Hidden, at depth 6, is still inactive, so Off at depth 5 is now the topmost target.
    off->GetComponent<UICollider>()->SetEnabled(true);
    Tap(Px(0, 0));
    EXPECT_EQ(offRec->clicks, 1);
}

TEST_F(EventRouting, ADisabledPanelTakesNoTouchesAndEqualDepthsGoToTheNearer) {
    GameObject* guide = GameObject::Create("Panel(Guide)");
    guide->transform->SetParent(root->transform, false);
    auto* guidePanel = guide->AddComponent<UIPanel>();
    GameObject* select = GameObject::Create("Panel(Select)");
    select->transform->SetParent(root->transform, false);
    auto* selectPanel = select->AddComponent<UIPanel>();
    auto* guideButton = Box("GuideBack", 0, 0, 100, 100, 0, guide)->AddComponent<Recorder>();
    auto* selectButton = Box("FreeRun3", 0, 0, 100, 100, 0, select)->AddComponent<Recorder>();
    // Both panels keep the depth they were created with and both buttons cover the same spot, so
    // switching one panel off leaves a single possible target.
    guidePanel->SetEnabled(false);
    Tap(Px(0, 0));
    EXPECT_EQ(selectButton->clicks, 1);
    guidePanel->SetEnabled(true);
    selectPanel->SetEnabled(false);
    Tap(Px(0, 0));
    EXPECT_EQ(guideButton->clicks, 1);
    selectPanel->SetEnabled(true);
    // Both enabled at equal depths: the one nearer the camera (lower z) is hit.
    guide->transform->SetLocalPosition({0, 0, 1});
    // Swapping the two z values further down must swap the winner too, which shows that position
    // decides and not creation order.
    select->transform->SetLocalPosition({0, 0, -1});
    Tap(Px(0, 0));
    EXPECT_EQ(selectButton->clicks, 2);
    guide->transform->SetLocalPosition({0, 0, -1});
    select->transform->SetLocalPosition({0, 0, 1});
    Tap(Px(0, 0));
    EXPECT_EQ(guideButton->clicks, 2);
}

TEST_F(EventRouting, ReleasingElsewhereOrAfterADragDoesNotClick) {
    auto* rec = Box("Button", 0, 0, 200, 200, 1)->AddComponent<Recorder>();
    Input::BeginTouch(0, Px(0, 0));
    Steps(1);
    // Each move is followed by a step, so the router sees it in a frame of its own.
    Input::MoveTouch(0, Px(4, 0));  // within the drag threshold
    Steps(1);
    Input::EndTouch(0);
    Steps(1);
    EXPECT_EQ(rec->clicks, 1);
    EXPECT_EQ(rec->dragStarts, 0);

    Input::BeginTouch(0, Px(0, 0));
    Steps(1);
    Input::MoveTouch(0, Px(30, 0));
    Steps(1);
    Input::MoveTouch(0, Px(40, 5));
    Steps(1);
    // Checked before the release, because the drag ends with the touch.
    EXPECT_TRUE(UICamera::isDragging());
    Input::EndTouch(0);
    Steps(1);
    EXPECT_EQ(rec->clicks, 1) << "a drag is not a click";
    EXPECT_EQ(rec->dragStarts, 1);
    EXPECT_EQ(rec->dragEnds, 1);
    // The total counts from the press, including the move that started the drag: (30, 0) plus (10,
    // 5) is (40, 5).
    EXPECT_FLOAT_EQ(rec->dragged.x, 40.0f);
    EXPECT_FLOAT_EQ(rec->dragged.y, 5.0f);

    auto* other = Box("Other", 400, 0, 100, 100, 1)->AddComponent<Recorder>();
    Input::BeginTouch(0, Px(0, 0));
    Steps(1);
    // Unlike EndTouch, a cancel must not count as a release over the button, although the finger
    // never moved.
    Input::CancelTouch(0);
    Steps(1);
    EXPECT_EQ(rec->clicks, 1) << "a canceled touch does not click";
    EXPECT_EQ(other->presses, 0);
}

TEST_F(EventRouting, ATapWithinOneFrameClicksAndAFingerHeldAcrossASceneChangeDoesNot) {
    auto* rec = Box("Button", 0, 0, 200, 200)->AddComponent<Recorder>();
    Input::BeginTouch(0, Px(0, 0));
    // No step lies between the two calls, so a single frame has to deliver both press and release.
    Input::EndTouch(0);  // down and up before the frame ran
    Steps(1);
    EXPECT_EQ(rec->clicks, 1);

    Input::BeginTouch(0, Px(0, 0));
    Steps(1);
    // Called directly, without loading anything. The button therefore stays under the finger, and
    // only the router forgetting the touch can prevent a click.
    UISystem::Get().OnSceneUnloading("Next");  // the press loaded a scene
    Steps(2);
    Input::MoveTouch(0, Px(5, 0));
    Steps(1);
    Input::EndTouch(0);
    Steps(1);
    // One press from the quick tap and one from the held finger.
    EXPECT_EQ(rec->presses, 2);
    EXPECT_EQ(rec->clicks, 1) << "the held finger clicks nothing in the next scene";
    Tap(Px(0, 0));
    EXPECT_EQ(rec->clicks, 2) << "the next press is routed again";
}

// Replaces the whole scene from inside its own press handler. The counter is static because the
// component goes away with the old scene and could not be asked afterwards.
struct SceneSwitcher : Behaviour, UIEventReceiver {
    World* world = nullptr;
    static inline int presses = 0;
    void OnPress(bool down) override {
        if (!down) return;
        ++presses;
        std::string error;
        // The handler's own object may be gone once this returns, so nothing after it uses a
        // member; `error` is a local.
        EXPECT_TRUE(world->LoadSceneText(R"({"objects": [{"name": "Empty"}]})", "Next", &error)) << error;
    }
};

TEST_F(EventRouting, AHandlerThatReplacesTheSceneAtOnceIsSafe) {
    GameObject* button = Box("Button", 0, 0, 200, 200);
    button->AddComponent<SceneSwitcher>()->world = &world;
    button->AddComponent<Recorder>();  // a receiver that the replaced scene takes away
    // A static outlives the test, so it is reset for runs that repeat the test in one process.
    SceneSwitcher::presses = 0;
    Input::BeginTouch(0, Px(0, 0));
    Steps(1);
    // The move and the release arrive after the button is gone, when the router must not call the
    // old receivers.
    Input::MoveTouch(0, Px(50, 0));
    Steps(1);
    Input::EndTouch(0);
    Steps(2);
    EXPECT_EQ(SceneSwitcher::presses, 1);
    // Shows that the scene really was replaced; otherwise the test would prove nothing about stale
    // receivers.
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
}

TEST_F(EventRouting, ClicksAlsoGoOutAsMessagesByName) {
    struct Named : Behaviour {
        int clicks = 0;
        void Click() { ++clicks; }
    };
    // Named does not derive from UIEventReceiver, so the click can reach it only through the
    // "OnClick" message bound here.
    RegisterComponent<Named>("NamedClickReceiver").Message("OnClick", &Named::Click);
    auto* named = Box("Named", 0, 0, 100, 100)->AddComponent<Named>();
    Tap(Px(0, 0));
    EXPECT_EQ(named->clicks, 1);
}

TEST_F(EventRouting, APressSelectsAndTypedTextReachesTheSelectedObject) {
    auto* a = Box("A", -200, 0, 100, 100)->AddComponent<Recorder>();
    auto* b = Box("B", 200, 0, 100, 100)->AddComponent<Recorder>();
    Tap(Px(-200, 0));
    EXPECT_EQ(UICamera::selectedObject(), a->gameObject);
    UICamera::InjectText("hi");
    Input::PressKey(KeyCode::Backspace);
    Steps(1);
    // Text comes first and the Backspace key follows as a "\b" character, both within one frame.
    EXPECT_EQ(a->typed, "hi\b");
    Tap(Px(200, 0));
    // Selecting B takes the selection from A, so one press causes a deselect and a select.
    EXPECT_EQ(a->deselects, 1);
    EXPECT_EQ(b->selects, 1);
    Tap(Px(0, 300));  // a press on nothing deselects
    EXPECT_EQ(UICamera::selectedObject(), nullptr);
    UICamera::InjectText("lost");
    Steps(1);
    // With nothing selected the text is dropped; it does not go to the object selected last.
    EXPECT_EQ(b->typed, "");
}

TEST_F(EventRouting, ASecondCameraRoutesTouchesInsideItsViewToItsLayer) {
    // A list far from the main interface, on layer 8, seen through the lower-right quarter.
    GameObject* listCam = GameObject::Create("View Camera");
    listCam->transform->SetParent(root->transform, false);
    listCam->transform->SetLocalPosition({5000.0f, 0.0f, 0.0f});
    auto* view = listCam->AddComponent<UICamera>();
    // Higher than the main camera's depth, so this view is asked first wherever the two overlap.
    view->depth = 1;
    // Fractions of the screen with a bottom-left origin: at 1280 x 720 this is x 640 to 1280 and y
    // 0 to 360.
    view->viewRect = Rect(0.5f, 0.0f, 0.5f, 0.5f);
    view->cullingMask = 1 << 8;
    // The two masks do not overlap: the main camera gives up layer 8 and the view sees nothing
    // else.
    camera->cullingMask = ~(1 << 8);
    GameObject* entry = Box("Entry", 5000, 0, 200, 100);
    entry->layer = 8;
    auto* rec = entry->AddComponent<Recorder>();
    // Lies at the same screen point as the entry: 640 + 320 = 960 and 360 - 180 = 180. Both
    // widgets compete for the tap.
    auto* under = Box("Under", 320, -180, 100, 100)->AddComponent<Recorder>();
    // The view's centre is screen (960, 180); its world centre is the entry.
    Tap({960.0f, 180.0f});
    EXPECT_EQ(rec->clicks, 1);
    EXPECT_EQ(under->clicks, 0) << "the higher camera takes the touch first";
    // Now x 0 to 640 and y 360 to 720, which no longer contains (960, 180).
    view->viewRect = Rect(0.0f, 0.5f, 0.5f, 0.5f);
    Tap({960.0f, 180.0f});
    EXPECT_EQ(under->clicks, 1) << "outside the view the main camera answers";
    EXPECT_EQ(rec->clicks, 1);
}

TEST_F(EventRouting, ClippedPanelHidesCollidersOutsideItsRegion) {
    GameObject* list = GameObject::Create("List");
    list->transform->SetParent(root->transform, false);
    auto* panel = list->AddComponent<UIPanel>();
    panel->clipping = UIClipping::Clip;
    panel->clipRegion = Rect(0, 0, 200, 200);
    auto* inside = Box("Inside", 0, 0, 50, 50, 0, list)->AddComponent<Recorder>();
    // Has a collider and stands at the tapped point, so only the panel's clip region can keep the
    // tap from it.
    auto* outside = Box("Outside", 0, 300, 50, 50, 0, list)->AddComponent<Recorder>();
    Tap(Px(0, 0));
    Tap(Px(0, 300));
    EXPECT_EQ(inside->clicks, 1);
    EXPECT_EQ(outside->clicks, 0);
}

TEST_F(EventRouting, RootScalesVirtualUnitsToTheScreen) {
    Screen::SetSize(2560, 1440);  // twice the pixels: a unit is two pixels
    auto* rec = Box("Button", 100, 0, 50, 50)->AddComponent<Recorder>();
    // The button's 100 units are 200 pixels at this size, counted from the screen's centre at
    // (1280, 720).
    Tap({1280.0f + 200.0f, 720.0f});
    EXPECT_EQ(rec->clicks, 1);
    EXPECT_FLOAT_EQ(root->GetComponent<UIRoot>()->pixelsPerUnit(), 2.0f);
    Screen::SetSize(720, 720);  // narrower than 1280 : 720: the width still fits 1280 units
    Steps(1);
    // Fitting 1280 units into 720 pixels gives 0.5625 pixels per unit, and 720 / 0.5625 = 1280
    // units of height.
    EXPECT_FLOAT_EQ(root->GetComponent<UIRoot>()->activeHeight(), 1280.0f);
}

TEST_F(EventRouting, AnchoredWidgetFollowsTheScreenCorner) {
    GameObject* o = Box("Corner", 0, 0, 40, 40);
    auto* w = o->GetComponent<UISprite>();
    w->pivot = UIPivot::TopRight;
    w->anchorSide = UIAnchorSide::TopRight;
    w->anchorOffset = {-10.0f, -10.0f};
    // Places the widget at once, without a frame; after the resize below, the step alone has to
    // move it.
    w->ApplyAnchor();
    Vector3 p = o->transform->localPosition();
    // The corner is at (640, 360) from the centre, and the offset of -10 on both axes gives (630,
    // 350).
    EXPECT_NEAR(p.x, 630.0f, 1e-3f);
    EXPECT_NEAR(p.y, 350.0f, 1e-3f);
    Screen::SetSize(1600, 720);  // wider: the right edge moves out to 800 units
    Steps(1);
    p = o->transform->localPosition();
    // The height is unchanged, so a unit is still one pixel: 1600 / 2 - 10 = 790.
    EXPECT_NEAR(p.x, 790.0f, 1e-3f);
}

}  // namespace
}  // namespace cb::test
