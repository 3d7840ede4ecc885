#include "engine/render/GpuContext.h"

namespace engine {
namespace {
bool& Flag() {
    static bool current = false;
    return current;
}
}  // namespace

bool GpuContext::Current() { return Flag(); }
void GpuContext::SetCurrent(bool current) { Flag() = current; }

}  // namespace engine
