#include "engine/prefs/StoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>

namespace engine::store_file {
namespace {

namespace fs = std::filesystem;

// Marks our files, so that another program's SQLite database is never taken for a store.
constexpr std::uint32_t kApplicationId = 0x53544b4c;  // "STKL"
constexpr int kSchemaVersion = 1;
// Where SQLite keeps the application id in the file's header.
constexpr off_t kApplicationIdOffset = 68;
// Before the first frame a short wait for another program's lock is harmless; once frames
// run, a commit never waits: it fails at once and is retried at the next frame.
constexpr int kOpeningBusyTimeoutMs = 200;

// A value column without a declared type keeps each value's own storage class, so an int
// stays INTEGER, a float REAL and a string TEXT (a string "12" is never turned into 12).
const std::string kCreateSchema =
    "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
    "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;";
// WAL lets a commit append to the log instead of rewriting pages. FULL syncs the log at
// every commit, so a commit that reports success survives a power cut too; it costs one
// sync per frame that wrote something, which is why writes are gathered per frame.
constexpr const char* kConnectionSettings = "PRAGMA synchronous = FULL;";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
// A table that lost its primary key may hold a key twice; the row written last wins.
constexpr const char* kSelectAllInWriteOrder = "SELECT key, type, value FROM prefs ORDER BY rowid";
// Rows that do not read are kept here, out of the game's way, for anyone who wants to look
// at them; the store never reads this table.
constexpr const char* kCreateSetAside =
    "CREATE TABLE IF NOT EXISTS prefs_set_aside (key TEXT NOT NULL, type TEXT, value, set_aside TEXT NOT NULL)";
constexpr const char* kCopyToSetAside =
    "INSERT INTO prefs_set_aside (key, type, value, set_aside) SELECT key, type, value, datetime('now') FROM prefs "
    "WHERE key IS ?1";
constexpr const char* kDeleteRow = "DELETE FROM prefs WHERE key IS ?1";

// Indexed by the alternative of Value.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

// SQLite keeps its log and index beside the file under these suffixes.
constexpr const char* kLogSuffix = "-wal";
constexpr const char* kIndexSuffix = "-shm";

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

std::string ErrorText(sqlite3* db) { return sqlite3_errmsg(db); }

// Runs statements without results; returns the error text on failure.
std::optional<std::string> Execute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return std::nullopt;
    return ErrorText(db);
}

// Runs `work` between BEGIN IMMEDIATE and COMMIT, rolling back if any part fails.
template <class Work>
std::optional<std::string> InTransaction(sqlite3* db, Work work) {
    std::optional<std::string> problem = Execute(db, "BEGIN IMMEDIATE");
    if (!problem) problem = work();
    if (!problem) problem = Execute(db, "COMMIT");
    if (problem && !sqlite3_get_autocommit(db)) Execute(db, "ROLLBACK");
    return problem;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

const char* StorageName(int storage) {
    switch (storage) {
    case SQLITE_INTEGER: return "a whole number";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "NULL";
    }
}

// Reads the value of a stored row into `value`, or says why it does not read as its type
// says; "" when it reads.
std::string RowValue(sqlite3_stmt* row, Value& value) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return "its key is not text";
    const std::string type = ColumnText(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    const std::string holding = (type == kTypeNames[0] ? "an " : "a ") + type + " holding " + StorageName(storage);
    if (type == kTypeNames[0]) {
        if (storage != SQLITE_INTEGER) return holding;
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return "an int past 32 bits";
        value.emplace<int>(static_cast<int>(number));
        return {};
    }
    if (type == kTypeNames[1]) {
        // SQLite stores a NaN as NULL.
        if (storage == SQLITE_NULL) value.emplace<float>(std::numeric_limits<float>::quiet_NaN());
        else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) value.emplace<float>(static_cast<float>(sqlite3_column_double(row, 2)));
        else return holding;
        return {};
    }
    if (type == kTypeNames[2]) {
        if (storage != SQLITE_TEXT) return holding;
        value.emplace<std::string>(ColumnText(row, 2));
        return {};
    }
    return "an unknown type \"" + type + "\"";
}

// An error while reading says the file is not a store only when SQLite calls the file
// damaged; a lock or an I/O error says nothing about the file and must not move it.
void ReadError(sqlite3* db, Reading& reading) {
    const int code = sqlite3_errcode(db);
    const bool damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    reading.verdict = damaged ? Reading::Verdict::NotAStore : Reading::Verdict::Unreadable;
    reading.reason = ErrorText(db);
}

void NotAStore(Reading& reading, std::string reason) {
    reading.verdict = Reading::Verdict::NotAStore;
    reading.reason = std::move(reason);
}

// One integer or text result of a pragma or query.
bool QueryFirst(sqlite3* db, const char* sql, std::string& text) {
    Statement statement = Prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return false;
    text = ColumnText(statement.get(), 0);
    return true;
}

// What is wrong with the layout of the prefs table, if anything: it must have exactly
// key, type and value, with key its only primary key, or a key could be stored twice.
std::optional<std::string> LayoutProblem(sqlite3* db) {
    Statement columns = Prepare(db, "PRAGMA table_info(prefs)");
    std::map<std::string, int> primaryKeyRank;
    while (columns && sqlite3_step(columns.get()) == SQLITE_ROW)
        primaryKeyRank[ColumnText(columns.get(), 1)] = sqlite3_column_int(columns.get(), 5);
    if (primaryKeyRank.empty()) return "it has no prefs table";
    const std::map<std::string, int> expected = {{"key", 1}, {"type", 0}, {"value", 0}};
    if (primaryKeyRank != expected)
        return std::string("its prefs table has the wrong layout: it needs the columns key, type and value, "
                           "with key as the only primary key");
    return std::nullopt;
}

void ReadRows(sqlite3* db, const char* sql, Reading& reading) {
    Statement rows = Prepare(db, sql);
    if (!rows) return ReadError(db, reading);
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        Value value;
        if (std::string problem = RowValue(rows.get(), value); !problem.empty())
            reading.badRows.push_back({StoredValue(sqlite3_value_dup(sqlite3_column_value(rows.get(), 0))),
                                       ColumnText(rows.get(), 0), std::move(problem)});
        else
            reading.rows.insert_or_assign(ColumnText(rows.get(), 0), std::move(value));
    }
    if (step != SQLITE_DONE) ReadError(db, reading);
}

