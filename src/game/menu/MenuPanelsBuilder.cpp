/*
 * Builds the menu's message, rating and name panels and stores each in the MainMenu field it is
 * shown through. Those fields hold the full-screen popup layer and not the panel inside it, so
 * switching one takes the dimmed backdrop along. Plain messages come from Outcome or Notice and
 * close themselves, while the rating and name panels pass their buttons on to MainMenu and
 * CreatorPlayername. All but the name panel start hidden.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/menu/CreatorPlayername.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"

namespace game::menu_pages {
namespace {

using engine::GameObject;
using namespace menu_ui;

// Popup returns the inner panel, whose direct parent is the dimmed layer. An object put between
// the two would make this return the wrong one.
GameObject& PopupOf(GameObject& panel) { return panel.transform().parent()->gameObject(); }

engine::Text& Message(GameObject& panel, const std::string& text, float y) {
    engine::Text& message = Caption(panel, "Message", {0.5f, 0.5f}, {0.0f, y}, {760.0f, 120.0f}, text, 32.0f, kMuted);
    message.wrap = true;
    message.bold = false;
    return message;
}

void RatePanel(GameObject& canvas, MainMenu& menu) {
    GameObject& panel = Popup(canvas, "RateGamePanel", {900.0f, 520.0f}, kGold, "ENJOYING STRIKELINE?");
    Caption(panel, "Stars", {0.5f, 0.5f}, {0.0f, 80.0f}, {600.0f, 90.0f}, "\u2605\u2605\u2605\u2605\u2605", 76.0f, kGold);
    Message(panel, "A rating helps other fighters find the game.", -10.0f);
    // The callbacks hold the menu by reference, so it must outlive these buttons.
    TextButton(panel, "RateButton", {0.5f, 0.0f}, {0.0f, 176.0f}, {420.0f, 96.0f}, "RATE NOW", kPlayFace,
               [&menu] { menu.RateGame(); });
    // The back action belongs to this button, so backing out runs LaterRateGame and not
    // NeverRateGame.
    TextButton(panel, "LaterButton", {0.5f, 0.0f}, {-150.0f, 70.0f}, {260.0f, 80.0f}, "LATER", kBlueFace,
               [&menu] { menu.LaterRateGame(); })
        .answersBack = true;
    TextButton(panel, "NeverButton", {0.5f, 0.0f}, {150.0f, 70.0f}, {260.0f, 80.0f}, "NO, THANKS", kDarkFace,
               [&menu] { menu.NeverRateGame(); });
    menu.rateGamePanel = &PopupOf(panel);
}

// Active from the start, so the name entry's own first frame can close it for a named
// player (MainMenu opens it for a new one).
void NamePanel(GameObject& canvas, MainMenu& menu) {
    GameObject& panel = Popup(canvas, "NamePlayerPanel", {900.0f, 520.0f}, kAccent, "YOUR FIGHTER NAME");
    GameObject& popup = PopupOf(panel);
    // The component sits on the popup layer, above the field and the buttons whose callbacks refer
    // to it, so they share its lifetime.
    auto& creator = popup.AddComponent<CreatorPlayername>();
    Message(panel, "3 to 12 characters, in any language", 110.0f);

    GameObject& field = hud::Node(panel, "NameField", {0.5f, 0.5f}, {0.0f, 10.0f}, {640.0f, 96.0f});
    // The field's own rectangle serves as the border: the face is inset by 4 and covers all but a
    // rim. Its corner radius is smaller by the same 4, 18 against 22, which keeps the rim even
    // around the corners.
    hud::Paint(field, kAccent, kAccent * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f), 22.0f);
    hud::Paint(hud::Fill(field, "Face", 4.0f), {0.02f, 0.03f, 0.07f, 1.0f}, {0.06f, 0.08f, 0.14f, 1.0f}, 18.0f)
        .raycastTarget = false;
    // The input component is on the field itself, which is why the face and the caret are no
    // raycast targets: a press on them has to reach the field.
    auto& input = field.AddComponent<engine::InputField>();
    input.textComponent = &Caption(field, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 80.0f}, "", 44.0f, kWhite);
    engine::Text& hint = Caption(field, "Placeholder", {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 80.0f}, "Type a name", 40.0f,
                                 {0.5f, 0.55f, 0.68f, 1.0f});
    hint.bold = false;
    input.placeholder = &hint.gameObject();
    GameObject& caret = hud::Node(field, "Caret", {0.5f, 0.5f}, {0.0f, 0.0f}, {4.0f, 56.0f});
    hud::Paint(caret, kWhite, kWhite, 0.0f).raycastTarget = false;
    input.caretRect = caret.GetComponent<engine::RectTransform>();
    // Long enough to show a refused name as typed; the rule is applied on submitting.
    input.characterLimit = 24;
    // Submitting from the field and pressing OK run the same method, so a name meets the same rule
    // either way.
    input.onSubmit.AddListener([&creator](const std::string&) { creator.OnSubmit(); });
    creator.inputField = &input;

    TextButton(panel, "OkButton", {0.5f, 0.0f}, {150.0f, 80.0f}, {260.0f, 90.0f}, "OK", kGreenFace,
               [&creator] { creator.OnSubmit(); });
    TextButton(panel, "CancelButton", {0.5f, 0.0f}, {-150.0f, 80.0f}, {260.0f, 90.0f}, "CANCEL", kDarkFace,
               [&creator] { creator.OnCancel(); })
        .answersBack = true;
    // Popup hands its layer over hidden, so it has to be switched on here.
    popup.SetActive(true);
    menu.namePlayerPanel = &popup;
}

// The OK button closes the popup through the UIPanel that CloseButton puts on the layer, so the
// caller needs no callback of its own. The returned layer is still hidden.
GameObject& Outcome(GameObject& canvas, const std::string& name, const std::string& title, const std::string& message,
                    glm::vec4 accent) {
    GameObject& panel = Popup(canvas, name, {900.0f, 500.0f}, accent, title);
    Message(panel, message, 30.0f);
    GameObject& popup = PopupOf(panel);
    CloseButton(popup, panel, "OK", {0.0f, 80.0f});
    return popup;
}

}  // namespace

// The panels become siblings under the canvas in this order, which is also the drawing order, so
// the name panel lies over the others built here.
void BuildMenuPanels(GameObject& canvas, MainMenu& menu) {
    menu.failedLeaguePanel = &Outcome(canvas, "FailedLeaguePanel", "LEAGUE LOST",
                                      "Your league run is over. A new league with new rivals awaits.",
                                      {0.95f, 0.36f, 0.3f, 1.0f});
    menu.winningLeaguePanel = &Outcome(canvas, "WinningLeaguePanel", "LEAGUE CHAMPION!",
                                       "Six rounds, six wins. Your prize: 50 gems and 5,000 gold.", kGold);
    menu.rewardsLeaguePanel = &Outcome(canvas, "RewardsLeaguePanel", "LEAGUE PRIZES",
                                       "Win all six rounds in one run for 50 gems and 5,000 gold. Clearing round 3 "
                                       "and round 6 with a fighter opens its third and fourth rune slots.",
                                       kAccent);
    // OnClickConfirmMode shows this for modes 0 and 1.
    menu.comingSoonNotification = &Notice(canvas, "ComingSoonNotification", "COMING SOON",
                                          "This mode is not ready yet. Try the campaign, the league or training.", kAccent);
    menu.leaderboardNotification = &Notice(canvas, "LeaderboardNotification", "LEADERBOARD",
                                           "No online leaderboard is set up for this game.", kAccent);
    RatePanel(canvas, menu);
    NamePanel(canvas, menu);
}

}  // namespace game::menu_pages
