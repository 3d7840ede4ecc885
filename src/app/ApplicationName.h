#pragma once

namespace app {

// The application's name as people read it (the window title) and as files and variables
// spell it (the profile folder, STRIKELINE_PROFILE, the program).
inline constexpr const char* kApplicationTitle = "Strikeline";
inline constexpr const char* kApplicationName = "strikeline";

}  // namespace app
