/*
 * Reads the places, sizes and timing of the result panel from data into one value. Each nested
 * object has its own reader, which first names the fields it allows and then reads each of them.
 * Rectangles go through the shared rectangle reader, while the scale, the row step and the times
 * are held to ranges here.
 */
#include "game/content/ResultPanelLayout.h"

namespace game {
namespace {

// The names allowed and the names read must stay the same set: a field that is read but not listed
// would be refused as soon as the data gave it.
ResultStatRowsLayout ReadStatRows(const engine::DataNode& node) {
    node.AllowOnly({"firstRow", "rowStep", "label", "bar", "value", "extra"});
    ResultStatRowsLayout rows;
    rows.firstRow = ReadHudRect(node["firstRow"]);
    // A step of at least 1 keeps two rows from landing on the same place. With a step of 30 the
    // third row lies 60 from the first.
    rows.rowStep = node["rowStep"].FloatIn(1.0f, 1000.0f);
    rows.label = ReadHudRect(node["label"]);
    rows.bar = ReadHudRect(node["bar"]);
    rows.value = ReadHudRect(node["value"]);
    rows.extra = ReadHudRect(node["extra"]);
    return rows;
}

ResultCardLayout ReadCard(const engine::DataNode& node) {
    node.AllowOnly(
        {"card", "scale", "portrait", "name", "level", "levelUpArrow", "nextLevel", "expBar", "expText", "stats"});
    ResultCardLayout card;
    card.card = ReadHudRect(node["card"]);
    // The lower limit rules out a zero scale, which would make the card vanish, and a negative
    // one, which would mirror it.
    card.scale = node["scale"].FloatIn(0.25f, 4.0f);
    card.portrait = ReadHudRect(node["portrait"]);
    card.name = ReadHudRect(node["name"]);
    card.level = ReadHudRect(node["level"]);
    card.levelUpArrow = ReadHudRect(node["levelUpArrow"]);
    card.nextLevel = ReadHudRect(node["nextLevel"]);
    card.expBar = ReadHudRect(node["expBar"]);
    card.expText = ReadHudRect(node["expText"]);
    card.stats = ReadStatRows(node["stats"]);
    return card;
}

ResultRewardsLayout ReadRewards(const engine::DataNode& node) {
    node.AllowOnly({"column", "title", "gold", "exp", "icon", "amount", "caption", "doubled"});
    // The values fill the struct by position, so they must follow the order in which its members
    // are declared. All are HudRect, so a swapped pair would still compile.
    return {ReadHudRect(node["column"]),  ReadHudRect(node["title"]),  ReadHudRect(node["gold"]),
            ReadHudRect(node["exp"]),     ReadHudRect(node["icon"]),   ReadHudRect(node["amount"]),
            ReadHudRect(node["caption"]), ReadHudRect(node["doubled"])};
}

ResultPanelTiming ReadTiming(const engine::DataNode& node) {
    node.AllowOnly({"fullBarSeconds", "levelUpSeconds", "countSeconds", "longestSeconds"});
    ResultPanelTiming timing;
    // Filling the bar must take some time, while the level-up and the count may be 0. Each time is
    // checked by itself, with no rule between them.
    timing.fullBarSeconds = node["fullBarSeconds"].FloatIn(0.05f, 10.0f);
    timing.levelUpSeconds = node["levelUpSeconds"].FloatIn(0.0f, 10.0f);
    timing.countSeconds = node["countSeconds"].FloatIn(0.0f, 10.0f);
    timing.longestSeconds = node["longestSeconds"].FloatIn(0.5f, 60.0f);
    return timing;
}

// Only this function knows the path; ReadResultPanelLayout takes any node of the right form.
ResultPanelLayout ReadResultPanelLayoutFile() {
    return ReadResultPanelLayout(engine::DataNode::ReadFile(AssetPath("match/result_layout.json")));
}

ContentKind<ResultPanelLayout> resultPanelLayout("result panel layout", &ReadResultPanelLayoutFile);

}  // namespace

ResultPanelLayout ReadResultPanelLayout(const engine::DataNode& file) {
    file.AllowOnly({"panel", "banner", "outcome", "card", "rewards", "doubleRewardButton", "doubleRewardNote",
                    "returnHomeButton", "timing"});
    ResultPanelLayout layout;
    layout.panel = ReadHudRect(file["panel"]);
    layout.banner = ReadHudRect(file["banner"]);
    layout.outcome = ReadHudRect(file["outcome"]);
    layout.card = ReadCard(file["card"]);
    layout.rewards = ReadRewards(file["rewards"]);
    layout.doubleRewardButton = ReadHudRect(file["doubleRewardButton"]);
    layout.doubleRewardNote = ReadHudRect(file["doubleRewardNote"]);
    layout.returnHomeButton = ReadHudRect(file["returnHomeButton"]);
    layout.timing = ReadTiming(file["timing"]);
    return layout;
}

ContentKind<ResultPanelLayout>& ResultPanelLayoutContent() { return resultPanelLayout; }

}  // namespace game
