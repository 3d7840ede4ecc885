/*
 * Builds a small world, writes it out with DumpTree and reads screen positions back from the text.
 * ScreenOf finds an object's line by its path and returns nothing if the line or its screen part
 * is absent, so one helper serves both the drawn objects and those that must have no position. The
 * screen size is global, so it is set before the scene loads and put back at the end.
 */
#include "engine/automation/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

using namespace engine;

namespace {

// The screen position a tree line gives, if it gives one.
std::optional<glm::vec2> ScreenOf(const std::string& dump, const std::string& path) {
    // The closing quote is part of the search, so looking for "Crate" does not stop at
    // "Crate/Hidden".
    const std::string start = "tree \"" + path + "\" ";
    const std::size_t line = dump.find(start);
    if (line == std::string::npos) return std::nullopt;
    // Cut to this one line, or the search below could pick up the screen position of a later
    // object. If no newline follows, the rest of the dump is taken.
    const std::string text = dump.substr(line, dump.find('\n', line) - line);
    const std::size_t at = text.find("screen=(");
    if (at == std::string::npos) return std::nullopt;
    glm::vec2 point{0.0f};
    if (std::sscanf(text.c_str() + at, "screen=(%f, %f)", &point.x, &point.y) != 2) return std::nullopt;
    return point;
}

}  // namespace

// A script can tell where a drawn thing is on screen: through the main camera, in pixels
// from the bottom-left, like UI positions. Things that are not drawn have no screen point.
TEST(StateDump, DrawnWorldObjectsShowWhereTheMainCameraSeesThem) {
    Screen::SetSize({1000, 500});
    Engine engine;
    engine.scenes().Register("World", [](Scene&) {
        GameObject* eye = GameObject::Create("Eye");
        eye->SetTag("MainCamera");
        eye->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        auto& camera = eye->AddComponent<Camera>();
        camera.projection = Projection::Orthographic;
        camera.orthographicSize = 5.0f;  // 50 pixels a unit
        GameObject::Create("Side")->AddComponent<Camera>();  // not the main camera

        auto mesh = std::make_shared<Mesh>(Mesh::Box());
        auto material = std::make_shared<Material>();
        GameObject* crate = GameObject::Create("Crate");
        crate->transform().SetLocalPosition({2.5f, 1.0f, 0.0f});
        crate->AddComponent<MeshRenderer>(mesh, material);
        // A child of a visible crate with the same mesh, so being inactive is the one reason for
        // it to have no screen position.
        GameObject* hidden = GameObject::Create("Hidden", &crate->transform());
        hidden->AddComponent<MeshRenderer>(mesh, material);
        hidden->SetActive(false);
        GameObject* smoke = GameObject::Create("Smoke");
        smoke->transform().SetLocalPosition({-5.0f, -2.0f, 3.0f});
        smoke->AddComponent<ParticleSystem>();
        GameObject::Create("Marker")->transform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    });
    engine.LoadSceneNow("World");
    std::ostringstream out;
    DumpTree(out);
    const std::string dump = out.str();

    const std::optional<glm::vec2> crate = ScreenOf(dump, "Crate");
    ASSERT_TRUE(crate) << dump;
    // The orthographic size is half the view height, so 10 units fill 500 pixels. From the screen
    // centre (500, 250), the crate at (2.5, 1) lands on 500 + 125 = 625 and 250 + 50 = 300. The
    // smoke at (-5, -2) lands on (250, 150), and its depth of 3 changes nothing in this
    // projection.
    EXPECT_NEAR(crate->x, 625.0f, 0.01f);
    EXPECT_NEAR(crate->y, 300.0f, 0.01f);
    const std::optional<glm::vec2> smoke = ScreenOf(dump, "Smoke");
    ASSERT_TRUE(smoke) << dump;
    EXPECT_NEAR(smoke->x, 250.0f, 0.01f);
    EXPECT_NEAR(smoke->y, 150.0f, 0.01f);
    EXPECT_FALSE(ScreenOf(dump, "Crate/Hidden")) << dump;
    EXPECT_FALSE(ScreenOf(dump, "Marker")) << dump;
    // The newline right after the position shows that nothing else is printed for an object
    // without a renderer.
    EXPECT_NE(dump.find("tree \"Marker\" active pos=(1, 1, 0)\n"), std::string::npos) << dump;
    Screen::SetSize({1280, 720});
}
