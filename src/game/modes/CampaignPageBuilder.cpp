/*
 * Builds the campaign page's widgets and hands pointers to them to a CampaignPage component, which
 * fills in the real state when the page is shown. The chapter rows go in a list column, and the
 * main area holds the stage chooser, the stage path and the two character cards. Texts such as
 * "0%" and "STAGE 1" only stand until the first refresh. The order in which rows and path nodes
 * are added matters, because the controller uses their positions as chapter and stage numbers.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/menu/CharacterCard.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"
#include "game/modes/CampaignPage.h"
#include "game/modes/ModePagesContent.h"
#include "game/modes/ModeWidgets.h"
#include "game/profile/HandleDatabase.h"

#include <string>

namespace game::menu_pages {
namespace {

using engine::GameObject;
using namespace menu_ui;
using namespace mode_widgets;

constexpr float kStageRowY = 200.0f;
constexpr float kPathY = 138.0f;
constexpr float kCardsY = -76.0f;
// Nodes are 32 wide, so a step of 50 leaves 18 units of the line showing between neighbours.
constexpr float kPathStep = 50.0f;

// Moves the pivot to the left edge, so the position given to the caption says where its box begins
// and not where its middle is. That lines up a row's title and name, both at x 82.
void LeftAligned(engine::Text& text) { text.gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f}); }

ChapterEntry ChapterRow(GameObject& list, int k, const ChapterLook& look, CampaignPage& page) {
    const ButtonNode body = ButtonBody(list, "Chapter" + std::to_string(k + 1), {0.5f, 1.0f}, {0.0f, ListRowY(k)},
                                       {kListWidth, kListRowHeight}, {look.top, look.bottom}, kGold);
    GameObject& row = body.node;
    ChapterEntry entry;
    entry.cardImage = &body.face;
    // Takes the first child that ButtonBody made as the selection marker, so a change to the order
    // of children there would switch the wrong node on and off.
    entry.selectedMarker = &row.transform().GetChild(0)->gameObject();

    GameObject& medallion = hud::Node(row, "Number", {0.0f, 0.5f}, {42.0f, 0.0f}, {54.0f, 54.0f});
    hud::PaintCircle(medallion, {0.0f, 0.0f, 0.0f, 0.35f}, {0.0f, 0.0f, 0.0f, 0.55f}).raycastTarget = false;
    Caption(medallion, "Text", {0.5f, 0.5f}, {0.0f, 1.0f}, {54.0f, 54.0f}, std::to_string(k + 1), 32.0f, kWhite);
    LeftAligned(Caption(row, "Title", {0.0f, 0.5f}, {82.0f, 14.0f}, {200.0f, 36.0f}, "CHAPTER " + std::to_string(k + 1),
                        27.0f, kWhite, engine::HorizontalAlign::Left));
    engine::Text& name = Caption(row, "Name", {0.0f, 0.5f}, {82.0f, -17.0f}, {200.0f, 26.0f}, look.name, 19.0f,
                                 {1.0f, 1.0f, 1.0f, 0.85f}, engine::HorizontalAlign::Left);
    LeftAligned(name);

    entry.percentText = &Caption(row, "Percent", {1.0f, 0.5f}, {-160.0f, 15.0f}, {150.0f, 30.0f}, "0%", 24.0f, kWhite);
    // The size repeats kProgressBarWidth and kProgressBarHeight in CampaignPage.cpp, which resizes
    // the bar at each refresh. Change them together, or a full bar will no longer match its frame.
    entry.progressBar = &UnitBar(row, "Progress", {1.0f, 0.5f}, {-160.0f, -14.0f}, {385.0f, 21.5f}, 150.0f,
                                 {1.0f, 0.95f, 0.55f, 1.0f}, {1.0f, 0.66f, 0.12f, 1.0f});
    entry.clearedMark = &ClearedMark(row, "Cleared", {1.0f, 0.5f}, {-42.0f, 0.0f}, 46.0f);
    // Shares its spot with the cleared mark. Refresh switches the two separately, the lock by the
    // chapter before and the mark by this chapter's own stages.
    GameObject& lock = hud::Node(row, "Lock", {1.0f, 0.5f}, {-42.0f, 0.0f}, {50.0f, 50.0f});
    hud::PaintCircle(lock, {0.0f, 0.0f, 0.0f, 0.55f}, {0.0f, 0.0f, 0.0f, 0.7f}).raycastTarget = false;
    Padlock(lock, 0.62f);
    entry.lock = &lock;

    // The index is copied because the loop variable behind it moves on, while the page is held by
    // reference and must outlive the button.
    entry.button = &MakeButton(body, [&page, k] { page.ButtonSelectChapter(k); });
    return entry;
}

// One stage on the chapter's path: a socket, lit while the stage can be chosen, gold once
// cleared, ringed while chosen.
GameObject& PathNode(GameObject& path, int stage) {
    // Centres ten nodes on the path: stage 0 lands at 50 * -4.5 = -225 and stage 9 at +225. The
    // 4.5 is half of the nine gaps, so it has to change with kStagesPerChapter.
    GameObject& node = hud::Node(path, "Stage" + std::to_string(stage + 1), {0.5f, 0.5f},
                                 {kPathStep * (static_cast<float>(stage) - 4.5f), 0.0f}, {32.0f, 32.0f});
    hud::PaintCircle(node, {0.1f, 0.12f, 0.2f, 1.0f}, {0.04f, 0.05f, 0.1f, 1.0f}).raycastTarget = false;
    hud::PaintCircle(hud::Fill(node, "Reachable", 5.0f), kAccent, kAccent * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f))
        .raycastTarget = false;
    hud::PaintCircle(hud::Fill(node, "Cleared", 3.0f), {1.0f, 0.92f, 0.5f, 1.0f}, {0.85f, 0.55f, 0.08f, 1.0f})
        .raycastTarget = false;
    hud::PaintRing(hud::Fill(node, "Current", -7.0f), kWhite, 4.0f).raycastTarget = false;
    return node;
}

void StageChooser(GameObject& area, CampaignPage& page) {
    page.previousStageButton = &TextButton(area, "PreviousStageButton", {0.5f, 0.5f}, {-270.0f, kStageRowY},
                                           {96.0f, 80.0f}, "\u25C0", kBlueFace, [&page] { page.ButtonPreviosStage(); });
    page.nextStageButton = &TextButton(area, "NextStageButton", {0.5f, 0.5f}, {270.0f, kStageRowY}, {96.0f, 80.0f},
                                       "\u25B6", kBlueFace, [&page] { page.ButtonNextStage(); });
    page.stageText = &Caption(area, "StageText", {0.5f, 0.5f}, {-10.0f, kStageRowY + 4.0f}, {280.0f, 64.0f}, "STAGE 1",
                              50.0f, kWhite);
    page.stageClearedMark = &ClearedMark(area, "StageCleared", {0.5f, 0.5f}, {165.0f, kStageRowY + 4.0f}, 44.0f);

    // The width of 490 covers the nodes, which reach from -241 to 241, and the 450 of the line
    // runs from the first node's centre to the last one's. The 9 is again the number of gaps.
    GameObject& path = hud::Node(area, "StagePath", {0.5f, 0.5f}, {0.0f, kPathY}, {kPathStep * 9.0f + 40.0f, 40.0f});
    GameObject& line = hud::Node(path, "Line", {0.5f, 0.5f}, {0.0f, 0.0f}, {kPathStep * 9.0f, 6.0f});
    hud::Paint(line, {0.2f, 0.24f, 0.36f, 1.0f}, {0.2f, 0.24f, 0.36f, 1.0f}, 3.0f).raycastTarget = false;
    // Added in stage order, since ShowStage reads a node's index in stagePath as its stage number.
    for (int stage = 0; stage < HandleDatabase::kStagesPerChapter; ++stage) page.stagePath.push_back(&PathNode(path, stage));
}

}  // namespace

void BuildCampaignPage(GameObject& canvas, MainMenu& menu) {
    // The last argument receives the page's root, which the lines below use at once.
    GameObject& content = BuildModePage(canvas, menu, "CampaignPage", "CAMPAIGN",
                                        "Sixty fights in six chapters, each win opening the next", menu.campaignPage);
    // Shown only by the mode choice, which is what refreshes it.
    menu.campaignPage->SetActive(false);
    // CampaignPage uses its cards, texts and buttons without null checks when it is enabled, so
    // the root must stay off until everything below has been filled in.
    auto& page = menu.campaignPage->AddComponent<CampaignPage>();
    page.parent = &content;

    // The number of looks decides how many chapters there are: Refresh takes its count from
    // listChapter, and a stored chapter beyond it is reset to the first.
    const std::vector<ChapterLook>& chapters = ModePagesContentKind().Get().chapters;
    GameObject& list = ListColumn(content);
    for (int k = 0; k < static_cast<int>(chapters.size()); ++k)
        page.listChapter.push_back(ChapterRow(list, k, chapters[static_cast<std::size_t>(k)], page));

    GameObject& area = MainArea(content);
    StageChooser(area, page);
    const VersusCards cards = BuildVersusCards(area, kCardsY, menu);
    page.playerCard = cards.person;
    page.enemyCard = cards.enemy;
}

}  // namespace game::menu_pages
