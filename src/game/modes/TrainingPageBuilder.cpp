/*
 * Builds the training page: the two portraits at the left, and rows for opponent, difficulty and
 * stage in the main area. Every button is wired to a TrainingPage method, and the widgets those
 * methods change are stored in the component's fields and lists. The lists are filled in id order,
 * because the page uses an entry's index as the character, AI level or stage. Stage pictures are
 * painted here from the loaded content, one object per stage, and the page later shows one of them
 * at a time.
 */
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ai/AI.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"
#include "game/modes/ModePagesContent.h"
#include "game/modes/ModeWidgets.h"
#include "game/modes/TrainingPage.h"

#include <string>

namespace game::menu_pages {
namespace {

using engine::GameObject;
using namespace menu_ui;
using namespace mode_widgets;

// Opponents indexes the menu's avatar list up to this count without a check, so that list must
// hold at least six textures before the page is built.
constexpr int kCharacters = 6;
constexpr float kVersusPortrait = 196.0f;
constexpr float kOpponentSize = 112.0f;
constexpr glm::vec2 kLevelSize{146.0f, 68.0f};
constexpr glm::vec2 kStageButtonSize{330.0f, 166.0f};
constexpr float kPictureInset = 8.0f;

// The difficulty controls in AI level order, from an opponent that does not act.
constexpr const char* kLevelNames[] = {"IDLE", "EASY", "NORMAL", "HARD", "VERY HARD"};
// A name's index is the level that gets stored, so a level added up to VeryHard without a name
// here stops the build. The check covers the count, not the order of the names.
static_assert(std::size(kLevelNames) == static_cast<std::size_t>(AI::Level::VeryHard) + 1);

// Rows stand apart by their titles: each title clears the gold ring of the chosen entry in
// the row above it and in its own row.
void RowTitle(GameObject& area, const std::string& name, float y, const std::string& text) {
    // The pivot at the left middle makes x -400 the start of the text, so the three titles line up
    // whatever their length.
    Caption(area, name, {0.5f, 0.5f}, {-400.0f, y}, {400.0f, 34.0f}, text, 24.0f, kMuted, engine::HorizontalAlign::Left)
        .gameObject()
        .GetComponent<engine::RectTransform>()
        ->SetPivot({0.0f, 0.5f});
}

// The person and the chosen opponent face to face, at the left.
void Versus(GameObject& content, TrainingPage& page) {
    GameObject& column = ListColumn(content);
    // Half a portrait plus 36 puts the centres at 134 either side of the middle. That leaves 72
    // units between the frames for "VS", and the outer edges at 232 stay inside the column's half
    // width of 240.
    const float apart = kVersusPortrait * 0.5f + 36.0f;
    Caption(column, "YouLabel", {0.5f, 0.5f}, {-apart, 150.0f}, {200.0f, 34.0f}, "YOU", 26.0f, hud::kPlayerAccent);
    Caption(column, "OpponentLabel", {0.5f, 0.5f}, {apart, 150.0f}, {200.0f, 34.0f}, "OPPONENT", 26.0f, hud::kEnemyAccent);
    page.playerPortrait = &PortraitFrame(column, "PlayerPortrait", {0.5f, 0.5f}, {-apart, 20.0f}, kVersusPortrait,
                                         hud::kPlayerAccent);
    page.enemyPortrait = &PortraitFrame(column, "EnemyPortrait", {0.5f, 0.5f}, {apart, 20.0f}, kVersusPortrait,
                                        hud::kEnemyAccent);
    Caption(column, "Versus", {0.5f, 0.5f}, {0.0f, 20.0f}, {80.0f, 64.0f}, "VS", 46.0f, kGold);
    // Both names are placeholders until Reset calls ShowPortrait.
    page.playerName = &Caption(column, "PlayerName", {0.5f, 0.5f}, {-apart, -102.0f}, {250.0f, 40.0f}, "CHARACTER #1",
                               26.0f, kWhite);
    page.enemyName = &Caption(column, "EnemyName", {0.5f, 0.5f}, {apart, -102.0f}, {250.0f, 40.0f}, "CHARACTER #1", 26.0f,
                              kWhite);
}

void Opponents(GameObject& area, TrainingPage& page, const MainMenu& menu) {
    RowTitle(area, "OpponentTitle", 230.0f, "OPPONENT");
    for (int character = 0; character < kCharacters; ++character) {
        // Subtracting 2.5 centres six entries on the area: their centres run from -325 to 325 in
        // steps of 130, which leaves 18 between buttons of 112.
        const ButtonNode body = ButtonBody(area, "Opponent" + std::to_string(character + 1), {0.5f, 0.5f},
                                           {130.0f * (static_cast<float>(character) - 2.5f), 148.0f},
                                           {kOpponentSize, kOpponentSize}, kDarkFace, kGold);
        GameObject& picture = hud::Fill(body.node, "Avatar", 9.0f);
        auto& portrait = picture.AddComponent<engine::RawImage>();
        portrait.raycastTarget = false;
        // Set once here, as an opponent's own button keeps its portrait. The pointer is a plain
        // one from the menu's list, so the texture must live as long as the page shows it.
        portrait.texture = menu.listRenderTextureAvatar[static_cast<std::size_t>(character)].get();
        GameObject& tag = hud::Node(body.node, "Tag", {0.5f, 0.0f}, {0.0f, 18.0f}, {54.0f, 28.0f});
        hud::Paint(tag, {0.0f, 0.0f, 0.0f, 0.6f}, {0.0f, 0.0f, 0.0f, 0.6f}, 14.0f).raycastTarget = false;
        Caption(tag, "Text", {0.5f, 0.5f}, {0.0f, 1.0f}, {54.0f, 28.0f}, "#" + std::to_string(character + 1), 20.0f, kWhite);
        // The character is captured by value because the loop variable is gone by the time of a
        // press. The page is captured by reference and has to outlive the button.
        MakeButton(body, [&page, character] { page.ButtonSelectEnemy(character); });
        // The body's first child becomes the marker that MarkChosen switches on and off. It has to
        // come from ButtonBody, ahead of the picture and tag added above, or the wrong child would
        // be hidden.
        page.listEnemy.push_back({&body.node, &body.node.transform().GetChild(0)->gameObject()});
    }
}

void Difficulties(GameObject& area, TrainingPage& page) {
    RowTitle(area, "DifficultyTitle", 62.0f, "DIFFICULTY");
    // Five levels are centred by subtracting 2, giving centres from -316 to 316 in steps of 158
    // and a gap of 12 between buttons. Adding a level means changing that 2 as well.
    for (int level = 0; level < static_cast<int>(std::size(kLevelNames)); ++level) {
        const ButtonNode body = ButtonBody(area, std::string("Level") + std::to_string(level), {0.5f, 0.5f},
                                           {158.0f * (static_cast<float>(level) - 2.0f), 2.0f}, kLevelSize,
                                           level == 0 ? kDarkFace : kBlueFace, kGold);
        Caption(body.node, "Text", {0.5f, 0.5f}, {0.0f, 1.0f}, kLevelSize - glm::vec2(12.0f, 0.0f),
                kLevelNames[level], 20.0f, kWhite);
        MakeButton(body, [&page, level] { page.ButtonSelectLevelAI(level); });
        page.listButtonLevel.push_back({&body.node, &body.node.transform().GetChild(0)->gameObject()});
    }
}

// A piece of a stage's picture, in the picture's units (`size` across, y up from its foot).
void PaintShape(GameObject& picture, const std::string& name, const PreviewShape& shape, glm::vec2 size) {
    // The pivot follows the meaning of the position: the bottom middle for a box, the centre for a
    // round shape. This is the same reading ReadShape uses to keep shapes inside the picture. In a
    // picture of 306 by 142, a box at (0.5, 0.3) with size (0.2, 0.4) stands at (153, 42.6) and
    // measures 61.2 by 56.8.
    const bool box = shape.kind == PreviewShape::Kind::Box;
    GameObject& node = hud::Node(picture, name, {0.0f, 0.0f}, shape.at * size, shape.size * size,
                                 box ? glm::vec2(0.5f, 0.0f) : glm::vec2(0.5f));
    (box ? hud::Paint(node, shape.colour, shape.colour, 0.0f) : hud::PaintCircle(node, shape.colour, shape.colour))
        .raycastTarget = false;
}

// The stage's picture: sky, sun or moon with its glow, what stands behind the ground, the
// ground, and what stands on it.
GameObject& StagePicture(GameObject& frame, int stage, const StagePreview& preview, glm::vec2 size) {
    // Later children are painted over earlier ones, so the order of the steps below is the
    // picture's depth.
    GameObject& picture = hud::Fill(frame, "Stage" + std::to_string(stage + 1), kPictureInset);
    hud::Paint(picture, preview.skyTop, preview.skyBottom, 0.0f).raycastTarget = false;
    if (preview.hasDisc) {
        const glm::vec2 at = preview.discAt * size;
        // The radius is a fraction of the height on both axes, which keeps the disc round. With a
        // height of 142 and a radius of 0.1 the disc is 28.4 across and its glow 28.4 * 1.7, about
        // 48.3.
        const float diameter = preview.discRadius * 2.0f * size.y;
        GameObject& glow = hud::Node(picture, "Glow", {0.0f, 0.0f}, at, glm::vec2(diameter * StagePreview::kGlow));
        hud::PaintCircle(glow, preview.discColour * glm::vec4(1.0f, 1.0f, 1.0f, 0.3f),
                         preview.discColour * glm::vec4(1.0f, 1.0f, 1.0f, 0.3f))
            .raycastTarget = false;
        GameObject& disc = hud::Node(picture, "Disc", {0.0f, 0.0f}, at, glm::vec2(diameter));
        hud::PaintCircle(disc, preview.discColour, preview.discColour).raycastTarget = false;
    }
    for (std::size_t k = 0; k < preview.shapes.size(); ++k) PaintShape(picture, "Back" + std::to_string(k), preview.shapes[k], size);
    // The ground spans the full width up to the horizon and covers the feet of the shapes behind
    // it: 0.3 of 142 is 42.6 units high.
    GameObject& ground = hud::Node(picture, "Ground", {0.0f, 0.0f}, {0.0f, 0.0f}, {size.x, size.y * preview.horizon},
                                   {0.0f, 0.0f});
    hud::Paint(ground, preview.groundTop, preview.groundBottom, 0.0f).raycastTarget = false;
    // These come after the ground so that it does not cover them.
    for (std::size_t k = 0; k < preview.front.size(); ++k) PaintShape(picture, "Front" + std::to_string(k), preview.front[k], size);
    return picture;
}

void StageChoice(GameObject& area, TrainingPage& page) {
    RowTitle(area, "StageTitle", -58.0f, "STAGE");
    const ButtonNode body = ButtonBody(area, "StageButton", {0.5f, 0.5f}, {-235.0f, -160.0f}, kStageButtonSize, kDarkFace);
    // Takes off both insets on both sides, 2 * (4 + 8) = 24, which gives 306 by 142. It must
    // follow the two Fill insets, since shapes are placed by this size and would otherwise miss
    // the picture's real edges.
    const glm::vec2 pictureSize = kStageButtonSize - glm::vec2(2.0f * (4.0f + kPictureInset));
    GameObject& frame = hud::Fill(body.node, "Pictures", 4.0f);
    // The pictures lie on top of one another in the frame; ShowStage leaves the one at idStage
    // active.
    const std::vector<StagePreview>& stages = ModePagesContentKind().Get().stages;
    for (int stage = 0; stage < static_cast<int>(stages.size()); ++stage)
        page.listStageSprite.push_back(&StagePicture(frame, stage, stages[static_cast<std::size_t>(stage)], pictureSize));
    // A press moves on to the next stage.
    GameObject& next = hud::Node(body.node, "Next", {1.0f, 0.5f}, {-34.0f, 0.0f}, {48.0f, 48.0f});
    // The arrow is decoration that lets the press through: the whole body is the button, so a
    // press on the picture moves on too.
    hud::PaintCircle(next, {0.0f, 0.0f, 0.0f, 0.55f}, {0.0f, 0.0f, 0.0f, 0.7f}).raycastTarget = false;
    Caption(next, "Icon", {0.5f, 0.5f}, {3.0f, 1.0f}, {48.0f, 48.0f}, "\u25B6", 26.0f, kWhite);
    MakeButton(body, [&page] { page.ButtonSelectStage(); });

    page.stageText = &Caption(area, "StageText", {0.5f, 0.5f}, {-40.0f, -136.0f}, {400.0f, 56.0f}, "STAGE #1", 44.0f,
                              kWhite, engine::HorizontalAlign::Left);
    page.stageText->gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
    // Empty until ShowStage writes the name from the content. Both texts start at x -40, 30 units
    // right of the stage button's edge at -70.
    page.stageName = &Caption(area, "StageName", {0.5f, 0.5f}, {-40.0f, -184.0f}, {400.0f, 36.0f}, "", 26.0f, kMuted,
                              engine::HorizontalAlign::Left);
    page.stageName->gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
}

}  // namespace

void BuildTrainingPage(GameObject& canvas, MainMenu& menu) {
    GameObject& content = BuildModePage(canvas, menu, "TrainingPage", "TRAINING",
                                        "Pick an opponent, its skill and the stage", menu.trainingPage);
    // Shown only by the mode choice, which is what resets it.
    menu.trainingPage->SetActive(false);
    // BuildModePage has set menu.trainingPage by now. The component is added while the page is
    // inactive, as OnEnable goes straight to the portraits, texts and lists that the calls below
    // fill.
    auto& page = menu.trainingPage->AddComponent<TrainingPage>();
    page.parent = &content;

    Versus(content, page);
    GameObject& area = MainArea(content);
    Opponents(area, page, menu);
    Difficulties(area, page);
    StageChoice(area, page);
}

}  // namespace game::menu_pages
