#pragma once

#include "game/content/ContentLibrary.h"
#include "game/content/HudLayout.h"

namespace game {

// How long the result panel's payout takes to play, in game seconds.
struct ResultPanelTiming {
    float fullBarSeconds = 1.0f;  // the experience bar filling from empty to full
    float levelUpSeconds = 0.4f;  // each level-up: the arrow pops and the stat bars grow
    float countSeconds = 0.6f;    // the rewards counting up to the doubled amounts
    float longestSeconds = 4.0f;  // a payout never takes longer: many level-ups play faster
};

// The stat rows of the character card: the first row's place, the step down to the next,
// and the pieces of a row in the row's own units.
struct ResultStatRowsLayout {
    HudRect firstRow;
    float rowStep = 0.0f;
    HudRect label;
    HudRect bar;  // the full length of a bar: a stat at its scale fills it
    HudRect value;
    HudRect extra;
};

// The character card, drawn at `scale`; its pieces are in the card's own units.
struct ResultCardLayout {
    HudRect card;
    float scale = 1.0f;
    HudRect portrait;
    HudRect name;
    HudRect level;
    HudRect levelUpArrow;
    HudRect nextLevel;
    HudRect expBar;  // its full length: the experience needed fills it
    HudRect expText;
    ResultStatRowsLayout stats;
};

// The two rewards, each a row of icon, amount and "x2" mark in its own units.
struct ResultRewardsLayout {
    HudRect column;
    HudRect title;
    HudRect gold;
    HudRect exp;
    HudRect icon;
    HudRect amount;
    HudRect caption;
    HudRect doubled;
};

// assets/match/result_layout.json: the panel on the canvas, everything else on the panel.
struct ResultPanelLayout {
    HudRect panel;
    HudRect banner;   // the win or lose ribbon across the panel's top edge
    HudRect outcome;  // what the match decided, under the banner
    ResultCardLayout card;
    ResultRewardsLayout rewards;
    HudRect doubleRewardButton;
    HudRect doubleRewardNote;  // why the double reward cannot be had, under its button
    HudRect returnHomeButton;
    ResultPanelTiming timing;
};

// Reads the file; a fault names the file and the entry.
ResultPanelLayout ReadResultPanelLayout(const engine::DataNode& file);
ContentKind<ResultPanelLayout>& ResultPanelLayoutContent();

}  // namespace game
