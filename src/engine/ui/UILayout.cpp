/*
 * Flattens the canvas trees into one list of nodes in drawing order, which lookups and hit tests
 * then walk. Current compares a fresh snapshot of the inputs with the one behind the cached layout
 * and calls Build only when they differ. Build sorts the root canvases and Add descends from each,
 * passing frames and clips down.
 */
#include "engine/ui/UILayout.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Visual.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// Everything the layout is made from apart from the trees' contents.
struct LayoutInputs {
    // The canvas pointer serves only for comparison here; a stored snapshot is never used to reach
    // the canvas.
    struct CanvasInputs {
        const Canvas* canvas;
        std::uint64_t treeRevision;
        int sortOrder;
        float matchWidthOrHeight;
        glm::vec2 referenceResolution;
        bool operator==(const CanvasInputs&) const = default;
    };
    std::uint64_t engine = 0;
    glm::vec2 screen{-1.0f};
    std::vector<CanvasInputs> canvases;
    bool operator==(const LayoutInputs&) const = default;

    void Read() {
        engine = Engine::Current().id();
        screen = Canvas::ScreenSize();
        canvases.clear();
        for (const Canvas* canvas : Engine::Current().Active<Canvas>())
            canvases.push_back({canvas, canvas->transform().subtreeRevision(), canvas->sortOrder,
                                canvas->matchWidthOrHeight, canvas->referenceResolution});
    }
};

}  // namespace

std::shared_ptr<const UILayout> UILayout::Current() {
    static std::shared_ptr<const UILayout> layout;
    static LayoutInputs madeFrom;
    static LayoutInputs now;
    now.Read();
    if (!layout || now != madeFrom) {
        layout = std::make_shared<const UILayout>(Build());
        // Swapping rather than copying hands the old vector to the next Read, which clears and
        // refills it.
        std::swap(madeFrom, now);
    }
    return layout;
}

UILayout UILayout::Build() {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Engine::Current().Active<Canvas>())
        if (canvas->isRoot()) canvases.push_back(canvas);
    // A stable sort keeps canvases of equal sortOrder in the order the engine lists them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    UILayout layout;
    for (Canvas* canvas : canvases) layout.Add(canvas->gameObject(), canvas->frame(), std::nullopt);
    return layout;
}

// A node stores the clip from above it; a scroll list's own rectangle limits only its descendants.
// Nested lists intersect: spans of 0 to 100 and 50 to 200 leave children 50 to 100.
void UILayout::Add(GameObject& object, const UIFrame& frame, const std::optional<Rect>& clip) {
    nodes_.push_back({&object, frame, frame.screenRect(), clip});
    std::optional<Rect> childClip = clip;
    if (const ScrollList* list = object.GetComponent<ScrollList>(); list && list->isActiveAndEnabled()) {
        const Rect own = frame.screenRect();
        childClip = clip ? clip->Intersect(own) : own;
    }
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        GameObject& child = transform.GetChild(i)->gameObject();
        if (!child.activeInHierarchy()) continue;
        const RectTransform* rect = child.GetComponent<RectTransform>();
        if (!rect) continue;
        Add(child, rect->FrameIn(frame), childClip);
    }
}

const UINode* UILayout::Find(const GameObject& object) const {
    for (const UINode& node : nodes_)
        if (node.object == &object) return &node;
    return nullptr;
}

GameObject* UILayout::HitTest(glm::vec2 point) const {
    // Walking backwards meets the last drawn node first, so the topmost wins. A node without an
    // enabled raycast target is passed over, and the search goes on beneath it.
    for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node) {
        if (!node->screenRect.Contains(point) || (node->clip && !node->clip->Contains(point))) continue;
        for (const Visual* visual : node->object->GetComponents<Visual>())
            if (visual->raycastTarget && visual->isActiveAndEnabled()) return node->object;
    }
    return nullptr;
}

}  // namespace engine
