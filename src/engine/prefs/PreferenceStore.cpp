/*
 * Keeps the preferences in a hash map, answers reads from it and saves changed entries to a store
 * file in batches. Open fills the map from the file once; from then on memory is the truth, and
 * reconnecting to a file discards what that file held. A Set call queues its entry when the value
 * differs, and Commit hands the queue to the file and empties it only on success. An empty path
 * marks a memory-only store, which queues nothing, so committing it does nothing.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/StoreFile.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <type_traits>
#include <unordered_map>

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_file::Value;

// One key's value and its commit state. The flag is true just while the entry stands in
// Impl::pending, which keeps a key from being queued twice.
struct Slot {
    Value value;
    bool pending = false;  // written since the last successful commit
};

// Reads are hash lookups: the game reads the store many times a frame and never caches.
using Values = std::unordered_map<std::string, Slot, store_file::KeyHash, std::equal_to<>>;
using Entry = Values::value_type;

// Whether writing `value` over `slot` changes nothing; floats compare bit for bit, so a
// NaN written again is unchanged and -0 over 0 is a change.
template <class T>
bool Holds(const Slot& slot, const T& value) {
    // Null when the slot holds another type, so writing int 1 over float 1.0 counts as a change
    // and replaces the type.
    const T* held = std::get_if<T>(&slot.value);
    if constexpr (std::is_same_v<T, float>) return held && std::bit_cast<std::uint32_t>(*held) == std::bit_cast<std::uint32_t>(value);
    else return held && *held == value;
}

// "Preference store: 2 preferences of PATH could not be read: "Gem" (an int holding text), ..."
std::string UnreadableRows(const std::string& path, const std::vector<store_file::BadRow>& rows) {
    return "Preference store: " + std::to_string(rows.size()) + (rows.size() == 1 ? " preference" : " preferences") +
           " of " + path + " could not be read: " + store_file::NameRows(rows);
}

// Slots start as not pending; Open decides afterwards what to queue. Should a key occur twice,
// emplace keeps the first row.
Values FromRows(store_file::Rows rows) {
    Values values;
    for (auto& [key, value] : rows) values.emplace(key, Slot{std::move(value)});
    return values;
}

}  // namespace

struct PreferenceStore::Impl {
    std::string path;  // empty when memory-only
    Values values;
    // Growing the map is harmless too: a rehash of an unordered_map moves no elements, only
    // invalidates iterators.
    std::vector<Entry*> pending;  // entries are never erased, so these stay valid
    store_file::Connection file;  // closed when memory-only or while the file cannot be reached
    // Limits a run of failing commits to one error line; the next commit that succeeds resets it.
    bool failureReported = false;

    bool persistent() const { return !path.empty(); }

    template <class T>
    void Write(std::string_view key, T value) {
        // Looks up by string_view, so a std::string is built only when the key is new.
        auto found = values.find(key);
        // A new key is queued whatever its value: writing 0 to an unknown key stores a row, though
        // reading it already gave 0.
        if (found == values.end()) {
            found = values.emplace(std::string(key), Slot{std::move(value)}).first;
        } else {
            // A value written again costs nothing: the frame need not commit for it.
            if (Holds(found->second, value)) return;
            found->second.value = std::move(value);
        }
        MarkPending(*found);
    }
    void MarkPending(Entry& entry) {
        // The queue holds entries, not values, so a key set to 1, 2 and 3 within a frame is queued
        // once and saved as 3.
        if (!persistent() || entry.second.pending) return;
        entry.second.pending = true;
        pending.push_back(&entry);
    }

    template <class T>
    const T* Read(std::string_view key) const {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : std::get_if<T>(&found->second.value);
    }

    // Opens the file at `path` for writing, moving aside a file that is not a store and
    // setting aside rows that do not read; `reading` says what the file held. Returns why
    // the file cannot be written, if it cannot. `atStart` allows reading a file that cannot
    // be read the usual way past its locks, so the player's progress can at least be shown.
    std::optional<std::string> Connect(store_file::Reading& reading, bool atStart);
    std::optional<std::string> WritePending();
    bool ReportFailure(const std::string& problem);
};

// Runs when the store opens and again from Commit whenever the file is closed. On failure
// `reading` still carries any rows that were read, which lets Open show them without being able to
// save.
std::optional<std::string> PreferenceStore::Impl::Connect(store_file::Reading& reading, bool atStart) {
    using Verdict = store_file::Reading::Verdict;
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    // A bare file name has no parent folder to create. A folder that already exists is no error
    // here.
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error) return "cannot create the folder " + folder.string() + ": " + error.message();
    reading = store_file::Read(path, atStart);
    if (reading.verdict == Verdict::NotAStore) {
        std::string moveError;
        const std::optional<std::string> aside = store_file::MoveAside(path, moveError);
        if (!aside)
            return "it is not a valid preference store (" + reading.reason + ") and could not be moved aside: " + moveError;
        if (!reading.rowsWorthKeeping) reading.rows.clear();
        // These rows went away with the moved file; left in, they would be set aside in the fresh
        // one below.
        reading.badRows.clear();
        const std::string kept = reading.rows.empty() ? "" : " with its " + std::to_string(reading.rows.size()) + " readable preferences";
        Log::Warning("Preference store: " + path + " is not a valid preference store (" + reading.reason +
                     "); it was moved to " + *aside + " and a fresh store was started" + kept);
        // From here the path counts as having no store, which makes file.Open below receive true
        // as its second argument.
        reading.verdict = Verdict::Empty;
    }
    if (reading.verdict == Verdict::Unreadable || reading.readOnlyView) return reading.reason;
    if (auto problem = file.Open(path, reading.verdict == Verdict::Empty)) return problem;
    if (!reading.badRows.empty()) {
        const std::string what = UnreadableRows(path, reading.badRows);
        // Failing to set rows aside is only a warning; the connection stands and the good rows can
        // be saved.
        if (auto problem = file.SetAside(reading.badRows))
            Log::Warning(what + "; they read as never written, and could not be set aside (" + *problem + ")");
        else
            Log::Warning(what + "; they were set aside in its table prefs_set_aside and read as never written; every "
                                "other preference was kept");
    }
    return std::nullopt;
}

std::optional<std::string> PreferenceStore::Impl::WritePending() {
    std::vector<std::pair<const std::string*, const Value*>> rows;
    rows.reserve(pending.size());
    // Passes pointers into the map instead of copies; they need to last only for the Write call.
    for (const Entry* entry : pending) rows.emplace_back(&entry->first, &entry->second.value);
    return file.Write(rows);
}

// Returns false in every case, so Commit can report and fail in one statement.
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
    // Unhooks first, so Current() falls back to the in-memory store instead of returning one that
    // is being destroyed.
    if (currentStore == this) currentStore = nullptr;
    if (!Commit())
        Log::Error("Preference store: " + std::to_string(impl_->pending.size()) +
                   " changed preferences could not be saved to " + impl_->path + " and are lost");
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    store_file::Reading reading;
    const std::optional<std::string> problem = impl->Connect(reading, true);
    // Done before looking at the problem, since a file that cannot be written may still have given
    // rows. Only the rows are moved out; badRows is still needed for the warning below.
    impl->values = FromRows(std::move(reading.rows));
    if (problem) {
        // Turns the store memory-only. This has to come before the marking below, which would
        // otherwise queue entries for a file that cannot take them.
        impl->path.clear();
        if (!impl->values.empty()) {
            // The player's progress is shown; nothing is ever written over it this run.
            Log::Error("Preference store: " + path + " can be read but not saved (" + *problem +
                       "); the progress in it is shown, and nothing changed in this run will be saved");
            if (!reading.badRows.empty())
                Log::Warning(UnreadableRows(path, reading.badRows) + "; they read as never written");
        } else {
            Log::Error("Preference store: cannot use " + path + " (" + *problem +
                       "); preferences are kept in memory for this run and will not be saved");
        }
    }
    auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
    // Rows carried over from a file moved aside belong in the fresh one at once.
    if (store->impl_->persistent())
        for (Entry& entry : store->impl_->values) store->impl_->MarkPending(entry);
    // The result can be ignored: on failure the entries stay queued and the next Commit tries
    // again.
    store->Commit();
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::make_unique<Impl>()));
}

std::string PreferenceStore::DefaultPath(std::string_view application) {
    // An unset variable and an empty one both give "", so both fall through to the next choice.
    const auto variable = [](const std::string& name) {
        const char* value = std::getenv(name.c_str());
        return std::string(value ? value : "");
    };
    std::string overrideName(application);
    // "tiles" gives TILES_PROFILE. The cast to unsigned char is needed because toupper is
    // undefined for negative char values.
    for (char& c : overrideName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (std::string profile = variable(overrideName + "_PROFILE"); !profile.empty()) return profile;
    fs::path data = variable("XDG_DATA_HOME");
    if (!data.is_absolute()) {  // the XDG rules ignore a relative value
        std::string home = variable("HOME");
        // Without HOME, the user database supplies the home folder.
        if (home.empty())
            if (const passwd* user = getpwuid(getuid())) home = user->pw_dir;
        data = fs::path(home) / ".local" / "share";
    }
    return (data / std::string(application) / "profile.sqlite").string();
}

PreferenceStore& PreferenceStore::Current() {
    if (currentStore) return *currentStore;
    // Made on the first call that finds no current store and kept until the process exits, so
    // values written to it survive later switches between stores.
    static const std::unique_ptr<PreferenceStore> memoryOnly = InMemory();
    return *memoryOnly;
}

// Takes no ownership: the caller keeps the store alive while it is current, and its destructor
// clears the pointer.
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
        // Relies on the alternatives of Value standing in the order of PrefType. Just one of the
        // three tests below matches; the other fields keep their defaults.
        entry.type = static_cast<PrefType>(value.index());
        if (const int* number = std::get_if<int>(&value)) entry.intValue = *number;
        if (const float* real = std::get_if<float>(&value)) entry.floatValue = *real;
        if (const std::string* text = std::get_if<std::string>(&value)) entry.stringValue = *text;
        entries.push_back(std::move(entry));
    }
    // The map's order is unspecified; keys are unique, so sorting by key gives one definite order.
    std::sort(entries.begin(), entries.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return entries;
}

bool PreferenceStore::Commit() {
    Impl& store = *impl_;
    // With nothing queued the file is not even looked at, so its removal is noticed only at the
    // first commit after a change.
    if (!store.persistent() || store.pending.empty()) return true;
    if (store.file.isOpen() && !store.file.FileIsStillOurs()) {
        Log::Warning("Preference store: " + store.path +
                     " was removed or replaced while the game ran; all preferences are written to a new file");
        store.file.Close();
    }
    if (!store.file.isOpen()) {
        store_file::Reading ignored;  // memory is the truth for this run
        if (auto problem = store.Connect(ignored, false)) return store.ReportFailure(*problem);
        // The file just opened may lack values saved earlier, so everything is queued, not just
        // the latest changes. Entries already queued are skipped.
        for (Entry& entry : store.values) store.MarkPending(entry);
    }
    if (auto problem = store.WritePending()) return store.ReportFailure(*problem);
    // Reached only after a successful write. The flags must be cleared along with the list: an
    // entry left flagged would be skipped by MarkPending and never saved again.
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
