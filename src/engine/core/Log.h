#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log. Lines go to stderr unless a test installs a sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    static void SetSink(Sink sink);  // empty sink restores stderr
    static void SetQuiet(bool quiet);  // drops Info lines (headless runs)

private:
    static void Write(LogLevel level, std::string_view message);
};

}  // namespace engine
