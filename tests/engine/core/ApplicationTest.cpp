#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/store?id=1&x=2", "HTTP://example.com"}));
    Application::SetUrlLauncher({});
    engine::Log::SetSink({});
}
