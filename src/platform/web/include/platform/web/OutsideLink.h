// OutsideLink: opening an address outside the game (a web page or a new mail) with the desktop's
// opener, started with an argument vector and never through a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cb {

class OutsideLink {
  public:
    enum class Mode {
        LogOnly,  // headless runs and tests: the address is checked and logged, nothing is started
        Launch,   // the desktop: xdg-open ADDRESS
    };

    // Only http and https addresses with a host, and "mailto:" with an address, are opened; anything
    // else (file:, javascript:, control characters, over 2048 bytes) is refused and logged.
    static bool IsOpenable(std::string_view address);
    // Answers whether the address was accepted (logged, and launched in Launch mode).
    static bool Open(std::string_view address);

    static void SetMode(Mode mode);
    static Mode mode();
    // The addresses accepted since the last Clear, oldest first (at most the last 64).
    static const std::vector<std::string>& opened();
    static void ClearOpened();
};

}  // namespace cb
