/*
 * Drives the training page through taps and checks that each choice reaches three places: the
 * stored preferences, the markers and texts on the page, and the match started from it. Tests that
 * need earlier state write the preferences before EnterMenu, then open the page, tap and compare.
 * Characters and stages count from zero in the preferences but from one in control names and
 * texts, while difficulty levels start at zero in both. The last two tests cover key navigation
 * and the layout of the row titles.
 */
#include "game/modes/ModePageFixture.h"

#include "engine/ui/RectTransform.h"
#include "game/ai/AI.h"
#include "game/modes/ModePagesContent.h"

#include <string>
#include <vector>

namespace {

const std::string kPage = "Canvas/TrainingPage/";
const std::string kMain = kPage + "Content/Main/";

class TrainingPageTest : public ModePageFixture {
protected:
    // The one entry of `prefix`1, `prefix`2 ... (from `first`) whose marker shows; -1 when
    // none or several do.
    int Marked(const std::string& prefix, int first, int count) {
        // Here -1 means none so far and -2 means several. Once at -2 it stays there, so a third
        // marker cannot turn it back into an index. If Opponent1 and Opponent4 both show, it goes
        // 0, then -2, and the result is -1.
        int marked = -1;
        for (int k = 0; k < count; ++k)
            if (Shown(kMain + prefix + std::to_string(k + first) + "/Highlight")) marked = marked == -1 ? k : -2;
        // The result is a position counted from zero, not the number in the control's name:
        // Opponent4 gives 3.
        return marked < 0 ? -1 : marked;
    }
    // Follows the same rule as Marked, for the five pictures stacked in the stage button.
    int ShownPicture() {
        int shown = -1;
        for (int k = 0; k < 5; ++k)
            if (Shown(kMain + "StageButton/Pictures/Stage" + std::to_string(k + 1))) shown = shown == -1 ? k : -2;
        return shown < 0 ? -1 : shown;
    }
    // Takes the stage counted from zero, 0 to 4, and compares the preference, both texts and the
    // picture, so none can lag behind the others.
    void ExpectStage(int stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        EXPECT_EQ(prefs().GetInt("CurrentMap"), stage);
        EXPECT_EQ(TextOf(kMain + "StageText"), "STAGE #" + std::to_string(stage + 1));
        EXPECT_EQ(TextOf(kMain + "StageName"), game::ModePagesContentKind().Get().stages[static_cast<std::size_t>(stage)].name);
        EXPECT_EQ(ShownPicture(), stage);
    }
    // Waits for the match and for scene Stage1, so it serves just the first stage. A failed wait
    // returns from this helper, not from the test that called it.
    void Play() {
        Tap(kPage + "PlayButton");
        ASSERT_TRUE(RunUntil([&] { return game::GameManager::Instance && engine.scenes().FindLoaded("Stage1"); }, 600));
    }
};

// Every showing starts again from the first opponent, an opponent that does not act and the
// first stage, whatever the last training was.
TEST_F(TrainingPageTest, OpeningResetsTheChoicesAndPlayingAtOnceFightsAnIdleFirstOpponent) {
    // These differ from the expected zeros, so a page that kept the last training would be
    // noticed.
    prefs().SetInt("IDEnemyTraining", 4);
    prefs().SetInt("LevelAI", 3);
    prefs().SetInt("CurrentMap", 2);
    EnterMenu();
    OpenMode("TrainingButton");
    EXPECT_EQ(prefs().GetInt("IDEnemyTraining"), 0);
    EXPECT_EQ(prefs().GetInt("LevelAI"), 0);
    ExpectStage(0);
    EXPECT_EQ(Marked("Opponent", 1, 6), 0);
    EXPECT_EQ(Marked("Level", 0, 5), 0);
    EXPECT_EQ(TextOf(kPage + "Content/List/EnemyName"), "CHARACTER #1");
    EXPECT_EQ(TextOf(kPage + "Content/List/PlayerName"), "CHARACTER #1");

    // Nothing is chosen before PLAY, so the match must be built from the values the page has just
    // reset.
    Play();
    EXPECT_EQ(prefs().GetString("TypeGame"), "Training");
    EXPECT_EQ(match().enemy->idCharacter, 0);
    EXPECT_EQ(match().enemy->gameObject().GetComponent<game::AI>()->level, game::AI::Level::Disable);
    // A training opponent has no stored level to show; the person's character has.
    EXPECT_FALSE(Find("Canvas/HUD/EnemySide/Level").activeSelf());
    EXPECT_TRUE(Find("Canvas/HUD/PlayerSide/Level").activeSelf());
    EXPECT_EQ(TextOf("Canvas/HUD/PlayerSide/Level/LevelText"), "LV.1");
}

TEST_F(TrainingPageTest, EachChoiceIsStoredAndMarkedAlone) {
    EnterMenu();
    OpenMode("TrainingButton");
    // The page opens on character 0, so the first tap has to change something, and ending on 0
    // shows the default can be chosen again.
    for (int character : {3, 5, 0}) {
        Tap(kMain + "Opponent" + std::to_string(character + 1));
        EXPECT_EQ(prefs().GetInt("IDEnemyTraining"), character);
        EXPECT_EQ(Marked("Opponent", 1, 6), character);
        EXPECT_EQ(TextOf(kPage + "Content/List/EnemyName"), "CHARACTER #" + std::to_string(character + 1));
    }
    for (int level : {4, 1, 2}) {
        Tap(kMain + "Level" + std::to_string(level));
        EXPECT_EQ(prefs().GetInt("LevelAI"), level);
        EXPECT_EQ(Marked("Level", 0, 5), level);
    }
}

TEST_F(TrainingPageTest, FivePressesOfTheStageComeBackToTheFirst) {
    EnterMenu();
    OpenMode("TrainingButton");
    for (int press = 1; press <= 5; ++press) {
        Tap(kMain + "StageButton");
        // The expected stages are 1, 2, 3, 4 and then 5 % 5 = 0.
        ExpectStage(press % 5);
    }
}

TEST_F(TrainingPageTest, TheOpponentMayBeThePersonsOwnCharacter) {
    prefs().SetString("CharacterIsOwned2", "OK");
    prefs().SetInt("CurrentCharacter", 2);
    EnterMenu();
    OpenMode("TrainingButton");
    Tap(kMain + "Opponent3");
    Tap(kMain + "Level2");
    // One press moves from stage 0 to stage 1, which is scene Stage2. Play() waits for Stage1, so
    // this test does its own wait.
    Tap(kMain + "StageButton");
    EXPECT_EQ(TextOf(kPage + "Content/List/PlayerName"), "CHARACTER #3");
    EXPECT_EQ(TextOf(kPage + "Content/List/EnemyName"), "CHARACTER #3");
    Tap(kPage + "PlayButton");
    ASSERT_TRUE(RunUntil([&] { return game::GameManager::Instance && engine.scenes().FindLoaded("Stage2"); }, 600));
    EXPECT_EQ(match().player->idCharacter, 2);
    EXPECT_EQ(match().enemy->idCharacter, 2);
    EXPECT_EQ(match().enemy->gameObject().GetComponent<game::AI>()->level, game::AI::Level::Normal);
}

TEST_F(TrainingPageTest, KeysReachEveryChoice) {
    EnterMenu();
    OpenMode("TrainingButton");
    const Reach reach = Reachable();
    EXPECT_EQ(reach.byKeys, reach.byPointer);
    // Equal sets would also result if a control were missing from both, so the ends of the two
    // rows and the stage button are looked up by name.
    for (const char* control : {"Opponent1", "Opponent6", "Level0", "Level4", "StageButton"})
        EXPECT_TRUE(reach.byKeys.count(Find(kMain + control).GetComponent<engine::Button>())) << control;
}

// Each row's title stands clear of every choice and its highlight, so no title is cut by
// the row above it.
TEST_F(TrainingPageTest, TheRowTitlesStandClearOfTheChoices) {
    EnterMenu();
    OpenMode("TrainingButton");
    // Screen rectangles are used because the titles and highlights sit under different parents.
    const auto rect = [this](const std::string& path) {
        return Find(kMain + path).GetComponent<engine::RectTransform>()->screenRect();
    };
    std::vector<std::string> parts{"StageButton"};
    for (int k = 1; k <= 6; ++k) parts.push_back("Opponent" + std::to_string(k) + "/Highlight");
    for (int k = 0; k <= 4; ++k) parts.push_back("Level" + std::to_string(k) + "/Highlight");
    for (const char* title : {"OpponentTitle", "DifficultyTitle", "StageTitle"})
        for (const std::string& part : parts) {
            const engine::Rect a = rect(title);
            const engine::Rect b = rect(part);
            // Two rectangles are apart when one ends before the other begins on either axis.
            // Shared edges count as apart: a title from y 100 to 130 clears a highlight that ends
            // at 100.
            const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
            EXPECT_TRUE(apart) << title << " and " << part;
        }
}

}  // namespace
