/*
 * Checks what entering the menu does to a saved profile: first values, league results, the rate
 * prompt and slot unlocks. The tests write preferences or progress records, enter the scene, and
 * then read back both the stored values and the panels shown. Preferences last through a whole
 * test while the scene is loaded anew, so a second entry stands for a later visit by the same
 * player. The order matters, because this work happens on entry and a value written afterwards has
 * no effect until the next one.
 */
#include "game/menu/MenuFixture.h"

#include "game/profile/PrefKeys.h"

#include <string>

namespace {

// Has no SetUp of its own, since several tests must write preferences before the first entry.
class MenuStartTest : public MenuFixture {};

TEST_F(MenuStartTest, AFreshProfileStartsWithItsFirstValues) {
    LoadMenu();
    EXPECT_EQ(prefs().GetInt("Money"), 2500);
    EXPECT_EQ(prefs().GetInt("Gem"), 50);
    EXPECT_EQ(prefs().GetInt("Elo"), 1000);
    EXPECT_EQ(prefs().GetInt("IDTypeGame"), 2);
    EXPECT_EQ(prefs().GetString("TypeGame"), "Campaign");
    EXPECT_EQ(prefs().GetString("CharacterIsOwned0"), "OK");
    EXPECT_EQ(prefs().GetString("CharacterIsOwned1"), "");
    EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 0);
    for (int character = 0; character < 6; ++character) {
        SCOPED_TRACE("character " + std::to_string(character));
        for (int slot = 0; slot < 4; ++slot) {
            // Slots 0 and 1 start open and slots 2 and 3 closed, for the inventory and the runes
            // of all six characters.
            const std::string open = slot < 2 ? "OK" : "";
            EXPECT_EQ(database().ReturnUnlockInventory(character, slot), open) << "inventory slot " << slot;
            EXPECT_EQ(database().ReturnUnlockRune(character, slot), open) << "rune slot " << slot;
        }
        // No character is on trial: a trial key never written would read as one started
        // at midnight.
        EXPECT_EQ(prefs().GetInt("TimeIDTry" + std::to_string(character)), -1);
    }
    EXPECT_EQ(database().ReturnHP(3), 480);  // grade 0 of the HP ladder
    EXPECT_TRUE(Shown("Canvas/NamePlayerPanel"));
    EXPECT_TRUE(Shown("Canvas/HomePage"));
    EXPECT_EQ(TextOf("Canvas/TopBar/Gold/Amount"), "2500");
    EXPECT_EQ(TextOf("Canvas/TopBar/Gems/Amount"), "50");
    EXPECT_EQ(TextOf("Canvas/TopBar/Player/EloText"), "ELO: 1000");
}

// Each first-start step has its own guard, so a profile missing one gets only that one
// again, and a restart never resets what was earned.
TEST_F(MenuStartTest, ARestartKeepsWhatWasEarned) {
    // The first entry must come before the edits: it uses up the first-start guards, which would
    // otherwise let the starting values replace them.
    LoadMenu();
    prefs().SetInt("Money", 777);
    prefs().SetInt("Gem", 3);
    prefs().SetInt("Elo", 1234);
    prefs().SetInt("Character2HP", 999);
    prefs().SetInt("Score1", 1);
    // Emptying this one guard makes the gem step run again, so Gem goes from 3 back to 50 while
    // Money and Elo, whose guards still stand, keep their edited values.
    prefs().SetString("FirstGem", "");
    ReturnToMenu();
    EXPECT_EQ(prefs().GetInt("Money"), 777);
    EXPECT_EQ(prefs().GetInt("Gem"), 50);
    EXPECT_EQ(prefs().GetInt("Elo"), 1234);
    EXPECT_EQ(prefs().GetInt("Character2HP"), 999);
    EXPECT_EQ(prefs().GetInt("Score1"), 0);  // the match scores start again
    EXPECT_EQ(TextOf("Canvas/TopBar/Gold/Amount"), "777");
}

// A completed league pays once and starts a fresh run, so the next entry shows no panel.
TEST_F(MenuStartTest, AWonLeaguePaysOnceAndStartsAFreshRun) {
    LoadMenu();
    // Round 6 is the state the menu treats as a won league.
    prefs().SetInt("CurrentRound", 6);
    const std::string roster = "League5Enemy5Level";
    // 77 is only a marker that a fresh roster would not contain, so finding 11 there later proves
    // the roster was written again.
    prefs().SetInt(roster, 77);
    ReturnToMenu();
    EXPECT_TRUE(Shown("Canvas/WinningLeaguePanel"));
    EXPECT_FALSE(Shown("Canvas/FailedLeaguePanel"));
    // The prize is added to the starting values: 50 + 50 gems and 2500 + 5000 money.
    EXPECT_EQ(prefs().GetInt("Gem"), 100);
    EXPECT_EQ(prefs().GetInt("Money"), 7500);
    EXPECT_EQ(prefs().GetInt("CurrentRound"), 0);
    EXPECT_EQ(prefs().GetInt(roster), 11);  // a new roster: round 5 is level 11 again

    // The round is 0 by now, so this entry finds no finished league and the gems must stay at 100.
    ReturnToMenu();
    EXPECT_FALSE(Shown("Canvas/WinningLeaguePanel"));
    EXPECT_FALSE(Shown("Canvas/FailedLeaguePanel"));
    EXPECT_EQ(prefs().GetInt("Gem"), 100);
}

