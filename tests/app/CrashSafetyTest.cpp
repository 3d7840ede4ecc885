// Crash safety: the game is killed with SIGKILL at a random moment while it writes, again
// and again, and after every kill its store must open cleanly and hold every write that was
// confirmed before the kill.
//
// A write is confirmed when the game has printed "ok N wait until saved" for a script line N
// after it: the driver prints that line only once the store reports nothing left to save,
// after the frame's commit, and flushes it at once. Each trial kills the game at a moment
// drawn from a seeded source, anywhere between its start and the time a whole run takes,
// so kills land in start-up, between frames and inside commits.
//
// Each scenario is a script for the game and a check of what the store must hold; writes
// of new kinds (the menus' purchases, match results) join as one more scenario. The
// profiles live on /dev/shm when there is one: a kill tests the process dying, which
// leaves the page cache alone, so the sync of a disk adds nothing but time.
//
// Each scenario has its number of trials, 100 in all; STRIKELINE_CRASH_TRIALS=N runs N of
// each instead.

#include "GameProcess.h"

#include "engine/automation/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

// Every key of a store with its type and value ("int 5", "float 0.500000", "str text").
using Contents = std::map<std::string, std::string>;

// What a trial's game printed before it died, and what that confirms.
struct Progress {
    std::vector<std::string> lines;
    int confirmedLine = 0;  // the last "ok N wait until saved"; every write above N is confirmed
    bool killed = false;
    microseconds ran{0};
};

struct Scenario {
    std::string name;
    int trials = 0;
    std::vector<std::string> arguments;  // besides --headless, --profile, --script and --seed
    std::string script;
    // What else the store must hold after a kill, beside the store of a run that was not
    // killed; "" when it does.
    std::function<std::string(const Contents& store, const Contents& whole)> check;
};

int Trials(const Scenario& scenario) {
    const char* set = std::getenv("STRIKELINE_CRASH_TRIALS");
    return set ? std::max(1, std::atoi(set)) : scenario.trials;
}

fs::path ScratchFolder() {
    const fs::path memory = "/dev/shm";
    std::error_code error;
    const bool useMemory = fs::is_directory(memory, error) && access(memory.c_str(), W_OK) == 0;
    std::string pattern = ((useMemory ? memory : fs::temp_directory_path()) / "strikeline-crash-XXXXXX").string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// Runs the game on a fresh profile in `folder` and kills it `killAt` after its start; a
// game that ends first is not killed.
Progress RunAndKill(const Scenario& scenario, const fs::path& folder, microseconds killAt) {
    const std::string script = (folder / "scenario.script").string();
    std::ofstream(script) << scenario.script;
    std::vector<std::string> arguments = {"--headless", "--seed", "1", "--profile", (folder / "profile.sqlite").string(),
                                          "--script", script};
    arguments.insert(arguments.end(), scenario.arguments.begin(), scenario.arguments.end());

    Progress progress;
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) return progress;
    const Clock::time_point start = Clock::now();
    const pid_t game = SpawnGame(arguments, output[1], (folder / "stderr.txt").string());
    close(output[1]);
    if (game < 0) {
        close(output[0]);
        return progress;
    }

    // Lines printed before the kill are still in the pipe, and still count.
    std::string text;
    bool sent = false;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(start + killAt - Clock::now()).count();
        if (!sent && left <= 0) {
            kill(game, SIGKILL);
            sent = true;
        }
        if (!sent) {
            pollfd readable{output[0], POLLIN, 0};
            const timespec wait{0, std::min<long>(left, 1'000'000)};
            if (ppoll(&readable, 1, &wait, nullptr) == 0) continue;
        }
        const ssize_t count = read(output[0], buffer, sizeof buffer);
        if (count <= 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    close(output[0]);
    int status = 0;
    waitpid(game, &status, 0);
    progress.ran = std::chrono::duration_cast<microseconds>(Clock::now() - start);
    progress.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        progress.lines.push_back(line);
        int number = 0;
        char rest[64] = {};
        if (std::sscanf(line.c_str(), "ok %d wait until %63s", &number, rest) == 2 && std::string(rest) == "saved")
            progress.confirmedLine = number;
    }
    return progress;
}

Contents ContentsOf(const PreferenceStore& store) {
    Contents contents;
    for (const engine::PrefEntry& entry : store.Entries()) {
        if (entry.type == engine::PrefType::Int) contents[entry.key] = "int " + std::to_string(entry.intValue);
        else if (entry.type == engine::PrefType::Float) contents[entry.key] = "float " + std::to_string(entry.floatValue);
        else contents[entry.key] = "str " + entry.stringValue;
    }
    return contents;
}

