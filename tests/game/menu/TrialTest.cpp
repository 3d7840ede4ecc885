#include "game/menu/MenuFixture.h"

namespace {

// Trials of characters that are not owned end by the time of day, checked once a second.
class TrialTest : public MenuFixture {
protected:
    void StartTrial(int character, engine::LocalTime start) {
        prefs().SetInt("TimeIDTry" + std::to_string(character), start.hour * 3600 + start.minute * 60 + start.second);
        prefs().SetInt("CurrentCharacter", character);
    }
    int TrialOf(int character) { return prefs().GetInt("TimeIDTry" + std::to_string(character)); }
};

TEST_F(TrialTest, ATrialEndsAfterItsTimeAndTheCharacterGoesASecondLater) {
    clock = {10, 0, 0};
    LoadMenu();
    StartTrial(3, {10, 0, 0});
    clock = {10, 1, 59};
    Seconds(1.1);
    EXPECT_EQ(TrialOf(3), 36000);
    EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 3);
    EXPECT_EQ(TextOf("Canvas/GroupInformation/Title"), "CHARACTER #4");

    clock = {10, 2, 0};
    ASSERT_TRUE(RunUntil([&] { return TrialOf(3) == -1; }, 125));
    EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 3);  // taken away at the next check
    Seconds(0.9);
    EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 3);
    Seconds(0.2);
    EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 0);
    EXPECT_EQ(TextOf("Canvas/GroupInformation/Title"), "CHARACTER #1");
}

// The clock is the time of day, so a trial that runs past midnight looks a day long and ends
// at the first check; one started just after midnight runs its full time.
TEST_F(TrialTest, TheTrialClockIsTheTimeOfDay) {
    struct Case {
        const char* name;
        engine::LocalTime start;
        engine::LocalTime now;
        bool running;
    };
    for (const Case& c : {Case{"across midnight", {23, 59, 30}, {0, 0, 10}, false},
                          Case{"after midnight", {0, 0, 0}, {0, 1, 30}, true},
                          Case{"one second short", {13, 58, 1}, {14, 0, 0}, true},
                          Case{"to the second", {13, 58, 0}, {14, 0, 0}, false}}) {
        SCOPED_TRACE(c.name);
        clock = c.now;
        LoadMenu();
        StartTrial(2, c.start);
        Seconds(1.1);
        EXPECT_EQ(TrialOf(2) != -1, c.running);
    }
}

// Ownership makes the trial keys irrelevant: an owned character stays current.
TEST_F(TrialTest, AnOwnedCharacterIsNeverTakenAway) {
    LoadMenu();
    prefs().SetString("CharacterIsOwned4", "OK");
    prefs().SetInt("TimeIDTry4", -1);
    prefs().SetInt("CurrentCharacter", 4);
    Seconds(2.5);
    EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 4);
}

}  // namespace
