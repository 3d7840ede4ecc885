#pragma once

#include <string>

namespace game {

// What must hold in a round after every frame, whatever the person does (the input
// monkey checks it): both fighters' HP within 0 and their maximum, both inside the walls and
// on the screen while the camera follows them, and game time back at the match's pace once
// any slow motion or pause is over (at 1 after the pause panel, which resumes at 1). Holds
// trivially when no round is loaded.
class MatchInvariants {
public:
    // "" when all holds, else what does not.
    std::string Check();

private:
    double unusualPaceSince_ = -1.0;  // real time since game time last ran at a usual pace
};

}  // namespace game
