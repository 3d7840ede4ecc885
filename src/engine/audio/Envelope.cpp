#include "engine/audio/Envelope.h"

#include <algorithm>

namespace engine {

namespace {

float HeldLevel(const Envelope& envelope, float time) {
    if (time < envelope.attack) return time / envelope.attack;
    const float sinceAttack = time - envelope.attack;
    if (sinceAttack < envelope.decay) return 1.0f - (1.0f - envelope.sustain) * sinceAttack / envelope.decay;
    return envelope.sustain;
}

}  // namespace

float Envelope::LevelAt(float time, float length) const {
    if (time < 0.0f || time >= length) return 0.0f;
    // The attack is never cut short by a release that is longer than the rest of the note;
    // the release then takes whatever time is left.
    const float releaseStart = std::clamp(length - release, std::min(attack, length), length);
    if (time < releaseStart) return std::clamp(HeldLevel(*this, time), 0.0f, 1.0f);
    const float fromLevel = std::clamp(HeldLevel(*this, releaseStart), 0.0f, 1.0f);
    return fromLevel * (1.0f - (time - releaseStart) / (length - releaseStart));
}

}  // namespace engine
