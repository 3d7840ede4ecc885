#pragma once

#include "engine/audio/MusicTrack.h"
#include "game/content/ContentLibrary.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The game's music and stage ambience, one track a file in assets/music/tracks/, named
// after the file ("menu.json" is "menu"), with the instrument sounds they share in
// assets/music/instruments.json. Unlike other content, a track that cannot be read does
// not stop the game: music is not needed to play, so the faulty file is left out, its
// fault is logged and kept in `faults`, and the game plays on in silence where it would
// have played.
struct MusicTracks {
    std::map<std::string, engine::MusicTrack, std::less<>> tracks;
    std::vector<std::string> faults;  // one line per file left out, naming the file and entry

    const engine::MusicTrack* Find(std::string_view name) const;
};

MusicTracks ReadMusicTracks(const std::filesystem::path& folder);
// The tracks of assets/music/.
ContentKind<MusicTracks>& MusicTracksContent();

}  // namespace game
