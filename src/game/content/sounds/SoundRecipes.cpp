/*
 * Turns the three sound files of a folder into one SoundRecipes value and offers the game's own
 * set as a content kind. Each file is read whole, held to a fixed list of names, and then copied
 * field by field into the result. A failing entry throws, so a caller never gets a half-filled
 * set.
 */
#include "game/content/sounds/SoundRecipes.h"

#include "engine/audio/SynthRecipeFile.h"

namespace game {

namespace {

using engine::DataNode;

// Each member of the node becomes one variant, with its key as the recipe's name. An empty node
// fails here, so a list that is played in turn has at least one entry.
std::vector<engine::SynthRecipe> ReadVariants(const DataNode& node) {
    std::vector<engine::SynthRecipe> variants;
    for (const auto& [name, recipe] : node.Members()) variants.push_back(engine::ReadSynthRecipe(recipe, name));
    if (variants.empty()) node.Fail("needs at least one sound");
    return variants;
}

// Reads `field` of a file as the recipe of that name.
void Read(const DataNode& file, std::string_view field, engine::SynthRecipe& recipe) {
    // The field name serves both as the key to look up and as the recipe's name.
    recipe = engine::ReadSynthRecipe(file[field], std::string(field));
}

SoundRecipes ReadGameSounds() { return ReadSoundRecipes(AssetPath("sounds")); }

ContentKind<SoundRecipes> soundRecipes("sounds", &ReadGameSounds);

}  // namespace

SoundRecipes ReadSoundRecipes(const std::filesystem::path& folder) {
    SoundRecipes sounds;
    const DataNode fight = DataNode::ReadFile(folder / "fight.json");
    // A new sound needs its name in this list as well as a Read call below; the same holds for the
    // other two files.
    fight.AllowOnly({"whooshes", "punches", "takeOff", "landing", "teleport"});
    sounds.whooshes = ReadVariants(fight["whooshes"]);
    sounds.punches = ReadVariants(fight["punches"]);
    Read(fight, "takeOff", sounds.takeOff);
    Read(fight, "landing", sounds.landing);
    Read(fight, "teleport", sounds.teleport);

    const DataNode skills = DataNode::ReadFile(folder / "skills.json");
    skills.AllowOnly({"magicWhoosh", "activeSkill", "arcane", "smallExplosion", "bigExplosion", "energyCharge1",
                      "energyCharge2"});
    Read(skills, "magicWhoosh", sounds.magicWhoosh);
    Read(skills, "activeSkill", sounds.activeSkill);
    Read(skills, "arcane", sounds.arcane);
    Read(skills, "smallExplosion", sounds.smallExplosion);
    Read(skills, "bigExplosion", sounds.bigExplosion);
    Read(skills, "energyCharge1", sounds.energyCharge1);
    Read(skills, "energyCharge2", sounds.energyCharge2);

    const DataNode menu = DataNode::ReadFile(folder / "menu.json");
    menu.AllowOnly({"clickRight", "clickWrong", "gunHit", "jump", "coin"});
    Read(menu, "clickRight", sounds.clickRight);
    Read(menu, "clickWrong", sounds.clickWrong);
    Read(menu, "gunHit", sounds.gunHit);
    Read(menu, "jump", sounds.jump);
    Read(menu, "coin", sounds.coin);
    return sounds;
}

ContentKind<SoundRecipes>& SoundRecipesContent() { return soundRecipes; }

}  // namespace game
