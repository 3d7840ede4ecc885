/*
 * Covers files that are damaged, foreign, partly unreadable, locked, full or removed while in use.
 * What cannot be read is moved out of the way and never thrown away: a whole file gets a new name
 * beside the store, a single row a place inside it. What cannot be written stays in memory and is
 * tried again at the next commit. Most tests spoil the file while no store is open, then check
 * three things: the values read, the bytes kept and the words on the log.
 */
#include "StoreFiles.h"

#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <cctype>

using namespace engine;

namespace {

// "profile.sqlite.corrupt-YYYYMMDD-HHMMSS", possibly followed by "-<counter>".
bool IsNameAside(std::string name) {
    // Turning every digit into 9 lets one fixed text stand for all time stamps. A counter of "-12"
    // becomes "-99" and is accepted, while a log's "-wal" ending is refused, so logs moved along
    // are not counted as files aside. The cast is needed because isdigit is undefined for negative
    // values.
    for (char& c : name)
        if (std::isdigit(static_cast<unsigned char>(c))) c = '9';
    const std::string stamped = "profile.sqlite.corrupt-99999999-999999";
    const bool counted = name.rfind(stamped + "-9", 0) == 0 && name.find_first_not_of('9', stamped.size() + 1) == std::string::npos;
    return name == stamped || counted;
}

class PreferenceRecovery : public ::testing::Test {
protected:
    TempFolder folder;
    std::string file = folder / "profile.sqlite";

    std::vector<std::string> FilesMovedAside() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            if (IsNameAside(entry.path().filename().string())) found.push_back(entry.path().string());
        }
        // A directory is listed in no particular order.
        std::sort(found.begin(), found.end());
        return found;
    }
};

// Opens the file if it exists and creates it if not, so it serves both to build a foreign database
// and to edit the rows of a closed store.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store whose pages after the first are overwritten, as a failing disk might leave it.
void MakeDamagedStore(const std::string& path) {
    {
        // The scope closes the store before the bytes are read, so that its pages are in the file
        // itself and not in the log.
        auto store = PreferenceStore::Open(path);
        for (int i = 0; i < 2000; ++i) store->SetString("Key" + std::to_string(i), std::string(40, 'v'));
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Starts at 4096, which leaves the first bytes and SQLite's header intact: the file still
    // looks like a database, and the damage shows only further in. The pattern is fixed, so each
    // run spoils the file alike; byte 4096 becomes 247 and byte 4097 becomes 134.
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
    WriteBytes(path, bytes);
}

// Lowers the largest file size this process may write, as a full disk would; restores it
// when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored before the limit drops. By default this signal ends the process; when it is
        // ignored, the write fails with an error the store can handle.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit changes. The hard limit stays, so an ordinary user may raise the
        // soft one again.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        // The reverse order of the constructor: the limit goes back up before the signal can end
        // the process again.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace

TEST_F(PreferenceRecovery, FileThatIsNotAStoreIsKeptAsideAndAFreshStoreStarted) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"text bytes", [](const std::string& path) {
             WriteBytes(path, "Money=2500\nGem=50\n" + std::string(5000, '#'));
             // A log left beside the new store would belong to a different file, so it has to move
             // along with the old one.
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
        // Taken before the store opens, to compare with the file set aside.
        const std::string original = ReadBytes(file);
        const bool hadLog = fs::exists(file + "-wal");
        const std::string originalLog = ReadBytes(file + "-wal");
        LogCapture log;

        auto store = PreferenceStore::Open(file);
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->Entries().empty());
        const std::vector<std::string> aside = FilesMovedAside();
        // Stops the test unless there is exactly one, as aside[0] is used below.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), original) << "kept byte for byte";
        if (hadLog) {
            EXPECT_EQ(ReadBytes(aside[0] + "-wal"), originalLog) << "its log goes with it";
        }
        EXPECT_TRUE(log.AnyLineHolds({file, aside[0], "not a valid preference store"}));

        store->SetInt("Money", 2500);
        store.reset();
        EXPECT_EQ(PreferenceStore::Open(file)->GetInt("Money"), 2500) << "the fresh store works";
        // Still one: opening the fresh store again must not set it aside.
        EXPECT_EQ(FilesMovedAside().size(), 1u);
        // The next case must find neither the fresh store nor the file aside, or its count would
        // be wrong.
        for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove(entry.path());
    }
}