std::string Describe(const Contents& contents, const std::string& key) {
    const auto found = contents.find(key);
    return found == contents.end() ? "nothing" : found->second;
}

// Every `pref` line of the script: a key whose write was confirmed holds that value or one
// written after it; a key never confirmed holds nothing or one of its written values. And
// the writes between two "wait until saved" lines, made in one frame, are committed
// together: of the keys only that frame writes, all are there or none.
std::string CheckScriptWrites(const Scenario& scenario, const Contents& store, const Progress& progress) {
    std::map<std::string, std::vector<std::pair<int, std::string>>> writes;  // key: (line, value) in order
    std::map<std::string, std::set<int>> frames;                              // key: the frames writing it
    int frame = 0;
    for (const engine::ScriptCommand& command : engine::Script::Parse(scenario.script).commands) {
        std::string value;
        if (command.action == engine::ScriptAction::WaitUntilSaved) ++frame;
        if (command.action == engine::ScriptAction::PrefInt) value = "int " + std::to_string(static_cast<int>(command.number));
        else if (command.action == engine::ScriptAction::PrefFloat) value = "float " + std::to_string(static_cast<float>(command.number));
        else if (command.action == engine::ScriptAction::PrefString) value = "str " + command.text;
        else continue;
        writes[command.target].emplace_back(command.line, value);
        frames[command.target].insert(frame);
    }
    std::string problems;
    int wrongKeys = 0;
    std::map<int, std::pair<int, int>> ownKeys;  // frame: how many of its own keys are there, missing
    for (const auto& [key, history] : writes) {
        std::size_t first = 0;
        bool confirmed = false;
        for (std::size_t i = 0; i < history.size(); ++i)
            if (history[i].first < progress.confirmedLine) first = i, confirmed = true;
        const std::string found = Describe(store, key);
        bool allowed = !confirmed && found == "nothing";
        for (std::size_t i = first; i < history.size(); ++i) allowed = allowed || found == history[i].second;
        if (!allowed && ++wrongKeys <= 5)
            problems += key + " holds " + found + (confirmed ? ", confirmed " + history[first].second : ", never confirmed") + "; ";
        if (frames[key].size() == 1) {
            auto& [there, missing] = ownKeys[*frames[key].begin()];
            ++(found == "nothing" ? missing : there);
        }
    }
    if (wrongKeys > 5) problems += "and " + std::to_string(wrongKeys - 5) + " more keys; ";
    for (const auto& [index, count] : ownKeys)
        if (count.first > 0 && count.second > 0)
            problems += "frame " + std::to_string(index) + " of the script is half saved: " + std::to_string(count.first) +
                        " of its keys there, " + std::to_string(count.second) + " missing; ";
    return problems;
}

// The store a trial left must open cleanly, as it is, and hold what the scenario says.
void CheckStoreAfter(const Scenario& scenario, const fs::path& folder, const Progress& progress, const Contents& whole) {
    std::vector<std::string> said;
    engine::Log::SetSink([&said](engine::LogLevel, std::string_view line) { said.emplace_back(line); });
    const auto store = PreferenceStore::Open((folder / "profile.sqlite").string());
    engine::Log::SetSink({});
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(said, std::vector<std::string>()) << "a store left by a kill opens without a word";
    const Contents contents = ContentsOf(*store);
    EXPECT_EQ(CheckScriptWrites(scenario, contents, progress), "");
    if (scenario.check) {
        EXPECT_EQ(scenario.check(contents, whole), "");
    }
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}

// Named by the scenario in test names and messages.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class CrashSafety : public ::testing::TestWithParam<Scenario> {};

