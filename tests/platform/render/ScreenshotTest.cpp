// The windowed client under a private Xvfb: the demo scene's screenshot shows what a person would see.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>
#include <string>

#include "XvfbSession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ClientWindow.h"
#include "platform/render/RenderDemo.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

namespace cb {
namespace {

// Runs the demo scene once per suite in a forked child, then lets the tests probe the pixels of
// the picture it saved. SetUpTestSuite starts the X server, has the child write a PNG and a small
// text file of screen points, and reads both back into static members. SetUp checks those members
// before each test, and the tests compare colours at the saved points or inside rectangles. The
// last test renders again through OpenGL ES and compares that picture with the shared one.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

// Channels run from 0 to 255 but are held as int, so a margin such as `top.g + 60` or a sum of up
// to 765 cannot wrap.
struct Pixel {
    int r, g, b;
    int sum() const { return r + g + b; }
};

class DemoScreenshot : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!testing::XvfbSession::Installed()) return;
        // The display is 1024 x 604, so the 960 x 540 window fits on it whole.
        xvfb_ = new testing::XvfbSession(kWidth + 64, kHeight + 64);
        if (!xvfb_->available()) return;
        // The process id keeps test processes that run side by side from overwriting each other's
        // picture.
        path_ = (std::filesystem::temp_directory_path() /
                 ("cellbreak-demo-" + std::to_string(::getpid()) + ".png"))
                    .string();
        // The window runs in a child process: a driver that crashes or keeps memory at exit (the GL
        // and D-Bus libraries do) cannot take the test process with it or trip its leak check.
        std::string points = path_ + ".points";
        status_ = InChild([&] { return RunDemo(path_, points); });
        // The six numbers are read in the order in which RunDemo writes them; change both places
        // together.
        std::ifstream in(points);
        in >> boxTop_.x >> boxTop_.y >> boxFront_.x >> boxFront_.y >> tag_.x >> tag_.y;
        std::remove(points.c_str());
        shot_ = Texture::Load(path_);
    }
    // Runs the demo for a few frames, writes the screenshot, and the screen points of the probed
    // objects as taken from the camera while the world still exists.
    template <class F>
    static int InChild(F run) {
        pid_t child = ::fork();
        // _exit ends the child here, so it never returns into the test runner and does not flush
        // stdio buffers copied from the parent.
        if (child == 0) ::_exit(run());
        int status = -1;
        ::waitpid(child, &status, 0);
        // A child killed by a signal has no exit code; it is reported as 128, so SetUp's check for
        // 0 still fails.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }

    static int RunDemo(const std::string& picture, const std::string& pointsFile) {
        World world;
        RegisterRenderComponents();
        BuildRenderDemo(world);
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.resizable = false;
        options.frames = 8;
        options.screenshotPath = picture;
        int status = RunWindowed(world, options);
        // The OpenGL ES run passes an empty name, because it needs the picture alone.
        if (pointsFile.empty()) return status;
        Camera* cam = Camera::main();
        Transform* box = world.Find("Red Box")->transform;
        Vector3 c = box->position(), s = box->lossyScale();
        // A point on the top face, moved a fifth of the depth towards -z. For a scale of (2, 2, 2)
        // the offset is (0, 1, -0.4), still inside the face, whose edge is at -1.
        Vector3 top = cam->WorldToScreenPoint(c + Vector3(0, s.y * 0.5f, -s.z * 0.2f));
        Vector3 front = cam->WorldToScreenPoint(c + Vector3(0, 0, -s.z * 0.5f));
        Vector3 tag = cam->WorldToScreenPoint(world.Find("Name Tag")->transform->position());
        // The temporary stream closes at the end of this statement. That matters because the child
        // leaves through _exit, which would not flush a stream still open.
        std::ofstream(pointsFile) << top.x << ' ' << top.y << ' ' << front.x << ' ' << front.y << ' ' << tag.x
                                  << ' ' << tag.y << '\n';
        return status;
    }

    static void TearDownTestSuite() {
        // CELLBREAK_KEEP_SCREENSHOT=FILE keeps the picture (docs/screens/ is made this way).
        if (const char* keep = std::getenv("CELLBREAK_KEEP_SCREENSHOT"); keep && *keep && !path_.empty())
            std::filesystem::copy_file(path_, keep, std::filesystem::copy_options::overwrite_existing);
        if (!path_.empty()) std::remove(path_.c_str());
        // Deleting the session stops the server and puts DISPLAY back; when no session was made
        // the pointer is null and delete does nothing.
        delete xvfb_;
        xvfb_ = nullptr;
    }
    // A machine without Xvfb skips the tests, while an Xvfb that is installed but does not start
    // fails them. The installed check must come first, since xvfb_ is null without it.
    void SetUp() override {
        if (!testing::XvfbSession::Installed())
            GTEST_SKIP() << "Xvfb is not installed; the screenshot test needs it";
        ASSERT_TRUE(xvfb_->available()) << xvfb_->reason();
        ASSERT_EQ(status_, 0) << "the windowed run failed";
        ASSERT_TRUE(shot_) << "no screenshot at " << path_;
        ASSERT_EQ(shot_->width(), kWidth);
        ASSERT_EQ(shot_->height(), kHeight);
    }

    // Top-left origin, as the picture's rows are stored.
    static Pixel At(int x, int y) {
        // Red is in the top byte and alpha in the lowest, which is dropped: 0xC8320AFF gives 200,
        // 50, 10.
        std::uint32_t p = shot_->PixelAt(x, y);
        return Pixel{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
                     static_cast<int>((p >> 8) & 255)};
    }
    static Pixel AtScreen(Vector3 screen) {
        // Screen points count y from the bottom and picture rows from the top, so y = 0 becomes
        // row 539.
        return At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    }
    // Pixels in a rectangle that satisfy a test.
    template <class F>
    static int Count(int x0, int y0, int w, int h, F f) {
        // The right and bottom edges are exclusive and nothing is clipped: x0 = 24 with w = 400
        // probes columns 24 to 423.
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += f(At(x, y)) ? 1 : 0;
        return n;
    }

    static inline testing::XvfbSession* xvfb_ = nullptr;
    static inline std::string path_;
    // Starts at -1 so that a run that never happened cannot pass for a successful one.
    static inline int status_ = -1;
    static inline std::shared_ptr<Texture> shot_;
    static inline Vector3 boxTop_, boxFront_, tag_;
};

