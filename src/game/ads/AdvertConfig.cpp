/*
 * Reads the advert settings from ads/adverts.json and checks them on the way in. ReadAdvertConfig
 * does the work on a given data node, block by block, with a helper for each kind of value.
 * ReadFile ties it to the asset, and the content kind behind Content() holds the result that
 * GetAdvertConfig returns.
 */
#include "game/ads/AdvertConfig.h"

#include "game/content/ContentLibrary.h"

namespace game {
namespace {

// Bounds a house advert's "character", which runs from 0 to 5.
constexpr int kCharacters = 6;

std::string Unit(const engine::DataNode& node) {
    std::string unit = node.String();
    if (unit.empty()) node.Fail("must name an advert unit");
    return unit;
}

float Seconds(const engine::DataNode& node) { return node.FloatIn(0.0f, 600.0f); }

engine::LocalAdvertSettings::BannerArea BannerArea(const engine::DataNode& node) {
    node.AllowOnly({"left", "right", "top", "height"});
    // The canvas is 1080 high; at its narrowest (4:3) it is 1440 wide.
    engine::LocalAdvertSettings::BannerArea area{node["left"].FloatIn(0.0f, 1440.0f), node["right"].FloatIn(0.0f, 1440.0f),
                                                 node["top"].FloatIn(0.0f, 1000.0f), node["height"].FloatIn(40.0f, 300.0f)};
    // Each margin may be valid alone while both together leave no room: 640 and 640 leave exactly
    // 160 and pass, 700 and 600 leave 140 and fail.
    if (area.left + area.right > 1440.0f - 160.0f)
        node.Fail("leaves the banner less than 160 wide on a 4:3 screen (1440 wide)");
    return area;
}

engine::LocalAdvertSettings LocalSettings(const engine::DataNode& node) {
    // "answer" is allowed but not read here: ReadAdvertConfig takes it from this same node, and
    // without it in the list the key would be refused.
    node.AllowOnly({"answer", "loadSeconds", "closeAfterSeconds", "rewardSeconds", "banner"});
    engine::LocalAdvertSettings settings;
    settings.loadSeconds = Seconds(node["loadSeconds"]);
    settings.closeAfterSeconds = Seconds(node["closeAfterSeconds"]);
    settings.rewardSeconds = Seconds(node["rewardSeconds"]);
    settings.banner = BannerArea(node["banner"]);
    return settings;
}

HouseAdvertEntry HouseAdvert(const engine::DataNode& node) {
    node.AllowOnly({"headline", "tagline", "action", "character", "top", "bottom", "accent"});
    // The values fill the entry by position, so their order must follow its members.
    return {node["headline"].String(),
            node["tagline"].String(),
            node["action"].String(),
            node["character"].IntIn(0, kCharacters - 1),
            node["top"].Colour(),
            node["bottom"].Colour(),
            node["accent"].Colour()};
}

AdvertConfig ReadFile() { return ReadAdvertConfig(engine::DataNode::ReadFile(AssetPath("ads/adverts.json"))); }

ContentKind<AdvertConfig>& Content() {
    // Built on the first call, so it exists in time for kRegistered and for any caller that comes
    // sooner.
    static ContentKind<AdvertConfig> kind("adverts", &ReadFile);
    return kind;
}

// Read with every other kind at start, so a broken file stops the game before it opens.
[[maybe_unused]] const ContentKindBase& kRegistered = Content();

}  // namespace

// The match is exact and case-sensitive: "OK" gives no answer, and ReadAdvertConfig then fails the
// file.
std::optional<AdvertAnswer> AdvertAnswerNamed(std::string_view name) {
    if (name == "ok") return AdvertAnswer::Ok;
    if (name == "fail") return AdvertAnswer::Fail;
    if (name == "none") return AdvertAnswer::None;
    return std::nullopt;
}

AdvertConfig ReadAdvertConfig(const engine::DataNode& file) {
    file.AllowOnly({"units", "localProvider", "houseAdverts"});
    AdvertConfig config;
    const engine::DataNode units = file["units"];
    units.AllowOnly({"banner", "interstitial", "rewarded"});
    config.bannerUnit = Unit(units["banner"]);
    config.interstitialUnit = Unit(units["interstitial"]);
    config.rewardedUnit = Unit(units["rewarded"]);
    const engine::DataNode local = file["localProvider"];
    const std::optional<AdvertAnswer> answer = AdvertAnswerNamed(local["answer"].String());
    // The next line reads the optional unchecked, so it relies on Fail not returning.
    if (!answer) local["answer"].Fail("must be \"ok\", \"fail\" or \"none\"");
    config.answer = *answer;
    config.local = LocalSettings(local);
    // House adverts keep the order they have in the file.
    for (const engine::DataNode& entry : file["houseAdverts"].Items()) config.houseAdverts.push_back(HouseAdvert(entry));
    if (config.houseAdverts.empty()) file["houseAdverts"].Fail("must hold at least one house advert");
    return config;
}

const AdvertConfig& GetAdvertConfig() { return Content().Get(); }

}  // namespace game