// Decides whether an open database is one of our stores and reads its rows.
void Inspect(sqlite3* db, Reading& reading) {
    std::string text;
    if (!QueryFirst(db, "PRAGMA quick_check", text)) return ReadError(db, reading);
    if (text != "ok") return NotAStore(reading, "integrity check failed: " + text);
    std::string applicationId, version, objectCount;
    if (!QueryFirst(db, "PRAGMA application_id", applicationId) ||
        !QueryFirst(db, "PRAGMA user_version", version) ||
        !QueryFirst(db, "SELECT count(*) FROM sqlite_master", objectCount))
        return ReadError(db, reading);
    if (applicationId == "0" && objectCount == "0") {
        reading.verdict = Reading::Verdict::Empty;
        return;
    }
    // The id is a signed 32-bit number to SQLite.
    if (applicationId != std::to_string(static_cast<std::int32_t>(kApplicationId)))
        return NotAStore(reading, "it is a database of another program");
    if (version != std::to_string(kSchemaVersion))
        return NotAStore(reading, "its format version " + version + " is not " + std::to_string(kSchemaVersion));
    reading.verdict = Reading::Verdict::Store;
    if (auto layout = LayoutProblem(db)) {
        // The rows are still the player's progress: carry them into the fresh store.
        NotAStore(reading, *layout);
        reading.rowsWorthKeeping = true;
        Reading rows;
        ReadRows(db, kSelectAllInWriteOrder, rows);
        if (rows.verdict == Reading::Verdict::Unreadable) ReadRows(db, kSelectAll, rows = Reading());
        if (rows.verdict != Reading::Verdict::Unreadable) reading.rows = std::move(rows.rows);
        return;
    }
    ReadRows(db, kSelectAll, reading);
}

// `name` is a path, or a "file:" URI when `flags` say so.
Reading ReadWhereItLies(const std::string& name, int flags = SQLITE_OPEN_READONLY) {
    Reading reading;
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    const Database reader(raw);
    if (opened != SQLITE_OK) {
        reading.verdict = Reading::Verdict::Unreadable;
        reading.reason = "cannot open the file: " + ErrorText(raw);
        return reading;
    }
    sqlite3_busy_timeout(raw, kOpeningBusyTimeoutMs);
    Inspect(raw, reading);
    return reading;
}

// A file URI that opens `path` as a file nobody changes: without locks, without the log's
// index (so nothing is created beside it) and without its log, which must therefore be
// empty for the reading to be whole.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* kHex = "0123456789abcdef";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[c & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

bool HasLogContent(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path + kLogSuffix, error);
    return !error && size > 0;
}

