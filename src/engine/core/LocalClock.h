#pragma once

#include <functional>

namespace engine {

struct LocalTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The local wall clock. Tests inject a source so time-of-day rules are deterministic.
class LocalClock {
public:
    using Source = std::function<LocalTime()>;

    static LocalTime Now();
    static void SetSource(Source source);  // empty source restores the system clock
};

}  // namespace engine
