#include "StoreFiles.h"

#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

class PreferenceRecovery : public ::testing::Test {
protected:
    TempFolder folder;
    std::string file = folder / "profile.sqlite";

    std::vector<std::string> FilesMovedAside() const { return ::FilesMovedAside(folder.path()); }
};

// A store whose pages after the first are overwritten, as a failing disk might leave it.
void MakeDamagedStore(const std::string& path) {
    {
        auto store = PreferenceStore::Open(path);
        for (int i = 0; i < 2000; ++i) store->SetString("Key" + std::to_string(i), std::string(40, 'v'));
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
    WriteBytes(path, bytes);
}

}  // namespace

TEST_F(PreferenceRecovery, FileThatIsNotAStoreIsKeptAsideAndAFreshStoreStarted) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"text bytes", [](const std::string& path) {
             WriteBytes(path, "Money=2500\nGem=50\n" + std::string(5000, '#'));
             WriteBytes(path + "-wal", "a log left beside it");
         }},
        {"database of another program", [](const std::string& path) {
             MakeDatabase(path, "CREATE TABLE scores (player TEXT, points INTEGER);"
                                "INSERT INTO scores VALUES ('ann', 10);");
         }},
        {"damaged store", MakeDamagedStore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(file);
        const std::string original = ReadBytes(file);
        const bool hadLog = fs::exists(file + "-wal");
        const std::string originalLog = ReadBytes(file + "-wal");
        LogCapture log;

        auto store = PreferenceStore::Open(file);
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->Entries().empty());
        const std::vector<std::string> aside = FilesMovedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), original) << "kept byte for byte";
        if (hadLog) {
            EXPECT_EQ(ReadBytes(aside[0] + "-wal"), originalLog) << "its log goes with it";
        }
        EXPECT_TRUE(log.AnyLineHolds({file, aside[0], "not a valid preference store"}));

        store->SetInt("Money", 2500);
        store.reset();
        EXPECT_EQ(PreferenceStore::Open(file)->GetInt("Money"), 2500) << "the fresh store works";
        EXPECT_EQ(FilesMovedAside().size(), 1u);
        for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove(entry.path());
    }
}

TEST_F(PreferenceRecovery, EachBadFileGetsAPlaceAsideOfItsOwn) {
    for (const char* garbage : {"first bad file", "second bad file", "third bad file"}) {
        WriteBytes(file, garbage);
        LogCapture quiet;
        PreferenceStore::Open(file);
    }
    const std::vector<std::string> aside = FilesMovedAside();
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    for (const std::string& path : aside) contents.push_back(ReadBytes(path));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file", "third bad file"}));
}

TEST_F(PreferenceRecovery, FailedCommitKeepsTheWritesReportsOnceAndSavesThemLater) {
    auto store = PreferenceStore::Open(file);
    store->SetInt("Money", 100);
    ASSERT_TRUE(store->Commit());
    FileReader reader(file);
    LogCapture log;
    {
        FileSizeLimit diskFull(fs::file_size(file + "-wal"));
        store->SetInt("Money", 250);
        store->SetString("NamePlayer", std::string(64 * 1024, 'n'));
        EXPECT_FALSE(store->Commit());
        EXPECT_FALSE(store->Commit()) << "the retry fails as well, and says so by its result";
        EXPECT_EQ(store->pendingCount(), 2u);
        EXPECT_EQ(store->GetInt("Money"), 250) << "reads still see the writes";
        EXPECT_EQ(reader.Stored("Money"), "int:100") << "no part of the failed transaction is in the file";
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "reported once";
        EXPECT_TRUE(log.AnyLineHolds({file, "could not save 2"}));
    }
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_EQ(reader.Stored("Money"), "int:250");
    EXPECT_TRUE(log.AnyLineHolds({file, "works again"}));
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(file)->GetString("NamePlayer").size(), 64u * 1024);
}

