#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks our files, so that another program's SQLite database is never taken for a store.
constexpr int kApplicationId = 0x53544b4c;  // "STKL"
constexpr int kSchemaVersion = 1;
// Commits run inside the frame: another process holding the file may delay a frame this
// long at most before the commit gives up and is retried at the next frame.
constexpr int kBusyTimeoutMs = 200;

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
// Rows that cannot be read are kept here, out of the way of the game, for anyone who wants
// to look at them; the store never reads this table.
constexpr const char* kCreateSetAside =
    "CREATE TABLE IF NOT EXISTS prefs_set_aside (key TEXT NOT NULL, type TEXT, value, set_aside TEXT NOT NULL)";
constexpr const char* kSetAside =
    "INSERT INTO prefs_set_aside SELECT key, type, value, datetime('now') FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

// Indexed by PrefType and by the alternative of Value.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

using Value = std::variant<int, float, std::string>;

struct Slot {
    Value value;
    bool pending = false;  // written since the last successful commit
};

struct KeyHash {
    using is_transparent = void;  // lets a string_view find a key without a copy
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// Reads are hash lookups: the game reads the store many times a frame and never caches.
using Values = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;
using Entry = Values::value_type;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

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

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// The value of a stored row, or nothing when the type name and the stored value disagree.
std::optional<Value> RowValue(sqlite3_stmt* row) {
    const std::string type = ColumnText(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == kTypeNames[0] && storage == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return Value(static_cast<int>(number));
    }
    if (type == kTypeNames[1] && storage == SQLITE_FLOAT)
        return Value(static_cast<float>(sqlite3_column_double(row, 2)));
    // SQLite stores a NaN as NULL.
    if (type == kTypeNames[1] && storage == SQLITE_NULL)
        return Value(std::numeric_limits<float>::quiet_NaN());
    if (type == kTypeNames[2] && storage == SQLITE_TEXT) return Value(ColumnText(row, 2));
    return std::nullopt;
}

enum class Verdict { Store, EmptyDatabase, NotAStore, Unusable };

struct Inspection {
    Verdict verdict = Verdict::Store;
    std::string reason;  // why it is not a store or cannot be used
};

// An error while reading says the file is not a store only when SQLite calls the file
// damaged; a lock or an I/O error says nothing about the file and must not move it.
Inspection ReadError(sqlite3* db) {
    const int code = sqlite3_errcode(db);
    const bool damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    return {damaged ? Verdict::NotAStore : Verdict::Unusable, ErrorText(db)};
}

// One integer or text result of a pragma or query.
bool QueryFirst(sqlite3* db, const char* sql, std::string& text) {
    Statement statement = Prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return false;
    text = ColumnText(statement.get(), 0);
    return true;
}

// Decides whether an open database is one of our stores and reads its rows into `found`,
// naming in `unreadable` the rows whose value does not match their type.
Inspection Inspect(sqlite3* db, Values& found, std::vector<std::string>& unreadable) {
    std::string text;
    if (!QueryFirst(db, "PRAGMA quick_check", text)) return ReadError(db);
    if (text != "ok") return {Verdict::NotAStore, "integrity check failed: " + text};
    std::string applicationId, version, objectCount;
    if (!QueryFirst(db, "PRAGMA application_id", applicationId) ||
        !QueryFirst(db, "PRAGMA user_version", version) ||
        !QueryFirst(db, "SELECT count(*) FROM sqlite_master", objectCount))
        return ReadError(db);
    if (applicationId == "0" && objectCount == "0") return {Verdict::EmptyDatabase, {}};
    if (applicationId != std::to_string(kApplicationId))
        return {Verdict::NotAStore, "it is a database of another program"};
    if (version != std::to_string(kSchemaVersion))
        return {Verdict::NotAStore, "its format version " + version + " is not " +
                                        std::to_string(kSchemaVersion)};
    Statement rows = Prepare(db, kSelectAll);
    if (!rows) return {Verdict::NotAStore, ErrorText(db)};
    // A row that cannot be read is one lost preference, not a lost profile: the others are
    // kept and only that row is set aside.
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::optional<Value> value = RowValue(rows.get());
        if (value) found.emplace(ColumnText(rows.get(), 0), Slot{std::move(*value)});
        else unreadable.push_back(ColumnText(rows.get(), 0));
    }
    if (step != SQLITE_DONE) return ReadError(db);
    return {Verdict::Store, {}};
}

