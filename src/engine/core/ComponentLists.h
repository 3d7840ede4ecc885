#pragma once

#include "engine/core/ComponentType.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {

class Component;

// The components that are active and enabled, one list per type that anyone has asked for
// and one per frame hook (those whose class overrides it), each in creation order. A
// component joins every list it belongs in as it becomes active and enabled and leaves them
// as it stops being so, so the systems and phases that walk them every frame never search.
class ComponentLists {
public:
    struct List {
        std::vector<Component*> members;
        unsigned revision = 0;  // bumped by every change, so a walk can tell its list moved
    };

    // The list of the type, made from `all` (every component, in creation order) the first
    // time it is asked for, then kept up to date.
    const List& Of(ComponentTypeId type, const std::vector<Component*>& all);
    // The list of the components that have the hook (one FrameHook bit).
    const List& WithHook(std::uint8_t hook) const { return hooks_[HookIndex(hook)]; }

    void Join(Component& component);
    void Leave(Component& component);

private:
    static constexpr std::size_t kHookCount = 4;
    static std::size_t HookIndex(std::uint8_t hook);

    // By type id; null for types nobody asked for. Lists stay put while others are added.
    std::vector<std::unique_ptr<List>> lists_;
    std::vector<ComponentTypeId> kept_;
    std::array<List, kHookCount> hooks_;
};

// A list of components of type T as it is now, without copying it.
template <class T>
class ComponentView {
public:
    explicit ComponentView(const std::vector<Component*>& members) : members_(&members) {}

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T**;
        using reference = T*;
        explicit iterator(std::vector<Component*>::const_iterator at) : at_(at) {}
        T* operator*() const { return static_cast<T*>(*at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const iterator&) const = default;

    private:
        std::vector<Component*>::const_iterator at_;
    };

    iterator begin() const { return iterator(members_->begin()); }
    iterator end() const { return iterator(members_->end()); }
    std::size_t size() const { return members_->size(); }
    bool empty() const { return members_->empty(); }
    T* front() const { return empty() ? nullptr : static_cast<T*>(members_->front()); }
    std::vector<T*> Copy() const { return std::vector<T*>(begin(), end()); }

private:
    const std::vector<Component*>* members_;
};

}  // namespace engine
