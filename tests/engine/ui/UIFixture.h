#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The overlay's triangles corner by corner, three a triangle, in drawing order.
inline std::vector<engine::Vertex2D> Corners(const engine::Overlay2D& overlay) {
    std::vector<engine::Vertex2D> corners;
    for (const std::uint32_t index : overlay.indices()) corners.push_back(overlay.vertices()[index]);
    return corners;
}

// A headless engine with input and UI, stepped through the real frame loop, and a
// canvas to build on. Pointer helpers take screen pixels with y up, as the UI uses them.
class UIFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 120.0;

    UIFixture() {
        engine.AddSystem(input);
        engine.AddSystem(ui);
        SetScreen(1920, 1080);
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }
    ~UIFixture() override { engine::Screen::SetSize({1280, 720}); }

    void SetScreen(int width, int height) {
        engine::Screen::SetSize({width, height});
        input.SetWindowSize(width, height);
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }

    // A node with a rect transform: anchors at `anchor`, the pivot at its centre.
    engine::GameObject& Node(const std::string& name, engine::GameObject* parent, glm::vec2 position, glm::vec2 size,
                             glm::vec2 anchor = {0.0f, 0.0f}) {
        engine::GameObject* object = engine::GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
        auto& rect = object->AddComponent<engine::RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return *object;
    }
    // The same with an image, so pointers stop on it.
    engine::GameObject& Panel(const std::string& name, engine::GameObject* parent, glm::vec2 position, glm::vec2 size) {
        engine::GameObject& object = Node(name, parent, position, size);
        object.AddComponent<engine::UIImage>();
        return object;
    }

    void Down(int id, glm::vec2 screen) { input.SimulatePointerDown(id, engine::Canvas::WindowFromScreen(screen)); }
    void Move(int id, glm::vec2 screen) { input.SimulatePointerMove(id, engine::Canvas::WindowFromScreen(screen)); }
    void Up(int id, glm::vec2 screen) { input.SimulatePointerUp(id, engine::Canvas::WindowFromScreen(screen)); }
    // Down in one frame, up in the next.
    void Tap(int id, glm::vec2 screen) {
        Down(id, screen);
        Frame();
        Up(id, screen);
        Frame();
    }
    void Key(engine::Key key) {
        input.SimulateKeyDown(key);
        Frame();
        input.SimulateKeyUp(key);
        Frame();
    }

    engine::Engine engine;
    engine::Input input;
    engine::UISystem ui;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};
