// Injected input across frames, and seeded random numbers.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/engine/Engine.h"

namespace cb {
namespace {

// Feeds Input by hand in place of real devices and checks what a game would read back on this
// frame and the next, then checks the seeded random numbers. Each test makes a World first.
// Stepping it ends the frame, which clears the down and up edges and moves touches on to their
// next phase, while held state stays.
TEST(Input, DownAndUpLastForTheFrameAfterTheChange) {
    World world;
    Input::SetKey(KeyCode::Space, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    world.Step(0.02f);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Input::SetKey(KeyCode::Space, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    world.Step(0.02f);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    Input::PressKey(KeyCode::A);  // one frame down, then released
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    // The release made by PressKey takes effect with this step, so the up edge is seen in the
    // frame that follows.
    world.Step(0.02f);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));

    Input::SetButton("Fire1", true);
    Input::SetAxis("Horizontal", 3.0f);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // axes are clamped to -1..1
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    Input::SetMouseButton(0, true);
    Input::SetMousePosition({10, 20});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    Input::Reset();
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_EQ(KeyCodeFromName("Space"), KeyCode::Space);
    // Lower case is accepted, and a bare digit gives the matching Alpha key. An unknown name gives
    // an empty result.
    EXPECT_EQ(KeyCodeFromName("f12"), KeyCode::F12);
    EXPECT_EQ(KeyCodeFromName("7"), KeyCode::Alpha7);
    EXPECT_FALSE(KeyCodeFromName("f13"));
    EXPECT_EQ(KeyCodeName(KeyCode::UpArrow), "uparrow");
}

TEST(Input, AxesHoldMinusOneToOneButMouseMovementKeepsItsSize) {
    World world;
    struct Case {
        const char* axis;
        float set, read;
    } cases[] = {
        {"Horizontal", 3.0f, 1.0f}, {"Vertical", -2.5f, -1.0f}, {"Joystick", 0.25f, 0.25f},
        {"Mouse X", 4.5f, 4.5f},    {"Mouse Y", -7.0f, -7.0f},  {"Mouse ScrollWheel", 1.2f, 1.2f},
        {"mouse x", 4.5f, 1.0f},  // names are exact: only the mouse's own axes go unclamped
    };
    for (const Case& c : cases) {
        Input::SetAxis(c.axis, c.set);
        EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), c.read) << c.axis;
    }
    // The raw reading of the same axis answers 1 although 4.5 was set, so the size of a mouse
    // movement is only kept by GetAxis.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 1.0f);
    Input::Reset();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST(Input, TouchesGoThroughTheirPhases) {
    World world;
    // 3 is the finger's id. GetTouch takes an index instead, so this single touch is read at 0.
    Input::BeginTouch(3, {100, 100});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    world.Step(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::MoveTouch(3, {110, 95});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is new minus old position: 110 - 100 = 10 and 95 - 100 = -5.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -5));
    world.Step(0.02f);
    Input::EndTouch(3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for the rest of its frame so that its phase can be read, and
    // goes with this step.
    world.Step(0.02f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

TEST(Random, SeedGivesTheSameSequenceAndRangesKeepTheirEnds) {
    World world;
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);

    std::set<int> seen;
    // The seed is fixed, so these draws are the same on every run. 2000 of them are ample to hit
    // all seven values.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(1, 8);  // 1..7: the top is exclusive
        EXPECT_GE(v, 1);
        EXPECT_LT(v, 8);
        seen.insert(v);
        float f = Random::Range(2.0f, 3.0f);
        EXPECT_GE(f, 2.0f);
        // Unlike the int range, the float range may answer its top.
        EXPECT_LE(f, 3.0f);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(Random::Range(5, 5), 5);  // an empty range answers its bottom
    EXPECT_EQ(Random::Range(5, 2), 5);
    // With the top exclusive, -3 is the one value in this range.
    EXPECT_EQ(Random::Range(-3, -2), -3);
    EXPECT_FLOAT_EQ(Random::Range(1.0f, 1.0f), 1.0f);
    World other;  // each world has its own generator
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000), first[0]);
}

}  // namespace
}  // namespace cb