// Never throws: a folder we may not look into counts as holding nothing.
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

// SQLite keeps its log and index beside the file under these suffixes.
constexpr const char* kSidecarSuffixes[] = {"-wal", "-shm"};

}  // namespace

struct PreferenceStore::Impl {
    std::string path;  // empty when memory-only
    Values values;
    std::vector<Entry*> pending;  // entries are never erased, so these stay valid
    Database db;  // null when memory-only or while the file cannot be reached
    Statement upsert;
    dev_t device = 0;  // identity of the file the connection writes to
    ino_t inode = 0;
    bool failureReported = false;

    bool persistent() const { return !path.empty(); }

    template <class T>
    void Write(std::string_view key, T value) {
        auto found = values.find(key);
        if (found == values.end()) found = values.emplace(std::string(key), Slot{}).first;
        found->second.value = std::move(value);
        MarkPending(*found);
    }
    void MarkPending(Entry& entry) {
        if (!persistent() || entry.second.pending) return;
        entry.second.pending = true;
        pending.push_back(&entry);
    }

    template <class T>
    const T* Read(std::string_view key) const {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : std::get_if<T>(&found->second.value);
    }

    // Opens the file at `path` as a store, moving aside a file that is not one. Returns
    // why the location cannot be used, if it cannot.
    std::optional<std::string> Connect(Values& found);
    Inspection InspectFile(Values& found, std::vector<std::string>& unreadable) const;
    std::optional<std::string> MoveAside(const std::string& reason);
    std::optional<std::string> OpenForWriting(bool createSchema);
    void SetAside(const std::vector<std::string>& keys);
    void Disconnect();
    bool FileIsStillOurs() const;
    std::optional<std::string> WritePending();
    bool ReportFailure(const std::string& problem);
};

std::optional<std::string> PreferenceStore::Impl::Connect(Values& found) {
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error) return "cannot create the folder " + folder.string() + ": " + error.message();
    std::vector<std::string> unreadable;
    Inspection inspection = InspectFile(found, unreadable);
    if (inspection.verdict == Verdict::NotAStore) {
        if (auto problem = MoveAside(inspection.reason)) return problem;
        found.clear();
        inspection.verdict = Verdict::EmptyDatabase;
    }
    if (inspection.verdict == Verdict::Unusable) return inspection.reason;
    if (auto problem = OpenForWriting(inspection.verdict == Verdict::EmptyDatabase)) return problem;
    if (!unreadable.empty()) SetAside(unreadable);
    return std::nullopt;
}

// Moves rows that cannot be read into their own table, so the next start reads cleanly and
// nothing of them is lost. Should that fail, the rows stay where they are: each is left
// out of memory all the same and replaced by the game's next write of its key.
void PreferenceStore::Impl::SetAside(const std::vector<std::string>& keys) {
    sqlite3* connection = db.get();
    std::optional<std::string> problem = Execute(connection, "BEGIN IMMEDIATE");
    if (!problem) problem = Execute(connection, kCreateSetAside);
    const Statement copy = problem ? Statement() : Prepare(connection, kSetAside);
    const Statement remove = problem ? Statement() : Prepare(connection, kDelete);
    if (!problem && (!copy || !remove)) problem = ErrorText(connection);
    for (auto key = keys.begin(); !problem && key != keys.end(); ++key) {
        for (sqlite3_stmt* statement : {copy.get(), remove.get()}) {
            sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
            if (!problem && sqlite3_step(statement) != SQLITE_DONE) problem = ErrorText(connection);
            sqlite3_reset(statement);
        }
    }
    if (!problem) problem = Execute(connection, "COMMIT");
    if (problem && !sqlite3_get_autocommit(connection)) Execute(connection, "ROLLBACK");

    std::string named;
    for (const std::string& key : keys) named += (named.empty() ? "\"" : ", \"") + key + "\"";
    const std::string what = std::to_string(keys.size()) + (keys.size() == 1 ? " preference" : " preferences") +
                             " of " + path + " could not be read (" + named + ": the value does not match its type)";
    if (problem)
        Log::Warning("Preference store: " + what + "; they read as never written, and could not be set aside (" +
                     *problem + ")");
    else
        Log::Warning("Preference store: " + what + "; they were set aside in its table prefs_set_aside and read as "
                     "never written; every other preference was kept");
}

