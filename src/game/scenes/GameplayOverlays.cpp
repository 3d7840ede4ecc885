/*
 * Builds the match canvas's layers around the HUD: letterbox bars, opening and knock-out banners,
 * pause and result popups and a black fade. The banners and the letterbox carry an animator on
 * their root, loaded from a controller file, while the alpha and position properties meant for
 * animation are bound on the nodes below. Check those files before renaming a node or dropping a
 * binding. The popups share one dimmed base and start hidden. Each builder stores what the match
 * needs in GameManager fields, so the GameManager must exist first and outlive the buttons that
 * call it.
 */
#include "game/scenes/GameplayHud.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/content/ContentLibrary.h"
#include "game/content/HudLayout.h"
#include "game/match/GameManager.h"
#include "game/menu/UIPanel.h"
#include "game/scenes/HudWidgets.h"

#include <string>
#include <tuple>
#include <vector>

namespace game::gameplay_hud {
namespace {

using engine::GameObject;

// Loads the controller from the match asset folder on each call and returns the new animator, so a
// caller can hand it to the match.
engine::Animator& AnimateWith(GameObject& node, const std::string& controllerFile) {
    return node.AddComponent<engine::Animator>(
        engine::AnimatorController::LoadFile(AssetPath("match") / controllerFile));
}

// A band that banners sit on, across the whole width of any screen.
GameObject& Ribbon(GameObject& parent, glm::vec4 edge, const HudRect& place) {
    GameObject& ribbon = hud::Node(parent, "Ribbon", place);
    engine::UIImage& band = hud::Paint(ribbon, edge, {0.0f, 0.0f, 0.0f, 0.85f}, 0.0f);
    band.raycastTarget = false;
    // The binding below keeps its own copy of this list, since the local one is gone when the
    // function returns. The images it points to are on the ribbon and its children.
    std::vector<engine::UIImage*> parts{&band};
    for (const float y : {0.0f, 1.0f}) {
        // Anchored from 0 to 1 across with a width of 0, the line is as wide as the ribbon. The y
        // of 0 or 1 puts it on the lower or upper edge.
        GameObject& line = hud::Node(ribbon, "Edge", {{0.0f, y}, {1.0f, y}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 6.0f}});
        parts.push_back(&hud::Paint(line, hud::kGold, hud::kGold, 0.0f));
        parts.back()->raycastTarget = false;
    }
    // The band and its gold edges fade together.
    ribbon.AddComponent<engine::PropertyBindings>().Bind("alpha", [parts](float alpha) {
        // Sets the alpha and does not multiply it, so the parts stay equal however often a clip
        // writes it.
        for (engine::UIImage* part : parts) part->color.a = alpha;
    });
    return ribbon;
}

// A full-width band at the middle of the screen's height.
HudRect MiddleBand(float height) { return {{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, height}}; }

// A banner's text, centred on its ribbon.
engine::Text& Banner(GameObject& parent, const std::string& name, const HudRect& ribbon, const std::string& text,
                     float size, glm::vec4 colour, glm::vec4 outline) {
    // Takes only the height anchor and y offset from the ribbon and centres itself across. It
    // reads anchorMin.y for both anchors, so it suits ribbons whose two y anchors are equal, as in
    // MiddleBand. The box grows with the text: size 120 gives a height of 156.
    const HudRect place{{0.5f, ribbon.anchorMin.y}, {0.5f, ribbon.anchorMin.y}, {0.5f, 0.5f}, {0.0f, ribbon.position.y},
                        {1600.0f, size * 1.3f}};
    engine::Text& label = hud::Label(parent, name, place, text,
                                     {.size = size, .colour = colour, .effectColour = outline, .effectDistance = size * 0.06f});
    // The text gets its own alpha, so a clip can fade it apart from the ribbon.
    hud::BindAlpha(label.gameObject());
    return label;
}


// The opening banner runs above the fighters, so the camera's introduction of each one
// shows them whole.
void OpeningBanner(GameObject& canvas, GameManager& match, const std::string& roundTitle) {
    const HudRect& place = HudLayoutContent().Get().openingBanner;
    GameObject& opening = hud::Fill(canvas, "StatusOpening");
    Ribbon(opening, {0.35f, 0.08f, 0.04f, 0.85f}, place);
    // The round title and "FIGHT!" share one place, so they lie on top of each other and their
    // separate alphas have to keep them apart.
    Banner(opening, "RoundText", place, roundTitle, 120.0f, hud::kGold, {0.25f, 0.08f, 0.0f, 1.0f});
    Banner(opening, "FightText", place, "FIGHT!", 190.0f, {1.0f, 0.62f, 0.16f, 1.0f}, {0.22f, 0.03f, 0.0f, 1.0f});
    // The opening is left active, unlike the knock-out banner, which is switched off after it is
    // built.
    match.statusOpening = &AnimateWith(opening, "opening_banner.json");
}

void KnockOutBanner(GameObject& canvas, GameManager& match) {
    GameObject& ending = hud::Fill(canvas, "StatusEnding");
    // A white sheet over the whole screen, with its own alpha binding so it can flash
    // independently of the ribbon and the text.
    GameObject& flash = hud::Fill(ending, "Flash");
    hud::Paint(flash, hud::kWhite, hud::kWhite, 0.0f).raycastTarget = false;
    hud::BindAlpha(flash);
    Ribbon(ending, {0.45f, 0.02f, 0.02f, 0.9f}, MiddleBand(280.0f));
    Banner(ending, "KoText", MiddleBand(280.0f), "K.O.", 230.0f, {1.0f, 0.86f, 0.3f, 1.0f}, {0.45f, 0.0f, 0.0f, 1.0f});
    match.statusEnding = &AnimateWith(ending, "knockout_banner.json");
    ending.SetActive(false);
}

// A dimmed full screen that takes every pointer, with a panel in the middle.
GameObject& Popup(GameObject& canvas, const std::string& name, glm::vec2 size, glm::vec4 accent) {
    GameObject& popup = hud::Fill(canvas, name);
    hud::Paint(popup, {0.0f, 0.0f, 0.02f, 0.7f}, {0.0f, 0.0f, 0.02f, 0.7f}, 0.0f);
    // PausePanel and ResultPanel find this node by the name "Panel" and use it unchecked, so the
    // name must stay the same in all three places.
    hud::Panel(popup, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, size, accent, 28.0f, 4.0f);
    popup.SetActive(false);
    return popup;
}

GameObject& WideButton(GameObject& parent, const std::string& name, glm::vec2 position, const std::string& text,
                       glm::vec4 top, glm::vec4 bottom) {
    GameObject& button = hud::Node(parent, name, {0.5f, 0.5f}, position, {380.0f, 96.0f});
    // This outer shape shows as a rim around the face, which is inset by 4. The radii are half the
    // heights, 48 of 96 and 44 of 88, so both have fully round ends; a new button height needs new
    // radii.
    hud::Paint(button, {1.0f, 1.0f, 1.0f, 1.0f}, {0.7f, 0.7f, 0.75f, 1.0f}, 48.0f);
    engine::UIImage& face = hud::Paint(hud::Fill(button, "Face", 4.0f), top, bottom, 44.0f);
    face.raycastTarget = false;
    hud::Label(button, "Text", {0.5f, 0.5f}, {0.0f, 2.0f}, {370.0f, 80.0f}, text, {.size = 40.0f});
    auto& control = button.AddComponent<engine::Button>();
    // Button tints go to the face, so the rim keeps its colour while the button is pressed.
    control.targetVisual = &face;
    return button;
}

// Resume, restart and, once the game has a main menu, quit to it. Escape and the pad's
// back button resume.
void PausePanel(GameObject& canvas, GameManager& match) {
    // Asked once, while the panel is being built, so "MainMenu" must be registered by then for the
    // quit choice to appear. The same flag sets the panel's height below.
    const bool hasMenu = engine::Engine::Current().scenes().IsRegistered("MainMenu");
    const int choices = hasMenu ? 3 : 2;
    constexpr float kChoiceStep = 112.0f;
    // Three choices give a height of 586 and two give 474. The last choice then sits at -479 or
    // -367 from the top, which is 107 above the lower edge in both cases.
    const float height = 250.0f + kChoiceStep * static_cast<float>(choices);
    GameObject& popup = Popup(canvas, "PopupPauseGame", {720.0f, height}, {0.75f, 0.8f, 0.95f, 1.0f});
    GameObject& panel = popup.transform().Find("Panel")->gameObject();
    hud::Label(panel, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {700.0f, 110.0f}, "PAUSED", {.size = 96.0f, .effectDistance = 5.0f});
    hud::Label(panel, "Hint", {0.5f, 1.0f}, {0.0f, -165.0f}, {700.0f, 50.0f}, "The fight is on hold",
               {.size = 30.0f, .colour = {0.75f, 0.8f, 0.92f, 1.0f}, .bold = false, .effect = engine::TextEffect::None});
    auto& closable = popup.AddComponent<UIPanel>();

    // Offsets from the panel's top: -255, -367 and -479 for the three choices.
    const auto choiceAt = [](int index) { return glm::vec2(0.0f, -255.0f - kChoiceStep * static_cast<float>(index)); };
    // WideButton anchors to the middle of its parent, while choiceAt counts down from the top.
    // Each choice has to pass through here or it would land too low.
    const auto topAnchored = [](GameObject& button) {
        auto* rect = button.GetComponent<engine::RectTransform>();
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    };
    GameObject& resume = WideButton(panel, "ResumeButton", choiceAt(0), "RESUME", {0.35f, 0.85f, 0.45f, 1.0f},
                                    {0.1f, 0.5f, 0.2f, 1.0f});
    topAnchored(resume);
    auto* resumeButton = resume.GetComponent<engine::Button>();
    resumeButton->answersBack = true;
    // Resuming goes through the popup's UIPanel and not straight to the match. The reference is to
    // a component on the popup that also holds this button.
    resumeButton->onClick.AddListener([&closable] { closable.ClosePanel(); });

    GameObject& restart = WideButton(panel, "RestartButton", choiceAt(1), "RESTART", {0.95f, 0.7f, 0.25f, 1.0f},
                                     {0.6f, 0.35f, 0.05f, 1.0f});
    topAnchored(restart);
    restart.GetComponent<engine::Button>()->onClick.AddListener([&match] { match.RestartMatch(); });

    if (hasMenu) {
        GameObject& quit = WideButton(panel, "QuitButton", choiceAt(2), "QUIT TO MENU", {0.9f, 0.35f, 0.3f, 1.0f},
                                      {0.5f, 0.08f, 0.06f, 1.0f});
        topAnchored(quit);
        quit.GetComponent<engine::Button>()->onClick.AddListener([&match] { match.QuitToMenu(); });
    }
    match.popupPauseGame = &popup;
}

// The end of a match: for now its win or lose banner.
void ResultPanel(GameObject& canvas, GameManager& match) {
    GameObject& popup = Popup(canvas, "PopupEndGame", {900.0f, 520.0f}, hud::kGold);
    GameObject& panel = popup.transform().Find("Panel")->gameObject();
    // Both banners fill the same panel and are built active, so whoever shows the popup has to
    // leave only the fitting one visible.
    GameObject& win = hud::Fill(panel, "WinBanner");
    hud::Label(win, "Text", {0.5f, 0.5f}, {0.0f, 40.0f}, {880.0f, 200.0f}, "VICTORY",
               {.size = 150.0f, .colour = hud::kGold, .effectColour = {0.3f, 0.12f, 0.0f, 1.0f}, .effectDistance = 7.0f});
    hud::Label(win, "Sub", {0.5f, 0.5f}, {0.0f, -110.0f}, {880.0f, 60.0f}, "You won the match",
               {.size = 38.0f, .colour = {1.0f, 0.95f, 0.8f, 1.0f}, .effectDistance = 2.0f});
    GameObject& lose = hud::Fill(panel, "LoseBanner");
    hud::Label(lose, "Text", {0.5f, 0.5f}, {0.0f, 40.0f}, {880.0f, 200.0f}, "DEFEAT",
               {.size = 150.0f, .colour = {0.85f, 0.2f, 0.18f, 1.0f}, .effectColour = {0.12f, 0.0f, 0.0f, 1.0f}, .effectDistance = 7.0f});
    hud::Label(lose, "Sub", {0.5f, 0.5f}, {0.0f, -110.0f}, {880.0f, 60.0f}, "You lost the match",
               {.size = 38.0f, .colour = {0.9f, 0.85f, 0.85f, 1.0f}, .effectDistance = 2.0f});
    // The match takes the transform here, whereas popupPauseGame is the object itself.
    match.popupEndGame = &popup.transform();
    match.winBanner = &win;
    match.loseBanner = &lose;
}

}  // namespace

