/*
 * Turns the area's width into a column count and re-parents the cards into centred rows. The last
 * count is remembered, so the call made each late frame does little until it changes. Row objects
 * are created on demand and kept for reuse.
 */
#include "game/menu/CardGrid.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game::menu_ui {

void CardGrid::Arrange() {
    if (!area || !rows || cards.empty()) return;
    const int count = static_cast<int>(cards.size());
    // One gap is added because n cards need only n - 1 gaps: 1000 wide with the default sizes
    // gives 1020 / 220, so 4 fit.
    const int fit = std::clamp(static_cast<int>((area->size().x + gap) / (cardSize.x + gap)), 1, count);
    const int rowCount = (count + fit - 1) / fit;
    const int columns = (count + rowCount - 1) / rowCount;
    if (columns == columns_) return;
    columns_ = columns;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // A short last row is centred on its own count: three cards sit at -1, 0 and 1 steps.
        const int inRow = std::min(columns, count - row * columns);
        const float x = (static_cast<float>(i % columns) - static_cast<float>(inRow - 1) * 0.5f) * (cardSize.x + gap);
        engine::GameObject& card = *cards[static_cast<std::size_t>(i)];
        card.transform().SetParent(&Row(row).transform(), false);
        auto& rect = *card.GetComponent<engine::RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetAnchoredPosition({x, 0.0f});
    }
    // Spare rows are hidden, not destroyed, for a narrower width to reuse.
    for (int row = 0; row < static_cast<int>(rowObjects_.size()); ++row) rowObjects_[static_cast<std::size_t>(row)]->SetActive(row < rowCount);
}

engine::GameObject& CardGrid::Row(int index) {
    while (static_cast<int>(rowObjects_.size()) <= index) {
        engine::GameObject& row = *engine::GameObject::Create("Row" + std::to_string(rowObjects_.size()), &rows->transform());
        row.AddComponent<engine::RectTransform>().SetSizeDelta({0.0f, cardSize.y});
        rowObjects_.push_back(&row);
    }
    return *rowObjects_[static_cast<std::size_t>(index)];
}

}  // namespace game::menu_ui
