/*
 * Builds buttons that show a price beside a currency token, and keeps their colours in step with
 * the balance. The builder returns pointers to the parts that change later, and ShowPrice uses
 * them to write the price, the enabled state and the tint. PriceTint is the alternative for a
 * fixed price: it rereads the stored balance each frame and touches nothing but the text colour.
 */
#include "game/menu/PriceButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/menu/MenuStyle.h"
#include "game/profile/PrefKeys.h"

namespace game {
namespace {

using engine::GameObject;
using namespace menu_ui;

// A pale face, so the colour the price shows in sets the button's colour.
constexpr Face kTintedFace{{1.0f, 1.0f, 1.0f, 1.0f}, {0.62f, 0.62f, 0.66f, 1.0f}};

}  // namespace

PriceButton BuildPriceButton(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size, Currency currency, const std::string& caption,
                             std::function<void()> onClick, float priceSize) {
    const ButtonNode body = ButtonBody(parent, name, anchor, position, size, kTintedFace);
    const bool captioned = !caption.empty();
    // With a caption the height is split in two: on a button 100 high the caption is centred 20
    // above the middle and 40 tall, the price 20 below and 42 tall. Without one the price has the
    // full height.
    const float row = captioned ? size.y * 0.42f : size.y;  // the price's line
    const float rowY = captioned ? -size.y * 0.2f : 0.0f;
    if (captioned)
        Caption(body.node, "Caption", {0.5f, 0.5f}, {0.0f, size.y * 0.2f}, {size.x - 16.0f, size.y * 0.4f}, caption,
                size.y * 0.27f, kWhite);

    // On an uncaptioned button 60 high the type is 36 and the token 41.4 wide; the caps of 40 and
    // 44 stop both from growing on tall buttons.
    const float fontSize = priceSize > 0.0f ? priceSize : std::min(row * 0.6f, 40.0f);
    const float tokenSide = std::min(fontSize * 1.15f, 44.0f);
    const float left = -size.x * 0.5f + 10.0f;  // the token's left edge, from the middle
    GameObject& line = hud::Node(body.node, "Price", {0.5f, 0.5f}, {0.0f, rowY}, {size.x, row});
    const bool gold = currency == Currency::Gold;
    const glm::vec4 colour = gold ? kGold : kGem;
    GameObject& token = hud::Node(line, "Token", {0.5f, 0.5f}, {left + tokenSide * 0.5f, 0.0f}, {tokenSide, tokenSide});
    hud::PaintCircle(token, colour, colour * glm::vec4(0.55f, 0.5f, 0.45f, 1.0f)).raycastTarget = false;
    Caption(token, "Symbol", {0.5f, 0.5f}, {0.0f, 1.0f}, {tokenSide, tokenSide}, gold ? "$" : "\u25C6",
            tokenSide * 0.6f, kWhite);
    const float textLeft = left + tokenSide + 2.0f;
    // The text takes what is left up to 6 units from the right edge. On a button 200 wide with a
    // 41.4 token it runs from -46.6 to 94, and its centre goes at 23.7.
    const float textWidth = size.x * 0.5f - 6.0f - textLeft;
    engine::Text& price = Caption(line, "Amount", {0.5f, 0.5f}, {textLeft + textWidth * 0.5f, 0.0f},
                                  {textWidth, row}, "0", fontSize, kWhite);
    price.wrap = false;
    engine::Button& button = MakeButton(body, std::move(onClick));
    return {&button, &body.face, &price, &token};
}

// The red price and the enabled state are independent: the first compares balance and price, the
// second is the caller's decision. A balance equal to the price covers it.
void ShowPrice(const PriceButton& view, int price, int balance, bool usable, glm::vec4 usableColour,
               glm::vec4 unavailableColour) {
    view.priceText->SetText(std::to_string(price));
    view.priceText->color = balance < price ? kUnaffordable : kWhite;
    view.button->SetInteractable(usable);
    view.face->color = usable ? usableColour : unavailableColour;
}

// Polling the stored balance means that no code that changes it has to notify this label.
void PriceTint::OnLateFrame() {
    const int balance = engine::PreferenceStore::Current().GetInt(currency == Currency::Gold ? keys::Money : keys::Gem);
    if (priceText) priceText->color = balance < price ? kUnaffordable : kWhite;
}

}  // namespace game
