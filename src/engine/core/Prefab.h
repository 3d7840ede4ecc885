#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace engine {

class GameObject;
class Transform;

// A template that builds an object tree. Creation hooks of the whole tree run after it
// is built, so a component may look up its siblings and children when it is created.
class Prefab {
public:
    using Build = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }

    // Position and rotation are world values, also under a parent.
    GameObject* Instantiate(const glm::vec3& position = glm::vec3(0.0f),
                            const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                            Transform* parent = nullptr) const;

private:
    std::string name_;
    Build build_;
};

}  // namespace engine
