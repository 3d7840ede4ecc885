/*
 * Lists the parameter, state and operation names that the fighter's animation tests share.
 * FighterControllerTest looks the names up in the controller, while FighterAnimatorTest registers
 * every operation and plays every striking state. Names are matched letter for letter, spaces
 * included, so a renamed state or operation has to change here and in the animation data together.
 * The functions are inline because more than one source file includes them.
 */
#pragma once

// What the fighter code asks of its animation controller: the parameters it sets, the
// states it plays and reads by name, and the operations clip events may call.

#include <string>
#include <vector>

namespace fighter_test {

// Both ends are included: "Attack", 1, 3 gives Attack1, Attack2 and Attack3. A last below first
// gives an empty list.
inline std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

inline std::vector<std::string> ContractParameters() {
    std::vector<std::string> names = {"IsGround", "IsJump", "JumpToGround", "IsMoveForward", "IsMoveBack"};
    // There are more attack parameters than attack states: 19 here against 15 in ContractStates,
    // so a parameter need not have a state of the same name.
    for (const std::string& attack : Numbered("Attack", 1, 19)) names.push_back(attack);
    for (const char* name : {"IsAttackAir", "FlyFast", "StopFlyFast", "Teleport", "StopTeleport", "SubSkill1",
                             "MainSkill1", "Energy", "Death"})
        names.push_back(name);
    return names;
}

inline std::vector<std::string> ContractStates() {
    std::vector<std::string> names = {"Idle", "MoveForward", "MoveBack", "Jump_Full", "Falling"};
    for (const std::string& attack : Numbered("Attack", 1, 15)) names.push_back(attack);
    for (const char* name : {"Attack2 Sub", "FlyFast", "SkillSub1", "SkillSub1 0", "SkillSub1 0 0", "SkillSub2",
                             "SkillMain1", "SkillMainAir1"})
        names.push_back(name);
    for (const std::string& damage : Numbered("Damage", 1, 8)) names.push_back(damage);
    names.push_back("Defense");
    names.push_back("DeathGround");
    return names;
}

inline const std::vector<std::string>& ContractOperations() {
    // Built on the first call and kept for the rest of the run, so callers may hold the reference
    // and take begin and end from it in separate calls.
    static const std::vector<std::string> names = {
        "EnableAttackBox", "DisableAttackBox", "AddForceX", "AddForceY", "StopVelocity", "DisableStopVelocity",
        "DisableStopVelocityXZ", "DisableStopVelocityForFalling", "EnableGravity", "DisableGravity", "EventJump",
        "EnableLookAt", "AddForceForFlyFast", "DisableFlyFast", "EventStartTeleport", "InvisibleBody", "VisibleBody",
        "CreateSubSkill", "CreateSubSkillInAir", "CreateMainSkill", "StartTimeStop", "EndTimeStop",
        "EndTimeStopForMainSkillAir", "CameraAnimationSkillStart", "CameraAnimationSkillEnd", "PlayMagicFlash",
        "StopMagicFlash", "PlayEnergyEffect", "StopEnergyEffect", "PlaySmokeTrail", "StopSmokeTrail",
        "EventPlayArcaneSound"};
    return names;
}

// The states that strike: each must open its attack box and close it again.
inline std::vector<std::string> StrikingStates() {
    // Every name here is also in ContractStates; the two added below strike without fitting the
    // numbered pattern.
    std::vector<std::string> names = Numbered("Attack", 1, 15);
    names.push_back("Attack2 Sub");
    names.push_back("FlyFast");
    return names;
}

}  // namespace fighter_test
