#include "MusicSession.h"

#include "game/scenes/StageScenes.h"
#include "support/TempPath.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace musictest;

namespace {

constexpr double kMinute = 60.0;
constexpr std::uintmax_t kBytesPerSecond = engine::kAudioSampleRate * engine::Mixer::kChannels * sizeof(float);

// `seconds` of interleaved stereo from byte `from` of a raw capture.
std::vector<float> ReadCapture(const std::filesystem::path& file, std::uintmax_t from, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * engine::kAudioSampleRate) * 2);
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    samples.resize(static_cast<std::size_t>(in.gcount()) / sizeof(float));
    return samples;
}

}  // namespace

// What a player would hear, written to a file by SDL's disk audio driver through the game's
// own device, mixer and music player: a minute of the menu, then of every stage with its
// ambience. Asked to wait no time between buffers, the driver writes as fast as the mixer
// renders, so the six minutes take a few seconds; the clips are rendered before the device
// opens, so the capture holds no silence waiting for them.
TEST(MusicCapture, AMinuteOfTheMenuAndOfEveryStageStaysBelowFullScale) {
    const std::filesystem::path file = test_support::TempPath("music-capture.raw");
    std::filesystem::remove(file);
    struct Removal {
        const std::filesystem::path& file;
        ~Removal() { std::filesystem::remove(file); }  // a minute of sound six times over is large
    } removal{file};
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    for (const char* track : {"menu", "dojo-dusk", "courtyard-evening", "neon-rain", "rooftop-rain", "desert-noon",
                              "desert-wind", "snow-temple", "mountain-wind", "volcanic-forge", "forge-lava"})
        ASSERT_NE(Ready(track), nullptr) << track;

    struct Part {
        std::string what;
        std::uintmax_t from;
    };
    std::vector<Part> parts;
    {
        MusicSession session(false);
        if (!session.audio.OpenDevice()) GTEST_SKIP() << "SDL's disk audio driver is not available here";
        game::RegisterStageScenes(session.engine.scenes());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        const auto hear = [&](const std::string& what, const std::function<void()>& start) {
            const std::uintmax_t from = std::filesystem::file_size(file);
            start();
            const double seconds = game::MusicPlayer::kCrossfadeSeconds + kMinute;
            while (std::filesystem::file_size(file) < from + static_cast<std::uintmax_t>(seconds * kBytesPerSecond) &&
                   std::chrono::steady_clock::now() < deadline)
                session.engine.RunFrame(kFrame);
            parts.push_back({what, from});
        };
        hear("the menu", [&] { session.player.Play("menu"); });
        for (int stage = 1; stage <= 5; ++stage) {
            const std::string scene = "Stage" + std::to_string(stage);
            hear(scene, [&] { session.engine.LoadSceneNow(scene); });
        }
        session.audio.OnQuit();  // closes the device, which finishes the file
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    unsetenv("SDL_AUDIODRIVER");

    for (const Part& part : parts) {
        // The crossfade into it, then its minute.
        const std::vector<float> heard = ReadCapture(file, part.from, game::MusicPlayer::kCrossfadeSeconds + kMinute);
        ASSERT_EQ(heard.size(), static_cast<std::size_t>((game::MusicPlayer::kCrossfadeSeconds + kMinute) * engine::kAudioSampleRate) * 2)
            << part.what << ": the capture is short";
        EXPECT_LT(Peak(heard), 1.0f) << part.what << " reaches full scale";
        EXPECT_GT(Decibels(Rms(heard, game::MusicPlayer::kCrossfadeSeconds)), -30.0f) << part.what << " is not heard";
    }
}
