#include "game/menu/MenuFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Key.h"
#include "engine/render/Screen.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"
#include "game/menu/MenuLinks.h"

#include <cmath>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {

const char* const kPages[] = {"HomePage",      "RewardPage", "CharacterPage", "StorePage",   "MoreGamePage",
                              "SettingPage",   "CampaignPage", "LeaguePage",  "TrainingPage"};
const char* const kTabs[] = {"HomeTab", "RewardTab", "CharacterTab", "StoreTab", "MoreGameTab", "SettingTab"};

class NavigationTest : public MenuFixture {
protected:
    void SetUp() override {
        prefs().SetString("FirstPlayername", "OK");
        LoadMenu();
        Seconds(1.1);  // past the fade-in
    }
    // The one page shown, or "" when none or several are.
    std::string ShownPage() {
        std::string shown;
        for (const char* page : kPages)
            if (Shown(std::string("Canvas/") + page)) shown = shown.empty() ? page : "several";
        return shown == "several" ? "" : shown;
    }
    std::set<std::string> LitTabs() {
        std::set<std::string> lit;
        for (const char* tab : kTabs)
            if (Shown(std::string("Canvas/TabBar/") + tab + "/Highlight")) lit.insert(tab);
        return lit;
    }
    int LitMode() {
        const char* modes[] = {"RankButton", "FightWithFriendButton", "CampaignButton", "LeagueButton", "TrainingButton"};
        int lit = -1;
        for (int i = 0; i < 5; ++i)
            if (Shown(std::string("Canvas/HomePage/Modes/") + modes[i] + "/Highlight")) lit = lit == -1 ? i : -2;
        return lit;
    }
};

TEST_F(NavigationTest, EachTabShowsItsPageAlone) {
    struct Case {
        const char* tab;
        const char* page;
        bool summary;
    };
    for (const Case& c : {Case{"RewardTab", "RewardPage", false}, Case{"StoreTab", "StorePage", false},
                          Case{"CharacterTab", "CharacterPage", true}, Case{"MoreGameTab", "MoreGamePage", false},
                          Case{"SettingTab", "SettingPage", false}, Case{"HomeTab", "HomePage", true}}) {
        SCOPED_TRACE(c.tab);
        Tap(std::string("Canvas/TabBar/") + c.tab);
        EXPECT_EQ(ShownPage(), c.page);
        EXPECT_EQ(LitTabs(), std::set<std::string>{c.tab});
        EXPECT_EQ(Shown("Canvas/GroupInformation"), c.summary);
    }
}

// Ranked and friend fights are not built yet; the other modes open their page, which plays.
// Choosing a mode still to come leaves the mode of the next match ("TypeGame") as it was, so
// no match is ever set up for a mode no page can start.
TEST_F(NavigationTest, TheChosenModeOpensItsPage) {
    struct Case {
        const char* button;
        int id;
        const char* typeGame;  // null: left as it was
        const char* page;      // null: the coming-soon notice instead
    };
    for (const Case& c : {Case{"LeagueButton", 3, "League", "LeaguePage"}, Case{"RankButton", 0, nullptr, nullptr},
                          Case{"FightWithFriendButton", 1, nullptr, nullptr},
                          Case{"CampaignButton", 2, "Campaign", "CampaignPage"},
                          Case{"TrainingButton", 4, "Training", "TrainingPage"}}) {
        SCOPED_TRACE(c.button);
        const std::string before = prefs().GetString("TypeGame");
        Tap(std::string("Canvas/HomePage/Modes/") + c.button);
        EXPECT_EQ(prefs().GetInt("IDTypeGame"), c.id);
        EXPECT_EQ(prefs().GetString("TypeGame"), c.typeGame ? c.typeGame : before);
        if (!c.typeGame) {
            menu().UpdateMainMenuUI();  // as the menu's next start does
            EXPECT_EQ(prefs().GetString("TypeGame"), before);
        }
        EXPECT_EQ(LitMode(), c.id);
        Tap("Canvas/HomePage/Modes/ConfirmButton");
        if (c.page) {
            EXPECT_EQ(ShownPage(), c.page);
            EXPECT_FALSE(Shown("Canvas/GroupInformation"));
            EXPECT_TRUE(LitTabs().empty());
            Tap(std::string("Canvas/") + c.page + "/BackButton");
        } else {
            EXPECT_TRUE(Shown("Canvas/ComingSoonNotification"));
            EXPECT_EQ(ShownPage(), "HomePage");
            Tap("Canvas/ComingSoonNotification/Panel/CloseButton");
            EXPECT_FALSE(Shown("Canvas/ComingSoonNotification"));
        }
        EXPECT_EQ(ShownPage(), "HomePage");
    }
}

// A mode no button offers (a damaged profile) changes only its own key and opens nothing.
TEST_F(NavigationTest, AModeOutsideTheFiveChangesNothingElse) {
    menu().ButtonModeGame(4);
    menu().ButtonModeGame(7);
    EXPECT_EQ(prefs().GetInt("IDTypeGame"), 7);
    EXPECT_EQ(prefs().GetString("TypeGame"), "Training");
    menu().UpdateMainMenuUI();
    EXPECT_EQ(prefs().GetString("TypeGame"), "Training");
    EXPECT_EQ(LitMode(), 4);
    menu().OnClickConfirmMode();
    EXPECT_EQ(ShownPage(), "HomePage");
    EXPECT_TRUE(Shown("Canvas/GroupInformation"));
}

