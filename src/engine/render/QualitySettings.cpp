/*
 * Keeps the quality choices in one state shared by the whole program, built on first use.
 */
#include "engine/render/QualitySettings.h"

#include <initializer_list>

namespace engine {
namespace {
struct State {
    int antiAliasing = 0;
    ShadowQuality shadows = ShadowQuality::HardOnly;
};
State& Current() {
    static State state;
    return state;
}
}  // namespace

int QualitySettings::AntiAliasing() { return Current().antiAliasing; }

void QualitySettings::SetAntiAliasing(int samples) {
    // Ends at the largest step not above the request: 6 gives 4, while 1, 0 or a negative count
    // gives 0.
    int supported = 0;
    for (int count : {2, 4, 8})
        if (samples >= count) supported = count;
    Current().antiAliasing = supported;
}

ShadowQuality QualitySettings::Shadows() { return Current().shadows; }
void QualitySettings::SetShadows(ShadowQuality shadows) { Current().shadows = shadows; }

}  // namespace engine
