#pragma once

#include "engine/data/DataNode.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace game {

// One entry of the more-games page: a game and the page it opens.
struct MoreGame {
    std::string name;
    std::string tagline;
    std::string link;
    glm::vec4 colour{1.0f};  // its card
};

// Where the menu's outside links lead (assets/menu/links.json). Every link is an http or
// https address; the file is refused otherwise.
struct MenuLinks {
    std::string rateLink;         // the game's own store page: the store link and the package id
    std::string leaderboardLink;  // empty when the game has none
    std::vector<MoreGame> moreGames;
};

MenuLinks ReadMenuLinks(const engine::DataNode& file);
// The links of assets/menu/links.json, read on first use and again on F5.
const MenuLinks& GetMenuLinks();
// The first letters of a game's first two words, for its cover.
std::string GameInitials(const std::string& name);
// Opens the page of game `idGame` of the more-games list; an index not on it opens nothing.
void OpenMoreGame(int idGame);

}  // namespace game
