#include "game/match/MatchInvariants.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFollow.h"
#include "game/fighter/Player.h"
#include "game/match/GameManager.h"

#include <cmath>
#include <sstream>

namespace game {
namespace {

// A fighter may stand this far past a wall's centre: the walls stop it, not its middle.
constexpr float kWallTolerance = 1.0f;
// Game time may run at another pace this long (real seconds) before it counts as stuck;
// every slow motion of a fight is far shorter.
constexpr double kLongestSlowMotion = 5.0;
// A fighter's feet may sit this far outside the picture (a share of its size) in a jump.
constexpr float kScreenTolerance = 0.05f;

std::string Text(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string CheckFighter(const GameManager& match, const Player& fighter, const char* side) {
    const std::string name = std::string("the ") + side + "'s fighter";
    if (fighter.hp < 0 || fighter.hp > fighter.maxHp)
        return name + " has " + std::to_string(fighter.hp) + " HP of " + std::to_string(fighter.maxHp);
    const glm::vec3 at = fighter.transform().position();
    if (match.wallLeft && match.wallRight) {
        const float left = match.wallLeft->position().z - kWallTolerance;
        const float right = match.wallRight->position().z + kWallTolerance;
        if (at.z < left || at.z > right)
            return name + " is at z " + Text(at.z) + ", outside the walls at " + Text(left) + " and " + Text(right);
    }
    const CameraFollow* follow = match.cameraFollow;
    const bool following = follow && follow->camera() && follow->type == CameraFollow::Type::Dynamic && !match.isOpening &&
                           !match.isEndGame;
    if (following) {
        const glm::vec3 seen = follow->camera()->WorldToViewportPoint(at);
        const float low = -kScreenTolerance;
        const float high = 1.0f + kScreenTolerance;
        if (seen.x < low || seen.x > high || seen.y < low || seen.y > high)
            return name + " is off the screen, at (" + Text(seen.x) + ", " + Text(seen.y) + ") of the picture";
    }
    return {};
}

}  // namespace

std::string MatchInvariants::Check() {
    const GameManager* match = GameManager::Instance;
    if (!match) {
        unusualPaceSince_ = -1.0;
        return {};
    }
    for (const auto& [fighter, side] : {std::pair{match->player, "person"}, std::pair{match->enemy, "opponent"}})
        if (fighter)
            if (std::string broken = CheckFighter(*match, *fighter, side); !broken.empty()) return broken;

    const float pace = engine::Time::TimeScale();
    const bool paused = match->popupPauseGame && match->popupPauseGame->activeInHierarchy();
    const bool usual = pace == match->timeScale || pace == 1.0f || (paused && pace == 0.0f);
    const double now = engine::Time::RealTimeSinceStart();
    if (usual) unusualPaceSince_ = -1.0;
    else if (unusualPaceSince_ < 0.0) unusualPaceSince_ = now;
    if (unusualPaceSince_ >= 0.0 && now - unusualPaceSince_ > kLongestSlowMotion)
        return "game time has run at " + Text(pace) + " for " + Text(static_cast<float>(now - unusualPaceSince_)) +
               " s, not at the match's " + Text(match->timeScale);
    return {};
}

}  // namespace game