// A row whose value does not match its type costs that preference only: every other one
// is read, the row is set aside inside the file and named on the log, and the file stays.
TEST_F(PreferenceRecovery, RowsThatCannotBeReadAreSetAsideAndTheRestIsKept) {
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("Money", 2500);
        store->SetInt("Gem", 50);
        store->SetString("NamePlayer", "Kai");
        store->SetInt("Character0Level", 3);
    }
    // Both rows keep their int type. 'lots' is no number, and 1099511627776 is 2 to the power of
    // 40, too large for a 32-bit int; cut to its low 32 bits it would quietly read as 0.
    MakeDatabase(file, "UPDATE prefs SET value = 'lots' WHERE key = 'Gem';"
                       "UPDATE prefs SET value = 1099511627776 WHERE key = 'Character0Level';");
    {
        LogCapture log;
        auto store = PreferenceStore::Open(file);
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(FilesMovedAside().empty());
        EXPECT_EQ(store->GetInt("Money"), 2500);
        EXPECT_EQ(store->GetString("NamePlayer"), "Kai");
        EXPECT_EQ(store->GetInt("Gem"), 0);
        // The row must not turn into a string preference either, although its value is text.
        EXPECT_EQ(store->GetString("Gem"), "");
        EXPECT_EQ(store->GetInt("Character0Level"), 0);
        // Money and NamePlayer remain.
        EXPECT_EQ(store->Entries().size(), 2u);
        EXPECT_TRUE(log.AnyLineHolds({file, "2 preferences", "\"Character0Level\"", "\"Gem\"", "set aside"}));
        FileReader reader(file);
        EXPECT_EQ(reader.SetAside(), "Character0Level=int:1099511627776 Gem=int:lots");
        EXPECT_FALSE(reader.Stored("Gem").has_value());
        EXPECT_EQ(reader.Stored("Money"), "int:2500");

        // A key whose row was set aside can be used again. The value is saved when the store
        // closes at the end of this scope.
        store->SetInt("Gem", 60);
    }
    LogCapture log;
    auto store = PreferenceStore::Open(file);
    // The bad rows were dealt with in the first run, so the player is not told of them at each
    // start.
    EXPECT_EQ(log.lines.size(), 0u) << "the next start reads cleanly";
    EXPECT_EQ(store->GetInt("Gem"), 60);
    EXPECT_EQ(store->GetInt("Money"), 2500);
}

TEST_F(PreferenceRecovery, EachBadFileGetsAPlaceAsideOfItsOwn) {
    // The three openings can fall within the same second, so a time stamp alone may not tell the
    // names apart.
    for (const char* garbage : {"first bad file", "second bad file", "third bad file"}) {
        WriteBytes(file, garbage);
        LogCapture quiet;
        PreferenceStore::Open(file);
    }
    const std::vector<std::string> aside = FilesMovedAside();
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    for (const std::string& path : aside) contents.push_back(ReadBytes(path));
    // Sorted because the order of the names need not be the order in which the files went bad.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file", "third bad file"}));
}

TEST_F(PreferenceRecovery, StoreLockedByAnotherProgramIsLeftAloneAndTheRunKeepsToMemory) {
    PreferenceStore::Open(file)->SetInt("Money", 2500);
    // The store above is closed by now, so the file holds its value and can be compared after the
    // lock is gone.
    const std::string original = ReadBytes(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        auto store = PreferenceStore::Open(file);
        EXPECT_FALSE(store->persistent());
        EXPECT_TRUE(log.AnyLineHolds({file, "kept in memory"}));
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // The connection in exclusive locking mode keeps its lock until it closes, so this must come
    // before the store is opened again.
    sqlite3_close(other);
    EXPECT_TRUE(FilesMovedAside().empty()) << "a lock says nothing about the file";
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("Money"), 2500);
}

TEST_F(PreferenceRecovery, LocationThatCannotBeWrittenRunsInMemoryAndSaysSo) {
    WriteBytes(folder / "blocker", "a regular file where a folder should be");
    fs::create_directory(folder / "profile-folder.sqlite");
    // The first path fails because its parent is a regular file, the second because a folder
    // already has the store's name.
    for (const std::string& path : {folder / "blocker/profile.sqlite", folder / "profile-folder.sqlite"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        auto store = PreferenceStore::Open(path);
        EXPECT_FALSE(store->persistent());
        EXPECT_TRUE(store->path().empty());
        EXPECT_TRUE(log.AnyLineHolds({path, "kept in memory", "will not be saved"}));

        store->SetInt("Money", 2500);
        EXPECT_EQ(store->GetInt("Money"), 2500);
        EXPECT_TRUE(store->Commit());
        EXPECT_EQ(store->pendingCount(), 0u);
    }
    EXPECT_EQ(ReadBytes(folder / "blocker"), "a regular file where a folder should be");
    EXPECT_TRUE(fs::is_directory(folder / "profile-folder.sqlite"));
    EXPECT_TRUE(fs::is_empty(folder / "profile-folder.sqlite"));
}

TEST_F(PreferenceRecovery, FailedCommitKeepsTheWritesReportsOnceAndSavesThemLater) {
    auto store = PreferenceStore::Open(file);
    store->SetInt("Money", 100);
    ASSERT_TRUE(store->Commit());
    // Opened before the limit, to look at the file from outside while commits fail.
    FileReader reader(file);
    LogCapture log;
    {
        // Set to the log's present size, so the log cannot grow. The 64 KiB name below needs more
        // room than that, so the transaction fails as a whole, with the small Money write in it.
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
    // The same two writes go through once the limit is gone, without being set again.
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
            // Only Money is pending, as NamePlayer was committed before. The new file must still
            // get both, so this commit writes all values and not just the changed ones, and makes
            // the folders again where they are gone.
            EXPECT_TRUE(store->Commit());
            EXPECT_TRUE(log.AnyLineHolds({nested, "removed"}));
        }
        auto reopened = PreferenceStore::Open(nested);
        EXPECT_EQ(reopened->GetInt("Money"), 150);
        EXPECT_EQ(reopened->GetString("NamePlayer"), "Ann") << "values written before the removal are kept";
        // Closed before the folder is emptied, so the next removal starts with a new store.
        reopened.reset();
        fs::remove_all(folder / "data");
    }
}
