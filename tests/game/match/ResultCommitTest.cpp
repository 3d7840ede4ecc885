#include "game/GameplayFixture.h"

#include "engine/prefs/StoreFiles.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

// What a match's end leaves on disk, frame by frame from its last knock-out until the card
// has played, as a game killed at that moment would find it at its next start.
class ResultCommitTest : public GameplayFixture {
protected:
    ResultCommitTest() { UseStoreAt(folder / "profile.sqlite"); }

    void UseStoreAt(const std::string& path) {
        engine.RemoveSystem(*store);
        store = engine::PreferenceStore::Open(path);
        engine::PreferenceStore::SetCurrent(store.get());
        engine.AddSystem(*store);
    }
    // The store file and its log as they are between two frames.
    std::string Snapshot() {
        const fs::path copy = fs::path(folder / ("kill" + std::to_string(snapshots++))) / "profile.sqlite";
        fs::create_directories(copy.parent_path());
        for (const char* suffix : {"", "-wal"}) {
            const fs::path from = store->path() + suffix;
            if (fs::exists(from)) fs::copy_file(from, copy.string() + suffix);
        }
        return copy.string();
    }

    // The result as the profile holds it.
    struct Stored {
        int score1, score2, money, level, exp, round, firstLeagueLevel;
        std::string stageClear;
        auto Tie() const { return std::tie(score1, score2, money, level, exp, round, firstLeagueLevel, stageClear); }
        bool operator==(const Stored& other) const { return Tie() == other.Tie(); }
        // Everything but the scores, which the next match may start again from 0.
        bool SamePayout(const Stored& other) const {
            return money == other.money && level == other.level && exp == other.exp && round == other.round &&
                   firstLeagueLevel == other.firstLeagueLevel && stageClear == other.stageClear;
        }
    };
    static Stored Read(const engine::PreferenceStore& from) {
        return {from.GetInt("Score1"),
                from.GetInt("Score2"),
                from.GetInt("Money"),
                from.GetInt("Character0Level"),
                from.GetInt("Character0Exp"),
                from.GetInt("CurrentRound"),
                from.GetInt("League0Enemy0Level"),
                from.GetString("Chapter5Stage9Clear")};
    }
    static std::string Describe(const Stored& s) {
        return "score " + std::to_string(s.score1) + "-" + std::to_string(s.score2) + ", money " +
               std::to_string(s.money) + ", level " + std::to_string(s.level) + " exp " + std::to_string(s.exp) +
               ", round " + std::to_string(s.round) + ", league " + std::to_string(s.firstLeagueLevel) + ", stage \"" +
               s.stageClear + "\"";
    }

    TempFolder folder;
    int snapshots = 0;
};

// The knock-out that ends the match books the round and pays the result in one frame, so
// whenever the game is killed from then on the disk holds either none of it or all of it,
// and all of it once the panel shows. Nothing pays at the next start, so a killed game never
// pays twice: the next start, from a kill in the wait before the panel or from one with the
// panel open, finds the result paid once and a new match to play.
TEST_F(ResultCommitTest, AKillAtAnyMomentAfterTheLastKnockOutNeitherLosesNorRepeatsThePayout) {
    const struct {
        std::string name;
        std::function<void(engine::PreferenceStore&)> set;
        bool personWins;
    } cases[] = {
        {"a won campaign stage",
         [](engine::PreferenceStore& prefs) {
             prefs.SetString("TypeGame", "Campaign");
             prefs.SetInt("CurrentChapter", 5);
             prefs.SetInt("CurrentStage", 9);
             prefs.SetInt("Score1", 1);
         },
         true},
        {"a lost league round",
         [](engine::PreferenceStore& prefs) {
             prefs.SetString("TypeGame", "League");
             prefs.SetInt("CurrentRound", 2);
             prefs.SetInt("Score2", 1);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseStoreAt(folder / (c.name + ".sqlite"));
        engine.LoadSceneNow("MainMenu");  // the game's first start
        Frame(2);
        c.set(prefs());
        LoadGameplay();
        Frame();  // the rosters are drawn; the first league opponent's level marks a redraw
        prefs().SetInt("League0Enemy0Level", 99);
        PlayOpening();
        const Stored before = Read(prefs());

        (c.personWins ? match().enemy : match().player)->isDeath = true;
        struct Kill {
            std::string path;
            Stored found;
            bool panelShown;
        };
        std::vector<Kill> kills;
        // Every frame around the knock-out and the panel's first frame, then every tenth.
        for (int frame = 0; frame < 600; ++frame) {
            const bool wasShown = match().popupEndGame->gameObject().activeSelf();
            Frame();
            const bool panelShown = match().popupEndGame->gameObject().activeSelf();
            if (frame >= 10 && frame % 10 != 0 && panelShown == wasShown) continue;
            const std::string path = Snapshot();
            kills.push_back({path, Read(*engine::PreferenceStore::Open(path)), panelShown});
        }
        const Stored paid = Read(prefs());
        ASSERT_NE(paid.money, before.money);
        if (c.personWins) {
            EXPECT_EQ(paid.stageClear, "OK");
        } else {
            EXPECT_EQ(paid.round, -1);
            EXPECT_EQ(paid.firstLeagueLevel, 1) << "a new league";
        }

        std::string waitingKill;  // killed in the wait after the knock-out, the payout on disk
        std::string panelKill;    // killed once the panel shows
        for (const Kill& kill : kills) {
            EXPECT_TRUE(kill.found == before || kill.found == paid) << kill.path << ": " << Describe(kill.found);
            if (kill.panelShown) {
                EXPECT_TRUE(kill.found == paid) << kill.path << ": " << Describe(kill.found);
                if (panelKill.empty()) panelKill = kill.path;
            } else if (kill.found == paid && waitingKill.empty()) {
                waitingKill = kill.path;
            }
        }
        ASSERT_FALSE(waitingKill.empty()) << "the knock-out pays before the panel opens";
        ASSERT_FALSE(panelKill.empty());

        // The next start of the game: the menu, then the next match.
        for (const std::string& kill : {waitingKill, panelKill}) {
            UseStoreAt(kill);
            engine.LoadSceneNow("MainMenu");
            Frame(120);
            EXPECT_TRUE(Read(prefs()).SamePayout(paid)) << Describe(Read(prefs()));
            EXPECT_EQ(prefs().GetInt("Score1") + prefs().GetInt("Score2"), 0);
            LoadGameplay();
            PlayOpening();
            EXPECT_TRUE(Read(prefs()).SamePayout(paid)) << Describe(Read(prefs()));
        }
    }
}
