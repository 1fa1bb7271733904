// WindowScript: the script's steps between the window's frames.
#include "WindowScript.h"

#include <cstdio>

#include "platform/engine/Application.h"

namespace cb::client {

void WindowScript::OnFrameStart() {
    if (done_) return;
    if (pending_ > 0) {
        --pending_;
        if (pending_ > 0) return;
    }
    std::string error;
    switch (runner_.Advance(pending_, error)) {
        case ScriptRunner::Next::Frames:
            return;
        case ScriptRunner::Next::Quit:
            Application::Quit();
            break;
        case ScriptRunner::Next::Failed:
            // Straight to stderr: the main menu may have switched the log off.
            std::fprintf(stderr, "cellbreak: script %s: %s\n", file_.c_str(), error.c_str());
            Application::Quit();
            break;
        case ScriptRunner::Next::Done:
            break;
    }
    done_ = true;
}

}  // namespace cb::client
