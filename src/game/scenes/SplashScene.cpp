/*
 * Builds the splash scene in code when its registered builder runs. BuildSplash creates the sound
 * manager, ad manager and settings first, then the music cue, a camera and a canvas holding a
 * background and a logo node. Emblem and Wordmark hang their shapes and text under that one node,
 * so the whole card can be handled as a single object. Last, the background image and the logo are
 * handed to BackgroundLogo by pointer.
 */
#include "game/scenes/SplashScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "game/ads/AdManager.h"
#include "game/content/sounds/SoundPlayerObjects.h"
#include "game/menu/BackgroundLogo.h"
#include "game/menu/Setting.h"
#include "game/scenes/HudWidgets.h"
#include "game/sound/MusicCue.h"

namespace game {
namespace {

using engine::GameObject;

constexpr glm::vec4 kInk{0.07f, 0.07f, 0.11f, 1.0f};
constexpr glm::vec4 kStrike{0.86f, 0.12f, 0.1f, 1.0f};
constexpr glm::vec4 kStrikeDark{0.5f, 0.04f, 0.06f, 1.0f};

// The mark: a red disc struck through by the white fight line, a fighter at each end.
void Emblem(GameObject& logo) {
    GameObject& disc = hud::Node(logo, "Emblem", {0.5f, 0.5f}, {0.0f, 200.0f}, {210.0f, 210.0f});
    hud::PaintCircle(disc, kStrike, kStrikeDark);
    GameObject& ring = hud::Node(disc, "Ring", {0.5f, 0.5f}, {0.0f, 0.0f}, {250.0f, 250.0f});
    hud::PaintRing(ring, kInk, 8.0f);
    // The bar is 300 wide and centred, so its ends lie at -150 and 150, exactly where the loop
    // below centres the two fighters. Change the width and those positions together.
    GameObject& line = hud::Node(disc, "Line", {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 26.0f});
    hud::Paint(line, {1.0f, 1.0f, 1.0f, 1.0f}, {0.86f, 0.86f, 0.9f, 1.0f}, 13.0f);
    for (const float x : {-150.0f, 150.0f}) {
        GameObject& fighter = hud::Node(disc, x < 0.0f ? "Left" : "Right", {0.5f, 0.5f}, {x, 0.0f}, {58.0f, 58.0f});
        hud::PaintCircle(fighter, kInk, kInk);
    }
}

void Wordmark(GameObject& logo) {
    const hud::TextStyle ink{.size = 190.0f, .colour = kInk, .effect = engine::TextEffect::Shadow,
                             .effectColour = {0.0f, 0.0f, 0.0f, 0.25f}, .effectDistance = 6.0f};
    // This box spans -610 to 150 and the LINE box spans 130 to 650, so the pair fits within the
    // 1300 wide logo, which reaches 650 to either side.
    hud::Label(logo, "Strike", {0.5f, 0.5f}, {-230.0f, -30.0f}, {760.0f, 220.0f}, "STRIKE", ink);
    // Copying the style keeps the size and shadow of both words the same; only the colour differs.
    hud::TextStyle red = ink;
    red.colour = kStrike;
    hud::Label(logo, "Line", {0.5f, 0.5f}, {390.0f, -30.0f}, {520.0f, 220.0f}, "LINE", red);
    GameObject& underline = hud::Node(logo, "Underline", {0.5f, 0.5f}, {0.0f, -150.0f}, {1240.0f, 10.0f});
    hud::Paint(underline, kStrike, kStrike, 5.0f);
    hud::Label(logo, "Tagline", {0.5f, 0.5f}, {0.0f, -215.0f}, {1200.0f, 60.0f},
               "ONE LINE  \u2022  TWO FIGHTERS  \u2022  NO MERCY",
               {.size = 40.0f, .colour = {0.35f, 0.35f, 0.42f, 1.0f}, .effect = engine::TextEffect::None});
}

void BuildSplash(engine::Scene&) {
    CreateSoundManager();
    CreateAdManager();
    CreateSceneSetting();
    // The logo's sting, ringing on into the menu theme's crossfade.
    GameObject::Create("Music")->AddComponent<MusicCue>("splash");
    // Nothing in the world to draw; the camera only clears behind the card.
    GameObject::Create("SplashCamera")->AddComponent<engine::Camera>().clearColour = {0.0f, 0.0f, 0.0f, 1.0f};

    GameObject& canvas = *GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>().matchWidthOrHeight = 1.0f;
    GameObject& background = hud::Fill(canvas, "Background");
    engine::UIImage& backgroundImage = hud::Paint(background, hud::kWhite, hud::kWhite, 0.0f);
    GameObject& logo = hud::Node(canvas, "Logo", {0.5f, 0.5f}, {0.0f, 0.0f}, {1300.0f, 700.0f});
    Emblem(logo);
    Wordmark(logo);

    // The pointers are filled in after AddComponent returns, so nothing BackgroundLogo runs while
    // it is being added can use them.
    auto& splash = GameObject::Create("BackgroundLogo")->AddComponent<BackgroundLogo>();
    splash.background = &backgroundImage;
    splash.logo = &logo;
}

}  // namespace

void RegisterSplashScene(engine::SceneManager& scenes) { scenes.Register("Splash", BuildSplash); }

}  // namespace game
