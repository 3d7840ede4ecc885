#pragma once

// Small UI pieces the driver's and the monkey's test menus are built from.

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

#include <glm/vec2.hpp>
#include <string>

// A UI object placed by its pivot in its parent's canvas units, from the bottom-left.
inline engine::GameObject& Node(const std::string& name, engine::GameObject& parent, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent.transform());
    auto& rect = object->AddComponent<engine::RectTransform>();
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return *object;
}

// The same with an image, so pointers hit it.
inline engine::GameObject& Panel(const std::string& name, engine::GameObject& parent, glm::vec2 position, glm::vec2 size) {
    engine::GameObject& object = Node(name, parent, position, size);
    object.AddComponent<engine::UIImage>();
    return object;
}
