#include "game/modes/ModePageFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/modes/CampaignPage.h"

#include <string>

namespace {

const std::string kPage = "Canvas/CampaignPage/";
const std::string kMain = kPage + "Content/Main/";
const std::string kNext = kMain + "NextStageButton";
const std::string kPrevious = kMain + "PreviousStageButton";

std::string Chapter(int k) { return kPage + "Content/List/Chapter" + std::to_string(k + 1); }

class CampaignPageTest : public ModePageFixture {
protected:
    // As a won match writes it: stages 0 to count - 1 of the chapter cleared.
    void ClearStages(int chapter, int count) {
        for (int s = 0; s < count; ++s)
            prefs().SetString("Chapter" + std::to_string(chapter) + "Stage" + std::to_string(s) + "Clear", "OK");
    }
    float BarWidth(int k) { return Find(Chapter(k) + "/Progress/Units/Bar").GetComponent<engine::RectTransform>()->sizeDelta().x; }
    glm::vec4 CardColour(int k) { return Find(Chapter(k) + "/Face").GetComponent<engine::UIImage>()->color; }

    // The stage shown is `stage` of `chapter`, stored for the match, with the record of that
    // stage on the enemy card.
    void ExpectStage(int chapter, int stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        EXPECT_EQ(prefs().GetInt("CurrentChapter"), chapter);
        EXPECT_EQ(prefs().GetInt("CurrentStage"), stage);
        EXPECT_EQ(TextOf(kMain + "StageText"), "STAGE " + std::to_string(stage + 1));
        const std::string record = "Chapter" + std::to_string(chapter) + "Stage" + std::to_string(stage);
        EXPECT_EQ(TextOf(kMain + "EnemyCard/Name"),
                  "CHARACTER #" + std::to_string(database().ReturnIDCharacterEnemy(record, stage) + 1));
        EXPECT_EQ(TextOf(kMain + "EnemyCard/Level/Text"),
                  "LV." + std::to_string(database().ReturnLevelEnemy(record, stage) + 1));
        EXPECT_EQ(TextOf(kMain + "EnemyCard/CpText"), std::to_string(database().ReturnCPEnemy(record, stage)) + " CP");
    }
};

TEST_F(CampaignPageTest, AFreshProfileOpensAtStageOneWithOnlyTheFirstChapterOpen) {
    EnterMenu();
    OpenMode("CampaignButton");
    ExpectStage(0, 0);
    EXPECT_FALSE(Pressable(kNext));
    EXPECT_FALSE(Pressable(kPrevious));
    EXPECT_FALSE(Shown(kMain + "StageCleared"));
    const glm::vec4 grey{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("chapter " + std::to_string(k));
        EXPECT_EQ(Pressable(Chapter(k)), k == 0);
        EXPECT_EQ(Shown(Chapter(k) + "/Lock"), k != 0);
        EXPECT_EQ(CardColour(k), k == 0 ? glm::vec4(1.0f) : grey);
        EXPECT_EQ(Shown(Chapter(k) + "/Highlight"), k == 0);
        EXPECT_EQ(TextOf(Chapter(k) + "/Percent"), "0%");
        EXPECT_EQ(BarWidth(k), 0.0f);
        EXPECT_FALSE(Shown(Chapter(k) + "/Cleared"));
    }
    EXPECT_EQ(TextOf(kMain + "PlayerCard/Name"), "CHARACTER #1");
    EXPECT_EQ(TextOf(kMain + "PlayerCard/Level/Text"), "LV.1");
    EXPECT_EQ(TextOf(kMain + "PlayerCard/CpText"), std::to_string(database().ReturnCP(0)) + " CP");
}

// Stages open in order: back through the cleared ones, and forward again only as far as the
// first stage not cleared.
TEST_F(CampaignPageTest, AChapterOpensAtItsFirstStageNotClearedAndGoesNoFurther) {
    ClearStages(0, 10);
    ClearStages(1, 10);
    ClearStages(2, 4);
    EnterMenu();
    OpenMode("CampaignButton");
    ASSERT_TRUE(Pressable(Chapter(2)));
    Tap(Chapter(2));
    ExpectStage(2, 4);
    EXPECT_EQ(TextOf(Chapter(2) + "/Percent"), "40%");
    EXPECT_FLOAT_EQ(BarWidth(2), 154.0f);
    EXPECT_TRUE(Shown(Chapter(2) + "/Highlight"));
    EXPECT_FALSE(Shown(Chapter(0) + "/Highlight"));
    EXPECT_FALSE(Pressable(kNext));
    EXPECT_FALSE(Shown(kMain + "StageCleared"));

    for (int stage = 3; stage >= 0; --stage) {
        Tap(kPrevious);
        ExpectStage(2, stage);
        EXPECT_TRUE(Pressable(kNext));
        EXPECT_EQ(Pressable(kPrevious), stage > 0);
        EXPECT_TRUE(Shown(kMain + "StageCleared"));
    }
    for (int stage = 1; stage <= 4; ++stage) {
        Tap(kNext);
        ExpectStage(2, stage);
    }
    EXPECT_FALSE(Pressable(kNext));

    // The chapter is remembered; the stage is found again from what is cleared.
    Tap(kPage + "BackButton");
    OpenMode("CampaignButton");
    ExpectStage(2, 4);
}

TEST_F(CampaignPageTest, AClearedChapterShowsItsMarkAndOpensTheNext) {
    ClearStages(0, 10);
    EnterMenu();
    OpenMode("CampaignButton");
    ExpectStage(0, 0);
    EXPECT_EQ(TextOf(Chapter(0) + "/Percent"), "100%");
    EXPECT_FLOAT_EQ(BarWidth(0), 385.0f);
    EXPECT_TRUE(Shown(Chapter(0) + "/Cleared"));
    EXPECT_EQ(prefs().GetString("Chapter0Clear"), "OK");
    EXPECT_TRUE(Pressable(Chapter(1)));
    EXPECT_EQ(CardColour(1), glm::vec4(1.0f));
    EXPECT_FALSE(Pressable(Chapter(2)));
    EXPECT_NE(CardColour(2), glm::vec4(1.0f));

    // Every stage of a cleared chapter can be played again, up to the last.
    for (int stage = 1; stage <= 9; ++stage) Tap(kNext);
    ExpectStage(0, 9);
    EXPECT_FALSE(Pressable(kNext));
    EXPECT_TRUE(Pressable(kPrevious));
    EXPECT_TRUE(Shown(kMain + "StageCleared"));

    Tap(Chapter(1));
    ExpectStage(1, 0);
    EXPECT_FALSE(Pressable(kNext));
}

// The match's end clears the last stage; the page, the next time it is shown, marks the
// chapter cleared, which is what opens the one after it.
TEST_F(CampaignPageTest, TheChapterIsMarkedClearedWhenThePageNextOpens) {
    EnterMenu();
    ClearStages(0, 10);
    ReturnToMenu();
    Seconds(1.1);
    EXPECT_EQ(prefs().GetString("Chapter0Clear"), "");
    OpenMode("CampaignButton");
    EXPECT_EQ(prefs().GetString("Chapter0Clear"), "OK");
    EXPECT_EQ(prefs().GetString("Chapter1Clear"), "");
}

TEST_F(CampaignPageTest, AStoredChapterThatNamesNoChapterOpensTheFirst) {
    prefs().SetInt("CurrentChapter", 9);
    EnterMenu();
    OpenMode("CampaignButton");
    ExpectStage(0, 0);
}

// With keys or a pad: the page opens on PLAY; stepping onto the first open stage closes the
// forward control, and the selection moves on to PLAY rather than off the page.
TEST_F(CampaignPageTest, KeysReachEveryControlAndEndOnPlay) {
    ClearStages(0, 3);
    EnterMenu();
    auto& events = engine::UISystem::Current()->events();
    events.SetSelected(Find("Canvas/HomePage/Modes/CampaignButton").GetComponent<engine::Button>());
    Key(engine::Key::Enter);
    events.SetSelected(Find("Canvas/HomePage/Modes/ConfirmButton").GetComponent<engine::Button>());
    Key(engine::Key::Enter);
    ASSERT_TRUE(Shown("Canvas/CampaignPage"));
    EXPECT_EQ(Selected(), Find(kPage + "PlayButton").GetComponent<engine::Button>());

    const Reach reach = Reachable();
    EXPECT_EQ(reach.byKeys, reach.byPointer);
    EXPECT_TRUE(reach.byKeys.count(Find(kPrevious).GetComponent<engine::Button>()));
    EXPECT_TRUE(reach.byKeys.count(Find(Chapter(0)).GetComponent<engine::Button>()));

    events.SetSelected(Find(kPrevious).GetComponent<engine::Button>());
    Key(engine::Key::Enter);
    ExpectStage(0, 2);
    events.SetSelected(Find(kNext).GetComponent<engine::Button>());
    Key(engine::Key::Enter);
    ExpectStage(0, 3);
    EXPECT_EQ(Selected(), Find(kPage + "PlayButton").GetComponent<engine::Button>());
    Key(engine::Key::Enter);
    ASSERT_TRUE(RunUntil([&] { return engine.scenes().FindLoaded("Gameplay") != nullptr; }, 240));
    EXPECT_EQ(prefs().GetInt("CurrentStage"), 3);
}

}  // namespace