TEST_F(NavigationTest, PlayFadesOutAndStartsTheMatch) {
    Tap("Canvas/HomePage/Modes/TrainingButton");
    Tap("Canvas/HomePage/Modes/ConfirmButton");
    Tap("Canvas/TrainingPage/PlayButton");
    Seconds(0.5);
    const auto* fade = Find("Canvas/Transition").GetComponent<engine::UIImage>();
    EXPECT_TRUE(fade->gameObject().activeSelf());
    EXPECT_NEAR(fade->color.a, 0.5f, 0.03f);
    EXPECT_EQ(engine.scenes().FindLoaded("Gameplay"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return engine.scenes().FindLoaded("Gameplay") != nullptr; }, 70));
    EXPECT_EQ(game::MainMenu::Instance, nullptr);
}

TEST_F(NavigationTest, TheFadeInClearsOverASecond) {
    ReturnToMenu();
    const auto* fade = Find("Canvas/Transition").GetComponent<engine::UIImage>();
    EXPECT_GT(fade->color.a, 0.95f);
    Seconds(0.5);
    EXPECT_NEAR(fade->color.a, 0.5f, 0.03f);
    Seconds(0.55);
    EXPECT_FALSE(fade->gameObject().activeSelf());
}

// Keys and pads reach every control on each page: from any control, the four directions
// lead on until all are found.
TEST_F(NavigationTest, FocusWalksEveryControlOfEachPage) {
    for (const char* tab : kTabs) {
        SCOPED_TRACE(tab);
        Tap(std::string("Canvas/TabBar/") + tab);
        Frame();
        const engine::UILayout layout = engine::UILayout::Build();
        std::set<const engine::Selectable*> reachable;
        for (const engine::UINode& node : layout.nodes())
            if (auto* control = node.object->GetComponent<engine::Selectable>();
                control && engine::FocusNavigation::IsReachable(layout, *control))
                reachable.insert(control);
        std::set<const engine::Selectable*> found;
        std::vector<const engine::Selectable*> open{engine::FocusNavigation::FindNext(layout, nullptr, {0.0f, 0.0f})};
        while (!open.empty()) {
            const engine::Selectable* at = open.back();
            open.pop_back();
            if (!at || !found.insert(at).second) continue;
            for (const glm::vec2 direction : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
                open.push_back(engine::FocusNavigation::FindNext(layout, at, direction));
        }
        EXPECT_EQ(found, reachable);
        EXPECT_GE(reachable.size(), 9u);  // the top bar and the tabs at the least
    }
}

// The more-games list is longer than the page: walking down with the keys scrolls it so
// the last game can be reached and opened.
TEST_F(NavigationTest, KeysReachTheLastGameOfTheScrolledList) {
    Tap("Canvas/TabBar/MoreGameTab");
    auto* events = &engine::UISystem::Current()->events();
    events->SetSelected(Find("Canvas/MoreGamePage/Content/List/Rows/Row0/Game0").GetComponent<engine::Button>());
    const std::vector<game::MoreGame>& games = game::GetMenuLinks().moreGames;
    const int lastRow = (static_cast<int>(games.size()) - 1) / 2;
    for (int press = 0; press < lastRow; ++press) {
        input.SimulateKeyDown(engine::Key::DownArrow);
        Frame();
        input.SimulateKeyUp(engine::Key::DownArrow);
        Frame();
    }
    const engine::Selectable* last = events->selected();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->transform().parent()->gameObject().name(), "Row" + std::to_string(lastRow));
    const int index = std::stoi(last->gameObject().name().substr(4));
    input.SimulateKeyDown(engine::Key::Enter);
    Frame();
    input.SimulateKeyUp(engine::Key::Enter);
    Frame();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], games[static_cast<std::size_t>(index)].link);
}

}  // namespace

namespace {

// The texts under `root` whose words do not fit their boxes (wrapped where they wrap).
std::string TextsCut(const engine::GameObject& root) {
    std::string cut;
    for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
        if (text->text().empty()) continue;
        const auto& rect = *text->gameObject().GetComponent<engine::RectTransform>();
        const engine::Rect box = rect.screenRect();
        const engine::Font* font = engine::Font::Get(text->bold);
        if (!font) return "no font";
        const int pixels = static_cast<int>(std::lround(text->fontSize * std::abs(rect.frame().scale.y)));
        const engine::TextLayout layout(*font, text->text(), pixels, text->wrap ? box.size().x : 0.0f, text->lineSpacing);
        if (layout.width() > box.size().x + 1.0f || layout.height() > box.size().y * 1.5f + 1.0f)
            cut += text->gameObject().path() + " \"" + text->text() + "\"; ";
    }
    return cut;
}

}  // namespace

// At every screen shape, no text of any page is wider than its box or runs far below it:
// the fighters' names ran past the reward chips' and the mode cards' edges, and a long
// game name, "VERY HARD" and "100,000" past their boxes.
TEST_F(NavigationTest, EveryPagesTextsFitTheirBoxesAtEachShape) {
    for (const glm::ivec2 size : {glm::ivec2(960, 720), glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        engine::Screen::SetSize(size);
        input.SetWindowSize(size.x, size.y);
        Frame(2);
        for (const char* tab : {"HomeTab", "CharacterTab", "RewardTab", "StoreTab", "MoreGameTab", "SettingTab"}) {
            Tap(std::string("Canvas/TabBar/") + tab);
            EXPECT_EQ(TextsCut(Find("Canvas")), "") << tab;
        }
        Tap("Canvas/TabBar/HomeTab");
        for (const auto& [mode, page] : {std::pair{"CampaignButton", "CampaignPage"}, std::pair{"LeagueButton", "LeaguePage"},
                                         std::pair{"TrainingButton", "TrainingPage"}}) {
            Tap(std::string("Canvas/HomePage/Modes/") + mode);
            Tap("Canvas/HomePage/Modes/ConfirmButton");
            EXPECT_EQ(TextsCut(Find("Canvas")), "") << page;
            Tap(std::string("Canvas/") + page + "/BackButton");
        }
    }
}