TEST_F(MenuStartTest, ALostLeagueIsReportedUntilANewRunStarts) {
    LoadMenu();
    prefs().SetInt("CurrentRound", -1);
    ReturnToMenu();
    EXPECT_TRUE(Shown("Canvas/FailedLeaguePanel"));
    EXPECT_FALSE(Shown("Canvas/WinningLeaguePanel"));
    // Unlike a win, a loss is left in place and pays nothing. The stored -1 is what brings the
    // panel back on the second entry.
    EXPECT_EQ(prefs().GetInt("CurrentRound"), -1);
    EXPECT_EQ(prefs().GetInt("Money"), 2500);
    ReturnToMenu();
    EXPECT_TRUE(Shown("Canvas/FailedLeaguePanel"));
}

TEST_F(MenuStartTest, TheRatePromptComesAfterTenRoundsUntilAnswered) {
    struct Case {
        const char* name;
        int count;
        const char* rated;
        bool shown;
        int countAfter;
    };
    // The threshold is ten or more, not exactly ten: 9 is left at 9, while 10 and 31 both show the
    // prompt and drop to 0. Once answered, even 40 shows nothing and the count is not touched.
    for (const Case& c : {Case{"nine rounds", 9, "", false, 9}, Case{"ten rounds", 10, "", true, 0},
                          Case{"many rounds", 31, "", true, 0}, Case{"already answered", 40, "OK", false, 40}}) {
        SCOPED_TRACE(c.name);
        // Both keys are written for each case because the profile carries over from the case
        // before.
        prefs().SetInt("CountRateGame", c.count);
        prefs().SetString("RateGame", c.rated);
        LoadMenu();
        EXPECT_EQ(Shown("Canvas/RateGamePanel"), c.shown);
        EXPECT_EQ(prefs().GetInt("CountRateGame"), c.countAfter);
    }
}

TEST_F(MenuStartTest, EachRateAnswerClosesThePromptAndTwoEndIt) {
    struct Case {
        const char* button;
        const char* rated;
        std::size_t linksOpened;
    };
    for (const Case& c : {Case{"RateButton", "OK", 1}, Case{"NeverButton", "OK", 0}, Case{"LaterButton", "", 0}}) {
        SCOPED_TRACE(c.button);
        // The list belongs to the fixture and lives through all three cases, so it is emptied to
        // count only this button's links.
        opened.clear();
        prefs().SetInt("CountRateGame", 10);
        prefs().SetString("RateGame", "");
        // Marks the player as named, which keeps the name panel closed while the prompt is tapped.
        prefs().SetString("FirstPlayername", "OK");
        LoadMenu();
        Seconds(1.1);  // the fade-in takes pointers until it clears
        Tap(std::string("Canvas/RateGamePanel/Panel/") + c.button);
        EXPECT_FALSE(Shown("Canvas/RateGamePanel"));
        EXPECT_EQ(prefs().GetString("RateGame"), c.rated);
        // Stops the test on a wrong count, so that reading opened[0] below cannot run past the
        // end.
        ASSERT_EQ(opened.size(), c.linksOpened);
        if (c.linksOpened) {
            EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.strikeline.game");
        }
        // Showing the prompt reset the count to 0. Without ten rounds again it would stay away
        // after any answer, and the next check could not tell "later" from "never".
        prefs().SetInt("CountRateGame", 10);
        ReturnToMenu();
        EXPECT_EQ(Shown("Canvas/RateGamePanel"), std::string(c.rated).empty());
    }
}

// Progress opens slots of the character that goes with the chapter or the league record,
// whoever is current.
TEST_F(MenuStartTest, ProgressOpensTheSlotsOfItsOwnCharacter) {
    LoadMenu();
    // Each record should open one slot: stage 4 of chapter 2 gives character 2 inventory slot 2,
    // stage 9 of chapter 4 gives character 4 slot 3, round 2 gives character 5 rune slot 2, and
    // round 5 gives character 1 rune slot 3.
    database().SetClearStage(2, 4, "OK");
    database().SetClearStage(4, 9, "OK");
    database().SetClearRound(5, 2, "OK");
    database().SetClearRound(1, 5, "OK");
    EXPECT_EQ(database().ReturnUnlockInventory(2, 2), "");  // not before the next entry
    ReturnToMenu();
    EXPECT_EQ(database().ReturnUnlockInventory(2, 2), "OK");
    EXPECT_EQ(database().ReturnUnlockInventory(2, 3), "");
    // Character 0 is the current one in this profile and has no progress, so it must gain nothing.
    EXPECT_EQ(database().ReturnUnlockInventory(0, 2), "");
    EXPECT_EQ(database().ReturnUnlockInventory(4, 3), "OK");
    // Slot 3 is open while slot 2 stays closed: each slot looks at its own stage, and a later one
    // does not bring the earlier with it.
    EXPECT_EQ(database().ReturnUnlockInventory(4, 2), "");
    EXPECT_EQ(database().ReturnUnlockRune(5, 2), "OK");
    EXPECT_EQ(database().ReturnUnlockRune(1, 3), "OK");
    EXPECT_EQ(database().ReturnUnlockRune(1, 2), "");
}

}  // namespace
