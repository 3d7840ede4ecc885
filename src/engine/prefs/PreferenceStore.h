#pragma once

#include "engine/core/EngineSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefType { Int, Float, String };

struct PrefEntry {
    std::string key;
    PrefType type = PrefType::Int;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// The persistent flat map from keys to an int, a float or a string. Reads come from
// memory; the writes of a frame reach the file in one transaction at the end of the frame,
// and at once on a scene change, a pause and quit. Nothing ever deletes a key.
class PreferenceStore : public EngineSystem {
public:
    // Opens (or creates) the store at `path`. A file that is not a valid store is moved
    // aside and a fresh one started; rows that do not read as their type are set aside in
    // the file's table prefs_set_aside and the rest kept. A file that can be read but not
    // written gives a memory-only store holding what it read, which never writes to it; a
    // location that cannot be used at all gives an empty memory-only store. Each says so on
    // the debug log.
    static std::unique_ptr<PreferenceStore> Open(const std::string& path);
    static std::unique_ptr<PreferenceStore> InMemory();
    // Where the application of that name keeps its profile: $<APPLICATION>_PROFILE (the name
    // in capitals), else $XDG_DATA_HOME/<application>/profile.sqlite, else under
    // ~/.local/share.
    static std::string DefaultPath(std::string_view application);

    // The store the game reads and writes; set by whoever owns it. Until one is set (or
    // after SetCurrent(nullptr)) it is a process-wide in-memory store that saves nothing.
    static PreferenceStore& Current();
    static void SetCurrent(PreferenceStore* store);

    ~PreferenceStore() override;

    // A key never written, or written with another type, reads 0, 0.0 or "". Writing a key
    // the value it already holds changes nothing and leaves nothing to commit.
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    std::vector<PrefEntry> Entries() const;  // sorted by key

    // Writes the pending changes in one transaction. When the file refuses (disk full, the
    // file removed, locked), the changes stay pending, the first failure is reported on the
    // debug log, and the next Commit tries again; returns false until they are saved.
    // A memory-only store has nothing to write and returns true.
    bool Commit();
    std::size_t pendingCount() const;  // keys written since the last successful commit
    bool persistent() const;          // false when running on memory only
    const std::string& path() const;  // empty for in-memory stores

    void OnFrameEnd() override { Commit(); }
    void OnSceneChange() override { Commit(); }
    void OnPause(bool) override { Commit(); }
    void OnQuit() override { Commit(); }

private:
    struct Impl;
    explicit PreferenceStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
