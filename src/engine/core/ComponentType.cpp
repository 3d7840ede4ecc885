/*
 * Hands out integer ids for component types and keeps one entry per concrete class for cached
 * answers. Register appends a cast test and returns its index, and Run uses that index to find the
 * test again.
 */
#include "engine/core/ComponentType.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

// Created on first use, so an id can be registered even during static initialisation.
std::vector<component_type::Test>& Tests() {
    static std::vector<component_type::Test> tests;
    return tests;
}

}  // namespace

ComponentTypeId component_type::Register(Test test) {
    Tests().push_back(test);
    return static_cast<ComponentTypeId>(Tests().size() - 1);
}

bool component_type::Run(ComponentTypeId id, const Component& component) {
    return Tests()[static_cast<std::size_t>(id)](component);
}

int component_type::Count() { return static_cast<int>(Tests().size()); }

ComponentClass& ComponentClass::Of(const std::type_info& type) {
    // Held by pointer, so a class's entry stays put while others are added.
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> classes;
    std::unique_ptr<ComponentClass>& entry = classes[std::type_index(type)];
    if (!entry) entry = std::make_unique<ComponentClass>();
    return *entry;
}

}  // namespace engine
