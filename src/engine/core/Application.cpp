#include "engine/core/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>

extern char** environ;

namespace engine {
namespace {
// Hands the link to the desktop as one argument; no shell ever sees it. A middle process
// starts xdg-open and ends at once, so xdg-open is the system's child, reaped by it, and
// the game waits only for the middle one: no finished launch is ever left unreaped.
bool LaunchWithXdgOpen(const std::string& url) {
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    const pid_t middle = fork();
    if (middle == 0) {
        pid_t launched = 0;
        _exit(posix_spawnp(&launched, program, nullptr, nullptr, argv, environ) == 0 ? 0 : 1);
    }
    int status = 0;
    while (middle > 0 && waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    if (middle < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Error("Could not start xdg-open to open a link");
        return false;
    }
    return true;
}

Application::UrlLauncher& CurrentLauncher() {
    static Application::UrlLauncher launcher;
    return launcher;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool Application::IsOpenableURL(std::string_view url) {
    std::string_view rest;
    if (StartsWith(url, "https://")) rest = url.substr(8);
    else if (StartsWith(url, "http://")) rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/') return false;  // needs a host
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        Log::Warning("Refused to open a link that is not http or https: \"" + std::string(url) + "\"");
        return false;
    }
    const std::string link(url);
    return CurrentLauncher() ? CurrentLauncher()(link) : LaunchWithXdgOpen(link);
}

void Application::SetUrlLauncher(UrlLauncher launcher) { CurrentLauncher() = std::move(launcher); }

void Application::Quit() {
    if (Engine::Exists()) Engine::Current().RequestQuit();
}

}  // namespace engine
