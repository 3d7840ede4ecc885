#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class GameObject;

// One UI object as laid out this moment.
struct UINode {
    GameObject* object = nullptr;
    UIFrame frame;
    Rect screenRect;            // screen pixels, y up
    std::optional<Rect> clip;   // from scroll lists above it
};

// Every active UI object of the active canvases, in drawing order: canvases by sort
// order (then by creation), each tree parent first, children in their order. Objects
// without a rect transform, and everything below them, are not UI.
class UILayout {
public:
    static UILayout Build();
    // The layout of the loaded scenes, made again only when something it depends on has
    // changed: a canvas came, went or changed its settings, something changed in a canvas's
    // tree (Transform::subtreeRevision: rects, active flags, children, scales, components),
    // or the screen's size. Holding the pointer keeps that layout while a newer one is made.
    static std::shared_ptr<const UILayout> Current();

    const std::vector<UINode>& nodes() const { return nodes_; }
    const UINode* Find(const GameObject& object) const;

    // The topmost object whose enabled raycast-target visual covers `point` (screen
    // pixels, y up), or null.
    GameObject* HitTest(glm::vec2 point) const;

private:
    void Add(GameObject& object, const UIFrame& frame, const std::optional<Rect>& clip);

    std::vector<UINode> nodes_;
};

}  // namespace engine
