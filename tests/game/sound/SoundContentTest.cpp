/*
 * Checks the sound effects directly on their rendered samples, with no mixer or device involved.
 * AllClips flattens a SoundLibrary into one list and tags each clip with the Kind that sets its
 * limits, and Rms and Peak measure stretches of it. The shared library serves most tests, while
 * the repeatability test renders a second one from the same recipes and compares the two entry by
 * entry. The last test leaves the library alone and feeds the recipe reader a damaged copy of the
 * files.
 */
#include "engine/audio/AudioClip.h"
#include "game/content/ContentLibrary.h"
#include "game/content/sounds/SoundLibrary.h"
#include "game/content/sounds/SoundRecipes.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cmath>
#include <string>
#include <vector>

using engine::AudioClipRef;
using game::SoundLibrary;

namespace {

// Chooses the limits: a MenuOneShot must last under 0.9 s and the others under 2 s, and a Loop is
// excused from starting and ending in silence.
enum class Kind { Effect, MenuOneShot, Loop };

struct ContentClip {
    AudioClipRef clip;
    Kind kind;
};

// The order is fixed, so the same index means the same clip in two libraries. A clip added to
// SoundLibrary has to be added here too, or the loudness, length, name and repeatability checks
// pass it by.
std::vector<ContentClip> AllClips(const SoundLibrary& sounds) {
    std::vector<ContentClip> all;
    for (const AudioClipRef& clip : sounds.whooshes) all.push_back({clip, Kind::Effect});
    for (const AudioClipRef& clip : sounds.punches) all.push_back({clip, Kind::Effect});
    for (const AudioClipRef& clip : {sounds.takeOff, sounds.landing, sounds.teleport, sounds.magicWhoosh,
                                     sounds.activeSkill, sounds.arcane, sounds.smallExplosion, sounds.bigExplosion,
                                     sounds.clickRight, sounds.clickWrong})
        all.push_back({clip, Kind::Effect});
    // The menu player removes these a second after it creates them.
    for (const AudioClipRef& clip : {sounds.gunHit, sounds.jump, sounds.coin}) all.push_back({clip, Kind::MenuOneShot});
    for (const AudioClipRef& clip : {sounds.energyCharge1, sounds.energyCharge2}) all.push_back({clip, Kind::Loop});
    return all;
}

// The range is half open and must not be empty, because its length is the divisor. The sum is kept
// in double so that many small squares are not rounded away.
float Rms(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) sum += double(samples[i]) * samples[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

float Peak(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    float peak = 0.0f;
    for (std::size_t i = begin; i < end; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

constexpr std::size_t kMillisecond = engine::kAudioSampleRate / 1000;

}  // namespace

TEST(SoundContent, EveryClipIsAudibleUnclippedAndShortEnoughForWhatPlaysIt) {
    const std::vector<ContentClip> all = AllClips(SoundLibrary::Shared());
    for (const ContentClip& entry : all) {
        ASSERT_TRUE(entry.clip);
        const std::string& name = entry.clip->name();
        const std::vector<float>& samples = entry.clip->samples();
        // The length is settled first, because the last millisecond is found below by an unsigned
        // subtraction that would wrap on a shorter clip.
        ASSERT_GT(samples.size(), 20 * kMillisecond) << name;
        const float peak = Peak(samples, 0, samples.size());
        EXPECT_LE(peak, 0.99f) << name << " clips";
        EXPECT_GE(peak, 0.3f) << name << " is too quiet";
        // Peak alone would pass a clip that is one loud tick and otherwise silent; the average
        // over its whole length catches that.
        EXPECT_GT(Rms(samples, 0, samples.size()), 0.05f) << name << " is too quiet";
        // Removal comes after a second, so 0.9 s leaves a tenth to spare.
        EXPECT_LT(entry.clip->lengthSeconds(), entry.kind == Kind::MenuOneShot ? 0.9f : 2.0f) << name;
        // A loop's ends meet in mid-wave, so they are compared with each other in the seam test
        // instead.
        if (entry.kind != Kind::Loop) {
            // Starts from silence and fades out: no click at either end.
            EXPECT_LT(std::abs(samples.front()), 0.02f) << name;
            EXPECT_LT(Peak(samples, samples.size() - kMillisecond, samples.size()), 0.02f) << name;
        }
    }
    std::vector<std::string> names;
    // Sorting puts equal names side by side, where adjacent_find can see them.
    for (const ContentClip& entry : all) names.push_back(entry.clip->name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "two clips share a name";
}

TEST(SoundContent, SwingsAndHitsHaveAtLeastThreeDifferentVariants) {
    const SoundLibrary& sounds = SoundLibrary::Shared();
    for (const auto* variants : {&sounds.whooshes, &sounds.punches}) {
        ASSERT_GE(variants->size(), 3u);
        // Compares each pair once: three variants give 0-1, 0-2 and 1-2.
        for (std::size_t i = 0; i < variants->size(); ++i)
            for (std::size_t j = i + 1; j < variants->size(); ++j)
                EXPECT_NE((*variants)[i]->samples(), (*variants)[j]->samples())
                    << (*variants)[i]->name() << " and " << (*variants)[j]->name();
    }
}

TEST(SoundContent, ChargingHumsLoopWithoutASeam) {
    const SoundLibrary& sounds = SoundLibrary::Shared();
    for (const AudioClipRef& clip : {sounds.energyCharge1, sounds.energyCharge2}) {
        const std::vector<float>& samples = clip->samples();
        const std::size_t n = samples.size();
        // Stepping from the last sample back to the first is no bigger a step than the
        // waveform takes anywhere near the seam.
        float largestStep = 0.0f;
        // At i = 1 this takes the first two samples and the last two, then works inwards from both
        // ends for 5 ms. The step across the seam is not among them, so it cannot excuse itself.
        for (std::size_t i = 1; i < 5 * kMillisecond; ++i)
            largestStep = std::max({largestStep, std::abs(samples[i] - samples[i - 1]),
                                    std::abs(samples[n - i] - samples[n - i - 1])});
        EXPECT_LE(std::abs(samples.front() - samples.back()), 1.2f * largestStep) << clip->name();
        // And the loudness carries on across it.
        const float head = Rms(samples, 0, 20 * kMillisecond);
        const float tail = Rms(samples, n - 20 * kMillisecond, n);
        // The tolerance is a tenth of the head's level: a head of 0.2 accepts a tail from 0.18 to
        // 0.22.
        EXPECT_NEAR(head, tail, 0.1f * head) << clip->name();
    }
}

TEST(SoundContent, RenderingGivesTheSameSamplesEveryTime) {
    // A separate render, compared sample for sample with no tolerance, so a noise source seeded
    // differently on each run would fail here.
    const SoundLibrary again = SoundLibrary::Render(game::SoundRecipesContent().Get());
    const std::vector<ContentClip> shared = AllClips(SoundLibrary::Shared());
    const std::vector<ContentClip> rendered = AllClips(again);
    ASSERT_EQ(shared.size(), rendered.size());
    for (std::size_t i = 0; i < shared.size(); ++i)
        EXPECT_EQ(shared[i].clip->samples(), rendered[i].clip->samples()) << shared[i].clip->name();
}

// A broken copy of a recipe file stops the game at start with the file and the entry named.
TEST(SoundContent, ABrokenRecipeFileIsRefusedNamingTheFileAndTheEntry) {
    const std::filesystem::path folder = test_support::TempPath("sounds-broken");
    // Leftovers of an interrupted run have to go, because copy without options reports an error
    // when a file already exists.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(game::AssetPath("sounds"), folder);
    const std::filesystem::path fight = folder / "fight.json";
    std::ifstream in(fight);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the same path is opened again for writing.
    in.close();
    const std::size_t punch2 = text.find("\"punch2\"");
    ASSERT_NE(punch2, std::string::npos);
    // The search starts at punch2, so the first sine wave after that name is the one changed. The
    // 14 is the length of the text being replaced, quotes and space included.
    text.replace(text.find("\"wave\": \"sine\"", punch2), 14, "\"wave\": \"thud\"");
    std::ofstream(fight) << text;
    try {
        game::ReadSoundRecipes(folder);
        // Reached only if nothing was thrown. It records the failure without leaving the test, so
        // the folder is still removed.
        ADD_FAILURE() << "a broken recipe was read";
    } catch (const engine::DataError& fault) {
        EXPECT_NE(std::string(fault.what()).find("fight.json: punches punch2 layers[0] wave: must be one of"), std::string::npos)
            << fault.what();
    }
    std::filesystem::remove_all(folder);
}
