#include "engine/core/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <string>

extern char** environ;

namespace engine {
namespace {
// Hands the link to the desktop as one argument; no shell ever sees it.
bool LaunchWithXdgOpen(const std::string& url) {
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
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
