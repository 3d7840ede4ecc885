/*
 * Turns what the match shows at each frame's end into a record of rounds. A new match controller
 * opens a round, HP drops and frame times fill it, and the booked knock-out closes it. The score
 * comes from the preference store, not from the round winners counted here. Once finished, frames
 * are ignored until the record is taken.
 */
#include "game/exhibition/ExhibitionReferee.h"

#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/fighter/Player.h"
#include "game/match/GameManager.h"
#include "game/profile/PrefKeys.h"

namespace game {

int ExhibitionMatchRecord::winner() const {
    if (stalled || score[0] == score[1]) return -1;
    return score[0] > score[1] ? 0 : 1;
}

void ExhibitionReferee::OnFrameEnd() {
    GameManager* match = GameManager::Instance;
    if (finished_ || !match || !match->player || !match->enemy) return;
    if (round_.get() != match) StartRound(*match);
    const bool fighting = !match->isOpening && !roundOver_;

    // Set-up gives the fighters their HP during the opening; only later drops are blows.
    const std::array<const Player*, 2> sides = {match->player, match->enemy};
    for (int side = 0; side < 2; ++side) {
        const int hp = sides[side]->hp;
        // A drop on side 0 credits side 1. HP going from 100 to 60 within one frame is one hit,
        // however many blows caused it.
        if (fighting && hp < lastHp_[side]) ++current_.hits[1 - side];
        lastHp_[side] = hp;
    }
    if (!fighting) return;
    if (match->isEndGame) {
        // The match books the knock-out in its own step, which may come a frame after the
        // fighter went down; the round ends once it has.
        if (!match->onceTimeEndGame2) EndRound(*match);
        return;
    }
    current_.seconds += engine::Time::Delta();
    if (current_.seconds > kMaxRoundSeconds) GiveUp();
}

void ExhibitionReferee::GiveUp() {
    if (finished_) return;
    // The unfinished round is kept with winner -1, and stalled makes the match winner -1 even at
    // 1-0.
    record_.rounds.push_back(current_);
    record_.stalled = true;
    finished_ = true;
}

void ExhibitionReferee::StartRound(GameManager& match) {
    round_ = &match;
    roundOver_ = false;
    current_ = {};
    lastHp_ = {match.player->hp, match.enemy->hp};
}

void ExhibitionReferee::EndRound(GameManager& match) {
    roundOver_ = true;
    const bool personDown = match.player->isDeath;
    const bool opponentDown = match.enemy->isDeath;
    // With only the person down, the winner is 1; equal flags give -1.
    current_.winner = personDown == opponentDown ? -1 : (personDown ? 1 : 0);
    record_.rounds.push_back(current_);
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    record_.score = {store.GetInt(keys::Score1), store.GetInt(keys::Score2)};
    finished_ = record_.score[0] >= GameManager::kRoundsToWin || record_.score[1] >= GameManager::kRoundsToWin;
}

ExhibitionMatchRecord ExhibitionReferee::TakeRecord() {
    ExhibitionMatchRecord taken = std::move(record_);
    record_ = {};
    // The setup stays for the next match; only results are cleared.
    record_.setup = taken.setup;
    finished_ = false;
    return taken;
}

}  // namespace game
