// Log: plain lines at levels. The game switches output off in some menus; errors of the engine
// itself use the same channel.
#pragma once

#include <functional>
#include <string_view>

namespace cb {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    // Info lines are written as given; warnings and errors get a "warning: " or "error: " prefix.
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Switched off, nothing is written (nor passed to the sink).
    static void SetEnabled(bool enabled);
    static bool enabled();

    // Where lines go; the default writes to standard error. Answers the previous sink. An empty
    // function restores the default.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static Sink SetSink(Sink sink);
};

}  // namespace cb
