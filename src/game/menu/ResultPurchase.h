#pragma once

#include "engine/core/Component.h"
#include "game/menu/PriceButton.h"

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The panel that shows what a purchase or a reward gave ("1,000 GOLDS"), with the
// currency's picture. Its object starts inactive; the menu wakes it once as it starts,
// and it then registers itself and goes back to sleep until a payment shows it.
class ResultPurchase : public engine::Component {
public:
    static inline ResultPurchase* Instance = nullptr;

    engine::Text* nameText = nullptr;
    engine::GameObject* goldPicture = nullptr;
    engine::GameObject* gemPicture = nullptr;

    ~ResultPurchase() override;
    void OnCreate() override;

    // The label reads the name in double quotes.
    void SetName(const std::string& name);
    // Shows the panel with the picture of what was received, to the sound of coins.
    void Show(Currency received);
};

}  // namespace game