void BuildLetterbox(GameObject& canvas, GameManager& match) {
    GameObject& letterbox = hud::Fill(canvas, "CinematicEffect");
    for (const auto& [name, anchorY, y] : {std::tuple{"BarTop", 1.0f, -22.5f}, std::tuple{"BarBottom", 0.0f, 22.5f}}) {
        // The bar is centred 22.5 inside its screen edge and is 200 high, so 122.5 of it is on
        // screen and 77.5 lies outside. The top and bottom bars mirror each other.
        GameObject& bar = hud::Node(letterbox, name, {{0.0f, anchorY}, {1.0f, anchorY}, {0.5f, 0.5f}, {0.0f, y}, {0.0f, 200.0f}});
        hud::Paint(bar, hud::kInk, hud::kInk, 0.0f).raycastTarget = false;
        // Binding the position lets the letterbox controller slide the bars.
        hud::BindAnchoredPosition(bar);
    }
    AnimateWith(letterbox, "letterbox.json");
    match.cinematicEffect = &letterbox;
}

void BuildOverlays(GameObject& canvas, GameManager& match, const std::string& roundTitle) {
    OpeningBanner(canvas, match, roundTitle);
    KnockOutBanner(canvas, match);
    PausePanel(canvas, match);
    ResultPanel(canvas, match);

    // Created after the banners and popups so that it lies over them.
    GameObject& fade = hud::Fill(canvas, "Transition");
    match.bgTranstation = &hud::Paint(fade, hud::kInk, hud::kInk, 0.0f);
    // Fully opaque from the start, so the canvas opens on black until this alpha is lowered.
    match.bgTranstation->color = {0.0f, 0.0f, 0.0f, 1.0f};
}

}  // namespace game::gameplay_hud
