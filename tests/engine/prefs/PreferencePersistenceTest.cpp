/*
 * Checks what reaches the file and when. Writes gather in memory as pending changes, and a commit,
 * an engine hook or the closing of the store puts them into the SQLite file. The tests look at
 * this from two sides: by reopening the store, and through a FileReader and a count of commits in
 * the write-ahead log while the store is still open. Counting commits shows what values alone
 * cannot, namely that a frame costs one transaction and an unchanged value none.
 */
#include "StoreFiles.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

using namespace engine;

namespace {

// Entries equal in key, type and value, floats bit for bit (NaN, -0 included).
void ExpectSameEntries(const std::vector<PrefEntry>& actual, const std::vector<PrefEntry>& expected) {
    // ASSERT stops here on a size mismatch, which keeps the indexing below in range; it also
    // requires the function to return void.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(actual[i].key, expected[i].key);
        EXPECT_EQ(actual[i].type, expected[i].type);
        EXPECT_EQ(actual[i].intValue, expected[i].intValue);
        // Compared as bits because == would call NaN unequal to itself and -0 equal to 0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(actual[i].floatValue), std::bit_cast<std::uint32_t>(expected[i].floatValue));
        EXPECT_EQ(actual[i].stringValue, expected[i].stringValue);
    }
}

class PreferencePersistence : public ::testing::Test {
protected:
    // Must stay declared before `file`, whose initializer uses it. Both outlive the stores a test
    // opens as locals, so a store closes before its folder goes.
    TempFolder folder;
    std::string file = folder / "profile.sqlite";
};

}  // namespace

TEST_F(PreferencePersistence, EveryValueSurvivesCloseAndReopenExactly) {
    const std::string nested = folder / "missing/folders/profile.sqlite";
    std::vector<PrefEntry> written;
    {
        auto store = PreferenceStore::Open(nested);
        ASSERT_TRUE(store->persistent()) << "missing folders are created";
        store->SetInt("Money", std::numeric_limits<int>::max());
        store->SetInt("Debt", std::numeric_limits<int>::min());
        store->SetFloat("SoundSlider", 0.1f);
        store->SetFloat("Smallest", std::numeric_limits<float>::denorm_min());
        store->SetFloat("Largest", std::numeric_limits<float>::max());
        store->SetFloat("NegativeZero", -0.0f);
        store->SetFloat("Infinite", std::numeric_limits<float>::infinity());
        store->SetFloat("NotANumber", std::numeric_limits<float>::quiet_NaN());
        store->SetString("NamePlayer", "Zoë 日本 ✓ 🥊");
        // Text that looks like a number must come back as text; stored as a number it would return
        // as "12".
        store->SetString("Digits", "0012");
        // An empty string reads like a missing key but still has an entry of its own, which the
        // comparison of entries checks.
        store->SetString("FirstMoney", "");
        // Quotes and semicolons, here in a value and below in keys, would break or alter any SQL
        // statement the text was pasted into.
        store->SetString("Hostile", "it's \"quoted\"; DROP TABLE prefs; --");
        // The length is given because a plain C string would end at the zero byte, leaving "a".
        store->SetString("WithZero", std::string("a\0b", 3));
        store->SetInt("Robert'); DROP TABLE prefs;--", 1);
        store->SetInt("semi;colon \"and\" 'quotes'", 2);
        store->SetString("ключ", "значение");
        store->SetInt("Changed", 5);
        store->SetString("Changed", "now a string");
        store->SetInt("Score1", 1);
        store->SetInt("Score1", 2);
        // Taken before the store closes, as the reference for what the reopened store must hold.
        // "Changed" and "Score1" appear in it once each, with their last value.
        written = store->Entries();
        ASSERT_TRUE(store->Commit());
    }
    // Starts after the first store has closed, so only lines from the reopening count.
    LogCapture log;
    auto reopened = PreferenceStore::Open(nested);
    ExpectSameEntries(reopened->Entries(), written);
    EXPECT_TRUE(std::isnan(reopened->GetFloat("NotANumber")));
    EXPECT_EQ(reopened->GetString("Changed"), "now a string");
    EXPECT_EQ(reopened->GetInt("Changed"), 0);
    EXPECT_EQ(reopened->GetInt("Score1"), 2);
    EXPECT_TRUE(log.lines.empty()) << "a valid store opens without a word";
    // Counted while the store is open: SQLite normally deletes the log and index when the last
    // connection closes.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(nested).parent_path()), fs::directory_iterator()), 3)
        << "only the file and its log and index, nothing moved aside";
}

