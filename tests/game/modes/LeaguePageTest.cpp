#include "game/modes/ModePageFixture.h"

#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace {

const std::string kPage = "Canvas/LeaguePage/";
const std::string kMain = kPage + "Content/Main/";

std::string Round(int k) { return kPage + "Content/List/Round" + std::to_string(k + 1) + "/Face/"; }

class LeaguePageTest : public ModePageFixture {
protected:
    int CharacterOfRound(int k) { return database().ReturnIDCharacterEnemy("League" + std::to_string(k), k); }
    glm::vec4 PortraitColour(int k) {
        return Find(Round(k) + "Portrait/Body/Avatar").GetComponent<engine::RawImage>()->color;
    }
    float BarWidth() { return Find(kMain + "Progress/Units/Bar").GetComponent<engine::RectTransform>()->sizeDelta().x; }

    // Rounds before `current` won and dimmed with their names, `current` lit, the rest black
    // and unnamed; the enemy card shows the current round's record.
    void ExpectLadder(int current) {
        const glm::vec4 dimmed{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE("round " + std::to_string(k));
            const std::string name = "CHARACTER #" + std::to_string(CharacterOfRound(k) + 1);
            EXPECT_EQ(Shown(kPage + "Content/List/Round" + std::to_string(k + 1) + "/Current"), k == current);
            EXPECT_EQ(Shown(Round(k) + "Won"), k < current);
            EXPECT_EQ(TextOf(Round(k) + "Name"), k <= current ? name : "???????");
            EXPECT_EQ(PortraitColour(k), k < current ? dimmed : k == current ? glm::vec4(1.0f) : glm::vec4(0, 0, 0, 1));
        }
        const std::string record = "League" + std::to_string(current);
        EXPECT_EQ(TextOf(kMain + "EnemyCard/Name"), "CHARACTER #" + std::to_string(CharacterOfRound(current) + 1));
        EXPECT_EQ(TextOf(kMain + "EnemyCard/Level/Text"),
                  "LV." + std::to_string(database().ReturnLevelEnemy(record, current) + 1));
        EXPECT_EQ(TextOf(kMain + "EnemyCard/CpText"), std::to_string(database().ReturnCPEnemy(record, current)) + " CP");
        EXPECT_FLOAT_EQ(BarWidth(), 240.0f * static_cast<float>(current) / 6.0f);
    }
};

TEST_F(LeaguePageTest, AFreshRunShowsRoundOneAndHidesTheRest) {
    EnterMenu();
    OpenMode("LeagueButton");
    ExpectLadder(0);
    EXPECT_EQ(TextOf(kMain + "RoundText"), "ROUND 1 OF 6");
    EXPECT_EQ(prefs().GetInt("CurrentRound"), 0);
}

TEST_F(LeaguePageTest, AfterTwoWinsTheThirdRoundIsNext) {
    prefs().SetInt("CurrentRound", 2);
    EnterMenu();
    OpenMode("LeagueButton");
    ExpectLadder(2);
    EXPECT_EQ(TextOf(kMain + "RoundText"), "ROUND 3 OF 6");
}

// A lost round leaves -1 and a new roster; the page starts the next run at round 0 against
// that roster's first enemy.
TEST_F(LeaguePageTest, AfterALossThePageStartsANewRunAgainstTheNewRoster) {
    prefs().SetInt("CurrentRound", 3);
    EnterMenu();
    database().CreateDatabaseEnemyLeague(4);  // as the lost match does
    prefs().SetInt("CurrentRound", -1);
    ReturnToMenu();
    Seconds(1.1);
    ASSERT_TRUE(Shown("Canvas/FailedLeaguePanel"));
    Tap("Canvas/FailedLeaguePanel/Panel/CloseButton");
    EXPECT_EQ(prefs().GetInt("CurrentRound"), -1);
    OpenMode("LeagueButton");
    EXPECT_EQ(prefs().GetInt("CurrentRound"), 0);
    EXPECT_EQ(CharacterOfRound(0), 4);
    ExpectLadder(0);

    // The run has started: the next entry no longer reports a lost league.
    ReturnToMenu();
    Seconds(1.1);
    EXPECT_FALSE(Shown("Canvas/FailedLeaguePanel"));
}

// The page has no choices: keys reach back, the prizes and PLAY, and the prizes open.
TEST_F(LeaguePageTest, KeysReachEveryControlAndThePrizes) {
    EnterMenu();
    OpenMode("LeagueButton");
    const Reach reach = Reachable();
    EXPECT_EQ(reach.byKeys, reach.byPointer);
    EXPECT_TRUE(reach.byKeys.count(Find(kPage + "PrizesButton").GetComponent<engine::Button>()));
    EXPECT_TRUE(reach.byKeys.count(Find(kPage + "PlayButton").GetComponent<engine::Button>()));
    Tap(kPage + "PrizesButton");
    EXPECT_TRUE(Shown("Canvas/RewardsLeaguePanel"));
}

}  // namespace
