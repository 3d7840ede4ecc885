/*
 * Draws small scenes in a hidden window and hands the picture back for tests to measure. One
 * window and renderer serve a whole suite, while each test gets its own engine and empty scene.
 * The free functions fill that scene with a camera, a light and meshes, Render runs frames and
 * captures the result, and the pixel helpers locate and compare colours. The scene has to be
 * loaded by SetUp before objects are added.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "support/HiddenWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace render_test {

// Scene pieces for drawing tests.
inline engine::Camera& AddCamera(glm::vec3 position, glm::vec3 target, glm::vec4 clear = {0.0f, 0.0f, 0.0f, 1.0f}) {
    engine::GameObject* object = engine::GameObject::Create("Camera");
    // The position goes first because LookAt works out the direction from where the object stands.
    object->transform().SetLocalPosition(position);
    object->transform().LookAt(target);
    auto& camera = object->AddComponent<engine::Camera>();
    camera.clearColour = clear;
    return camera;
}

inline engine::Light& AddSun(glm::vec3 from = {-2.0f, 6.0f, -4.0f}) {
    engine::GameObject* object = engine::GameObject::Create("Sun");
    object->transform().SetLocalPosition(from);
    object->transform().LookAt({0.0f, 0.0f, 0.0f});
    return object->AddComponent<engine::Light>();
}

inline std::shared_ptr<engine::Material> Flat(glm::vec3 colour) {
    auto material = std::make_shared<engine::Material>();
    material->baseColour = glm::vec4(colour, 1.0f);
    // Unlit, so that the colour drawn does not depend on the lights in the scene.
    material->lit = false;
    return material;
}

inline engine::GameObject* AddMesh(const char* name, engine::Mesh mesh, std::shared_ptr<engine::Material> material,
                                   glm::vec3 position) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform().SetLocalPosition(position);
    // The mesh is moved into an owner of its own for each object, while one material may be passed
    // to several.
    object->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)), std::move(material));
    return object;
}

// A hidden window and its renderer, shared by the windowed tests of a suite, and a fresh
// engine with one empty scene per test. Without a display the tests are skipped.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr glm::ivec2 kSize{320, 240};

    static void SetUpTestSuite() { shared() = std::make_unique<test_support::HiddenWindow>(kSize); }
    static void TearDownTestSuite() { shared().reset(); }

    void SetUp() override {
        // The skip returns from SetUp before an engine exists, but TearDown still runs, which is
        // why it tests engine_ first.
        if (!shared()->open()) GTEST_SKIP() << "no display for a window: " << shared()->error;
        // The window and the quality settings outlive a test, so what an earlier one changed is
        // set again here.
        window()->SetSize(kSize);
        engine::QualitySettings::SetAntiAliasing(0);
        engine::QualitySettings::SetShadows(engine::ShadowQuality::HardOnly);
        engine_ = std::make_unique<engine::Engine>();
        engine_->AddSystem(*renderer());
        engine_->scenes().Register("Test", [](engine::Scene&) {});
        engine_->LoadSceneNow("Test");
    }
    void TearDown() override {
        if (!engine_) return;
        engine_->Shutdown();
        // The engine only borrows the renderer, which belongs to the suite's window and serves the
        // next test, so it is taken out before the engine goes.
        engine_->RemoveSystem(*renderer());
        engine_.reset();
    }

    // Only the last frame is captured; the earlier ones let effects that need a previous frame
    // build up.
    engine::Image Render(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->RunFrame(1.0 / 60.0);
        return renderer()->CaptureFrame();
    }

    static engine::Window& theWindow() { return *window(); }
    static engine::Renderer& theRenderer() { return *renderer(); }

private:
    static std::unique_ptr<test_support::HiddenWindow>& shared() { return test_support::SuiteWindow<RenderFixture>(); }
    static std::unique_ptr<engine::Window>& window() { return shared()->window; }
    static std::unique_ptr<engine::Renderer>& renderer() { return shared()->renderer; }

    std::unique_ptr<engine::Engine> engine_;
};

// Where a world point lands in a captured picture (rows counted from the top).
inline glm::ivec2 PixelOf(const engine::Camera& camera, glm::vec3 world) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    // Screen y counts up from the bottom and picture rows count down, so in a picture 240 high y 0
    // lands in row 239.
    return {static_cast<int>(screen.x), camera.pixelSize().y - 1 - static_cast<int>(screen.y)};
}

// The weights add up to 8, so white stays 255, and the sum is done in int, where it cannot
// overflow.
inline int Luminance(glm::u8vec4 c) { return (c.r * 2 + c.g * 5 + c.b) / 8; }

// Mean absolute difference per channel, 0 to 255.
inline double MeanDifference(const engine::Image& a, const engine::Image& b) {
    // Pictures that cannot be compared give the largest difference, so a check for likeness fails,
    // and an empty one never reaches the division.
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 255.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return sum / static_cast<double>(a.rgba.size());
}

}  // namespace render_test
