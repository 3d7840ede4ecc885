/*
 * Covers stores whose progress can be read but not saved, and locations that can hold no store at
 * all. Each obstacle is set up around a store made by an earlier run: a lock, permissions, a size
 * limit. ShownButNeverWritten then opens it and plays a few frames, and the test compares the
 * file's bytes with those from before. The check returns its findings as text, since for
 * permission cases it may run in a child process. A write lock that comes while a store is open is
 * different: saving is only put off, and the store stays persistent.
 */
#include "StoreFiles.h"

#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace engine;

namespace {

constexpr uid_t kNobody = 65534;

class PreferenceReadOnly : public ::testing::Test {
protected:
    TempFolder folder;
    std::string file = folder / "profile.sqlite";

    // A store an earlier run left: some progress, and closed cleanly.
    void MakeStore() {
        auto store = PreferenceStore::Open(file);
        store->SetInt("Money", 2500);
        store->SetString("NamePlayer", "Ann");
        // Makes 502 keys with the two above, and 50,000 bytes of values, so that the file spans
        // many pages and is larger than the limit the full-disk test sets.
        for (int i = 0; i < 500; ++i) store->SetString("Key" + std::to_string(i), std::string(100, 'k'));
    }
};

// Runs `check` where file permissions apply: as is for an ordinary user, and for root in a
// child process that gives root up. Returns what `check` returned ("" when all was well).
std::string AsOrdinaryUser(const std::function<std::string()>& check) {
    // Root passes permission checks, so a read-only file would still be writable for it.
    if (geteuid() != 0) return check();
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The group goes first: once the user is changed, the process may no longer change its
        // group.
        const std::string result = setgid(kNobody) == 0 && setuid(kNobody) == 0 ? check() : "could not give up root";
        const ssize_t written = write(channel[1], result.data(), result.size());
        // _exit skips exit handlers and the flushing of buffers copied from the parent. A failed
        // expectation in the child would not reach the parent's test result, which is why text
        // goes through the pipe.
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    // The parent must close its own writing end, or the read loop would never see the end of the
    // data.
    close(channel[1]);
    std::string result;
    char buffer[512];
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, count);
    close(channel[0]);
    int status = 0;
    // Waits only after the pipe is drained; a child with more text than the pipe holds would
    // otherwise block in write while the parent waits for it.
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "the check did not finish";
}

// What the player should see of a store that cannot be written: all of its progress, a
// clear word that nothing will be saved, and a game that plays on.
std::string ShownButNeverWritten(const std::string& file) {
    std::string problems;
    // Collects every failed check instead of stopping at the first, so one run shows all that is
    // wrong. An empty result means success.
    const auto expect = [&problems](bool holds, const std::string& what) {
        if (!holds) problems += what + "; ";
    };
    LogCapture log;
    auto store = PreferenceStore::Open(file);
    expect(!store->persistent(), "the store would write");
    expect(store->GetInt("Money") == 2500, "Money reads " + std::to_string(store->GetInt("Money")));
    expect(store->GetString("NamePlayer") == "Ann", "NamePlayer reads " + store->GetString("NamePlayer"));
    expect(store->Entries().size() == 502, "read " + std::to_string(store->Entries().size()) + " of 502 keys");
    expect(log.AnyLineHolds({file, "can be read but not saved", "nothing changed in this run will be saved"}),
           "the player was not told");
    expect(log.Count(LogLevel::Error) == 1, "told " + std::to_string(log.Count(LogLevel::Error)) + " times");
    store->SetInt("Money", 1);
    store->SetString("Bought", "OK");
    expect(store->GetInt("Money") == 1, "a write is not seen");
    // Commit reports success although nothing reaches the file: with no file to save to, a frame
    // has not failed, and the player has already been told once.
    for (int frame = 0; frame < 3; ++frame) expect(store->Commit(), "a frame's commit failed");
    // Closing is covered too, as it is a moment when pending writes would be saved and reported.
    store.reset();
    expect(log.Count(LogLevel::Error) == 1, "told again later");
    return problems;
}

}  // namespace