TEST_F(PreferenceRecovery, StoreRemovedWhileRunningIsWrittenAnewWithEveryValue) {
    const std::string nested = folder / "data/strikeline/profile.sqlite";
    const std::pair<const char*, std::function<void()>> removals[] = {
        {"the file alone", [&] { fs::remove(nested); }},
        {"its whole folder", [&] { fs::remove_all(folder / "data"); }},
    };
    for (const auto& [name, remove] : removals) {
        SCOPED_TRACE(name);
        {
            auto store = PreferenceStore::Open(nested);
            store->SetInt("Money", 100);
            store->SetString("NamePlayer", "Ann");
            ASSERT_TRUE(store->Commit());
            LogCapture log;
            remove();
            store->SetInt("Money", 150);
            EXPECT_TRUE(store->Commit());
            EXPECT_TRUE(log.AnyLineHolds({nested, "removed"}));
        }
        auto reopened = PreferenceStore::Open(nested);
        EXPECT_EQ(reopened->GetInt("Money"), 150);
        EXPECT_EQ(reopened->GetString("NamePlayer"), "Ann") << "values written before the removal are kept";
        reopened.reset();
        fs::remove_all(folder / "data");
    }
}

// Rows as another program might leave them: each disagrees with its type in its own way.
TEST_F(PreferenceRecovery, RowsThatDoNotReadAreSetAsideAndEveryOtherRowIsKept) {
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("Money", 2500);
        store->SetString("NamePlayer", "Ann");
        store->SetFloat("SoundSlider", 0.5f);
        for (int i = 0; i < 100; ++i) store->SetInt("Character" + std::to_string(i % 6) + "Level" + std::to_string(i), i);
    }
    MakeDatabase(file, "INSERT INTO prefs VALUES ('Gem', 'int', 'lots');"
                       "INSERT INTO prefs VALUES ('Elo', 'int', 4294967296);"
                       "INSERT INTO prefs VALUES ('CurrentMap', 'int', NULL);"
                       "INSERT INTO prefs VALUES ('Sound', 'string', x'4f4b');"
                       "INSERT INTO prefs VALUES ('AutoAim', 'bool', 1);"
                       "INSERT INTO prefs VALUES (x'01', 'int', 1);"
                       "INSERT INTO prefs VALUES ('Quality', 'float', 2);");
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"Gem", "an int holding text"},      {"Elo", "an int past 32 bits"},
        {"CurrentMap", "an int holding NULL"}, {"Sound", "a string holding a blob"},
        {"AutoAim", "an unknown type \"bool\""}, {"\x01", "its key is not text"},
    };
    {
        LogCapture log;
        auto store = PreferenceStore::Open(file);
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(FilesMovedAside().empty()) << "one bad row does not make the file a stranger";
        EXPECT_EQ(store->GetInt("Money"), 2500);
        EXPECT_EQ(store->GetString("NamePlayer"), "Ann");
        EXPECT_EQ(store->GetInt("Character5Level95"), 95);
        EXPECT_EQ(store->GetFloat("Quality"), 2.0f) << "a whole number under float reads as that float";
        EXPECT_EQ(store->Entries().size(), 104u);
        EXPECT_EQ(store->GetString("Gem"), "") << "a row set aside reads as never written, whatever the type";
        for (const auto& [key, problem] : bad) {
            EXPECT_TRUE(log.AnyLineHolds({file, "\"" + key + "\" (" + problem + ")"})) << key;
            EXPECT_EQ(FileReader(file).Stored(key), std::nullopt) << key << " is no longer among the preferences";
        }
        EXPECT_TRUE(log.AnyLineHolds({"6 preferences", "set aside in its table prefs_set_aside"}));
        store->SetInt("Gem", 50);  // the game may write a key whose row was set aside
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* aside = nullptr;
    sqlite3_prepare_v2(db, "SELECT quote(key), type, quote(value) FROM prefs_set_aside ORDER BY quote(key)", -1, &aside, nullptr);
    std::vector<std::string> kept;
    while (sqlite3_step(aside) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < 3; ++column)
            row += (column ? " " : "") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(aside, column)));
        kept.push_back(row);
    }
    sqlite3_finalize(aside);
    sqlite3_close(db);
    EXPECT_EQ(kept, (std::vector<std::string>{
                        "'AutoAim' bool 1",
                        "'CurrentMap' int NULL",
                        "'Elo' int 4294967296",
                        "'Gem' int 'lots'",
                        "'Sound' string X'4F4B'",
                        "X'01' int 1",
                    }))
        << "each row is kept as it was stored";
    LogCapture log;
    auto reopened = PreferenceStore::Open(file);
    EXPECT_TRUE(log.lines.empty()) << "set aside once, not reported at every start";
    EXPECT_EQ(reopened->GetInt("Gem"), 50);
    EXPECT_EQ(reopened->GetInt("Money"), 2500);
}

