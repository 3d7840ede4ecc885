/*
 * Reads the time of day from an injected source when one is set, otherwise from the system clock
 * converted to local time.
 */
#include "engine/core/LocalClock.h"

#include <ctime>

namespace engine {
namespace {
LocalClock::Source& CurrentSource() {
    // Starts empty, so Now falls through to SystemNow until SetSource is called.
    static LocalClock::Source source;
    return source;
}

LocalTime SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}
}  // namespace

LocalTime LocalClock::Now() { return CurrentSource() ? CurrentSource()() : SystemNow(); }
void LocalClock::SetSource(Source source) { CurrentSource() = std::move(source); }

}  // namespace engine
