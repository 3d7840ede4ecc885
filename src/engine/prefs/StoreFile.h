#pragma once

// The preference store's file on disk: reading one without changing it, writing to it, and
// making sure our write-ahead log only ever meets the file it belongs to. Only
// PreferenceStore uses this.

#include <sqlite3.h>
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine::store_file {

using Value = std::variant<int, float, std::string>;

struct KeyHash {
    using is_transparent = void;  // lets a string_view find a key without a copy
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using Rows = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
struct ValueFree {
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
using StoredValue = std::unique_ptr<sqlite3_value, ValueFree>;

// A row whose type and value disagree. The key is kept as stored, so the row can be found
// again whatever it holds.
struct BadRow {
    StoredValue key;
    std::string name;     // the key as text, for messages
    std::string problem;  // "an int holding text"
};

struct Reading {
    enum class Verdict {
        Store,      // one of our stores; `rows` holds what it keeps
        Empty,      // nothing there yet, or an empty database: a store can be made in it
        NotAStore,  // something else: it must be moved aside before a store is made
        Unreadable  // cannot be looked at now (locked, no permission, not a file)
    };
    Verdict verdict = Verdict::Empty;
    std::string reason;   // why it is not a store, or cannot be read
    Rows rows;            // every row that reads, the last of a duplicated key winning
    std::vector<BadRow> badRows;
    bool rowsWorthKeeping = false;  // not a store, but its rows are a player's progress
    bool readOnlyView = false;      // read past a lock or a folder that cannot be written to
};

// Reads the file at `path` through a read-only connection, so that a log left by a crash is
// never folded into a file before it is known to be ours. With `readOnlyView`, a file that
// cannot be read the usual way (another program's exclusive lock, no room or no right to
// make the log's index beside it) is read without locks, or from a private copy, and
// marked so: such a reading is for showing, never for writing back.
Reading Read(const std::string& path, bool readOnlyView);

// Moves the file and its log aside as "<path>.corrupt-<time>"; returns the new path, or
// nothing with `error` set.
std::optional<std::string> MoveAside(const std::string& path, std::string& error);

// "a, b and 3 more": the names of bad rows for a message.
std::string NameRows(const std::vector<BadRow>& rows);

// One writing connection to a store file.
class Connection {
public:
    ~Connection() { Close(); }

    // Opens `path` for writing (creating our table in it when `create`); returns why it
    // cannot be written, if it cannot.
    std::optional<std::string> Open(const std::string& path, bool create);
    bool isOpen() const { return db_ != nullptr; }

    // Moves rows that do not read into the table prefs_set_aside, in one transaction, so the
    // next start reads cleanly and nothing of them is lost.
    std::optional<std::string> SetAside(const std::vector<BadRow>& rows);

    // Writes the rows in one transaction; never waits for another program's lock.
    std::optional<std::string> Write(const std::vector<std::pair<const std::string*, const Value*>>& rows);

    // Whether the file at the path is still the one this connection writes to: the same file
    // (not deleted, renamed or replaced) and still carrying our mark (not overwritten).
    bool FileIsStillOurs() const;

    // Closes the connection. When the file is no longer ours, the log is neither folded into
    // it nor left beside it, and a log that came with the new file is left alone.
    void Close();

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
    };
    static std::optional<Identity> IdentityOf(const std::string& path);

    std::string path_;
    Database db_;
    Statement upsert_;
    Identity file_;
    std::optional<Identity> log_;    // our -wal and -shm, as made when the file was opened
    std::optional<Identity> index_;
    std::uint32_t markAtOpen_ = 0;  // the file's application id on disk when opened
};

}  // namespace engine::store_file
