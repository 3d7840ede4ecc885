// Two processes given the same seed and the same input write the same fingerprint of the
// simulation at every frame.

#include "GameProcess.h"

#include "engine/automation/StateHashLog.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A training round walked forward and back and jumped through the keys.
constexpr const char* kInputs = R"(wait frames 200
key down D
wait frames 90
key tap W
wait frames 40
key up D
key down A
wait frames 60
key up A
key tap Space
wait frames 120
)";

}  // namespace

TEST(DeterminismAcrossRuns, TheSameSeedAndInputsWriteTheSameHashesInTwoProcesses) {
    std::string pattern = (fs::temp_directory_path() / "strikeline-hashes-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so the folder's name is read from it only
    // after this call.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path folder = pattern;
    // The temporary stream closes at the end of this statement, so the script is written out
    // before a game reads it.
    std::ofstream(folder / "inputs.script") << kInputs;
    std::string logs[2];
    for (int run = 0; run < 2; ++run) {
        const fs::path log = folder / ("run" + std::to_string(run) + ".hashes");
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Each run gets its own profile and log; a shared profile would let the second run start
        // from what the first had saved.
        const pid_t game = SpawnGame({"--headless", "--scene", "Gameplay", "--pref", "TypeGame=s:Training", "--pref",
                                      "IDEnemyTraining=i:4", "--seed", "77", "--profile",
                                      (folder / ("profile" + std::to_string(run) + ".sqlite")).string(), "--script",
                                      (folder / "inputs.script").string(), "--hash-log", log.string()},
                                     devNull, (folder / "stderr.txt").string());
        close(devNull);
        // SpawnGame returns -1 on failure, and waitpid given -1 would wait for any child.
        ASSERT_GT(game, 0);
        int status = 0;
        waitpid(game, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run failed; see " << folder / "stderr.txt";
        std::ifstream in(log);
        logs[run] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::istringstream first(logs[0]);
    std::istringstream second(logs[1]);
    const std::optional<engine::HashDifference> difference = engine::FirstDifference(first, second);
    // The message is evaluated only when the check fails, so difference is dereferenced only when
    // it holds a value.
    EXPECT_FALSE(difference) << difference->Describe();
    // The fighters walked and jumped: the log holds more than a still picture.
    EXPECT_NE(logs[0].find("frame 500 "), std::string::npos);
    // Two empty or motionless logs would also agree, so the log must show movement. The script's
    // waits add up to 200 + 90 + 40 + 60 + 120 = 510 frames, which is why frame 500 can be
    // expected.
    EXPECT_NE(logs[0].find("+ player.animator.state\tMoveForward"), std::string::npos);
    EXPECT_NE(logs[0].find("+ player.animator.state\tJump_Full"), std::string::npos);
    fs::remove_all(folder);
}
