#include "game/GameplayFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/match/ResultPanel.h"
#include "game/profile/HandleDatabase.h"

#include <array>
#include <string>
#include <vector>

using game::GameManager;
using game::ResultPanel;

namespace {

constexpr const char* kPanel = "Canvas/PopupEndGame/Panel/";
constexpr std::array<const char*, 4> kStatRows{"HP", "Attack", "Defense", "Skill"};
constexpr game::StatRow kStartStats{500, 80, 30, 80};
constexpr std::array<float, 4> kStatScales{700.0f, 350.0f, 350.0f, 350.0f};

}  // namespace

// A match played to its last knock-out, then its result panel.
class MatchEndTest : public GameplayFixture {
protected:
    // Chapter 6, stage 10: the campaign's last enemy is level 14, worth 235 experience and
    // 540 gold. Character 1 starts from level 0 with `exp`, its stats set apart from each other.
    void PlayCampaignToItsLastKnockOut(int exp) {
        prefs().SetString("TypeGame", "Campaign");
        prefs().SetInt("CurrentChapter", 5);
        prefs().SetInt("CurrentStage", 9);
        prefs().SetInt("CurrentCharacter", 0);
        prefs().SetInt("Money", 1000);
        prefs().SetInt("Character0Exp", exp);
        const char* stats[] = {"Character0HP", "Character0Attack", "Character0Defense", "Character0Skill"};
        for (int s = 0; s < 4; ++s) prefs().SetInt(stats[s], kStartStats[s]);
        prefs().SetInt("Score1", 1);
        LoadGameplay();
        PlayOpening();
        match().enemy->isDeath = true;
    }
    bool PanelShown() { return match().popupEndGame->gameObject().activeSelf(); }
    void OpenPanel() {
        ASSERT_TRUE(RunUntil([this] { return PanelShown(); }, 600));
    }
    // Game seconds at the match's pace.
    void Seconds(double seconds) { Frame(static_cast<int>(seconds / (kFrame * 1.25) + 0.5)); }

    std::string TextOf(const std::string& path) { return Find(kPanel + path).GetComponent<engine::Text>()->text(); }
    float WidthOf(const std::string& path) {
        return Find(kPanel + path).GetComponent<engine::RectTransform>()->sizeDelta().x;
    }
    bool Active(const std::string& path) { return Find(kPanel + path).activeSelf(); }
    bool DoubleRewardPressable() {
        return Find(std::string(kPanel) + "DoubleRewardButton").GetComponent<engine::Button>()->interactable();
    }
    game::StatRow StoredStats() {
        const game::HandleDatabase& database = *game::HandleDatabase::Instance;
        return {database.ReturnHP(0), database.ReturnAttack(0), database.ReturnDefense(0), database.ReturnSkill(0)};
    }
    // The four rows as the card should show them: bars and values from `stats`, base bars
    // and extras from what this match grew them by.
    void ExpectStatRows(const game::StatRow& stats) {
        for (std::size_t s = 0; s < kStatRows.size(); ++s) {
            SCOPED_TRACE(kStatRows[s]);
            const std::string row = std::string("Card/") + kStatRows[s] + "/";
            const int growth = stats[s] - kStartStats[s];
            EXPECT_EQ(TextOf(row + "ValueText"), std::to_string(stats[s]));
            EXPECT_EQ(TextOf(row + "ExtraText"), "EXTRA: +" + std::to_string(growth));
            EXPECT_NEAR(WidthOf(row + "Bar/FullBar"), 240.0f * std::min(1.0f, stats[s] / kStatScales[s]), 1e-3f);
            EXPECT_NEAR(WidthOf(row + "Bar/BaseBar"), 240.0f * std::min(1.0f, kStartStats[s] / kStatScales[s]), 1e-3f);
        }
    }
    // Runs until the card has played its payments (at most `seconds`).
    void PlayPayout(double seconds = 6.0) { Seconds(seconds); }
};

