// `cellbreak --scene Demo --frames 30 --screenshot FILE` under a private Xvfb: the picture shows
// what a person would see, probed at the places the scene itself puts its objects and widgets.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "Client.h"
#include "XvfbSession.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/UI.h"

namespace cb::client {
namespace {

namespace fs = std::filesystem;

// Runs the windowed client once for the whole suite under a private X server, loads its
// screenshot, and checks colours at chosen places. Those places come from loading the same scene
// in the test process and projecting its objects and widgets onto a screen of the window's size.
// The results are kept in static members that the tests share, and SetUp turns a failed
// preparation into a skip or a failure for each test. Scene and widget coordinates count y from
// the bottom and the picture counts from the top, so the helpers flip y.
constexpr int kWidth = 1280;  // the client's window
constexpr int kHeight = 720;

// Channels run from 0 to 255, so sum() runs from 0 for black to 765 for white.
struct Pixel {
    int r, g, b;
    int sum() const { return r + g + b; }
};

// A rectangle of the picture, top-left origin.
struct Box {
    // x1 and y1 lie just past the last column and row, and a zeroed Box is empty.
    int x0, y0, x1, y1;
};

class DemoWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!testing::XvfbSession::Installed()) return;
        // The screen is 64 pixels larger than the window each way, 1344 by 784, so the whole
        // window fits on it.
        xvfb_ = new testing::XvfbSession(kWidth + 64, kHeight + 64);
        if (!xvfb_->available()) return;
        // Set only once the display works, so an empty dir_ tells the teardown that there is no
        // folder to remove.
        dir_ = fs::temp_directory_path() / ("cb-demo-window-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        shotPath_ = (dir_ / "demo.png").string();
        status_ = RunClientProgram({"--scene", "Demo", "--frames", "30", "--screenshot", shotPath_,
                                    "--data-dir", (dir_ / "data").string()});
        shot_ = Texture::Load(shotPath_);
        FindProbes();
    }
    static void TearDownTestSuite() {
        // CELLBREAK_KEEP_SCREENSHOT=FILE keeps the picture (docs/screens/ is made this way).
        if (const char* keep = std::getenv("CELLBREAK_KEEP_SCREENSHOT");
            keep && *keep && fs::exists(shotPath_))
            fs::copy_file(shotPath_, keep, fs::copy_options::overwrite_existing);
        // This comes after the copy above, because the picture lies in this folder.
        if (!dir_.empty()) fs::remove_all(dir_);
        delete xvfb_;
        xvfb_ = nullptr;
    }
    void SetUp() override {
        // This check must stay first: xvfb_ is null when Xvfb is not installed, and the next line
        // dereferences it.
        if (!testing::XvfbSession::Installed())
            GTEST_SKIP() << "Xvfb is not installed; the window test needs it";
        ASSERT_TRUE(xvfb_->available()) << xvfb_->reason();
        // status_ belongs to the suite's one shared run. The quit test makes a run of its own,
        // which replaces clientLog_ but leaves status_ alone.
        ASSERT_EQ(status_, 0) << "the windowed client failed:\n" << clientLog_;
        ASSERT_TRUE(shot_) << "no screenshot at " << shotPath_;
        ASSERT_EQ(shot_->width(), kWidth);
        ASSERT_EQ(shot_->height(), kHeight);
    }

