#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Application {
public:
    using UrlLauncher = std::function<bool(const std::string& url)>;

    // Opens an http or https link in the desktop's browser, without a shell. Anything
    // else is refused and logged. Returns whether the link was handed on.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableURL(std::string_view url);
    static void SetUrlLauncher(UrlLauncher launcher);  // empty restores xdg-open

    // Ends the run at the end of this frame; the preference store is flushed on the way out.
    static void Quit();
};

}  // namespace engine
