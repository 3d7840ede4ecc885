#pragma once

namespace engine {

// Whether a GL context is current on this thread. GPU objects (textures, meshes) check it
// before touching GL, so they can be made and destroyed in headless runs and after the
// window has closed.
class GpuContext {
public:
    static bool Current();
    // Counts the contexts made so far; an object made for an earlier one (a window since
    // closed) must make its GPU side again.
    static unsigned Generation();

private:
    friend class Window;
    static void SetCurrent(bool current);
};

}  // namespace engine