// Reads a private copy of the file and its log. Locks are advisory, so another program's
// exclusive lock does not stop the copy; a copy taken in the middle of that program's
// write may be torn, which then reads as damaged and is simply not used.
Reading ReadCopy(const std::string& path) {
    std::string folder = (fs::temp_directory_path() / "strikeline-profile-XXXXXX").string();
    Reading reading;
    reading.verdict = Reading::Verdict::Unreadable;
    if (!mkdtemp(folder.data())) return reading;
    const std::string copy = (fs::path(folder) / "profile.sqlite").string();
    std::error_code error;
    fs::copy_file(path, copy, error);
    if (!error && fs::exists(path + kLogSuffix, error)) fs::copy_file(path + kLogSuffix, copy + kLogSuffix, error);
    if (!error) {
        sqlite3* raw = nullptr;
        // Read and write, so SQLite may rebuild the log's index beside the copy.
        if (sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) Inspect(raw, reading);
        sqlite3_close_v2(raw);
    }
    fs::remove_all(folder, error);
    return reading;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// "<path>.corrupt-<YYYYMMDD-HHMMSS>", with "-2", "-3", ... when that name is taken.
std::string AsidePath(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".corrupt-" + stamp;
    std::string candidate = base;
    for (int counter = 2; Exists(candidate); ++counter) candidate = base + "-" + std::to_string(counter);
    return candidate;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The application id in the header of an open file as it lies on disk; 0 when the file is
// too short to have one.
std::uint32_t MarkOnDisk(int fd) {
    unsigned char mark[4] = {};
    if (pread(fd, mark, sizeof mark, kApplicationIdOffset) != static_cast<ssize_t>(sizeof mark)) return 0;
    return std::uint32_t(mark[0]) << 24 | std::uint32_t(mark[1]) << 16 | std::uint32_t(mark[2]) << 8 | mark[3];
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

Reading Read(const std::string& path, bool readOnlyView) {
    Reading reading;
    struct stat file {};
    if (stat(path.c_str(), &file) != 0) {
        if (errno == ENOENT) return reading;
        reading.verdict = Reading::Verdict::Unreadable;
        reading.reason = std::strerror(errno);
        return reading;
    }
    // SQLite would wait for ever on a pipe and write its journal beside a device.
    if (!S_ISREG(file.st_mode)) {
        reading.verdict = Reading::Verdict::Unreadable;
        reading.reason = std::string("it is ") + KindOf(file.st_mode) + ", not a file";
        return reading;
    }
    reading = ReadWhereItLies(path);
    if (reading.verdict == Reading::Verdict::Unreadable && readOnlyView) {
        // Without a log to replay the file alone is the whole store; with one, only a copy of
        // both can be read without the locks or files that could not be had.
        Reading view = HasLogContent(path)
                           ? ReadCopy(path)
                           : ReadWhereItLies(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (view.verdict == Reading::Verdict::Store) {
            view.reason = reading.reason;
            view.readOnlyView = true;
            return view;
        }
    }
    // Rows read before a failure are not the whole file.
    if (reading.verdict == Reading::Verdict::Unreadable) reading.rows.clear();
    return reading;
}

std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
    const std::string aside = AsidePath(path);
    std::error_code failure;
    fs::rename(path, aside, failure);
    if (failure) {
        error = failure.message();
        return std::nullopt;
    }
    // The log and index belong to the old file; left here they would be read into the new one.
    for (const char* suffix : {kLogSuffix, kIndexSuffix})
        if (Exists(path + suffix)) fs::rename(path + suffix, aside + suffix, failure);
    return aside;
}

std::string NameRows(const std::vector<BadRow>& rows) {
    constexpr std::size_t kNamed = 10;
    std::string names;
    for (std::size_t i = 0; i < rows.size() && i < kNamed; ++i) {
        if (i > 0) names += i + 1 == rows.size() ? " and " : ", ";
        names += "\"" + rows[i].name + "\" (" + rows[i].problem + ")";
    }
    if (rows.size() > kNamed) names += " and " + std::to_string(rows.size() - kNamed) + " more";
    return names;
}

std::optional<Connection::Identity> Connection::IdentityOf(const std::string& path) {
    struct stat file {};
    if (stat(path.c_str(), &file) != 0) return std::nullopt;
    return Identity{file.st_dev, file.st_ino};
}

std::optional<std::string> Connection::Open(const std::string& path, bool create) {
    path_ = path;
    const auto fail = [this](std::string problem) {
        upsert_.reset();
        db_.reset();
        return std::optional<std::string>("cannot set up the file: " + problem);
    };
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (opened != SQLITE_OK) return fail(ErrorText(raw));
    if (sqlite3_db_readonly(raw, "main") == 1) return fail("the file is read-only");
    sqlite3_busy_timeout(raw, kOpeningBusyTimeoutMs);
    std::string journal;
    if (!QueryFirst(raw, "PRAGMA journal_mode = WAL", journal)) return fail(ErrorText(raw));
    if (journal != "wal") return fail("the file system does not allow a write-ahead log");
    if (auto problem = Execute(raw, kConnectionSettings)) return fail(*problem);
    if (create)
        if (auto problem = InTransaction(raw, [raw] { return Execute(raw, kCreateSchema.c_str()); }))
            return fail(*problem);
    upsert_ = Prepare(raw, kUpsert);
    if (!upsert_) return fail(ErrorText(raw));
    const std::optional<Identity> file = IdentityOf(path);
    if (!file) return fail("the file vanished as it was opened");
    file_ = *file;
    // Folds the log into the file, so the file itself carries our mark from now on.
    sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
        markAtOpen_ = MarkOnDisk(fd);
        close(fd);
    }
    log_ = IdentityOf(path + kLogSuffix);
    index_ = IdentityOf(path + kIndexSuffix);
    sqlite3_busy_timeout(raw, 0);
    return std::nullopt;
}

std::optional<std::string> Connection::SetAside(const std::vector<BadRow>& rows) {
    sqlite3* db = db_.get();
    return InTransaction(db, [db, &rows]() -> std::optional<std::string> {
        if (auto problem = Execute(db, kCreateSetAside)) return problem;
        const Statement copy = Prepare(db, kCopyToSetAside);
        const Statement remove = Prepare(db, kDeleteRow);
        if (!copy || !remove) return ErrorText(db);
        for (const BadRow& row : rows) {
            sqlite3_bind_value(copy.get(), 1, row.key.get());
            sqlite3_bind_value(remove.get(), 1, row.key.get());
            const bool done = sqlite3_step(copy.get()) == SQLITE_DONE && sqlite3_step(remove.get()) == SQLITE_DONE;
            sqlite3_reset(copy.get());
            sqlite3_reset(remove.get());
            if (!done) return ErrorText(db);
        }
        return std::nullopt;
    });
}

std::optional<std::string> Connection::Write(const std::vector<std::pair<const std::string*, const Value*>>& rows) {
    sqlite3* db = db_.get();
    sqlite3_stmt* statement = upsert_.get();
    return InTransaction(db, [db, statement, &rows]() -> std::optional<std::string> {
        for (const auto& [key, value] : rows) {
            BindText(statement, 1, *key);
            sqlite3_bind_text(statement, 2, kTypeNames[value->index()], -1, SQLITE_STATIC);
            if (const int* number = std::get_if<int>(value)) sqlite3_bind_int(statement, 3, *number);
            if (const float* real = std::get_if<float>(value)) sqlite3_bind_double(statement, 3, *real);
            if (const std::string* text = std::get_if<std::string>(value)) BindText(statement, 3, *text);
            const bool done = sqlite3_step(statement) == SQLITE_DONE;
            sqlite3_reset(statement);
            if (!done) return ErrorText(db);
        }
        return std::nullopt;
    });
}

// SQLite goes on writing into a file that was deleted or renamed while open, and those
// writes would be lost without an error; a file overwritten in place would get our log
// folded into another program's pages. So every commit first checks both.
bool Connection::FileIsStillOurs() const {
    const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat file {};
    const bool same = fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_dev == file_.device &&
                      file.st_ino == file_.inode;
    const std::uint32_t mark = same ? MarkOnDisk(fd) : 0;
    close(fd);
    return same && (mark == kApplicationId || mark == markAtOpen_);
}

void Connection::Close() {
    if (!db_) return;
    const bool ours = FileIsStillOurs();
    upsert_.reset();
    if (!ours) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db_.reset();
    if (ours) return;
    // Our log and index stayed behind; whatever now lies at the path must not read them.
    const auto removeIfOurs = [this](const char* suffix, const std::optional<Identity>& made) {
        const std::optional<Identity> found = IdentityOf(path_ + suffix);
        std::error_code error;
        if (found && made && found->device == made->device && found->inode == made->inode)
            fs::remove(path_ + suffix, error);
    };
    removeIfOurs(kLogSuffix, log_);
    removeIfOurs(kIndexSuffix, index_);
}

}  // namespace engine::store_file