// Everything the match pays is in the profile before the panel opens; the panel first shows
// the card as it was, and half a game second later fills it to what was paid: the bar climbs
// through each level (30 + 235: 50 for level 0, 165 for level 1, 50 of level 2's 280), the
// numbers count, the arrow and the next level appear.
TEST_F(MatchEndTest, ThePanelShowsTheCardAsItWasThenFillsItToWhatWasPaid) {
    PlayCampaignToItsLastKnockOut(30);
    Frame(2);  // the fighter marks its knock-out, the match books it in the next frame
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(prefs().GetInt("Money"), 1540) << "paid at the knock-out";
    EXPECT_EQ(prefs().GetInt("Character0Level"), 2);
    EXPECT_EQ(prefs().GetInt("Character0Exp"), 50);
    EXPECT_EQ(prefs().GetString("Chapter5Stage9Clear"), "OK");
    const game::StatRow paidStats = StoredStats();

    OpenPanel();
    EXPECT_TRUE(match().winBanner->activeSelf());
    EXPECT_FALSE(match().loseBanner->activeSelf());
    EXPECT_FALSE(Find("Canvas/StatusEnding").activeSelf()) << "the panel takes over from the K.O. banner";
    EXPECT_EQ(TextOf("Outcome"), "CHAPTER 6 \u00b7 STAGE 10 CLEARED");
    EXPECT_EQ(TextOf("Card/Name"), "CHARACTER #1");
    EXPECT_EQ(TextOf("Rewards/Gold/Amount"), "540");
    EXPECT_EQ(TextOf("Rewards/Exp/Amount"), "235");
    EXPECT_FALSE(Active("Rewards/Gold/X2"));
    EXPECT_FALSE(Active("Rewards/Exp/X2"));
    EXPECT_FALSE(DoubleRewardPressable());
    const auto expectCardAsItWas = [&] {
        EXPECT_EQ(TextOf("Card/LevelText"), "LV.1");
        EXPECT_FALSE(Active("Card/LevelUp"));
        EXPECT_EQ(TextOf("Card/ExpText"), "30/50");
        EXPECT_NEAR(WidthOf("Card/ExpBar/Fill"), 215.0f * 30.0f / 50.0f, 1e-3f);
        ExpectStatRows(kStartStats);
    };
    expectCardAsItWas();
    Seconds(0.45);
    expectCardAsItWas();

    Seconds(0.3);  // part of the way up the first level
    const std::string climbing = TextOf("Card/ExpText");
    EXPECT_NE(climbing, "30/50");
    EXPECT_EQ(climbing.substr(climbing.find('/')), "/50") << climbing;

    PlayPayout();
    EXPECT_EQ(TextOf("Card/LevelText"), "LV.1");
    EXPECT_TRUE(Active("Card/LevelUp"));
    EXPECT_EQ(TextOf("Card/LevelUp/NextLevelText"), "LV.3");
    EXPECT_EQ(TextOf("Card/ExpText"), "50/280");
    EXPECT_NEAR(WidthOf("Card/ExpBar/Fill"), 215.0f * 50.0f / 280.0f, 1e-3f);
    ExpectStatRows(paidStats);
    EXPECT_EQ(match().currentLevel, 0);
    EXPECT_EQ(match().nextLevel, 2);
    EXPECT_EQ(match().extraHp, paidStats[0] - kStartStats[0]);
    EXPECT_EQ(match().extraSkill, paidStats[3] - kStartStats[3]);
    EXPECT_EQ(prefs().GetInt("Money"), 1540) << "the card shows the payment, it does not pay again";
}

// The double-reward button follows the rewarded advert's readiness once the card has played.
TEST_F(MatchEndTest, TheDoubleRewardCanBeAskedForOnlyWhileAnAdvertIsReady) {
    PlayCampaignToItsLastKnockOut(0);
    prefs().SetString("RequestRewardAds", "OK");
    OpenPanel();
    Seconds(0.45);
    EXPECT_FALSE(DoubleRewardPressable()) << "not before the card has played";
    PlayPayout();
    EXPECT_TRUE(DoubleRewardPressable());
    EXPECT_EQ(TextOf("DoubleRewardNote"), "");
    prefs().SetString("RequestRewardAds", "");
    Frame();
    EXPECT_FALSE(DoubleRewardPressable());
    EXPECT_EQ(TextOf("DoubleRewardNote"), "NO VIDEO AVAILABLE");
}

