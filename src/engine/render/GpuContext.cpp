/*
 * Keeps the flag and the count in function-local statics; losing a context clears the flag but
 * leaves the count as it was.
 */
#include "engine/render/GpuContext.h"

namespace engine {
namespace {
bool& Flag() {
    static bool current = false;
    return current;
}
unsigned& Contexts() {
    static unsigned made = 0;
    return made;
}
}  // namespace

bool GpuContext::Current() { return Flag(); }
unsigned GpuContext::Generation() { return Contexts(); }
void GpuContext::SetCurrent(bool current) {
    if (current) ++Contexts();
    Flag() = current;
}

}  // namespace engine
