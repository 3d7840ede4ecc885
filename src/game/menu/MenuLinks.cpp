/*
 * Reads the menu's outside links from a data file, checks them and opens the chosen one.
 * ReadMenuLinks builds the whole set, with Link and RateLink reporting a bad entry on the very
 * node that holds it. Content owns the one shared copy, which GetMenuLinks hands out and
 * OpenMoreGame indexes.
 */
#include "game/menu/MenuLinks.h"

#include "engine/core/Application.h"
#include "game/content/ContentLibrary.h"

#include <cctype>

namespace game {
namespace {

constexpr std::string_view kPackagePlaceholder = "{packageId}";

std::string Link(const engine::DataNode& node) {
    std::string link = node.String();
    if (!engine::Application::IsOpenableURL(link)) node.Fail("must be an http or https link, found \"" + link + "\"");
    return link;
}

// The address is tested after the package id is put in, since the finished link is what gets
// opened. A page ending in "id={packageId}" with package "a.b" ends in "id=a.b"; only the first
// placeholder is replaced.
std::string RateLink(const engine::DataNode& store) {
    store.AllowOnly({"pageLink", "packageId"});
    const engine::DataNode page = store["pageLink"];
    std::string link = page.String();
    const std::size_t at = link.find(kPackagePlaceholder);
    if (at == std::string::npos) page.Fail("must hold {packageId} where the game's package id goes");
    const std::string packageId = store["packageId"].String();
    if (packageId.empty()) store["packageId"].Fail("must not be empty");
    link.replace(at, kPackagePlaceholder.size(), packageId);
    if (!engine::Application::IsOpenableURL(link)) page.Fail("must be an http or https link, found \"" + link + "\"");
    return link;
}

MenuLinks ReadFile() { return ReadMenuLinks(engine::DataNode::ReadFile(AssetPath("menu/links.json"))); }

// A static inside a function is built on the first call, so kRegistered can rely on it during
// start-up.
ContentKind<MenuLinks>& Content() {
    static ContentKind<MenuLinks> kind("menu links", &ReadFile);
    return kind;
}

// Read with every other kind at start, so a broken file stops the game before it opens.
[[maybe_unused]] const ContentKindBase& kRegistered = Content();

}  // namespace

MenuLinks ReadMenuLinks(const engine::DataNode& file) {
    file.AllowOnly({"store", "leaderboard", "moreGames"});
    MenuLinks links;
    links.rateLink = RateLink(file["store"]);
    // A missing entry and an empty one both leave the link empty; any other text must pass Link.
    if (const auto leaderboard = file.Find("leaderboard"); leaderboard && !leaderboard->String().empty())
        links.leaderboardLink = Link(*leaderboard);
    for (const engine::DataNode& entry : file["moreGames"].Items()) {
        entry.AllowOnly({"name", "tagline", "link", "colour"});
        links.moreGames.push_back(
            {entry["name"].String(), entry["tagline"].String(), Link(entry["link"]), entry["colour"].Colour()});
    }
    return links;
}

const MenuLinks& GetMenuLinks() { return Content().Get(); }

std::string GameInitials(const std::string& name) {
    std::string initials;
    bool wordStart = true;
    for (const char c : name) {
        // A character counts only at the start or after a space, so "star  rock arena" gives "SR",
        // double space included. The cast is needed because toupper does not accept negative
        // values.
        if (wordStart && c != ' ' && initials.size() < 2)
            initials += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wordStart = c == ' ';
    }
    return initials;
}

void OpenMoreGame(int idGame) {
    const std::vector<MoreGame>& games = GetMenuLinks().moreGames;
    if (idGame >= 0 && idGame < static_cast<int>(games.size()))
        engine::Application::OpenURL(games[static_cast<std::size_t>(idGame)].link);
}

}  // namespace game