    // The program itself, as a person starts it; its output goes to a file in the test folder.
    static int RunClientProgram(std::vector<std::string> args) {
        args.insert(args.begin(), CELLBREAK_BIN);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string log = (dir_ / "client.log").string();
        pid_t pid = ::fork();
        if (pid == 0) {
            if (!std::freopen(log.c_str(), "w", stdout) || !std::freopen(log.c_str(), "a", stderr))
                ::_exit(127);
            // Under the sanitizers: the GL driver and D-Bus keep memory at exit (from modules already
            // unloaded, so no suppression can name them); every other check stays on, and the
            // headless client runs keep the leak check too.
            std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
            ::setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Read after waitpid, when the child has finished writing. The text replaces the log of
        // any earlier run.
        std::ifstream in(log);
        clientLog_.assign(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Where the scene puts things on a screen of the window's size, from the scene file itself.
    static void FindProbes() {
        World world;
        RegisterGameTypes();
        // With the window's size set here, projected points match pixels of the picture.
        Screen::SetSize(kWidth, kHeight);
        std::string error;
        // found_ stays false on this way out, and the tests that use the probes assert it first.
        if (!world.LoadSceneNow("Demo", &error)) return;
        // This world runs two frames while the client runs 30 before its picture, so a probe is
        // only good on something that stands still in between.
        world.Step(1.0f / 60);
        world.Step(1.0f / 60);
        Camera* cam = Camera::main();
        Transform* box = world.Find("Red Box")->transform;
        Vector3 c = box->position(), s = box->lossyScale();
        // Half the height up is the top face, and a fifth of the depth towards the front stays
        // well inside it. For a box of scale 1 the offsets are (0, 0.5, -0.2) here and (0, 0,
        // -0.5) for the front. They follow the world axes, so they fit a box that is not turned.
        boxTop_ = cam->WorldToScreenPoint(c + Vector3(0, s.y * 0.5f, -s.z * 0.2f));
        boxFront_ = cam->WorldToScreenPoint(c + Vector3(0, 0, -s.z * 0.5f));
        tag_ = cam->WorldToScreenPoint(world.Find("Name Tag")->transform->position());
        button_ = WidgetBox(world, "UI/Panel/StartButton");
        title_ = WidgetBox(world, "UI/Panel/Title");
        mark_ = WidgetBox(world, "UI/Panel/SpinToggle/Mark");
        panel_ = WidgetBox(world, "UI/Panel");
        stick_ = WidgetBox(world, "Joystick/Stick");
        found_ = true;
    }
    static Box WidgetBox(World& world, const char* path) {
        GameObject* o = world.Find(path);
        auto* widget = o ? o->GetComponent<UIWidget>() : nullptr;
        UICamera* cam = o ? UICamera::FindFor(*o) : nullptr;
        // A missing widget gives an empty box, in which Count finds 0 pixels, so the checks that
        // ask for more than some share fail.
        if (!widget || !cam) return {};
        auto corners = widget->worldCorners();
        Vector2 bl = cam->WorldToScreen(corners[0]), tr = cam->WorldToScreen(corners[2]);
        // y is flipped and each edge drawn in by 2 pixels to keep the border out. A widget from
        // (200, 100) to (300, 140) on the screen becomes x 202 to 298 and y 582 to 618.
        return Box{static_cast<int>(bl.x) + 2, kHeight - static_cast<int>(tr.y) + 2,
                   static_cast<int>(tr.x) - 2, kHeight - static_cast<int>(bl.y) - 2};
    }

    static Pixel At(int x, int y) {
        std::uint32_t p = shot_->PixelAt(x, y);
        // Red is in the top byte and alpha in the lowest, which is dropped: 0xFF8000FF gives 255,
        // 128, 0.
        return Pixel{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
                     static_cast<int>((p >> 8) & 255)};
    }
    static Pixel AtScreen(Vector3 screen) {
        // The extra 1 is there because this is a pixel and not an edge: screen row 0 is picture
        // row 719.
        return At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    }
    static int Count(Box b, const std::function<bool(Pixel)>& f) {
        int n = 0;
        // Clipped to the picture, so a box that hangs over the edge reads no pixel outside it.
        for (int y = std::max(b.y0, 0); y < std::min(b.y1, kHeight); ++y)
            for (int x = std::max(b.x0, 0); x < std::min(b.x1, kWidth); ++x) n += f(At(x, y)) ? 1 : 0;
        return n;
    }
    // Each side is held at 0, or a box turned inside out both ways by the inset would get a
    // positive area. Unlike Count, this includes parts outside the picture.
    static int Area(Box b) { return std::max(0, b.x1 - b.x0) * std::max(0, b.y1 - b.y0); }

    static inline testing::XvfbSession* xvfb_ = nullptr;
    static inline fs::path dir_;
    static inline std::string shotPath_, clientLog_;
    // -1 until the client has run, so a run that never happened cannot pass for success.
    static inline int status_ = -1;
    static inline std::shared_ptr<Texture> shot_;
    static inline bool found_ = false;
    static inline Vector3 boxTop_, boxFront_, tag_;
    static inline Box button_{}, title_{}, mark_{}, panel_{}, stick_{};
};

// The game quitting before the frame limit (the pause menu's Quit) still leaves the picture.
TEST_F(DemoWindow, AQuitBeforeTheFrameLimitStillWritesTheScreenshot) {
    const std::string script = (dir_ / "quit.txt").string();
    // The long last step outlasts the quit, so it is the quit that ends the run, not the script's
    // end. All steps add up to 507 frames, short of the limit of 600.
    std::ofstream(script) << "step 5\nkey escape\nstep 2\ntap \"PauseMenu/Panel/Quit\"\nstep 500\n";
    const std::string shot = (dir_ / "quit.png").string();
    ASSERT_EQ(RunClientProgram({"--scene", "ZTScene1", "--frames", "600", "--script", script, "--screenshot",
                                shot, "--data-dir", (dir_ / "quit-data").string()}),
              0)
        << clientLog_;
    auto picture = Texture::Load(shot);
    ASSERT_TRUE(picture) << "no screenshot after the quit";
    EXPECT_EQ(picture->width(), kWidth);
}

TEST_F(DemoWindow, SkyIsBlueAboveTheScene) {
    Pixel top = At(kWidth / 2, 4);
    EXPECT_GT(top.b, 170);
    // White would pass the first check; the lead of blue over red rules it out.
    EXPECT_GT(top.b, top.r + 40);
}

TEST_F(DemoWindow, RedBoxIsLitFromAbove) {
    ASSERT_TRUE(found_);
    Pixel top = AtScreen(boxTop_), front = AtScreen(boxFront_);
    EXPECT_GT(top.r, top.g + 60) << "the box's top is red";
    EXPECT_GT(front.r, front.g + 30) << "the box's front is red";
    // Only the two faces are compared, not exact shades: 60 over three channels is about 20 each.
    EXPECT_GT(top.sum(), front.sum() + 60) << "the top faces the sun, the front does not";
}

TEST_F(DemoWindow, NameTagIsYellowAboveTheCapsule) {
    ASSERT_TRUE(found_);
    // The low blue keeps white out, which is just as high in red and green.
    auto yellow = [](Pixel p) { return p.r > 220 && p.g > 200 && p.b < 140; };
    Box around{static_cast<int>(tag_.x) - 60, kHeight - static_cast<int>(tag_.y) - 16,
               static_cast<int>(tag_.x) + 60, kHeight - static_cast<int>(tag_.y) + 16};
    EXPECT_GT(Count(around, yellow), 60);
}

TEST_F(DemoWindow, WidgetPanelIsDarkBehindReadableLightText) {
    ASSERT_TRUE(found_);
    // Guards the share below, which would mean little on a tiny panel.
    ASSERT_GT(Area(panel_), 10000);
    auto dark = [](Pixel p) { return p.sum() < 240 && p.b >= p.r; };
    EXPECT_GT(Count(panel_, dark), Area(panel_) / 3) << "the panel is dark blue-grey";
    auto light = [](Pixel p) { return p.sum() > 650; };
    // Bounded both ways: too few light pixels means no readable text, too many means a filled box.
    const int letters = Count(title_, light);
    EXPECT_GT(letters, 300) << "the title's letters";
    EXPECT_LT(letters, Area(title_) / 2) << "letters, not a light box";
}

TEST_F(DemoWindow, ButtonIsBlueWithWhiteLetters) {
    ASSERT_TRUE(found_);
    auto blue = [](Pixel p) { return p.b > 150 && p.b > p.r + 60; };
    auto white = [](Pixel p) { return p.r > 225 && p.g > 225 && p.b > 225; };
    EXPECT_GT(Count(button_, blue), Area(button_) / 3);
    const int letters = Count(button_, white);
    EXPECT_GT(letters, 150);
    // A blank white button would pass the lower bound and fails here.
    EXPECT_LT(letters, Area(button_) / 3);
}

TEST_F(DemoWindow, CheckedToggleShowsItsGreenMark) {
    ASSERT_TRUE(found_);
    auto green = [](Pixel p) { return p.g > 120 && p.g > p.r + 40 && p.g > p.b + 20; };
    EXPECT_GT(Count(mark_, green), Area(mark_) / 4);
}

TEST_F(DemoWindow, JoystickIsDrawnOverTheFloorAtTheBottomLeft) {
    ASSERT_TRUE(found_);
    // The place is checked first: the right edge before column 426 and the top below row 360. An
    // empty box has its top at 0 and fails the second.
    ASSERT_LT(stick_.x1, kWidth / 3);
    ASSERT_GT(stick_.y0, kHeight / 2);
    auto pale = [](Pixel p) { return p.sum() > 560; };
    EXPECT_GT(Count(stick_, pale), Area(stick_) / 4) << "the stick's light rings";
}

}  // namespace
}  // namespace cb::client
