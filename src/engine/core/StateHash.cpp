/*
 * Folds named values into a running hash and keeps each name and text as a field. Every Add
 * overload turns its value into text and passes it to Put, so the hash and the recorded fields
 * come from the same characters. The order of calls matters, because each byte is mixed into the
 * result of the previous ones.
 */
#include "engine/core/StateHash.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

#include <charconv>

namespace engine {
namespace {

// For floating-point values to_chars writes the shortest text that reads back to the same value,
// independent of locale: 0.1f gives "0.1". Two different finite floats therefore never share a
// text.
template <class Number>
std::string Exact(Number value) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace

void StateHash::Put(std::string_view name, std::string value) {
    // The name goes in too, so a value moving from one field to another changes the hash;
    // the separators keep "ab"+"c" apart from "a"+"bc".
    for (const std::string_view part : {name, std::string_view("="), std::string_view(value), std::string_view("\n")})
        for (const char c : part) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    fields_.push_back({std::string(name), std::move(value)});
}

void StateHash::Add(std::string_view name, bool value) { Put(name, value ? "true" : "false"); }
void StateHash::Add(std::string_view name, int value) { Put(name, Exact(value)); }
void StateHash::Add(std::string_view name, std::uint64_t value) { Put(name, Exact(value)); }
void StateHash::Add(std::string_view name, float value) { Put(name, Exact(value)); }
void StateHash::Add(std::string_view name, double value) { Put(name, Exact(value)); }
void StateHash::Add(std::string_view name, std::string_view value) { Put(name, std::string(value)); }

void StateHash::Add(std::string_view name, const glm::vec3& value) {
    Put(name, "(" + Exact(value.x) + ", " + Exact(value.y) + ", " + Exact(value.z) + ")");
}

void StateHash::Add(std::string_view name, const glm::quat& value) {
    Put(name, "(" + Exact(value.w) + ", " + Exact(value.x) + ", " + Exact(value.y) + ", " + Exact(value.z) + ")");
}

// Includes the random state, so two runs that agree on time but have drawn differently still
// differ.
void AddTimeAndRandom(StateHash& hash) {
    const Engine::TimeState& time = Engine::Current().timeState();
    hash.Add("time.frame", time.frameCount);
    hash.Add("time.fixedSteps", time.fixedStepCount);
    hash.Add("time.game", time.gameTime);
    hash.Add("time.scale", time.timeScale);
    hash.Add("random.state", Random::Shared().state());
}

}  // namespace engine
