/*
 * Checks the menu's outgoing links from both ends: the reader that turns JSON into link data, and
 * the buttons that open those links. The reader tests feed it text and compare the exact message
 * of the error it throws. The button tests tap through the running menu and look at what reached
 * the fixture's recording link opener, so no browser is started.
 */
#include "game/menu/MenuFixture.h"

#include "game/menu/MenuLinks.h"

namespace {

using engine::DataError;

// Gives the message of the DataError raised by parsing or reading, or an empty string when the
// text is accepted. Any other exception type passes through and fails the test.
std::string Refusal(const std::string& text) {
    try {
        game::ReadMenuLinks(engine::DataNode::Parse(text, "links.json"));
    } catch (const DataError& fault) {
        return fault.what();
    }
    return "";
}

// A bare object member without outer braces, so each case can wrap it in "{" and add its own
// members after it.
constexpr const char* kStore = R"("store": {"pageLink": "https://store.example/app?id={packageId}", "packageId": "com.x"})";

TEST(MenuLinks, TheShippedFileReads) {
    const game::MenuLinks& links = game::GetMenuLinks();
    EXPECT_EQ(links.rateLink, "https://play.google.com/store/apps/details?id=com.strikeline.game");
    // Two is the least the card test below can work with, since it taps the second card.
    EXPECT_GE(links.moreGames.size(), 2u);
}

// Only web links can be configured; anything else would hand the desktop a file or a program.
TEST(MenuLinks, ABrokenFileIsRefusedNamingTheEntry) {
    struct Case {
        std::string text;
        std::string refusal;
    };
    // A valid entry. In the first case it stands before the bad one, so the message must count
    // from zero and name moreGames[1].
    const std::string game = R"({"name": "A", "tagline": "B", "link": "https://a.example", "colour": "#ffffff"})";
    for (const Case& c : {
             Case{std::string("{") + kStore + R"(, "moreGames": [)" + game +
                      R"(, {"name": "A", "tagline": "B", "link": "file:///etc/passwd", "colour": "#ffffff"}]})",
                  "links.json: moreGames[1] link: must be an http or https link, found \"file:///etc/passwd\""},
             Case{std::string("{") + kStore + R"(, "leaderboard": "javascript:alert", "moreGames": []})",
                  "links.json: leaderboard: must be an http or https link, found \"javascript:alert\""},
             Case{R"({"store": {"pageLink": "https://store.example/app", "packageId": "com.x"}, "moreGames": []})",
                  "links.json: store pageLink: must hold {packageId} where the game's package id goes"},
             Case{std::string("{") + kStore + R"(, "moreGames": [{"name": "A", "tagline": "B", "link": "https://a.example"}]})",
                  "links.json: moreGames[0]: missing \"colour\""},
         }) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(Refusal(c.text), c.refusal);
    }
    // An empty leaderboard is accepted although it is no web link: it means that there is none.
    EXPECT_EQ(Refusal(std::string("{") + kStore + R"(, "leaderboard": "", "moreGames": [)" + game + "]}"), "");
}

class MenuLinksTest : public MenuFixture {
protected:
    void SetUp() override {
        prefs().SetString("FirstPlayername", "OK");
        LoadMenu();
        // 1.1 * 120 + 0.5 is 132.5, cut to 132 frames, which lets the opening fade finish before
        // the first tap.
        Seconds(1.1);
    }
};

TEST_F(MenuLinksTest, EachGameCardOpensItsOwnLinkAndOthersNothing) {
    const std::vector<game::MoreGame>& games = game::GetMenuLinks().moreGames;
    Tap("Canvas/TabBar/MoreGameTab");
    // The second card is used because a handler that opened the first link for every card would
    // pass with Game0.
    Tap("Canvas/MoreGamePage/Content/List/Rows/Row0/Game1");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], games[1].link);
    // One past the end and -1 must both open nothing. The valid 0 after them brings the total to
    // exactly two, which shows that neither added a link.
    menu().LinkToGooglePlay(static_cast<int>(games.size()));
    menu().LinkToGooglePlay(-1);
    menu().LinkToGooglePlay(0);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], games[0].link);
}

TEST_F(MenuLinksTest, WithoutALeaderboardTheRankingButtonSaysSo) {
    // The notice stands in for a missing link, so this test only has a meaning while the shipped
    // file leaves the leaderboard empty.
    ASSERT_TRUE(game::GetMenuLinks().leaderboardLink.empty());
    Tap("Canvas/TopBar/Player/RankingButton");
    EXPECT_TRUE(Shown("Canvas/LeaderboardNotification"));
    EXPECT_TRUE(opened.empty());
}

}  // namespace
