// Log: plain lines to standard error or to a sink, switchable off.
#include "platform/engine/Log.h"

#include <cstdio>
#include <string>

namespace cb {

namespace {
// Sends each line to the installed sink, or to standard error when none is set, unless logging is
// switched off. The switch and the sink are shared by the whole process.
bool gEnabled = true;
Log::Sink& CurrentSink() {
    // Built on first use, so logging works during static initialisation too.
    static Log::Sink sink;
    return sink;
}

void DefaultSink(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (!gEnabled) return;
    if (CurrentSink())
        CurrentSink()(level, line);
    else
        DefaultSink(level, line);
}

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}
void Log::SetEnabled(bool enabled) {
    gEnabled = enabled;
}
bool Log::enabled() {
    return gEnabled;
}

// Returns the old sink so the caller can restore it.
Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace cb
