/*
 * Keeps the active components sorted by creation serial, in one list per requested type and one
 * per frame hook. The first Of for a type scans all components and notes the type in kept_; from
 * then on Join and Leave edit that list together with the hook lists. The shared order lets both
 * find a position by binary search.
 */
#include "engine/core/ComponentLists.h"

#include "engine/core/Component.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

bool EarlierCreated(const Component* a, const Component* b) { return a->creationSerial() < b->creationSerial(); }

void Insert(ComponentLists::List& list, Component& component) {
    // Usually the newest component, so it goes at the end.
    list.members.insert(std::upper_bound(list.members.begin(), list.members.end(), &component, EarlierCreated),
                        &component);
    ++list.revision;
}

void Remove(ComponentLists::List& list, Component& component) {
    const auto at = std::lower_bound(list.members.begin(), list.members.end(), &component, EarlierCreated);
    // The search gives the first member not created earlier, which may be another component when
    // this one is absent.
    if (at == list.members.end() || *at != &component) return;
    list.members.erase(at);
    ++list.revision;
}

}  // namespace

// Takes exactly one bit: kLateFrameHook is 1 << 2, so its list is slot 2.
std::size_t ComponentLists::HookIndex(std::uint8_t hook) { return static_cast<std::size_t>(std::countr_zero(hook)); }

const ComponentLists::List& ComponentLists::Of(ComponentTypeId type, const std::vector<Component*>& all) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= lists_.size()) lists_.resize(index + 1);
    if (!lists_[index]) {
        lists_[index] = std::make_unique<List>();
        for (Component* component : all)
            if (component->inActiveLists() && component->IsType(type)) lists_[index]->members.push_back(component);
        kept_.push_back(type);
    }
    return *lists_[index];
}

// Does not look for an existing entry, so joining twice would list the component twice; the
// engine's inLists_ flag prevents that.
void ComponentLists::Join(Component& component) {
    for (ComponentTypeId type : kept_)
        if (component.IsType(type)) Insert(*lists_[static_cast<std::size_t>(type)], component);
    for (std::size_t i = 0; i < kHookCount; ++i)
        if (component.frameHooks() & (1u << i)) Insert(hooks_[i], component);
}

void ComponentLists::Leave(Component& component) {
    for (ComponentTypeId type : kept_)
        if (component.IsType(type)) Remove(*lists_[static_cast<std::size_t>(type)], component);
    for (std::size_t i = 0; i < kHookCount; ++i)
        if (component.frameHooks() & (1u << i)) Remove(hooks_[i], component);
}

}  // namespace engine
