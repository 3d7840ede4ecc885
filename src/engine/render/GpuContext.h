#pragma once

namespace engine {

// Whether a GL context is current on this thread. GPU objects (textures, meshes) check it
// before touching GL, so they can be made and destroyed in headless runs and after the
// window has closed.
class GpuContext {
public:
    static bool Current();

private:
    friend class Window;
    static void SetCurrent(bool current);
};

}  // namespace engine