TEST_F(PreferencePersistence, ClosingSavesWritesNotYetCommitted) {
    // The temporary store is destroyed at the end of this statement, so the write is saved by
    // closing alone, with no Commit.
    PreferenceStore::Open(file)->SetInt("Money", 2500);
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("Money"), 2500);
}

TEST_F(PreferencePersistence, AFrameOfWritesReachesTheFileInOneTransactionAtItsCommit) {
    PreferenceStore::Open(file);  // made by an earlier run, so its log starts empty
    auto store = PreferenceStore::Open(file);
    // A separate connection, so it sees committed data only and not the store's pending writes.
    FileReader reader(file);
    EXPECT_EQ(reader.JournalMode(), "wal");
    const int commitsBefore = CommitsInLog(file);

    for (int i = 0; i < 100; ++i) store->SetInt("Character" + std::to_string(i) + "Level", i);
    store->SetFloat("SoundSlider", 0.5f);
    store->SetString("Sound", "OK");
    EXPECT_EQ(reader.RowCount(), 0) << "nothing reaches the file before the commit";
    EXPECT_EQ(CommitsInLog(file), commitsBefore);
    // 100 levels plus the slider and the sound flag, each a different key.
    EXPECT_EQ(store->pendingCount(), 102u);

    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(reader.RowCount(), 102);
    EXPECT_EQ(reader.Stored("Character99Level"), "int:99");
    EXPECT_EQ(reader.Stored("SoundSlider"), "float:0.5");
    EXPECT_EQ(reader.Stored("Sound"), "string:OK");
    EXPECT_EQ(CommitsInLog(file), commitsBefore + 1) << "102 writes, one transaction";
    EXPECT_EQ(store->pendingCount(), 0u);

    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(CommitsInLog(file), commitsBefore + 1) << "a frame without writes touches nothing";
}

