/*
 * Hands out music clips by track name, remembering them through weak pointers so that the cache
 * itself keeps no clip alive.
 */
#include "game/content/music/MusicClips.h"

#include "engine/audio/MusicRenderer.h"
#include "engine/core/Worker.h"
#include "game/content/music/MusicTracks.h"

#include <map>
#include <memory>
#include <string>

namespace game {

engine::AudioClipRef MusicClip(std::string_view name) {
    struct Made {
        const engine::MusicTrack* from = nullptr;
        std::weak_ptr<const engine::AudioClip> clip;
    };
    static engine::Worker worker;  // made first, so it goes last: a running render keeps its own clip
    static std::map<std::string, Made, std::less<>> made;

    const engine::MusicTrack* track = MusicTracksContent().Get().Find(name);
    if (!track) return nullptr;
    auto found = made.find(name);
    // A clip is reused only for the track object it was rendered from; an expired one falls
    // through to a new render.
    if (found != made.end() && found->second.from == track)
        if (engine::AudioClipRef clip = found->second.clip.lock()) return clip;
    engine::AudioClipRef clip = engine::MusicRenderer::RenderOn(worker, *track);
    // Overwrites an outdated entry, which a plain insert would leave in place.
    made.insert_or_assign(std::string(name), Made{track, clip});
    return clip;
}

}  // namespace game
