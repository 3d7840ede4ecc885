#pragma once

#include <algorithm>
#include <glm/common.hpp>
#include <vector>

namespace engine {

// A value that changes over a 0-to-1 span (a particle's life): keys sorted by time,
// linear in between, held flat before the first key and after the last.
template <class T>
struct Gradient {
    struct Key {
        float time;
        T value;
    };
    std::vector<Key> keys;

    T Evaluate(float t, const T& whenEmpty) const {
        if (keys.empty()) return whenEmpty;
        if (t <= keys.front().time) return keys.front().value;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (t <= keys[i].time) {
                const Key& a = keys[i - 1];
                const Key& b = keys[i];
                const float span = b.time - a.time;
                const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
                return glm::mix(a.value, b.value, f);
            }
        }
        return keys.back().value;
    }
};

}  // namespace engine
