/*
 * Feeds input to the UI's controls and has the renderer call back to paint the current layout.
 * Attaching is tried at every UI events step, so a renderer that appears late or is replaced is
 * still picked up.
 */
#include "engine/ui/UISystem.h"

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIPainter.h"

#include <cassert>

namespace engine {
namespace {
UISystem* current = nullptr;
}

UISystem::UISystem() {
    assert(!current && "one UI system at a time");
    current = this;
}

UISystem::~UISystem() {
    // The stored renderer may be gone already, so it is used only if it is still the current one.
    if (renderer_ && renderer_ == Renderer::Current()) renderer_->RemoveOverlayPainter(painterId_);
    current = nullptr;
}

UISystem* UISystem::Current() { return current; }

void UISystem::AttachToRenderer() {
    Renderer* renderer = Renderer::Current();
    if (!renderer || renderer == renderer_) return;
    renderer_ = renderer;
    painterId_ = renderer->AddOverlayPainter([](Overlay2D& overlay) {
        UIPainter painter(overlay);
        painter.PaintLayout(*UILayout::Current());
    });
}

void UISystem::OnUIEvents() {
    AttachToRenderer();
    if (!Input::Exists()) return;
    const Input& input = Input::Current();
    events_.Process(input);
    navigation_.Process(input, events_);
}

}  // namespace engine