// Looks through a read-only connection: one that could write would fold a log left by
// a crash into the file, or delete the log, before the file is known to be ours.
Inspection PreferenceStore::Impl::InspectFile(Values& found, std::vector<std::string>& unreadable) const {
    if (!Exists(path)) return {Verdict::EmptyDatabase, {}};
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const Database reader(raw);
    if (opened != SQLITE_OK) return {Verdict::Unusable, "cannot open the file: " + ErrorText(raw)};
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return Inspect(raw, found, unreadable);
}

std::optional<std::string> PreferenceStore::Impl::MoveAside(const std::string& reason) {
    const std::string aside = AsidePath(path);
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) return "it is not a valid preference store (" + reason + ") and could not be moved aside: " + error.message();
    // The log and index belong to the old file; left here they would be read into the new one.
    for (const char* suffix : kSidecarSuffixes)
        if (Exists(path + suffix)) fs::rename(path + suffix, aside + suffix, error);
    Log::Warning("Preference store: " + path + " is not a valid preference store (" + reason +
                 "); it was moved to " + aside + " and a fresh store was started");
    return std::nullopt;
}

std::optional<std::string> PreferenceStore::Impl::OpenForWriting(bool createSchema) {
    const auto fail = [this](std::string problem) {
        Disconnect();
        return std::optional<std::string>("cannot set up the file: " + problem);
    };
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (opened != SQLITE_OK) return fail(ErrorText(raw));
    if (sqlite3_db_readonly(raw, "main") == 1) return fail("the file is read-only");
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    std::string journal;
    if (!QueryFirst(raw, "PRAGMA journal_mode = WAL", journal)) return fail(ErrorText(raw));
    if (journal != "wal") return fail("the file system does not allow a write-ahead log");
    if (auto problem = Execute(raw, kConnectionSettings)) return fail(*problem);
    if (createSchema) {
        if (auto problem = Execute(raw, ("BEGIN IMMEDIATE;" + kCreateSchema + "COMMIT;").c_str())) {
            Execute(raw, "ROLLBACK");
            return fail(*problem);
        }
    }
    upsert = Prepare(raw, kUpsert);
    if (!upsert) return fail(ErrorText(raw));
    struct stat file {};
    if (stat(path.c_str(), &file) != 0) return fail("the file vanished as it was opened");
    device = file.st_dev;
    inode = file.st_ino;
    return std::nullopt;
}

void PreferenceStore::Impl::Disconnect() {
    upsert.reset();
    db.reset();
}

// SQLite goes on writing into a file that was deleted or renamed while open, and those
// writes would be lost without an error, so every commit first checks the file is still
// the one at `path`.
bool PreferenceStore::Impl::FileIsStillOurs() const {
    struct stat file {};
    return stat(path.c_str(), &file) == 0 && file.st_dev == device && file.st_ino == inode;
}

std::optional<std::string> PreferenceStore::Impl::WritePending() {
    sqlite3* connection = db.get();
    std::optional<std::string> problem = Execute(connection, "BEGIN IMMEDIATE");
    for (auto entry = pending.begin(); !problem && entry != pending.end(); ++entry) {
        const std::string& key = (*entry)->first;
        const Value& value = (*entry)->second.value;
        sqlite3_stmt* statement = upsert.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, kTypeNames[value.index()], -1, SQLITE_STATIC);
        if (const int* number = std::get_if<int>(&value)) sqlite3_bind_int(statement, 3, *number);
        if (const float* real = std::get_if<float>(&value)) sqlite3_bind_double(statement, 3, *real);
        if (const std::string* text = std::get_if<std::string>(&value))
            sqlite3_bind_text(statement, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        if (sqlite3_step(statement) != SQLITE_DONE) problem = ErrorText(connection);
        sqlite3_reset(statement);
    }
    if (!problem) problem = Execute(connection, "COMMIT");
    if (problem && !sqlite3_get_autocommit(connection)) Execute(connection, "ROLLBACK");
    return problem;
}

