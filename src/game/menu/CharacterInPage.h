#pragma once

#include "engine/core/Component.h"
#include "game/menu/PriceButton.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// One card of the character page: the character's portrait and name, its selection
// highlight, its try button and the two buttons that buy it with gold or with gems. A card
// whose id is above 5 is a placeholder for a fighter still to come and sells nothing.
class CharacterInPage : public engine::Component {
public:
    int idCharacter = 0;
    engine::GameObject* backgroundChoose = nullptr;  // the highlight, the card's first child
    engine::GameObject* buttonTry = nullptr;         // driven by its own CheckButtonAd
    PriceButton buttonBuyMoney;
    PriceButton buttonBuyGem;
    engine::Text* buyMoneyText = nullptr;  // the price labels inside the two buy buttons
    engine::Text* buyGemText = nullptr;
    engine::GameObject* ownedLook = nullptr;     // shown in place of the prices once owned
    engine::Text* ownedText = nullptr;           // the owned character's level and CP
    engine::GameObject* lockBadge = nullptr;     // on the portrait while neither owned nor on trial

    // Binds the buy buttons.
    void OnCreate() override;
    void OnFirstFrame() override;

    // Refreshes the buy buttons from the balances and what the character is.
    void CheckBuy();
    // Buys the card's character with gold (0) or gems (1), makes it current and shows it.
    void ButtonBuyCharacter(int type);

private:
    // Whether the character can be bought now with that currency.
    bool CanBuy(int type) const;
};

}  // namespace game