TEST_P(CrashSafety, AKillAtAnyMomentLeavesAValidStoreWithEveryConfirmedWrite) {
    const Scenario& scenario = GetParam();
    const int trials = Trials(scenario);
    // A whole run, not killed, sets how late a kill may come and what the writes add up to.
    const fs::path measure = ScratchFolder();
    ASSERT_FALSE(measure.empty());
    const Progress whole = RunAndKill(scenario, measure, std::chrono::hours(1));
    const Contents wholeStore = ContentsOf(*PreferenceStore::Open((measure / "profile.sqlite").string()));
    fs::remove_all(measure);
    ASSERT_GT(whole.confirmedLine, 0) << "the scenario confirms nothing when it runs to its end";
    for (const std::string& line : whole.lines) ASSERT_NE(line.rfind("FAIL", 0), 0u) << line;

    engine::Random draws(0xC0FFEE + static_cast<std::uint32_t>(std::hash<std::string>{}(scenario.name)));
    int killed = 0;
    for (int trial = 0; trial < trials; ++trial) {
        // The machine's load changes how long a run takes; a run that ended before its kill
        // is checked all the same and tried again with a moment inside its own length.
        microseconds length = whole.ran;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const microseconds killAt{draws.Range(0, static_cast<int>(length.count()))};
            SCOPED_TRACE("trial " + std::to_string(trial) + ": killed " + std::to_string(killAt.count()) + " µs after its start");
            const fs::path folder = ScratchFolder();
            const Progress progress = RunAndKill(scenario, folder, killAt);
            CheckStoreAfter(scenario, folder, progress, wholeStore);
            fs::remove_all(folder);
            if (::testing::Test::HasFailure()) {
                std::ostringstream printed;
                for (const std::string& line : progress.lines) printed << "\n  " << line;
                FAIL() << "what the game printed before the kill:" << printed.str();
            }
            length = progress.ran;
            if (progress.killed) {
                ++killed;
                break;
            }
        }
    }
    EXPECT_GT(killed, trials * 9 / 10) << "nearly every trial must end in a kill, not a finished run";
    std::cout << scenario.name << ": " << killed << " of " << trials << " trials ended in a kill; a whole run took "
              << whole.ran.count() << " µs\n";
}

// A stream of script writes: new keys of every type, a counter and a name rewritten at every
// step, and now and then a burst of 400 keys in one frame.
Scenario ScriptWrites() {
    engine::Random draws(17);
    std::ostringstream script;
    for (int step = 1; step <= 40; ++step) {
        for (int i = 0; i < 4; ++i) script << "pref int Stream" << step << "Int" << i << " " << draws.Range(-100000, 100000) << "\n";
        script << "pref float Stream" << step << "Float " << draws.Range(-1000.0f, 1000.0f) << "\n";
        script << "pref str Stream" << step << "Text \"step " << step << " ✓\"\n";
        script << "pref int Money " << step * 10 << "\n";
        script << "pref str NamePlayer \"PLAYER#" << step << "\"\n";
        if (step % 8 == 0)
            for (int i = 0; i < 400; ++i) script << "pref str Burst" << step << "Key" << i << " \"" << std::string(60, 'a' + i % 26) << "\"\n";
        script << "wait until saved\n";
    }
    return {"ScriptWrites", 70, {"--scene", "RenderShowcase"}, script.str(), {}};
}

// A campaign round loaded again and again: the first load's first frame generates every
// enemy roster (thousands of keys in one commit) and every load rotates the stage; the
// script counts the loads. Rosters are all or nothing, and the stage index follows the loads.
Scenario MatchWrites() {
    std::ostringstream script;
    for (int load = 1; load <= 6; ++load) script << "scene Gameplay\npref int Loads " << load << "\nwait until saved\n";
    const auto check = [](const Contents& store, const Contents& whole) {
        std::string problems;
        // Each roster is written in one frame with its guard: all of it as the whole run
        // wrote it (the seed is the same), or none of it.
        for (const auto& [guard, prefix] : {std::pair{"FirstCreateDatabaseCampaign", "Chapter"},
                                            std::pair{"FirstCreateDatabaseLeague", "League"}}) {
            const bool done = Describe(store, guard) == "str OK";
            int wrong = 0;
            for (const auto& [key, value] : whole) {
                if (key.rfind(prefix, 0) != 0 || key.find("Enemy") == std::string::npos) continue;
                wrong += done ? Describe(store, key) != value : store.count(key) > 0;
            }
            if (wrong > 0)
                problems += std::string(guard) + (done ? " is set" : " is not set") + " but " + std::to_string(wrong) +
                            " of its roster keys disagree; ";
        }
        // Each load advances the stage in the frame before the script counts it.
        const auto number = [&store](const std::string& key) {
            const std::string found = Describe(store, key);
            return found.rfind("int ", 0) == 0 ? std::stoi(found.substr(4)) : 0;
        };
        const int loads = number("Loads");
        const int map = number("CurrentMap");
        if (map != loads % 5 && map != (loads + 1) % 5)
            problems += "CurrentMap " + std::to_string(map) + " after " + std::to_string(loads) + " counted loads; ";
        return problems;
    };
    return {"MatchWrites", 30, {"--scene", "RenderShowcase", "--pref", "TypeGame=s:Campaign"}, script.str(), check};
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CrashSafety, ::testing::Values(ScriptWrites(), MatchWrites()),
                         [](const ::testing::TestParamInfo<Scenario>& param) { return param.param.name; });

}  // namespace
