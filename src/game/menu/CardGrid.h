#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game::menu_ui {

// Lays cards of one size out in centred rows that fit the width of `area`, as even as
// their number allows (eight cards make two rows of four rather than five and three). The
// rows are children of `rows`, so a scroll list over them scrolls row by row and keeps the
// focused card in view. It lays them out again whenever the width changes.
class CardGrid : public engine::Component {
public:
    engine::RectTransform* area = nullptr;
    engine::GameObject* rows = nullptr;
    std::vector<engine::GameObject*> cards;  // in reading order
    glm::vec2 cardSize{200.0f};
    float gap = 20.0f;

    void OnCreate() override { Arrange(); }
    void OnLateFrame() override { Arrange(); }
    void Arrange();
    int columns() const { return columns_; }

private:
    engine::GameObject& Row(int index);

    int columns_ = 0;
    std::vector<engine::GameObject*> rowObjects_;
};

}  // namespace game::menu_ui
