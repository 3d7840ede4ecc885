#include "game/content/sounds/SoundLibrary.h"

#include "engine/audio/Synth.h"
#include "game/content/sounds/SoundRecipes.h"

namespace game {

namespace {

std::vector<engine::AudioClipRef> RenderAll(const std::vector<engine::SynthRecipe>& recipes) {
    std::vector<engine::AudioClipRef> clips;
    for (const engine::SynthRecipe& recipe : recipes) clips.push_back(engine::Synth::Render(recipe));
    return clips;
}

}  // namespace

SoundLibrary SoundLibrary::Render() {
    using engine::Synth;
    return {.whooshes = RenderAll(WhooshRecipes()),
            .punches = RenderAll(PunchRecipes()),
            .takeOff = Synth::Render(TakeOffRecipe()),
            .landing = Synth::Render(LandingRecipe()),
            .teleport = Synth::Render(TeleportRecipe()),
            .magicWhoosh = Synth::Render(MagicWhooshRecipe()),
            .activeSkill = Synth::Render(ActiveSkillRecipe()),
            .arcane = Synth::Render(ArcaneRecipe()),
            .smallExplosion = Synth::Render(SmallExplosionRecipe()),
            .bigExplosion = Synth::Render(BigExplosionRecipe()),
            .energyCharge1 = Synth::Render(EnergyChargeRecipe1()),
            .energyCharge2 = Synth::Render(EnergyChargeRecipe2()),
            .clickRight = Synth::Render(ClickRightRecipe()),
            .clickWrong = Synth::Render(ClickWrongRecipe()),
            .gunHit = Synth::Render(GunHitRecipe()),
            .jump = Synth::Render(JumpRecipe()),
            .coin = Synth::Render(CoinRecipe())};
}

const SoundLibrary& SoundLibrary::Shared() {
    static const SoundLibrary library = Render();
    return library;
}

}  // namespace game
