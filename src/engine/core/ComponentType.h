#pragma once

#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// Integer ids for the component types that are looked up (GetComponent<T>, the engine's
// per-type lists), so a lookup asks a table instead of casting. Ids are handed out on first
// use and hold for the whole process.
using ComponentTypeId = int;

namespace component_type {
using Test = bool (*)(const Component&);
ComponentTypeId Register(Test test);
bool Run(ComponentTypeId id, const Component& component);
int Count();
template <class T>
bool IsA(const Component& component) {
    if constexpr (std::is_base_of_v<T, Component>) return true;  // every component is one
    else return dynamic_cast<const T*>(&component) != nullptr;
}
}  // namespace component_type

template <class T>
ComponentTypeId ComponentTypeOf() {
    static const ComponentTypeId id = component_type::Register(&component_type::IsA<T>);
    return id;
}

// What one C++ class of component is: for every type id, whether the class is that type
// (or derives from it). Answers are found by a cast the first time they are asked and kept.
class ComponentClass {
public:
    static ComponentClass& Of(const std::type_info& type);

    bool Is(ComponentTypeId id, const Component& instance) {
        if (static_cast<std::size_t>(id) >= answers_.size()) answers_.resize(static_cast<std::size_t>(id) + 1, kUnknown);
        signed char& answer = answers_[static_cast<std::size_t>(id)];
        if (answer == kUnknown) answer = component_type::Run(id, instance) ? 1 : 0;
        return answer == 1;
    }

private:
    static constexpr signed char kUnknown = -1;
    std::vector<signed char> answers_;
};

}  // namespace engine
