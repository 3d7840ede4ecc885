/*
 * Answers the local time of day from a replaceable source, and while that source is empty reads
 * the system time through localtime_r, which fills a caller-owned struct.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace engine {
namespace {
Clock::Source& CurrentSource() {
    static Clock::Source source;
    return source;
}

LocalTime SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}
}  // namespace

LocalTime Clock::Now() { return CurrentSource() ? CurrentSource()() : SystemNow(); }
void Clock::SetSource(Source source) { CurrentSource() = std::move(source); }

}  // namespace engine
