/*
 * Pins down what callers may rely on from a preference store, mostly with in-memory stores, so no
 * file is involved. Typed writes go in through the setters and are checked through the getters and
 * through Entries(), which also shows a key's type and whether it exists at all. The last two
 * tests cover state shared by the whole process: the current store, and the environment variables
 * that decide the default path. Both put that state back before they end, because later tests in
 * the same process would see it.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

using namespace engine;

TEST(PreferenceConventions, KeyNeverWrittenReadsTheEmptyValueOfEachType) {
    auto store = PreferenceStore::InMemory();
    EXPECT_EQ(store->GetInt("Money"), 0);
    EXPECT_EQ(store->GetFloat("SoundSlider"), 0.0f);
    EXPECT_EQ(store->GetString("FirstElo"), "");
    EXPECT_TRUE(store->Entries().empty()) << "reading creates no key";
}

TEST(PreferenceConventions, EveryWriteIsVisibleToTheNextRead) {
    auto store = PreferenceStore::InMemory();
    // -1 is in the list because a negative number is a value like any other and must not read as
    // missing.
    for (int money : {2500, 2400, -1}) {
        store->SetInt("Money", money);
        EXPECT_EQ(store->GetInt("Money"), money);
    }
    store->SetFloat("SoundSlider", 0.25f);
    EXPECT_EQ(store->GetFloat("SoundSlider"), 0.25f);
    store->SetString("NamePlayer", "PLAYER#42");
    EXPECT_EQ(store->GetString("NamePlayer"), "PLAYER#42");
}

// Each row writes a key with one type; reads of the other two types must see nothing, and
// a later write of another type replaces the value.
TEST(PreferenceConventions, ReadOfAnotherTypeBehavesAsAKeyNeverWritten) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> write;
        PrefType type;
    };
    // The values are picked so that a conversion between types would show: 7.5f cut to an int and
    // "7" parsed as one would both give 7, where 0 is expected. For "float then string", GetInt
    // gives 0, GetFloat gives 0.0f and GetString gives "7". The loops run all nine ordered pairs,
    // a type over itself included.
    const Case cases[] = {
        {"int", [](PreferenceStore& s) { s.SetInt("Key", 7); }, PrefType::Int},
        {"float", [](PreferenceStore& s) { s.SetFloat("Key", 7.5f); }, PrefType::Float},
        {"string", [](PreferenceStore& s) { s.SetString("Key", "7"); }, PrefType::String},
    };
    for (const Case& written : cases) {
        for (const Case& replacing : cases) {
            SCOPED_TRACE(std::string(written.name) + " then " + replacing.name);
            auto store = PreferenceStore::InMemory();
            written.write(*store);
            replacing.write(*store);
            EXPECT_EQ(store->GetInt("Key"), replacing.type == PrefType::Int ? 7 : 0);
            EXPECT_EQ(store->GetFloat("Key"), replacing.type == PrefType::Float ? 7.5f : 0.0f);
            EXPECT_EQ(store->GetString("Key"), replacing.type == PrefType::String ? "7" : "");
            // A key has one slot whatever its type, so the second write must not leave a second
            // entry. The assertion also guards the index below.
            ASSERT_EQ(store->Entries().size(), 1u);
            EXPECT_EQ(store->Entries()[0].type, replacing.type);
        }
    }
}

TEST(PreferenceConventions, FlagClearedWithTheEmptyStringReadsLikeOneNeverWritten) {
    auto store = PreferenceStore::InMemory();
    store->SetString("RequestRewardAds", "OK");
    EXPECT_EQ(store->GetString("RequestRewardAds"), "OK");
    store->SetString("RequestRewardAds", "");
    // "RequestAds" is never written here, so it stands for the untouched flag.
    EXPECT_EQ(store->GetString("RequestRewardAds"), store->GetString("RequestAds"));
    EXPECT_EQ(store->GetString("RequestRewardAds"), "");
}

TEST(PreferenceConventions, EntriesAreSortedByKeyWithTypeAndValue) {
    auto store = PreferenceStore::InMemory();
    store->SetString("Sound", "OK");
    store->SetInt("Character10Level", 3);
    store->SetFloat("SoundSlider", 0.5f);
    store->SetInt("Character2Level", 1);
    const std::vector<PrefEntry> entries = store->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "Character10Level");  // byte order, not numeric order
    EXPECT_EQ(entries[0].intValue, 3);
    // '1' sorts before '2' at the first byte that differs, so level 10 precedes level 2; "Sound"
    // precedes "SoundSlider" because it is a prefix of it.
    EXPECT_EQ(entries[1].key, "Character2Level");
    EXPECT_EQ(entries[2].key, "Sound");
    EXPECT_EQ(entries[2].type, PrefType::String);
    EXPECT_EQ(entries[2].stringValue, "OK");
    EXPECT_EQ(entries[3].key, "SoundSlider");
    EXPECT_EQ(entries[3].type, PrefType::Float);
    EXPECT_EQ(entries[3].floatValue, 0.5f);
}

// Needs no other store to be current when it starts, since it takes the first result of Current()
// as the fallback. The inner store is destroyed without a call to SetCurrent(nullptr), so its
// destruction alone must bring the same fallback object back.
TEST(PreferenceStoreCurrent, IsAMemoryStoreUntilOneIsSetAndNeverDangles) {
    PreferenceStore& fallback = PreferenceStore::Current();
    EXPECT_FALSE(fallback.persistent());
    {
        auto store = PreferenceStore::InMemory();
        PreferenceStore::SetCurrent(store.get());
        EXPECT_EQ(&PreferenceStore::Current(), store.get());
        PreferenceStore::Current().SetInt("Money", 9);
        EXPECT_EQ(store->GetInt("Money"), 9);
    }
    EXPECT_EQ(&PreferenceStore::Current(), &fallback) << "a destroyed store is no longer current";
    PreferenceStore::SetCurrent(nullptr);
    EXPECT_EQ(&PreferenceStore::Current(), &fallback);
}

TEST(PreferenceStoreDefaultPath, FollowsTheEnvironmentAndTheApplicationsName) {
    struct Case {
        std::string application;
        std::optional<std::string> profile, dataHome, home;
        std::string expected;
    };
    // The rows go down the order of precedence: the profile variable, then the data folder, then
    // the home folder. An empty variable counts as unset, and a relative data folder is passed
    // over, so rows three and four both end under /home/ann/.local/share.
    const Case cases[] = {
        {"strikeline", "/tmp/p.sqlite", "/data", "/home/ann", "/tmp/p.sqlite"},
        {"strikeline", std::nullopt, "/data", "/home/ann", "/data/strikeline/profile.sqlite"},
        {"strikeline", "", "", "/home/ann", "/home/ann/.local/share/strikeline/profile.sqlite"},
        {"strikeline", std::nullopt, "relative/data", "/home/ann", "/home/ann/.local/share/strikeline/profile.sqlite"},
        // Another application's variable is not ours.
        {"arena", "/tmp/p.sqlite", "/data", "/home/ann", "/data/arena/profile.sqlite"},
    };
    const char* names[] = {"STRIKELINE_PROFILE", "XDG_DATA_HOME", "HOME"};
    // Copies, not the pointers from getenv, which a later setenv or unsetenv may invalidate.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* value = std::getenv(names[i])) saved[i] = value;
    // Takes three values in the order of `names`. No value unsets the variable, which differs from
    // setting it to the empty string.
    const auto apply = [&names](const std::optional<std::string>* values) {
        for (int i = 0; i < 3; ++i) {
            if (values[i]) setenv(names[i], values[i]->c_str(), 1);
            else unsetenv(names[i]);
        }
    };
    for (const Case& c : cases) {
        const std::optional<std::string> values[] = {c.profile, c.dataHome, c.home};
        apply(values);
        // EXPECT rather than ASSERT, because an early return would skip the restoring call below.
        EXPECT_EQ(PreferenceStore::DefaultPath(c.application), c.expected) << c.application;
    }
    apply(saved);
}
