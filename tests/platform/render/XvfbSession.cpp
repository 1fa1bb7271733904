// XvfbSession: starting and stopping a private Xvfb with a free display number.
#include "XvfbSession.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace cb::testing {

namespace {
bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}
}  // namespace

bool XvfbSession::Installed() {
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
        if (::access((std::string(dir) + "Xvfb").c_str(), X_OK) == 0) return true;
    return false;
}

XvfbSession::XvfbSession(int width, int height) {
    if (!Installed()) {
        reason_ = "Xvfb is not installed (apt-get install xvfb)";
        return;
    }
    int display = -1;
    for (int n = 90 + static_cast<int>(::getpid() % 50); n < 400; ++n)
        if (!Exists("/tmp/.X" + std::to_string(n) + "-lock") &&
            !Exists("/tmp/.X11-unix/X" + std::to_string(n))) {
            display = n;
            break;
        }
    if (display < 0) {
        reason_ = "no free X display number";
        return;
    }
    std::string name = ":" + std::to_string(display);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid < 0) {
        reason_ = "cannot start Xvfb";
        return;
    }
    // The server is up once its socket exists; give it ten seconds at most.
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    for (int i = 0; i < 200 && !Exists(socket); ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            reason_ = "Xvfb exited at start";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!Exists(socket)) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        reason_ = "Xvfb did not come up";
        return;
    }
    pid_ = pid;
    if (const char* d = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        previousDisplay_ = d;
    }
    ::setenv("DISPLAY", name.c_str(), 1);
}

XvfbSession::~XvfbSession() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    if (hadDisplay_)
        ::setenv("DISPLAY", previousDisplay_.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

}  // namespace cb::testing
