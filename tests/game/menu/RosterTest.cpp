#include "game/menu/ShopFixture.h"

#include "engine/ui/Text.h"
#include "game/ads/CheckButtonAd.h"
#include "game/menu/CharacterInPage.h"
#include "game/menu/CharacterPage.h"

namespace {

class RosterTest : public ShopFixture {
protected:
    game::CharacterInPage& Card(int id) {
        return *game::CharacterPage::Instance->listCharacter[static_cast<std::size_t>(id)];
    }
    std::string CardPath(int id) { return PathOf(Card(id).gameObject()); }
    void OpenPage() { Tap("Canvas/TabBar/CharacterTab"); }
    bool Highlighted(int id) { return Card(id).backgroundChoose->activeSelf(); }
    std::string TrialText(int id) { return TextOf(CardPath(id) + "/Buttons/TryButton/Text"); }
};

// Each buy button is usable exactly when its balance covers the price, a fighter sold for
// gems only never takes gold, and an owned fighter or a placeholder sells nothing.
TEST_F(RosterTest, BuyButtonsFollowTheBalancesAndWhatTheCharacterIs) {
    struct Case {
        const char* name;
        int id;
        int gold;
        int gems;
        bool gemsOnly;
        bool goldUsable;
        bool gemUsable;
    };
    OpenPage();
    for (const Case& c : {Case{"20000 gold, 199 gems", 2, 20000, 199, false, true, false},
                          Case{"19999 gold, 200 gems", 2, 19999, 200, false, false, true},
                          Case{"enough of both", 3, 20000, 200, false, true, true},
                          Case{"too little of both", 3, 19999, 199, false, false, false},
                          Case{"sold for gems only", 4, 90000, 900, true, false, true},
                          Case{"a placeholder", 6, 90000, 900, false, false, false}}) {
        SCOPED_TRACE(c.name);
        Balances(c.gold, c.gems);
        prefs().SetString("CharacterIsMustBuy" + std::to_string(c.id), c.gemsOnly ? "OK" : "");
        game::CharacterPage::Instance->UpdateCharacterPageUI();
        const std::string buttons = CardPath(c.id) + "/Buttons/";
        EXPECT_EQ(Enabled(buttons + "BuyGoldButton"), c.goldUsable);
        EXPECT_EQ(Enabled(buttons + "BuyGemButton"), c.gemUsable);
        EXPECT_EQ(FaceColour(buttons + "BuyGoldButton"), c.goldUsable ? menu().moneyBuyColor : menu().unavailableColor);
        EXPECT_EQ(FaceColour(buttons + "BuyGemButton"), c.gemUsable ? menu().gemBuyColor : menu().unavailableColor);
        EXPECT_EQ(TextOf(buttons + "BuyGoldButton/Price/Amount"), "20000");
        EXPECT_EQ(TextOf(buttons + "BuyGemButton/Price/Amount"), "200");
        // A price the balance does not cover says so in red.
        EXPECT_EQ(Card(c.id).buyGemText->color == game::kUnaffordable, c.gems < 200);
    }
}

// A bought fighter is owned, becomes the one who fights, shows in the summary, and its card
// sells it no more; the other cards follow the new balance at once.
TEST_F(RosterTest, APurchaseOwnsTheCharacterAndMakesItCurrent) {
    struct Case {
        const char* button;
        int id;
        int goldLeft;
        int gemsLeft;
    };
    for (const Case& c : {Case{"BuyGoldButton", 2, 5000, 250}, Case{"BuyGemButton", 4, 25000, 50}}) {
        SCOPED_TRACE(c.button);
        prefs().SetInt("CurrentCharacter", 0);
        Balances(25000, 250);
        OpenPage();
        Tap(CardPath(c.id) + "/Buttons/" + c.button);
        EXPECT_EQ(prefs().GetInt("Money"), c.goldLeft);
        EXPECT_EQ(prefs().GetInt("Gem"), c.gemsLeft);
        EXPECT_EQ(prefs().GetString("CharacterIsOwned" + std::to_string(c.id)), "OK");
        EXPECT_EQ(prefs().GetInt("CurrentCharacter"), c.id);
        EXPECT_EQ(TextOf("Canvas/GroupInformation/Title"), "CHARACTER #" + std::to_string(c.id + 1));
        EXPECT_TRUE(Highlighted(c.id));
        EXPECT_FALSE(Card(c.id).buttonBuyMoney.button->interactable());
        EXPECT_FALSE(Card(c.id).buttonBuyGem.button->interactable());
        EXPECT_FALSE(Card(c.id).buyMoneyText->gameObject().activeInHierarchy());
        EXPECT_TRUE(Card(c.id).ownedLook->activeInHierarchy());
        // Another card could sell before; now it sells only what the balance still covers.
        EXPECT_EQ(Card(3).buttonBuyMoney.button->interactable(), c.goldLeft >= 20000);
        EXPECT_EQ(Card(3).buttonBuyGem.button->interactable(), c.gemsLeft >= 200);
        Frame(30);  // the try button's next refresh
        EXPECT_EQ(TrialText(c.id), "OWNED");
    }
}

// The purchase itself checks what the buttons show, so it never takes a price for nothing.
TEST_F(RosterTest, APurchaseThatIsNotOfferedTakesNothing) {
    struct Case {
        const char* name;
        int id;
        int type;
        int gold;
        int gems;
        bool gemsOnly;
    };
    for (const Case& c : {Case{"gold for a gems-only fighter", 4, 0, 90000, 0, true},
                          Case{"199 gems", 3, 1, 0, 199, false},
                          Case{"19999 gold", 3, 0, 19999, 0, false},
                          Case{"a fighter already owned", 0, 0, 90000, 900, false},
                          Case{"a placeholder", 7, 1, 90000, 900, false}}) {
        SCOPED_TRACE(c.name);
        Balances(c.gold, c.gems);
        prefs().SetString("CharacterIsMustBuy" + std::to_string(c.id), c.gemsOnly ? "OK" : "");
        Card(c.id).ButtonBuyCharacter(c.type);
        EXPECT_EQ(prefs().GetInt("Money"), c.gold);
        EXPECT_EQ(prefs().GetInt("Gem"), c.gems);
        EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 0);
    }
    EXPECT_TRUE(prefs().GetString("CharacterIsOwned4").empty());
    EXPECT_TRUE(prefs().GetString("CharacterIsOwned3").empty());

