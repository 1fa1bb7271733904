// OutsideLink: the address checks and the launch of the desktop opener.
#include "platform/web/OutsideLink.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/web/WebRequests.h"

// Open checks an address, logs it, adds it to a bounded list and, only in Launch mode, starts
// xdg-open with it. The mode begins as LogOnly, so no process starts until SetMode selects Launch.
// The mode and the list are shared by the whole process without a lock.
extern char** environ;

namespace cb {

namespace {

OutsideLink::Mode gMode = OutsideLink::Mode::LogOnly;
std::vector<std::string>& History() {
    static std::vector<std::string> opened;
    return opened;
}

bool IsMailAddress(std::string_view address) {
    if (!address.starts_with("mailto:")) return false;
    const std::string_view rest = address.substr(7);
    const auto at = rest.find('@');
    // Both sides of the first '@' need a character: "a@b" passes (at 1, size 3), "a@" does not (at
    // 1, size 2).
    if (at == std::string_view::npos || at == 0 || at + 1 >= rest.size()) return false;
    return std::none_of(rest.begin(), rest.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

void Launch(const std::string& address) {
    // Argument vector, no shell: nothing in the address can become a command.
    char arg0[] = "xdg-open";
    // argv takes writable pointers, so the address is copied; the copy must last until the spawn
    // call returns.
    std::string copy = address;
    char* argv[] = {arg0, copy.data(), nullptr};
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error("could not start xdg-open for " + address);
        return;
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reap it without blocking a frame
}

}  // namespace

bool OutsideLink::IsOpenable(std::string_view address) {
    if (address.size() > 2048) return false;
    return IsWebAddress(address) || IsMailAddress(address);
}

bool OutsideLink::Open(std::string_view address) {
    if (!IsOpenable(address)) {
        Log::Info("Refused to open an outside address that is not http, https or mailto");
        return false;
    }
    std::string text(address);
    // Written even while a menu keeps the log off: it is the only trace of the click.
    const bool was = Log::enabled();
    Log::SetEnabled(true);
    Log::Info("open outside address: " + text);
    Log::SetEnabled(was);
    auto& history = History();
    history.push_back(text);
    // Keeps the newest 64 addresses: the 65th pushes out the oldest.
    if (history.size() > 64) history.erase(history.begin());
    if (gMode == Mode::Launch) Launch(text);
    // True means the address was accepted, even in LogOnly mode or when xdg-open failed to start.
    return true;
}

void OutsideLink::SetMode(Mode mode) {
    gMode = mode;
}
OutsideLink::Mode OutsideLink::mode() {
    return gMode;
}
const std::vector<std::string>& OutsideLink::opened() {
    return History();
}
void OutsideLink::ClearOpened() {
    History().clear();
}

}  // namespace cb
