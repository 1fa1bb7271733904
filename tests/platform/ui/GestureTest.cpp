// Gesture notifications from touches: down, up, drag, swipe, tap, long press.
#include "UIFixture.h"

namespace cb::test {
namespace {

// Turns each gesture notification into one line of text in log, so that a test can compare the
// order and the arguments of a whole touch sequence with one vector. The subscriptions go to
// static events of FingerGestures and not to members of the fixture, which is why the destructor
// has to remove them.
class Gestures : public UIFixture {
  protected:
    Gestures() {
        FingerGestures::OnFingerDown.Subscribe(this, &Gestures::Down);
        // Hold times are logged in rounded hundredths of a second. A tap is held for one frame:
        // 1/60 s gives 1.67 + 0.5, cut to "up 2".
        FingerGestures::OnFingerUp.Subscribe([this](int, Vector2, float held) {
            log.push_back("up " + std::to_string(static_cast<int>(held * 100 + 0.5f)));
        });
        FingerGestures::OnFingerDragBegin.Subscribe(
            [this](int, Vector2 p, Vector2 s) { log.push_back("dragbegin " + Pos(p) + " from " + Pos(s)); });
        FingerGestures::OnFingerDragMove.Subscribe(
            [this](int, Vector2, Vector2 d) { log.push_back("dragmove " + Pos(d)); });
        FingerGestures::OnFingerDragEnd.Subscribe([this](int, Vector2) { log.push_back("dragend"); });
        FingerGestures::OnFingerSwipe.Subscribe([this](int, Vector2, SwipeDirection dir, float) {
            log.push_back("swipe " + std::to_string(static_cast<int>(dir)));
        });
        FingerGestures::OnFingerTap.Subscribe(
            [this](int, Vector2, int count) { log.push_back("tap " + std::to_string(count)); });
        FingerGestures::OnFingerLongPress.Subscribe([this](int, Vector2) { log.push_back("longpress"); });
    }
    // The handlers capture this, so they must be gone before log is. Clearing whole events also
    // drops handlers that a test body added with references to its own locals, and it happens
    // before the base destructor resets the input.
    ~Gestures() override {
        FingerGestures::OnFingerDown.Clear();
        FingerGestures::OnFingerUp.Clear();
        FingerGestures::OnFingerDragBegin.Clear();
        FingerGestures::OnFingerDragMove.Clear();
        FingerGestures::OnFingerDragEnd.Clear();
        FingerGestures::OnFingerSwipe.Clear();
        FingerGestures::OnFingerTap.Clear();
        FingerGestures::OnFingerLongPress.Clear();
    }
    void Down(int, Vector2 p) { log.push_back("down " + Pos(p)); }
    // Casting drops any fraction, so positions compare as whole pixels.
    static std::string Pos(Vector2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    std::vector<std::string> log;
};

TEST_F(Gestures, QuickTapsCountUp) {
    // Tap runs two frames: "down" comes in the first, "tap" and then "up" in the second. The next
    // tap lands about 4.5 pixels away after a pause of three frames and still counts as the second
    // of a chain.
    Tap({100, 100});
    Steps(3);
    Tap({104, 102});
    Steps(30);  // too late to chain
    Tap({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,100", "tap 1", "up 2", "down 104,102", "tap 2", "up 2",
                                             "down 100,100", "tap 1", "up 2"}));
}

TEST_F(Gestures, DragMovesThenEndsAndAFastOneSwipes) {
    Input::BeginTouch(0, {100, 100});
    Steps(1);
    Input::MoveTouch(0, {105, 100});  // under the threshold: no drag yet
    Steps(1);
    Input::MoveTouch(0, {130, 100});
    Steps(1);
    Input::MoveTouch(0, {200, 110});
    Steps(1);
    Input::EndTouch(0);
    Steps(1);
    // The drag begins at 130 but reports 100 as its start, and that frame gives no separate move.
    // The next move is the step since then: 200 - 130 = 70 and 110 - 100 = 10. On release the
    // order is drag end, swipe, up, and four frames of holding round to 7.
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,100", "dragbegin 130,100 from 100,100",
                                             "dragmove 70,10", "dragend", "swipe 0", "up 7"}));
    log.clear();
    Input::BeginTouch(1, {500, 500});  // a slow drag downwards is no swipe
    // Two pixels a frame is 120 pixels in a second. Each move is made after the step, so the last
    // one needs the extra step below to be seen.
    for (int i = 1; i <= 60; ++i) {
        Steps(1);
        Input::MoveTouch(1, {500, 500 - 2.0f * static_cast<float>(i)});
    }
    Steps(1);
    Input::EndTouch(1);
    Steps(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "dragend"), 1);
    // Matches on the prefix, so a swipe in whatever direction would be found.
    EXPECT_EQ(
        std::find_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("swipe", 0) == 0; }),
        log.end());
}

TEST_F(Gestures, HoldingStillIsALongPressNotATap) {
    Input::BeginTouch(0, {300, 300});
    // The limit is bracketed, with none after 59 frames and one by frame 61, so the test does not
    // depend on the exact frame.
    Steps(59);
    EXPECT_EQ(std::count(log.begin(), log.end(), "longpress"), 0);
    Steps(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "longpress"), 1);
    Steps(60);
    Input::EndTouch(0);
    Steps(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "longpress"), 1) << "once per hold";
    EXPECT_EQ(std::count(log.begin(), log.end(), "tap 1"), 0);
    // Checks just the prefix, since the hold time that follows is not what this test is about.
    EXPECT_EQ(log.back().rfind("up ", 0), 0u);
}

}  // namespace
}  // namespace cb::test

namespace cb::test {
namespace {

// What the store's model turner does: yaw from drag moves, measured from the drag's start.
TEST_F(Gestures, ATenPixelDragIsSeenWhole) {
    float yaw = 0.0f;
    Vector2 previous;
    // Added beside the fixture's own handlers. It counts the distance covered before the drag was
    // recognised; without it those first pixels would be missing from yaw.
    FingerGestures::OnFingerDragBegin.Subscribe([&](int, Vector2 p, Vector2 start) {
        yaw += (p.x - start.x) * -0.5f;
        previous = p;
    });
    // Measures from the stored position, so the steps add up to last minus first whichever frame
    // the drag began in.
    FingerGestures::OnFingerDragMove.Subscribe([&](int, Vector2 p, Vector2) {
        yaw += (p.x - previous.x) * -0.5f;
        previous = p;
    });
    Input::BeginTouch(0, {400, 300});
    Steps(1);
    // Five moves of 2 pixels take the finger from 400 to 390, and -10 * -0.5 gives the expected
    // yaw of 5.
    for (int i = 1; i <= 5; ++i) {
        Input::MoveTouch(0, {400 - 2.0f * static_cast<float>(i), 300});
        Steps(1);
    }
    Input::EndTouch(0);
    Steps(1);
    EXPECT_FLOAT_EQ(yaw, 5.0f);
}

}  // namespace
}  // namespace cb::test
