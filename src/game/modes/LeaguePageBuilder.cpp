/*
 * Builds the league page's widgets once and hands their pointers to the LeaguePage component,
 * which later fills them from the stored run. The shared page frame comes first, then the ladder
 * in the left column, then the round text, progress bar and two cards in the main area. What is
 * set here is placeholder state; the first Refresh replaces it.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"
#include "game/modes/LeaguePage.h"
#include "game/modes/ModeWidgets.h"
#include "game/profile/HandleDatabase.h"

#include <string>

namespace game::menu_pages {
namespace {

using engine::GameObject;
using namespace menu_ui;
using namespace mode_widgets;

constexpr float kRoundTextY = 212.0f;
constexpr float kProgressY = 160.0f;
constexpr float kCardsY = -76.0f;

// The ladder climbs: round 1 at the foot, round 6 at the top.
RoundEntry Rung(GameObject& list, int round) {
    // Rows count down from the top, rounds up from the foot. With six rounds, round 0 takes row 5
    // and round 5 takes row 0.
    const int row = HandleDatabase::kLeagueRounds - 1 - round;
    GameObject& rung = hud::Node(list, "Round" + std::to_string(round + 1), {0.5f, 1.0f}, {0.0f, ListRowY(row)},
                                 {kListWidth, kListRowHeight});
    RoundEntry entry;
    // The negative inset makes the gold marker stick out 6 units on each side; the face, added
    // after it, covers the middle and leaves a rim.
    GameObject& marker = hud::Fill(rung, "Current", -6.0f);
    hud::Paint(marker, kGold, kGold * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f), 30.0f).raycastTarget = false;
    entry.currentMarker = &marker;
    GameObject& face = hud::Panel(rung, "Face", {0.5f, 0.5f}, {0.0f, 0.0f}, {kListWidth, kListRowHeight},
                                  kAccent * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f), 24.0f, 3.0f);
    face.GetComponent<engine::UIImage>()->raycastTarget = false;

    entry.portrait = &PortraitFrame(face, "Portrait", {0.0f, 0.5f}, {44.0f, 0.0f}, 62.0f, hud::kEnemyAccent);
    Caption(face, "Round", {0.0f, 0.5f}, {88.0f, 17.0f}, {200.0f, 26.0f}, "ROUND " + std::to_string(round + 1), 19.0f,
            kMuted, engine::HorizontalAlign::Left)
        .gameObject()
        .GetComponent<engine::RectTransform>()
        ->SetPivot({0.0f, 0.5f});
    entry.nameText = &Caption(face, "Name", {0.0f, 0.5f}, {88.0f, -12.0f}, {280.0f, 36.0f}, "???????", 28.0f, kWhite,
                              engine::HorizontalAlign::Left);
    // With the pivot at the left middle, x 88 is where the text starts, clear of the portrait,
    // which ends at 44 + 31 = 75.
    entry.nameText->gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
    entry.wonMark = &ClearedMark(face, "Won", {1.0f, 0.5f}, {-42.0f, 0.0f}, 46.0f);
    entry.wonMark->SetActive(false);
    return entry;
}

}  // namespace

void BuildLeaguePage(GameObject& canvas, MainMenu& menu) {
    GameObject& content = BuildModePage(canvas, menu, "LeaguePage", "LEAGUE",
                                        "Win six rounds in a row to take the title", menu.leaguePage);
    // Shown only by the mode choice, which is what refreshes it.
    menu.leaguePage->SetActive(false);
    // Added while the page is inactive, because OnEnable dereferences the widgets that are
    // assigned below.
    auto& page = menu.leaguePage->AddComponent<LeaguePage>();
    page.parent = &content;
    TextButton(*menu.leaguePage, "PrizesButton", {1.0f, 0.0f}, {-520.0f, 58.0f}, {260.0f, 100.0f}, "PRIZES", kBlueFace,
               [&menu] { menu.PanelRewardsLeague(); });

    GameObject& list = ListColumn(content);
    // Refresh uses a row's index as its round and the list's size as the number of rounds, so the
    // rungs must be pushed in round order.
    for (int round = 0; round < HandleDatabase::kLeagueRounds; ++round) page.listEnemy.push_back(Rung(list, round));

    GameObject& area = MainArea(content);
    page.roundText = &Caption(area, "RoundText", {0.5f, 0.5f}, {0.0f, kRoundTextY}, {600.0f, 64.0f}, "ROUND 1 OF 6", 50.0f,
                              kWhite);
    // The 240 by 14 units match the sizes LeaguePage writes. Drawn 480 wide, one round won of six
    // adds 40 units, or 80 on the page.
    page.progressBar = &UnitBar(area, "Progress", {0.5f, 0.5f}, {0.0f, kProgressY}, {240.0f, 14.0f}, 480.0f,
                                {1.0f, 0.95f, 0.55f, 1.0f}, {1.0f, 0.66f, 0.12f, 1.0f});
    const VersusCards cards = BuildVersusCards(area, kCardsY, menu);
    page.playerCard = cards.person;
    page.enemyCard = cards.enemy;
}

}  // namespace game::menu_pages