TEST_F(PreferenceRecovery, PrefsTableWithoutItsPrimaryKeyIsMovedAsideAndItsRowsCarriedOver) {
    MakeDatabase(file, "PRAGMA application_id = 1398033228; PRAGMA user_version = 1;"
                       "CREATE TABLE prefs (key TEXT, type TEXT, value);"
                       "INSERT INTO prefs VALUES ('Money', 'int', 100);"
                       "INSERT INTO prefs VALUES ('NamePlayer', 'string', 'Ann');"
                       "INSERT INTO prefs VALUES ('Money', 'int', 2500);");
    const std::string original = ReadBytes(file);
    {
        LogCapture log;
        auto store = PreferenceStore::Open(file);
        EXPECT_EQ(store->GetInt("Money"), 2500) << "the row written last wins";
        EXPECT_EQ(store->GetString("NamePlayer"), "Ann");
        const std::vector<std::string> aside = FilesMovedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), original);
        EXPECT_TRUE(log.AnyLineHolds({file, "wrong layout", "2 readable preferences"}));
        EXPECT_EQ(FileReader(file).Stored("Money"), "int:2500") << "carried into the fresh file at once";
        store->SetInt("Money", 2600);
    }
    auto reopened = PreferenceStore::Open(file);
    EXPECT_EQ(reopened->GetInt("Money"), 2600);
    EXPECT_EQ(FileReader(file).RowCount(), 2) << "one row per key again";
}

namespace {
// Another program's database, left with the rows of its last transaction still in its log.
void MakeForeignDatabaseWithItsLog(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE scores (player TEXT, points INTEGER);"
                     "CREATE TABLE players (name TEXT)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA wal_checkpoint", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                     "INSERT INTO scores SELECT 'player' || i, i FROM n", nullptr, nullptr, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    ASSERT_TRUE(fs::exists(path + "-wal"));
}

// What another program would find in its database: "2000 players" when it is whole.
std::string ForeignContent(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    std::string content = "unreadable";
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM scores, (SELECT count(*) FROM players)", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
        content = std::to_string(sqlite3_column_int(query, 0)) + " players";
    sqlite3_finalize(query);
    sqlite3_close(db);
    return content;
}
}  // namespace

// Our log and index must never be read into, or folded into, a file that is not ours.
TEST_F(PreferenceRecovery, StoreReplacedWhileRunningKeepsItsLogAwayFromTheNewFile) {
    const std::string foreign = folder / "other.db";
    const std::pair<const char*, std::function<void()>> replacements[] = {
        {"renamed over it with its log", [&] {
             fs::rename(foreign, file);
             fs::rename(foreign + "-wal", file + "-wal");
         }},
        {"copied over it in place", [&] {
             MakeDatabase(foreign, "PRAGMA wal_checkpoint");
             fs::copy_file(foreign, file, fs::copy_options::overwrite_existing);
         }},
    };
    for (const auto& [name, replace] : replacements) {
        SCOPED_TRACE(name);
        auto store = PreferenceStore::Open(file);
        for (int i = 0; i < 3000; ++i) store->SetString("Key" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(store->Commit());
        for (int i = 0; i < 3000; ++i) store->SetString("Key" + std::to_string(i), std::string(100, 'w'));
        ASSERT_TRUE(store->Commit());
        ASSERT_GT(fs::file_size(file + "-wal"), 100'000u) << "our log holds pages not yet in the file";
        MakeForeignDatabaseWithItsLog(foreign);
        ASSERT_EQ(ForeignContent(foreign), "2000 players");
        replace();
        LogCapture log;
        store->SetInt("Money", 5);
        EXPECT_TRUE(store->Commit());
        EXPECT_TRUE(log.AnyLineHolds({file, "replaced"}));
        EXPECT_TRUE(log.AnyLineHolds({file, "database of another program"})) << "not taken for a damaged store";
        const std::vector<std::string> aside = FilesMovedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ForeignContent(aside[0]), "2000 players") << "the other program's file is whole";
        store.reset();
        EXPECT_EQ(ForeignContent(aside[0]), "2000 players") << "and stays whole once the game closes";
        auto reopened = PreferenceStore::Open(file);
        EXPECT_EQ(reopened->GetInt("Money"), 5);
        EXPECT_EQ(reopened->GetString("Key2999"), std::string(100, 'w'));
        reopened.reset();
        for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove(entry.path());
    }
}
