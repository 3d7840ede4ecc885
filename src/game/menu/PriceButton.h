#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace game {

enum class Currency { Gold, Gems };

// A button that pays: a caption ("UPGRADE", or none) over the currency's token and the
// price. A price the balance does not cover is written in red, so the refusal reads at a
// glance, and the button is disabled and greyed.
struct PriceButton {
    engine::Button* button = nullptr;
    engine::UIImage* face = nullptr;
    engine::Text* priceText = nullptr;
    engine::GameObject* token = nullptr;
};

// The token sits at the left of the price's line and the price in the rest, in type of
// `priceSize` canvas units (0: as large as the line allows).
PriceButton BuildPriceButton(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, Currency currency, const std::string& caption,
                             std::function<void()> onClick, float priceSize = 0.0f);

// Writes `price`, enables the button exactly when `usable`, tints its face `usableColour`
// or `unavailableColour`, and writes the price red when `balance` is below it.
void ShowPrice(const PriceButton& view, int price, int balance, bool usable, glm::vec4 usableColour,
               glm::vec4 unavailableColour);

// The colour of a price that the balance does not cover.
inline constexpr glm::vec4 kUnaffordable{1.0f, 0.42f, 0.4f, 1.0f};

// Keeps a fixed price's label red while the balance of its currency does not cover it, for
// buttons that stay pressable and refuse when pressed.
class PriceTint : public engine::Component {
public:
    engine::Text* priceText = nullptr;
    Currency currency = Currency::Gold;
    int price = 0;

    void OnLateFrame() override;
};

}  // namespace game
