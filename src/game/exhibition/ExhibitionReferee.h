#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "game/exhibition/Exhibition.h"

#include <array>
#include <vector>

namespace game {

class GameManager;

// One round of an exhibition as the referee saw it. Sides are 0 for the person's fighter and
// 1 for the opponent.
struct ExhibitionRound {
    int winner = -1;          // the side left standing; -1 when both went down together
    double seconds = 0.0;     // game seconds from "FIGHT!" to the knock-out
    std::array<int, 2> hits{};  // blows each side landed (each drop of the other's HP)
};

struct ExhibitionMatchRecord {
    ExhibitionSetup setup;
    std::vector<ExhibitionRound> rounds;
    std::array<int, 2> score{};  // rounds won, as the match booked them
    // No knock-out came within ExhibitionReferee::kMaxRoundSeconds: the match was given up.
    bool stalled = false;
    int winner() const;  // the side with more rounds; -1 for a tie or a stalled match
};

// Watches the rounds of an exhibition from the end of every frame: how long each one lasts,
// the blows landed, who is knocked out, and when the match is decided. An engine system, so
// it sees every round's scene without being part of one.
class ExhibitionReferee : public engine::EngineSystem {
public:
    // A round that has not ended by then never will (the fighters are stuck, or neither
    // attacks): the match is given up rather than played forever.
    static constexpr double kMaxRoundSeconds = 600.0;

    explicit ExhibitionReferee(const ExhibitionSetup& setup) { record_.setup = setup; }

    void OnFrameEnd() override;

    // The match is decided (a side has two rounds) or was given up.
    bool finished() const { return finished_; }
    const ExhibitionMatchRecord& record() const { return record_; }
    // Ends the match as given up, with the round in progress.
    void GiveUp();
    // The rounds recorded so far are handed over and forgotten: the next match starts its own.
    ExhibitionMatchRecord TakeRecord();

private:
    void StartRound(GameManager& match);
    void EndRound(GameManager& match);

    ExhibitionMatchRecord record_;
    bool finished_ = false;
    // The round's match controller, one per scene load. Weak: the next round's may be made
    // where this one was.
    engine::WeakRef<GameManager> round_;
    bool roundOver_ = false;
    ExhibitionRound current_;
    std::array<int, 2> lastHp_{};
};

}  // namespace game
