#pragma once

#include "engine/ads/LocalAdvertProvider.h"
#include "engine/data/DataNode.h"

#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// How adverts answer on this machine: the local provider loads them, fails every load, or
// there is no advertising at all.
enum class AdvertAnswer { Ok, Fail, None };
// "ok", "fail" or "none".
std::optional<AdvertAnswer> AdvertAnswerNamed(std::string_view name);

// One of the game's own promotions, shown as a house advert: the words, the card's colours
// and the character on its picture.
struct HouseAdvertEntry {
    std::string headline;
    std::string tagline;
    std::string action;
    int character = 0;
    glm::vec4 top{1.0f};
    glm::vec4 bottom{1.0f};
    glm::vec4 accent{1.0f};
};

// The adverts' configuration (assets/ads/adverts.json): the three advert units the game
// asks for, how the local provider answers and times its adverts, and the house adverts.
struct AdvertConfig {
    std::string bannerUnit;
    std::string interstitialUnit;
    std::string rewardedUnit;
    AdvertAnswer answer = AdvertAnswer::Ok;
    engine::LocalAdvertSettings local;
    std::vector<HouseAdvertEntry> houseAdverts;
};

AdvertConfig ReadAdvertConfig(const engine::DataNode& file);
// The configuration of assets/ads/adverts.json, read on first use and again on F5.
const AdvertConfig& GetAdvertConfig();

}  // namespace game
