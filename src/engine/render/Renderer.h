#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/SceneView.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Window;

// Draws the loaded scenes into the window once per frame (the frame loop's render step):
// shadows, every active Camera in order of depth, particles, the post-processing volume,
// then the 2D overlay; only the overlay while it covers the whole window. The shadow map and each camera draw only the surfaces whose bounds
// their view reaches. Only windowed runs make one; without it the render components are
// plain data and the game runs the same.
class Renderer : public EngineSystem {
public:
    explicit Renderer(Window& window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of this run, null in headless runs.
    static Renderer* Current();

    // Painters fill the overlay every rendered frame, in the order they were added.
    using OverlayPainter = std::function<void(Overlay2D&)>;
    int AddOverlayPainter(OverlayPainter painter);  // returns an id for removal
    void RemoveOverlayPainter(int id);

    void OnRender() override;

    // The last rendered frame as shown in the window (overlay included).
    Image CaptureFrame() const;
    // The meshes the last rendered frame drew, by pass.
    const DrawCounts& lastCounts() const;
    // The GPU memory of the offscreen targets held after the last frame: the cameras' scene
    // targets, the screen effects' and the finished picture (the shadow map aside).
    std::size_t targetBytes() const;

private:
    void DrawScenes();  // shadows and every camera, into the finished picture

    struct Resources;
    struct Painter {
        int id;
        OverlayPainter paint;
    };

    Window& window_;
    std::unique_ptr<Resources> resources_;
    std::vector<Painter> painters_;
    int nextPainterId_ = 1;
};

}  // namespace engine
