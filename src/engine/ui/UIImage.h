#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/Visual.h"

namespace engine {

enum class FillMethod { None, Horizontal, Radial };

// A coloured sprite over the node's rectangle, whole or filled to a fraction: from the
// left (or right) edge, or as a sector clockwise (or anticlockwise) from the top.
class UIImage : public Visual {
public:
    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    bool fillReversed = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // kept within 0 to 1

    void Paint(UIPainter& painter, const UINode& node) const override;

private:
    struct Inputs {
        Rect rect;
        float pixelsPerUnit = 0.0f;
        glm::vec4 colour{0.0f};
        Sprite sprite;
        FillMethod fillMethod = FillMethod::None;
        float fillAmount = 0.0f;
        bool fillReversed = false;
        bool operator==(const Inputs&) const = default;
    };

    float fillAmount_ = 1.0f;
    mutable PaintCache<Inputs> painted_;
};

}  // namespace engine
