/*
 * Routes each log line through Write, which hands it to the installed sink or else prints it to
 * stderr with a level prefix.
 */
#include "engine/core/Log.h"

#include <iostream>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Log::SetQuiet(bool quiet) { Quiet() = quiet; }

void Log::Write(LogLevel level, std::string_view message) {
    // A sink is checked before the quiet flag, so it receives Info lines even in quiet runs.
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    if (level == LogLevel::Info && Quiet()) return;
    // Indexed by the enum value, so the order must match LogLevel: Warning is 1 and picks
    // "[warning] ".
    static constexpr const char* kPrefix[] = {"[info] ", "[warning] ", "[error] "};
    std::cerr << kPrefix[static_cast<int>(level)] << message << '\n';
}

}  // namespace engine
