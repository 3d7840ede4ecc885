#include "game/ads/HouseAdverts.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ads/AdvertConfig.h"
#include "game/match/GameManager.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuLinks.h"
#include "game/scenes/HudWidgets.h"

#include <algorithm>
#include <memory>
#include <string>

namespace game {
namespace {

// Keeps a portrait alive as long as the advert that shows it: the scene that drew it may
// go while the advert is still on screen.
class PortraitHold : public engine::Component {
public:
    std::shared_ptr<engine::RenderTexture> texture;
};

// The open scene's portrait of `character`: the menu's or the match's.
std::shared_ptr<engine::RenderTexture> Portrait(int character) {
    const std::vector<std::shared_ptr<engine::RenderTexture>>* portraits = nullptr;
    if (MainMenu::Instance) portraits = &MainMenu::Instance->listRenderTextureAvatar;
    else if (GameManager::Instance) portraits = &GameManager::Instance->listRenderTextureAvatar;
    if (!portraits || character < 0 || character >= static_cast<int>(portraits->size())) return nullptr;
    return (*portraits)[static_cast<std::size_t>(character)];
}

// The character framed in the advert's accent on a glowing disc, with its name where there
// is room. The picture fits whatever area it is given, a banner's corner or half a screen.
void PaintPicture(engine::GameObject& area, int character, glm::vec4 accent) {
    const glm::vec2 size = area.GetComponent<engine::RectTransform>()->size();
    const float side = std::min(size.x, size.y);
    const float line = std::max(2.0f, side * 0.012f);
    const glm::vec4 glow = accent * glm::vec4(1.0f, 1.0f, 1.0f, 0.45f);
    hud::PaintCircle(hud::Node(area, "Glow", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(side)), glow,
                     glow * glm::vec4(1.0f, 1.0f, 1.0f, 0.1f))
        .raycastTarget = false;
    hud::PaintRing(hud::Node(area, "Ring", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(side * 0.92f)), accent, line * 1.5f)
        .raycastTarget = false;

    const float portraitSide = side * 0.7f;
    engine::GameObject& frame = hud::Node(area, "Portrait", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(portraitSide));
    hud::Paint(frame, accent, accent * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f), portraitSide * 0.12f).raycastTarget = false;
    engine::GameObject& face = hud::Fill(frame, "Face", line * 2.0f);
    auto& image = face.AddComponent<engine::RawImage>();
    image.raycastTarget = false;
    if (std::shared_ptr<engine::RenderTexture> portrait = Portrait(character)) {
        image.texture = portrait.get();
        face.AddComponent<PortraitHold>().texture = std::move(portrait);
    }
    if (side < 300.0f) return;
    hud::Label(area, "Name", {0.5f, 0.5f}, {0.0f, -portraitSide * 0.5f - side * 0.06f}, {side, side * 0.1f},
               "CHARACTER #" + std::to_string(character + 1), {.size = side * 0.07f, .colour = hud::kWhite});
}

}  // namespace

std::vector<engine::HouseAdvert> HouseAdverts() {
    std::vector<engine::HouseAdvert> adverts;
    const std::string& storePage = GetMenuLinks().rateLink;
    for (const HouseAdvertEntry& entry : GetAdvertConfig().houseAdverts) {
        engine::HouseAdvert advert;
        advert.headline = entry.headline;
        advert.tagline = entry.tagline;
        advert.action = entry.action;
        advert.link = storePage;
        advert.top = entry.top;
        advert.bottom = entry.bottom;
        advert.accent = entry.accent;
        advert.paintPicture = [character = entry.character, accent = entry.accent](engine::GameObject& area) {
            PaintPicture(area, character, accent);
        };
        adverts.push_back(std::move(advert));
    }
    return adverts;
}

}  // namespace game