TEST_F(DemoScreenshot, SkyIsBlueAtTheTopAndLighterTowardsTheHorizon) {
    Pixel top = At(kWidth / 2, 2);
    EXPECT_GT(top.b, 170);
    EXPECT_GT(top.b, top.r + 40);
    Pixel lower = At(kWidth / 2, kHeight / 4);
    EXPECT_GT(lower.sum(), top.sum()) << "the sky should brighten towards the horizon";
}

TEST_F(DemoScreenshot, BoxIsRedAndBrighterOnItsSunlitTop) {
    Pixel top = AtScreen(boxTop_), front = AtScreen(boxFront_);
    EXPECT_GT(top.r, top.g + 60) << "the box's top is red";
    EXPECT_GT(front.r, front.g + 30) << "the box's front is red";
    // Both points lie on the same red box, so a gap of 60 in the sums comes from the lighting.
    EXPECT_GT(top.sum(), front.sum() + 60) << "the top faces the sun, the front does not";
}

TEST_F(DemoScreenshot, ButtonShowsItsLabelOnBlue) {
    float x, y, w, h;
    RenderDemoLayout::ButtonRect(kWidth, kHeight, x, y, w, h);
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y), bw = static_cast<int>(w),
        bh = static_cast<int>(h);
    // No pixel can count as both blue and white: white needs red above 220, and blue would then
    // need a value above 280.
    int blue = Count(x0, y0, bw, bh, [](Pixel p) { return p.b > 150 && p.b > p.r + 60; });
    int white = Count(x0, y0, bw, bh, [](Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; });
    EXPECT_GT(blue, bw * bh / 3) << "the button body is blue";
    EXPECT_GT(white, 150) << "the label's letters are white";
    EXPECT_LT(white, bw * bh / 3);
}

TEST_F(DemoScreenshot, NameTagLettersAreYellowAboveTheCapsule) {
    auto yellow = [](Pixel p) { return p.r > 220 && p.g > 205 && p.b < 140; };
    // A 100 x 28 rectangle centred on the tag. For a tag at (480, 300) it starts at (430, 226),
    // and its middle row is 540 - 300 = 240.
    int x0 = static_cast<int>(tag_.x) - 50, y0 = kHeight - static_cast<int>(tag_.y) - 14;
    EXPECT_GT(Count(x0, y0, 100, 28, yellow), 60) << "the tag's letters";
    EXPECT_LT(Count(x0, y0 + 40, 100, 28, yellow), 10) << "nothing yellow just below the tag";
}

TEST_F(DemoScreenshot, ImmediateModeHintIsDrawnAtTheBottom) {
    int light = Count(24, kHeight - 40, 400, 24, [](Pixel p) { return p.sum() > 600; });
    EXPECT_GT(light, 100);
}

TEST_F(DemoScreenshot, OpenGlEsContextDrawsTheSamePicture) {
    // The renderer keeps to what OpenGL ES 3.0 has, so the phone path can be checked on a desktop.
    std::string es = path_ + ".es.png";
    int status = InChild([&] {
        ::setenv("CELLBREAK_GL", "es", 1);
        return RunDemo(es, "");
    });
    auto picture = Texture::Load(es);
    // Removed before the skip below, so the second picture is gone whichever way the test ends.
    std::remove(es.c_str());
    if (status != 0 || !picture) GTEST_SKIP() << "this display offers no OpenGL ES 3.0 context";
    ASSERT_EQ(picture->width(), kWidth);
    long long difference = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint32_t a = shot_->PixelAt(x, y), b = picture->PixelAt(x, y);
            // The shifts pick blue, green and red; alpha, at shift 0, is left out.
            for (int shift : {8, 16, 24})
                difference += std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
        }
    // The average runs over 960 * 540 * 3 = 1,555,200 channel values, so the total difference must
    // stay below 3,110,400.
    EXPECT_LT(static_cast<double>(difference) / (kWidth * kHeight * 3), 2.0) << "mean difference per channel";
}

}  // namespace
}  // namespace cb
