/*
 * Keeps a list of the content kinds, which enter it in their constructor and leave it in their
 * destructor, and runs loading and reloading over that list.
 */
#include "game/content/ContentLibrary.h"

#include <algorithm>
#include <cstdlib>

namespace game {
namespace {

// A static inside the function exists by the first call, so kinds defined as globals in other
// source files can register whatever the initialisation order.
std::vector<ContentKindBase*>& Registry() {
    static std::vector<ContentKindBase*> kinds;
    return kinds;
}

}  // namespace

std::filesystem::path AssetPath(std::string_view relative) {
    const char* overridden = std::getenv("STRIKELINE_ASSETS");
    // An empty variable counts as unset.
    const std::filesystem::path root = overridden && *overridden ? overridden : STRIKELINE_ASSET_DIR;
    return relative.empty() ? root : root / std::filesystem::path(relative);
}

ContentKindBase::ContentKindBase(std::string name, ContentRead read) : name_(std::move(name)), read_(read) {
    Registry().push_back(this);
}

ContentKindBase::~ContentKindBase() { std::erase(Registry(), this); }

std::vector<ContentKindBase*> ContentKinds() { return Registry(); }

void LoadAllContent() {
    for (ContentKindBase* kind : Registry())
        if (kind->readAtStart()) kind->Load();
}

std::optional<std::string> ReloadAllContent() {
    try {
        for (ContentKindBase* kind : Registry()) kind->Stage();
    } catch (const engine::DataError& fault) {
        // Kinds after the faulty one have nothing staged; discarding them does nothing.
        for (ContentKindBase* kind : Registry()) kind->Discard();
        return std::string(fault.what());
    }
    for (ContentKindBase* kind : Registry()) kind->Commit();
    return std::nullopt;
}

}  // namespace game
