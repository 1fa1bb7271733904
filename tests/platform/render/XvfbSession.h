// XvfbSession: a private X server for one test process, on a display number nobody else uses.
#pragma once

#include <string>

namespace cb::testing {

// Starts Xvfb on a display number it picks and points DISPLAY at it; stops it (by its process id)
// on destruction.
// `available()` is false, with `reason()`, when Xvfb is not installed or does not come up.
class XvfbSession {
  public:
    XvfbSession(int width, int height);
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    bool available() const { return pid_ > 0; }
    const std::string& reason() const { return reason_; }
    static bool Installed();

  private:
    int pid_ = -1;
    std::string reason_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};

}  // namespace cb::testing
