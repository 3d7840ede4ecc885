#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "support/HiddenWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace engine;

TEST(QualitySettings, AntiAliasingTakesTheNearestSupportedCountBelow) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {8, 8}, {16, 8}, {-3, 0}};
    for (const auto& [asked, kept] : cases) {
        QualitySettings::SetAntiAliasing(asked);
        EXPECT_EQ(QualitySettings::AntiAliasing(), kept) << asked;
    }
    QualitySettings::SetAntiAliasing(0);
}

// A picture made in code is painted once, when its pixels are first needed, and not at all
// when new pixels replace it first; a painting of the wrong size leaves it transparent.
TEST(Texture, APaintedTextureIsPaintedWhenItsPixelsAreFirstNeeded) {
    int paintings = 0;
    const auto red = [&paintings] {
        ++paintings;
        return std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 255};
    };
    Texture painted(2, 1, TextureFormat::RGBA8, red);
    EXPECT_EQ(paintings, 0);
    EXPECT_EQ(painted.pixels()[0], 255);
    EXPECT_EQ(painted.pixels()[4], 255);
    const std::uint8_t blue[4] = {0, 0, 255, 255};
    painted.UpdateRegion(1, 0, 1, 1, blue);
    EXPECT_EQ(paintings, 1) << "painted once";
    EXPECT_EQ(painted.pixels()[0], 255) << "the painting stays where the update does not reach";
    EXPECT_EQ(painted.pixels()[6], 255);

    Texture replaced(2, 1, TextureFormat::RGBA8, red);
    const std::uint8_t white[8] = {255, 255, 255, 255, 255, 255, 255, 255};
    replaced.SetPixels(2, 1, TextureFormat::RGBA8, white);
    EXPECT_EQ(replaced.pixels()[1], 255);
    EXPECT_EQ(paintings, 1) << "new pixels came first";

    Log::SetSink([](LogLevel, std::string_view) {});
    Texture wrong(3, 1, TextureFormat::RGBA8, red);
    EXPECT_EQ(wrong.pixels(), std::vector<std::uint8_t>(12, 0));
    Log::SetSink({});
}

TEST(Overlay2D, BatchesRunsThatShareTextureAndClip) {
    Texture a(1, 1, TextureFormat::RGBA8);
    Texture b(1, 1, TextureFormat::RGBA8);
    Overlay2D overlay;
    overlay.Clear({100, 50});
    overlay.AddRect({0, 0}, {1, 1}, glm::vec4(1.0f), &a);
    overlay.AddRect({0, 0}, {1, 1}, glm::vec4(1.0f), &a);
    overlay.AddRect({0, 0}, {1, 1}, glm::vec4(1.0f), &b);
    overlay.AddRect({0, 0}, {1, 1}, glm::vec4(1.0f), &b, {0, 0}, {1, 1}, ScissorRect{0, 0, 5, 5});
    overlay.AddRect({0, 0}, {1, 1}, glm::vec4(1.0f), &b, {0, 0}, {1, 1}, ScissorRect{0, 0, 5, 5});
    const Vertex2D stray[4] = {};
    overlay.AddTriangles(stray, 4, &b);  // the fourth corner is dropped
    ASSERT_EQ(overlay.batches().size(), 4u);
    EXPECT_EQ(overlay.batches()[0].count, 12u);
    EXPECT_EQ(overlay.batches()[1].count, 6u);
    EXPECT_EQ(overlay.batches()[2].count, 12u);
    EXPECT_EQ(overlay.batches()[3].count, 3u);
    EXPECT_EQ(overlay.vertices().size(), 33u);
    overlay.Clear({10, 10});
    EXPECT_TRUE(overlay.batches().empty());
    EXPECT_EQ(overlay.size(), glm::ivec2(10, 10));
}

TEST(Texture, RegionUpdatesStayInsideTheTexture) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Texture atlas(4, 4, TextureFormat::R8);
    const std::uint8_t glyph[4] = {1, 2, 3, 4};
    atlas.UpdateRegion(2, 1, 2, 2, glyph);
    EXPECT_EQ(atlas.pixels()[1 * 4 + 2], 1);
    EXPECT_EQ(atlas.pixels()[1 * 4 + 3], 2);
    EXPECT_EQ(atlas.pixels()[2 * 4 + 2], 3);
    EXPECT_EQ(atlas.pixels()[2 * 4 + 3], 4);
    EXPECT_TRUE(errors.empty());
    const std::vector<std::uint8_t> before = atlas.pixels();
    for (glm::ivec2 at : {glm::ivec2(3, 0), glm::ivec2(0, 3), glm::ivec2(-1, 0)}) atlas.UpdateRegion(at.x, at.y, 2, 2, glyph);
    EXPECT_EQ(atlas.pixels(), before);
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(atlas.glHandle(), 0u) << "no GL context in this test";
    Log::SetSink({});
}

TEST(Image, SavingToAMissingFolderSaysWhere) {
    Image image;
    image.width = image.height = 1;
    image.rgba = {1, 2, 3, 255};
    std::string error;
    EXPECT_FALSE(image.SavePng("/nonexistent-folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
    EXPECT_FALSE(Image{}.SavePng("/tmp/never.png", error));
    EXPECT_EQ(image.At(0, 0), glm::u8vec4(1, 2, 3, 255));
    EXPECT_EQ(image.At(5, 0), glm::u8vec4(0)) << "outside reads as nothing";
}

// Saves and clears the variables that tell programs where the display is.
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~NoDisplay() {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
    }

private:
    static constexpr const char* kNames[3] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::optional<std::string>> saved_;
};

TEST(Window, WithoutADisplaySaysWhatIsMissing) {
    const NoDisplay noDisplay;
    std::string error;
    EXPECT_EQ(Window::Open({}, error), nullptr);
    for (const char* word : {"DISPLAY", "WAYLAND_DISPLAY"})
        EXPECT_NE(error.find(word), std::string::npos) << word << " missing from: " << error;
}

// The window asks Mesa for its threaded GL, but a player who set the variable keeps it.
TEST(Window, AsksForThreadedGlUnlessThePlayerChose) {
    const char* before = std::getenv("mesa_glthread");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    for (const auto& [chosen, expected] : {std::pair<const char*, const char*>{nullptr, "true"}, {"false", "false"}}) {
        if (chosen) setenv("mesa_glthread", chosen, 1);
        else unsetenv("mesa_glthread");
        const test_support::HiddenWindow hidden({64, 64});
        const char* now = std::getenv("mesa_glthread");
        const std::string after = now ? now : "(unset)";
        if (saved) setenv("mesa_glthread", saved->c_str(), 1);
        else unsetenv("mesa_glthread");
        if (!hidden.open()) GTEST_SKIP() << hidden.error;
        EXPECT_EQ(after, expected) << "chosen before: " << (chosen ? chosen : "(unset)");
    }
}