bool PreferenceStore::Impl::ReportFailure(const std::string& problem) {
    if (!failureReported)
        Log::Error("Preference store: could not save " + std::to_string(pending.size()) +
                   " changed preferences to " + path + " (" + problem +
                   "); they are kept in memory and saving is retried every frame");
    failureReported = true;
    return false;
}

namespace {
PreferenceStore* currentStore = nullptr;
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PreferenceStore::~PreferenceStore() {
    if (currentStore == this) currentStore = nullptr;
    if (!Commit())
        Log::Error("Preference store: " + std::to_string(impl_->pending.size()) +
                   " changed preferences could not be saved to " + impl_->path + " and are lost");
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    Values found;
    if (auto problem = impl->Connect(found)) {
        Log::Error("Preference store: cannot use " + path + " (" + *problem +
                   "); preferences are kept in memory for this run and will not be saved");
        impl->path.clear();
    } else {
        impl->values = std::move(found);
    }
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::make_unique<Impl>()));
}

std::string PreferenceStore::DefaultPath(std::string_view application) {
    const auto variable = [](const std::string& name) {
        const char* value = std::getenv(name.c_str());
        return std::string(value ? value : "");
    };
    std::string overrideName(application);
    for (char& c : overrideName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (std::string profile = variable(overrideName + "_PROFILE"); !profile.empty()) return profile;
    fs::path data = variable("XDG_DATA_HOME");
    if (!data.is_absolute()) {  // the XDG rules ignore a relative value
        std::string home = variable("HOME");
        if (home.empty())
            if (const passwd* user = getpwuid(getuid())) home = user->pw_dir;
        data = fs::path(home) / ".local" / "share";
    }
    return (data / std::string(application) / "profile.sqlite").string();
}

PreferenceStore& PreferenceStore::Current() {
    if (currentStore) return *currentStore;
    static const std::unique_ptr<PreferenceStore> memoryOnly = InMemory();
    return *memoryOnly;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) { currentStore = store; }

int PreferenceStore::GetInt(std::string_view key) const {
    const int* value = impl_->Read<int>(key);
    return value ? *value : 0;
}

float PreferenceStore::GetFloat(std::string_view key) const {
    const float* value = impl_->Read<float>(key);
    return value ? *value : 0.0f;
}

std::string PreferenceStore::GetString(std::string_view key) const {
    const std::string* value = impl_->Read<std::string>(key);
    return value ? *value : std::string();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    impl_->Write(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    impl_->Write(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    impl_->Write(key, std::string(value));
}

std::vector<PrefEntry> PreferenceStore::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(impl_->values.size());
    for (const auto& [key, slot] : impl_->values) {
        const Value& value = slot.value;
        PrefEntry entry;
        entry.key = key;
        entry.type = static_cast<PrefType>(value.index());
        if (const int* number = std::get_if<int>(&value)) entry.intValue = *number;
        if (const float* real = std::get_if<float>(&value)) entry.floatValue = *real;
        if (const std::string* text = std::get_if<std::string>(&value)) entry.stringValue = *text;
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return entries;
}

bool PreferenceStore::Commit() {
    Impl& store = *impl_;
    if (!store.persistent() || store.pending.empty()) return true;
    if (store.db && !store.FileIsStillOurs()) {
        Log::Warning("Preference store: " + store.path +
                     " was removed or replaced while the game ran; all preferences are written to a new file");
        store.Disconnect();
        // The removed file's log and index would otherwise be read into the new file; every
        // value they hold is also in memory and about to be written.
        std::error_code error;
        if (!Exists(store.path))
            for (const char* suffix : kSidecarSuffixes) fs::remove(store.path + suffix, error);
    }
    if (!store.db) {
        Values ignored;  // memory is the truth for this run
        if (auto problem = store.Connect(ignored)) return store.ReportFailure(*problem);
        for (Entry& entry : store.values) store.MarkPending(entry);
    }
    if (auto problem = store.WritePending()) return store.ReportFailure(*problem);
    for (Entry* entry : store.pending) entry->second.pending = false;
    store.pending.clear();
    if (store.failureReported) Log::Warning("Preference store: saving to " + store.path + " works again");
    store.failureReported = false;
    return true;
}

std::size_t PreferenceStore::pendingCount() const { return impl_->pending.size(); }

bool PreferenceStore::persistent() const { return impl_->persistent(); }

const std::string& PreferenceStore::path() const { return impl_->path; }

}  // namespace engine