// The advert pays the same reward again, not twice what is left: 50 + 235 completes level
// 2 (280) and leaves 5 of level 3's 395. The panel shows twice the amounts, once.
TEST_F(MatchEndTest, TheDoubleRewardPaysTheSameAgainAndThePanelShowsItTwice) {
    std::vector<std::string> warnings;
    engine::Log::SetSink([&warnings](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    PlayCampaignToItsLastKnockOut(30);
    prefs().SetString("RequestRewardAds", "OK");
    OpenPanel();
    PlayPayout();
    const game::StatRow afterMatch = StoredStats();

    Tap(std::string(kPanel) + "DoubleRewardButton");
    EXPECT_EQ(prefs().GetInt("VideoAdRewarded"), 1);
    EXPECT_EQ(prefs().GetInt("Money"), 1540) << "asking for the advert pays nothing";
    EXPECT_EQ(prefs().GetString("RequestRewardAds"), "") << "the ready advert is taken";

    match().HandleWathAdsToClaimX2();  // as the advert manager does once the advert is watched
    EXPECT_EQ(prefs().GetInt("Money"), 2080);
    EXPECT_EQ(prefs().GetInt("Character0Level"), 3);
    EXPECT_EQ(prefs().GetInt("Character0Exp"), 5);
    const game::StatRow afterBonus = StoredStats();
    EXPECT_GT(afterBonus[0], afterMatch[0]) << "the bonus's level-up grows the stats once more";
    EXPECT_FALSE(DoubleRewardPressable());
    Seconds(0.4);
    EXPECT_EQ(TextOf("Rewards/Gold/Amount"), "540") << "shown half a second later";

    PlayPayout();
    EXPECT_EQ(TextOf("Rewards/Gold/Amount"), "1080");
    EXPECT_EQ(TextOf("Rewards/Exp/Amount"), "470");
    EXPECT_TRUE(Active("Rewards/Gold/X2"));
    EXPECT_TRUE(Active("Rewards/Exp/X2"));
    EXPECT_EQ(TextOf("Card/LevelText"), "LV.1");
    EXPECT_EQ(TextOf("Card/LevelUp/NextLevelText"), "LV.4");
    EXPECT_EQ(TextOf("Card/ExpText"), "5/395");
    ExpectStatRows(afterBonus);
    EXPECT_EQ(match().extraAttack, afterBonus[1] - kStartStats[1]);
    EXPECT_FALSE(DoubleRewardPressable()) << "once per match";
    EXPECT_EQ(TextOf("DoubleRewardNote"), "REWARD DOUBLED");

    const std::size_t warned = warnings.size();
    match().HandleWathAdsToClaimX2();
    engine::Log::SetSink({});
    EXPECT_EQ(prefs().GetInt("Money"), 2080);
    EXPECT_EQ(warnings.size(), warned + 1);
}

// Who wins when a round ends the match, and what the match pays in training: a tie at two
// rounds each (both down in one exchange) is a loss and pays half.
TEST_F(MatchEndTest, TheOutcomeFollowsTheScoresAndATieAtTwoIsALoss) {
    const struct {
        int score1, score2;
        bool personDown, opponentDown;
        bool isWin;
        int gold;
    } cases[] = {{1, 0, false, true, true, 50}, {1, 1, true, true, false, 25}, {0, 1, true, false, false, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.score1) + "-" + std::to_string(c.score2));
        Training();
        prefs().SetInt("Money", 0);
        prefs().SetInt("Score1", c.score1);
        prefs().SetInt("Score2", c.score2);
        LoadGameplay();
        PlayOpening();
        match().player->isDeath = c.personDown;
        match().enemy->isDeath = c.opponentDown;
        OpenPanel();
        EXPECT_EQ(match().isWin, c.isWin);
        EXPECT_EQ(prefs().GetInt("Money"), c.gold);
        EXPECT_EQ(TextOf("Rewards/Gold/Amount"), std::to_string(c.gold));
        EXPECT_EQ(TextOf("Outcome"), "TRAINING MATCH");
    }
}

// The button fades to the menu at the game's normal pace; the menu's start clears the
// match's scores.
TEST_F(MatchEndTest, ReturnHomeFadesToTheMenu) {
    PlayCampaignToItsLastKnockOut(0);
    OpenPanel();
    EXPECT_EQ(TextOf("ReturnHomeButton/Text"), "MAIN MENU");
    Seconds(1.0);  // the buttons have popped in
    Tap(std::string(kPanel) + "ReturnHomeButton");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Find(std::string(kPanel) + "ReturnHomeButton").GetComponent<engine::Button>()->interactable());
    ASSERT_TRUE(RunUntil([&] { return engine.scenes().activeScene()->name() == "MainMenu"; }, 400));
    Frame();
    EXPECT_EQ(prefs().GetInt("Score1"), 0);
}

// The panel fits every screen shape from 4:3 to 21:9: inside the screen, the card, the
// rewards and the buttons each in a place of their own.
TEST_F(MatchEndTest, ThePanelFitsEveryScreenShape) {
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    const auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
               inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
    };
    for (const glm::ivec2 screen :
         {glm::ivec2(1280, 720), glm::ivec2(1440, 1080), glm::ivec2(2400, 1080), glm::ivec2(2520, 1080)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        engine::Screen::SetSize(screen);
        input.SetWindowSize(screen.x, screen.y);
        PlayCampaignToItsLastKnockOut(0);
        OpenPanel();
        Seconds(1.0);  // the entrance has played
        const auto rect = [this](const std::string& path) {
            return Find(kPanel + path).GetComponent<engine::RectTransform>()->screenRect();
        };
        const engine::Rect panel =
            Find("Canvas/PopupEndGame/Panel").GetComponent<engine::RectTransform>()->screenRect();
        const engine::Rect whole{{0.0f, 0.0f}, glm::vec2(screen)};
        EXPECT_TRUE(inside(panel, whole));
        EXPECT_TRUE(inside(rect("Banner"), whole));
        const std::vector<std::string> pieces = {"Card", "Rewards", "DoubleRewardButton", "ReturnHomeButton",
                                                 "Outcome"};
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(inside(rect(pieces[i]), panel)) << pieces[i];
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(overlap(rect(pieces[i]), rect(pieces[j]))) << pieces[i] << " and " << pieces[j];
        }
        for (const char* row : kStatRows) EXPECT_TRUE(inside(rect(std::string("Card/") + row), rect("Card"))) << row;
        EXPECT_TRUE(inside(rect("Rewards/Exp"), rect("Rewards")));
        EXPECT_GT(rect("Card/ExpText").size().y, 0.025f * static_cast<float>(screen.y)) << "readable";
    }
    engine::Screen::SetSize({1920, 1080});
}
