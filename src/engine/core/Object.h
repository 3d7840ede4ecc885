#pragma once

#include <memory>

namespace engine {

// Base of everything that can be destroyed while others still point at it. The life
// token dies with the object, so weak references can tell that it is gone.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::shared_ptr<const char>& lifeToken() const { return life_; }

private:
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

// A pointer that reads empty once its object has been destroyed. Lists of live things
// (projectiles, effects) keep these and skip the empty ones.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : ptr_(object) {
        if (object) life_ = object->lifeToken();
    }

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const WeakRef& other) const { return get() == other.get(); }

private:
    std::weak_ptr<const char> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
