/*
 * Supplies the animator controller that fighters share, the list pairing states with the
 * parameters that request them, and a check that the controller has the names the game relies on.
 * The check looks up two fixed name lists and returns its findings as text, so a load failure and
 * a missing name reach the caller in the same form.
 */
#include "game/content/characters/FighterController.h"

#include "engine/anim/AnimationAssetError.h"
#include "engine/anim/AnimatorController.h"
#include "game/content/ContentLibrary.h"

#include <filesystem>

namespace game {
namespace {

// Both ends are included: "Damage" from 1 to 8 gives Damage1 to Damage8.
std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> lists) {
    std::vector<std::string> all;
    for (const auto& list : lists) all.insert(all.end(), list.begin(), list.end());
    return all;
}

// What the fighter code sets and plays or reads by name.
const std::vector<std::string>& UsedParameters() {
    // Built once, on first use. A name the fighter code starts using has to be added here, or its
    // absence goes unreported.
    static const std::vector<std::string> names =
        Joined({{"IsGround", "IsJump", "JumpToGround", "IsMoveForward", "IsMoveBack"},
                Numbered("Attack", 1, 19),
                {"IsAttackAir", "FlyFast", "StopFlyFast", "Teleport", "StopTeleport", "SubSkill1", "MainSkill1", "Energy",
                 "Death"}});
    return names;
}

const std::vector<std::string>& UsedStates() {
    static const std::vector<std::string> names =
        Joined({{"Idle", "MoveForward", "MoveBack", "Jump_Full", "Falling"},
                Numbered("Attack", 1, 15),
                {"Attack2 Sub", "FlyFast", "SkillSub1", "SkillSub1 0", "SkillSub1 0 0", "SkillSub2", "SkillMain1",
                 "SkillMainAir1"},
                Numbered("Damage", 1, 8),
                {"Defense", "DeathGround"}});
    return names;
}

}  // namespace

// Loaded on the first call and shared from then on. If loading throws, nothing is kept and the
// next call tries again.
std::shared_ptr<const engine::AnimatorController> FighterController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = engine::AnimatorController::LoadFile(
        AssetPath("fighters/fighter.controller.json"));
    return controller;
}

// State first, parameter second. Several states may answer to one parameter, as SkillSub1 and
// SkillSub2 do to SubSkill1.
const std::vector<StateRequestReset::Rule>& FighterStateRequests() {
    static const std::vector<StateRequestReset::Rule> rules = {
        {"SkillSub1", "SubSkill1"},     {"SkillSub2", "SubSkill1"},   {"SkillMain1", "MainSkill1"},
        {"SkillMainAir1", "MainSkill1"}, {"Teleport", "Teleport"},     {"Attack10", "StopTeleport"},
    };
    return rules;
}

// Gives one line for each missing name, so a single run shows them all; an empty result means that
// none is missing.
std::string FighterControllerProblems(const engine::AnimatorController& controller) {
    std::string problems;
    for (const std::string& name : UsedParameters())
        if (controller.FindParameter(name) < 0) problems += controller.source() + ": no parameter \"" + name + "\"\n";
    for (const std::string& name : UsedStates())
        if (controller.FindState(name) < 0) problems += controller.source() + ": no state \"" + name + "\"\n";
    return problems;
}

// Only an AnimationAssetError becomes text; other exceptions pass through to the caller.
std::string ValidateFighterController() {
    try {
        return FighterControllerProblems(*FighterController());
    } catch (const engine::AnimationAssetError& error) {
        return std::string(error.what()) + "\n";
    }
}

}  // namespace game
