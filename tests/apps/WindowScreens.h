// Screens drawn in a real window under a private Xvfb, at the desktop's 1280 x 720 and a phone's
// 2340 x 1080: the sizes, and a fixture with one Xvfb per suite and a picture folder per test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "MenuFixture.h"
#include "XvfbSession.h"
#include "platform/render/ClientWindow.h"
#include "platform/render/Texture.h"

namespace cb::client {

struct ScreenSize {
    int width, height;
    const char* suffix;
};
// Test names and messages show the size, not the bytes of the struct.
inline void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << size.suffix;
}
inline constexpr ScreenSize kScreenSizes[] = {{1280, 720, "1280x720"}, {2340, 1080, "2340x1080"}};

class WindowScreens : public MenuFixture, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    // `folder`: the start of the temporary picture folder's name.
    explicit WindowScreens(std::string folder) : folder_(std::move(folder)) {}
    static void SetUpTestSuite() { xvfb_ = new testing::XvfbSession(2400, 1140); }
    static void TearDownTestSuite() {
        delete xvfb_;
        xvfb_ = nullptr;
    }
    void SetUp() override {
        if (!xvfb_->available()) GTEST_SKIP() << "no Xvfb: " << xvfb_->reason();
        MenuFixture::SetUp();
        dir_ = std::filesystem::temp_directory_path() / (folder_ + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (!xvfb_->available()) return;
        MenuFixture::TearDown();
        std::filesystem::remove_all(dir_);
    }

    // Draws the world in a window of `size` and answers the picture, saved as `file` in the picture
    // folder (and copied to $CELLBREAK_SCREENS_DIR when set); null when the window or file failed.
    std::shared_ptr<Texture> ShootWindow(const std::string& file, const ScreenSize& size) {
        WindowOptions window;
        window.width = size.width;
        window.height = size.height;
        window.resizable = false;
        window.vsync = false;
        window.frames = 4;
        window.screenshotPath = (dir_ / file).string();
        if (RunWindowed(world, window) != 0) return nullptr;
        auto picture = Texture::Load(window.screenshotPath);
        if (const char* keep = std::getenv("CELLBREAK_SCREENS_DIR"); keep && *keep && picture)
            std::filesystem::copy_file(window.screenshotPath, std::filesystem::path(keep) / file,
                                       std::filesystem::copy_options::overwrite_existing);
        return picture;
    }

    static inline testing::XvfbSession* xvfb_ = nullptr;
    std::filesystem::path dir_;

  private:
    std::string folder_;
};

}  // namespace cb::client