    Balances(0, 200);
    Card(4).ButtonBuyCharacter(1);  // the gems-only fighter with its gems
    EXPECT_EQ(prefs().GetString("CharacterIsOwned4"), "OK");
    EXPECT_EQ(prefs().GetInt("Gem"), 0);
}

// Choosing a fighter that is neither owned nor on trial only moves the highlight, and the
// highlight goes back to the current fighter when the page is left.
TEST_F(RosterTest, TheHighlightGoesBackToTheCurrentCharacterOnHide) {
    OpenPage();
    Tap(CardPath(3));
    EXPECT_TRUE(Highlighted(3));
    EXPECT_FALSE(Highlighted(0));
    EXPECT_EQ(game::CharacterPage::Instance->idCharacter, 3);
    EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 0);
    EXPECT_EQ(TextOf("Canvas/GroupInformation/Title"), "CHARACTER #1");

    Tap("Canvas/TabBar/HomeTab");
    EXPECT_TRUE(Highlighted(0));
    EXPECT_FALSE(Highlighted(3));

    OpenPage();
    Tap(CardPath(6));  // a placeholder is never a fighter, whatever its keys say
    EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 0);
}

TEST_F(RosterTest, AnOwnedCharacterOrOneOnTrialBecomesCurrent) {
    prefs().SetString("CharacterIsOwned5", "OK");
    prefs().SetInt("TimeIDTry2", 12 * 3600);  // a trial started now, at noon
    OpenPage();
    Tap(CardPath(5));
    EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 5);
    Tap(CardPath(2));
    EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 2);
    EXPECT_EQ(TextOf("Canvas/GroupInformation/Title"), "CHARACTER #3");
    EXPECT_FALSE(Card(2).lockBadge->activeSelf());
    EXPECT_TRUE(Card(3).lockBadge->activeSelf());
}

// The try button says whether its fighter can be tried (only while an advert is ready),
// is owned, or how long its trial has left.
TEST_F(RosterTest, TheTryButtonShowsWhatTheCharacterAllows) {
    struct Case {
        const char* name;
        int id;
        bool advertReady;
        int trialStartedAgo;  // seconds; -1: no trial
        const char* text;
        bool usable;
    };
    OpenPage();
    for (const Case& c : {Case{"ready", 1, true, -1, "TRY", true},
                          Case{"no advert", 1, false, -1, "TRY", false},
                          Case{"25 s into a trial", 2, true, 25, "1:35", false},
                          Case{"115 s into a trial", 2, true, 115, "0:05", false},
                          Case{"a trial over", 2, true, 120, "TRY", false},
                          Case{"sold for gems only", 3, true, -1, "TRY", false},
                          Case{"owned", 0, true, -1, "OWNED", false},
                          Case{"a placeholder", 6, true, -1, "TRY", false}}) {
        SCOPED_TRACE(c.name);
        prefs().SetString("RequestRewardAds", c.advertReady ? "OK" : "");
        prefs().SetString("CharacterIsMustBuy3", "OK");
        prefs().SetInt("TimeIDTry" + std::to_string(c.id), c.trialStartedAgo < 0 ? -1 : 12 * 3600 - c.trialStartedAgo);
        Frame(30);
        EXPECT_EQ(TrialText(c.id), c.text);
        const auto* tryButton = Find(CardPath(c.id) + "/Buttons/TryButton").GetComponent<game::CheckButtonAd>();
        EXPECT_EQ(tryButton->button->interactable(), c.usable);
        if (c.trialStartedAgo >= 120) {
            EXPECT_EQ(prefs().GetInt("TimeIDTry" + std::to_string(c.id)), -1);
        }
        EXPECT_EQ(Find(CardPath(c.id) + "/Buttons/TryButton/Face").activeSelf(), std::string(c.text) != "OWNED");
    }

    prefs().SetString("RequestRewardAds", "OK");
    Frame(30);
    Tap(CardPath(1) + "/Buttons/TryButton");
    EXPECT_EQ(prefs().GetInt("IDCharacterTry"), 1);
    EXPECT_EQ(prefs().GetInt("VideoAdRewarded"), 2);
}

TEST_F(RosterTest, FocusReachesEveryCardAndButton) {
    Balances(20000, 200);
    prefs().SetString("RequestRewardAds", "OK");
    OpenPage();
    Frame(30);
    const FocusWalk walk = WalkFocus();
    EXPECT_EQ(walk.found, walk.reachable);
    for (const std::string& control : {CardPath(2), CardPath(2) + "/Buttons/BuyGoldButton",
                                      CardPath(2) + "/Buttons/BuyGemButton", CardPath(2) + "/Buttons/TryButton"})
        EXPECT_TRUE(walk.found.count(&ButtonAt(control))) << control;
}

}  // namespace
