/*
 * Turns a response kind, cutoff and resonance into five coefficients, then filters samples singly
 * from the last two inputs and outputs. Samples pass through unchanged until Tune picks a kind,
 * and each Process call depends on those before it, so one filter serves one signal in order.
 */
#include "engine/audio/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void BiquadFilter::Tune(FilterKind kind, float cutoff, float resonance, float sampleRate) {
    kind_ = kind;
    if (kind == FilterKind::None) return;
    // Keep the cutoff below the Nyquist limit, where the response would blow up.
    const float frequency = std::clamp(cutoff, 10.0f, 0.45f * sampleRate);
    // The floor keeps the division by q in alpha finite when resonance is zero or negative.
    const float q = std::max(resonance, 0.1f);
    const float omega = 2.0f * std::numbers::pi_v<float> * frequency / sampleRate;
    const float cosine = std::cos(omega);
    const float alpha = std::sin(omega) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    switch (kind) {
        case FilterKind::LowPass:
            b0 = (1.0f - cosine) / 2.0f;
            b1 = 1.0f - cosine;
            b2 = b0;
            break;
        case FilterKind::HighPass:
            b0 = (1.0f + cosine) / 2.0f;
            b1 = -(1.0f + cosine);
            b2 = b0;
            break;
        case FilterKind::BandPass:  // unit gain at the centre
            b0 = alpha;
            b1 = 0.0f;
            b2 = -alpha;
            break;
        case FilterKind::None:
            break;
    }
    // Dividing by a0 here spares Process a division per sample. The low-pass then passes a
    // constant input at gain 1.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0f * cosine / a0;
    a2_ = (1.0f - alpha) / a0;
}

float BiquadFilter::Process(float input) {
    if (kind_ == FilterKind::None) return input;
    const float output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values move first; otherwise x1_ would be overwritten before x2_ receives it.
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = output;
    return output;
}

}  // namespace engine
