/*
 * Turns sound recipes into a library of audio clips, either directly through Render or, for the
 * shared library, through a worker. Both routes go through MakeLibrary and differ only in the
 * function that makes one clip. Shared keeps its worker, its libraries and the address of the last
 * recipes in function statics.
 */
#include "game/content/sounds/SoundLibrary.h"

#include "engine/audio/Synth.h"
#include "engine/core/Worker.h"
#include "game/content/sounds/SoundRecipes.h"

#include <memory>

namespace game {

namespace {

// Clip i of a variant list comes from recipe i, and an empty list stays empty.
template <class Make>
SoundLibrary MakeLibrary(const SoundRecipes& recipes, Make make) {
    const auto all = [&make](const std::vector<engine::SynthRecipe>& variants) {
        std::vector<engine::AudioClipRef> clips;
        for (const engine::SynthRecipe& recipe : variants) clips.push_back(make(recipe));
        return clips;
    };
    return {.whooshes = all(recipes.whooshes),
            .punches = all(recipes.punches),
            .takeOff = make(recipes.takeOff),
            .landing = make(recipes.landing),
            .teleport = make(recipes.teleport),
            .magicWhoosh = make(recipes.magicWhoosh),
            .activeSkill = make(recipes.activeSkill),
            .arcane = make(recipes.arcane),
            .smallExplosion = make(recipes.smallExplosion),
            .bigExplosion = make(recipes.bigExplosion),
            .energyCharge1 = make(recipes.energyCharge1),
            .energyCharge2 = make(recipes.energyCharge2),
            .clickRight = make(recipes.clickRight),
            .clickWrong = make(recipes.clickWrong),
            .gunHit = make(recipes.gunHit),
            .jump = make(recipes.jump),
            .coin = make(recipes.coin)};
}

}  // namespace

SoundLibrary SoundLibrary::Render(const SoundRecipes& recipes) {
    return MakeLibrary(recipes, [](const engine::SynthRecipe& recipe) { return engine::Synth::Render(recipe); });
}

// Makes a library on the first call and again when the recipes' address changes; otherwise it
// returns the latest. The statics are changed without a lock, so calls must not overlap.
// References from earlier calls stay valid, because a growing vector moves the pointers, not the
// libraries.
const SoundLibrary& SoundLibrary::Shared() {
    static engine::Worker worker;  // made first, so it goes last: running jobs keep their own clips
    static std::vector<std::unique_ptr<const SoundLibrary>> made;  // a reload keeps the old clips readable
    static const SoundRecipes* madeFrom = nullptr;
    const SoundRecipes& recipes = SoundRecipesContent().Get();
    if (made.empty() || madeFrom != &recipes) {
        made.push_back(std::make_unique<const SoundLibrary>(MakeLibrary(
            recipes, [](const engine::SynthRecipe& recipe) { return engine::Synth::RenderOn(worker, recipe); })));
        madeFrom = &recipes;
    }
    return *made.back();
}

}  // namespace game