TEST_F(PreferenceReadOnly, StoreThatCanBeReadButNotWrittenIsShownAndNeverWrittenOver) {
    // A slot shared by `make`, which opens the second connection, and `undo`, which must close the
    // same one.
    const auto lock = std::make_shared<sqlite3*>(nullptr);
    struct Case {
        const char* name;
        std::function<void()> make, undo;
        bool ordinaryUser;  // file permissions must apply
    };
    const Case cases[] = {
        {"another program's exclusive lock",
         [&] {
             sqlite3_open(file.c_str(), lock.get());
             // In exclusive locking mode the lock outlasts the transaction, so `undo` has to close
             // the connection as well as commit.
             sqlite3_exec(*lock, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
         },
         [&] {
             sqlite3_exec(*lock, "COMMIT", nullptr, nullptr, nullptr);
             sqlite3_close(*lock);
         },
         false},
        {"a read-only file",
         [&] {
             // Opens the folder to everyone, so that the file's own mode is the only obstacle.
             fs::permissions(folder.path(), fs::perms::all);
             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         [&] { fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); },
         true},
        {"a read-only folder",
         [&] {
             if (geteuid() == 0) {
                 // Gives the file to the user the child becomes, so that the file is writable and
                 // only the folder stands in the way: SQLite cannot create its log and index
                 // there.
                 EXPECT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
             }
             fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         },
         [&] { fs::permissions(folder.path(), fs::perms::owner_all); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeStore();
        const std::string original = ReadBytes(file);
        c.make();
        EXPECT_EQ(c.ordinaryUser ? AsOrdinaryUser([this] { return ShownButNeverWritten(file); }) : ShownButNeverWritten(file), "");
        // Undone before anything is compared, since the reopening below needs a store that can be
        // written again.
        c.undo();
        EXPECT_EQ(ReadBytes(file), original) << "never written over";
        EXPECT_TRUE(FilesMovedAside(folder.path()).empty());
        auto reopened = PreferenceStore::Open(file);
        EXPECT_EQ(reopened->GetInt("Money"), 2500);
        EXPECT_EQ(reopened->GetString("Bought"), "");
        reopened.reset();
        // An empty folder lets the next case's MakeStore start from nothing. The store is closed
        // first, so no open connection loses its files.
        for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove(entry.path());
    }
}

TEST_F(PreferenceReadOnly, FullDiskAtStartShowsTheProgressAndSavesNothing) {
    MakeStore();
    const std::string original = ReadBytes(file);
    {
        // Room for nothing but a part of the log's index.
        FileSizeLimit diskFull(16 * 1024);
        EXPECT_EQ(ShownButNeverWritten(file), "");
    }
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("Money"), 2500);
}

TEST_F(PreferenceReadOnly, LocationThatIsNotAFileRunsInMemoryAndSaysWhatItIs) {
    WriteBytes(folder / "blocker", "a regular file where a folder should be");
    fs::create_directory(folder / "profile-folder.sqlite");
    ASSERT_EQ(mkfifo((folder / "profile-pipe.sqlite").c_str(), 0600), 0);
    // SQLite names a rollback journal by adding "-journal" to the path. One that was there before
    // the test must not count against the store.
    const bool journalBeside = fs::exists("/dev/null-journal");
    const std::pair<std::string, std::string> cases[] = {
        {folder / "blocker/profile.sqlite", "cannot create the folder"},
        {folder / "profile-folder.sqlite", "it is a folder, not a file"},
        {folder / "profile-pipe.sqlite", "it is a named pipe, not a file"},
        {"/dev/null", "it is a device, not a file"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        LogCapture log;
        auto store = PreferenceStore::Open(path);
        EXPECT_FALSE(store->persistent());
        EXPECT_TRUE(store->path().empty());
        EXPECT_TRUE(log.AnyLineHolds({path, reason, "kept in memory", "will not be saved"}));

        store->SetInt("Money", 2500);
        EXPECT_EQ(store->GetInt("Money"), 2500);
        // A store in memory has nothing left to save, so a commit succeeds and clears the pending
        // count.
        EXPECT_TRUE(store->Commit());
        EXPECT_EQ(store->pendingCount(), 0u);
    }
    EXPECT_EQ(ReadBytes(folder / "blocker"), "a regular file where a folder should be");
    EXPECT_TRUE(fs::is_empty(folder / "profile-folder.sqlite"));
    EXPECT_TRUE(fs::is_fifo(folder / "profile-pipe.sqlite"));
    // The three are the blocker, the folder and the pipe made above.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3) << "nothing made beside them";
    if (!journalBeside) {
        EXPECT_FALSE(fs::exists("/dev/null-journal"));
    }
}

// A frame never waits for another program's write lock (the bench "while another program
// writes" measures that): the changes stay in memory, the player is told once, and they are
// saved once the lock goes.
TEST_F(PreferenceReadOnly, AnotherProgramsWriteLockDelaysSavingWithoutLosingAnything) {
    MakeStore();
    auto store = PreferenceStore::Open(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, though nothing is written; in write-ahead mode others can
    // still read.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    for (int frame = 1; frame <= 10; ++frame) {
        store->SetInt("Money", 2500 + frame);
        EXPECT_FALSE(store->Commit());
    }
    // Ten writes to one key are one pending change, holding the last value, 2510.
    EXPECT_EQ(store->pendingCount(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.AnyLineHolds({file, "locked", "retried every frame"}));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(FileReader(file).Stored("Money"), "int:2510");
}