// Each case writes a key once and commits, then writes it again: only a write that changes
// what a read or the file would see may leave something to commit.
TEST_F(PreferencePersistence, OnlyAWriteThatChangesTheValueLeavesSomethingToCommit) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> first, again;
        bool changes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN over NaN is no change although the two compare unequal, while -0 over 0 is one although
    // they compare equal, so bits decide. A 0 written to a missing key reads as before, yet adds
    // an entry and a row, so it must be saved.
    const Case cases[] = {
        {"the same int", [](PreferenceStore& s) { s.SetInt("Key", 2500); }, [](PreferenceStore& s) { s.SetInt("Key", 2500); }, false},
        {"another int", [](PreferenceStore& s) { s.SetInt("Key", 2500); }, [](PreferenceStore& s) { s.SetInt("Key", 2501); }, true},
        {"the same float", [](PreferenceStore& s) { s.SetFloat("Key", 0.5f); }, [](PreferenceStore& s) { s.SetFloat("Key", 0.5f); }, false},
        {"NaN again", [nan](PreferenceStore& s) { s.SetFloat("Key", nan); }, [nan](PreferenceStore& s) { s.SetFloat("Key", nan); }, false},
        {"-0 over 0", [](PreferenceStore& s) { s.SetFloat("Key", 0.0f); }, [](PreferenceStore& s) { s.SetFloat("Key", -0.0f); }, true},
        {"the same string", [](PreferenceStore& s) { s.SetString("Key", "OK"); }, [](PreferenceStore& s) { s.SetString("Key", "OK"); }, false},
        {"the empty string over \"OK\"", [](PreferenceStore& s) { s.SetString("Key", "OK"); }, [](PreferenceStore& s) { s.SetString("Key", ""); }, true},
        {"an int of the same number over a float", [](PreferenceStore& s) { s.SetFloat("Key", 1.0f); }, [](PreferenceStore& s) { s.SetInt("Key", 1); }, true},
        {"0 to a key never written", [](PreferenceStore&) {}, [](PreferenceStore& s) { s.SetInt("Key", 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        PreferenceStore::Open(file);  // made by an earlier run, so its log starts empty
        auto store = PreferenceStore::Open(file);
        c.first(*store);
        // In the last case `first` writes nothing, and a commit with nothing pending must still
        // succeed.
        ASSERT_TRUE(store->Commit());
        const int commitsBefore = CommitsInLog(file);
        c.again(*store);
        EXPECT_EQ(store->pendingCount(), c.changes ? 1u : 0u);
        ASSERT_TRUE(store->Commit());
        EXPECT_EQ(CommitsInLog(file), commitsBefore + (c.changes ? 1 : 0));
        const std::vector<PrefEntry> written = store->Entries();
        // Closed first, so that the comparison reads what the file holds and not a store still in
        // use.
        store.reset();
        ExpectSameEntries(PreferenceStore::Open(file)->Entries(), written);
    }
}

TEST_F(PreferencePersistence, SceneChangePauseAndQuitCommitAtOnce) {
    const std::pair<const char*, void (*)(PreferenceStore&)> hooks[] = {
        {"frame end", [](PreferenceStore& s) { s.OnFrameEnd(); }},
        {"scene change", [](PreferenceStore& s) { s.OnSceneChange(); }},
        {"pause", [](PreferenceStore& s) { s.OnPause(true); }},
        {"quit", [](PreferenceStore& s) { s.OnQuit(); }},
    };
    auto store = PreferenceStore::Open(file);
    FileReader reader(file);
    int money = 0;
    for (const auto& [name, hook] : hooks) {
        // A new number for each hook: repeating a value would leave nothing to commit, and the row
        // from the hook before would satisfy the check.
        store->SetInt("Money", ++money);
        hook(*store);
        EXPECT_EQ(reader.Stored("Money"), "int:" + std::to_string(money)) << name;
    }
}

namespace {
// Pays 10 gold every frame, as the game's components do: through the current store.
class Allowance : public Component {
public:
    void OnFrame() override {
        PreferenceStore& prefs = PreferenceStore::Current();
        prefs.SetInt("Money", prefs.GetInt("Money") + 10);
        // Reads back the write from the line above, before any commit. In the first frame Money is
        // 10 and this gives "Frame1"; in the third it is 30 and gives "Frame3".
        prefs.SetString("Paid", "Frame" + std::to_string(prefs.GetInt("Money") / 10));
    }
};
}  // namespace

TEST_F(PreferencePersistence, WritesOfAComponentsFrameAreInTheFileWhenTheFrameEnds) {
    PreferenceStore::Open(file);  // made by an earlier run, so its log starts empty
    auto store = PreferenceStore::Open(file);
    PreferenceStore::SetCurrent(store.get());
    Engine engine;
    // Nothing in this test calls Commit or a hook. As a system of the engine the store must be
    // told of the frame's end by RunFrame, after the components have written.
    engine.AddSystem(*store);
    GameObject::Create("Bank")->AddComponent<Allowance>();
    FileReader reader(file);
    const int commitsBefore = CommitsInLog(file);

    for (int frame = 1; frame <= 3; ++frame) {
        engine.RunFrame(1.0 / 120.0);
        EXPECT_EQ(reader.Stored("Money"), "int:" + std::to_string(frame * 10));
        EXPECT_EQ(reader.Stored("Paid"), "string:Frame" + std::to_string(frame));
    }
    // Six writes in three frames, two keys each, make three commits.
    EXPECT_EQ(CommitsInLog(file), commitsBefore + 3) << "one transaction per frame";
    engine.RemoveSystem(*store);
    // Later tests in this process expect the fallback to be current.
    PreferenceStore::SetCurrent(nullptr);
}
