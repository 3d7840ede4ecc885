/*
 * Checks which links Application::OpenURL accepts and how it starts the desktop's opener. The
 * first test puts a recording launcher in place of the real one, while the second lets a real
 * process start and controls which xdg-open is found through PATH. Launcher, log sink and PATH
 * belong to the whole process, so each test puts back what it changed.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using engine::Application;

TEST(Application, OpensOnlyWebLinksAndHandsThemOnUnchanged) {
    std::vector<std::string> opened;
    Application::SetUrlLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/store?id=1&x=2", true},
        {"HTTP://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n; rm -rf ~", false},
        {"-https://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    // The scheme may be in capitals, and the launcher gets it as written. Refused links never
    // reach the launcher, so just these two are recorded.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/store?id=1&x=2", "HTTP://example.com"}));
    // The launcher refers to a local list, and the next test needs the real opener, so it is taken
    // out here.
    Application::SetUrlLauncher({});
    engine::Log::SetSink({});
}

// With a stand-in xdg-open on the path: a launch leaves no child of the game behind, running
// or finished, and a missing xdg-open is reported.
TEST(Application, LaunchesTheDesktopOpenerWithoutLeavingAChildBehind) {
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the X's, so the string has to be modifiable.
    std::string folder = (fs::temp_directory_path() / "strikeline-opener-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(folder.data()));
    {
        std::ofstream opener(folder + "/xdg-open");
        opener << "#!/bin/sh\nexit 0\n";
    }
    fs::permissions(folder + "/xdg-open", fs::perms::owner_all);
    const char* saved = std::getenv("PATH");
    const std::string path = saved ? saved : "";
    std::vector<std::string> errors;
    engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });

    setenv("PATH", (folder + ":" + path).c_str(), 1);
    EXPECT_TRUE(Application::OpenURL("https://example.com/store"));
    // With WNOHANG, waitpid gives 0 for a child still running and its id for a finished one. The
    // result -1 with ECHILD means there is no child at all.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD) << "the opener is not the game's child";
    EXPECT_TRUE(errors.empty());

    // PATH now names this folder alone, otherwise an xdg-open installed on the machine could be
    // found after the script is removed.
    setenv("PATH", folder.c_str(), 1);
    fs::remove(folder + "/xdg-open");
    EXPECT_FALSE(Application::OpenURL("https://example.com/store"));
    EXPECT_EQ(errors, (std::vector<std::string>{"Could not start xdg-open to open a link"}));

    setenv("PATH", path.c_str(), 1);
    engine::Log::SetSink({});
    fs::remove_all(folder);
}
