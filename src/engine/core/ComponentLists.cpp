#include "engine/core/ComponentLists.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {
namespace {

bool EarlierCreated(const Component* a, const Component* b) { return a->creationSerial() < b->creationSerial(); }

}  // namespace

const std::vector<Component*>& ComponentLists::Of(ComponentTypeId type, const std::vector<Component*>& all) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= lists_.size()) lists_.resize(index + 1);
    if (!lists_[index]) {
        lists_[index] = std::make_unique<List>();
        for (Component* component : all)
            if (component->inActiveLists() && component->IsType(type)) lists_[index]->members.push_back(component);
        kept_.push_back(type);
    }
    return lists_[index]->members;
}

unsigned ComponentLists::revision(ComponentTypeId type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < lists_.size() && lists_[index] ? lists_[index]->revision : 0;
}

void ComponentLists::Join(Component& component) {
    for (ComponentTypeId type : kept_) {
        if (!component.IsType(type)) continue;
        List& list = *lists_[static_cast<std::size_t>(type)];
        // Usually the newest component, so it goes at the end.
        list.members.insert(std::upper_bound(list.members.begin(), list.members.end(), &component, EarlierCreated),
                            &component);
        ++list.revision;
    }
}

void ComponentLists::Leave(Component& component) {
    for (ComponentTypeId type : kept_) {
        if (!component.IsType(type)) continue;
        List& list = *lists_[static_cast<std::size_t>(type)];
        const auto at = std::lower_bound(list.members.begin(), list.members.end(), &component, EarlierCreated);
        if (at != list.members.end() && *at == &component) {
            list.members.erase(at);
            ++list.revision;
        }
    }
}

}  // namespace engine
