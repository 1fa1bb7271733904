// XvfbSession: starting and stopping a private Xvfb that picks a free display number itself.
#include "XvfbSession.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace cb::testing {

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
    // With -displayfd the server takes an unused display number (so parallel tests cannot collide)
    // and writes it to the pipe once it accepts clients.
    int fds[2];
    if (::pipe(fds) != 0) {
        reason_ = "cannot make a pipe for Xvfb";
        return;
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string fd = std::to_string(fds[1]);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        reason_ = "cannot start Xvfb";
        return;
    }
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    // Ten seconds at most for the server to come up.
    while (number.find('\n') == std::string::npos && ::poll(&wait, 1, 10000) > 0) {
        char buffer[16];
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (number.empty() || number.find('\n') == std::string::npos) {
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
    ::setenv("DISPLAY", (":" + number.substr(0, number.find('\n'))).c_str(), 1);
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
