/*
 * Loads the shared instrument sounds first, then each track file that may use them, and collects
 * faults as text instead of letting a DataError out. Tracks are stored under their file's stem,
 * which is the name Find looks up.
 */
#include "game/content/music/MusicTracks.h"

#include "engine/audio/MusicTrackFile.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace game {

namespace {

MusicTracks ReadGameMusic() { return ReadMusicTracks(AssetPath("music")); }

// Read when music first plays: a fault never stops the game, and headless runs play none.
ContentKind<MusicTracks> musicTracks("music", &ReadGameMusic, ContentRead::OnFirstUse);

}  // namespace

// The pointer refers to the map's own element, so it must not outlive this MusicTracks.
const engine::MusicTrack* MusicTracks::Find(std::string_view name) const {
    const auto found = tracks.find(name);
    return found == tracks.end() ? nullptr : &found->second;
}

MusicTracks ReadMusicTracks(const std::filesystem::path& folder) {
    MusicTracks music;
    engine::InstrumentSounds sounds;
    try {
        sounds = engine::ReadInstrumentSounds(engine::DataNode::ReadFile(folder / "instruments.json"));
    } catch (const engine::DataError& fault) {
        music.faults.push_back(fault.what());  // the tracks that use a shared sound are left out too
    }
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // Given an error code, opening a missing folder sets `error` instead of throwing, and the loop
    // visits nothing.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "tracks", error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (error) music.faults.push_back((folder / "tracks").string() + ": cannot be read: " + error.message());
    // Directory order is unspecified; sorting keeps the order of loading and of the logged faults
    // the same between runs.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        // Caught file by file, so one faulty track does not stop those after it.
        try {
            const std::string name = file.stem().string();
            music.tracks.emplace(name, engine::ReadMusicTrack(engine::DataNode::ReadFile(file), name, sounds));
        } catch (const engine::DataError& fault) {
            music.faults.push_back(fault.what());
        }
    }
    for (const std::string& fault : music.faults) engine::Log::Warning("music left out, the game plays on: " + fault);
    return music;
}

ContentKind<MusicTracks>& MusicTracksContent() { return musicTracks; }

}  // namespace game
