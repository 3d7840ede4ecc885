#pragma once

#include "engine/data/DataNode.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The folder of the game's data files. Defaults to the source tree's assets/;
// STRIKELINE_ASSETS overrides it (an installed game, a designer's copy).
std::filesystem::path AssetPath(std::string_view relative = {});

// When the game reads a kind: before its first scene, so a fault stops the game before it
// starts, or the first time it is asked for, for a kind whose reader leaves out what it
// cannot read and plays on (the music).
enum class ContentRead { AtStart, OnFirstUse };

// One kind of content (the fighters, the stages, the stat tables ...), read from its data
// files by one reader that names the file and entry of any fault. The game reads every kind
// read at start before its first scene and refuses to start on a fault; F5 in a windowed run
// reads them all again, and only when every kind reads cleanly does the new content replace
// the old.
class ContentKindBase {
public:
    explicit ContentKindBase(std::string name, ContentRead read = ContentRead::AtStart);
    virtual ~ContentKindBase();
    ContentKindBase(const ContentKindBase&) = delete;
    ContentKindBase& operator=(const ContentKindBase&) = delete;

    const std::string& name() const { return name_; }
    bool readAtStart() const { return read_ == ContentRead::AtStart; }

    virtual void Load() = 0;     // reads into the current value (throws engine::DataError)
    virtual void Stage() = 0;    // reads into a staged value (throws engine::DataError)
    virtual void Commit() = 0;   // the staged value becomes current
    virtual void Discard() = 0;  // the staged value is dropped

private:
    std::string name_;
    ContentRead read_;
};

// Content of type T read by `read`. `Get()` reads on first use, so tests need no set-up.
// Values replaced by a reload stay alive until the run ends: a scene built from the old
// content may still hold references into it until it is rebuilt.
template <class T>
class ContentKind final : public ContentKindBase {
public:
    using Reader = T (*)();
    ContentKind(std::string name, Reader read, ContentRead when = ContentRead::AtStart)
        : ContentKindBase(std::move(name), when), read_(read) {}

    const T& Get() {
        if (!current_) Load();
        return *current_;
    }

    void Load() override { current_ = std::make_shared<const T>(read_()); }
    void Stage() override { staged_ = std::make_shared<const T>(read_()); }
    void Commit() override {
        if (!staged_) return;
        if (current_) retired_.push_back(std::move(current_));
        current_ = std::move(staged_);
    }
    void Discard() override { staged_.reset(); }

private:
    Reader read_;
    std::shared_ptr<const T> current_;
    std::shared_ptr<const T> staged_;
    std::vector<std::shared_ptr<const T>> retired_;
};

// Reads every kind read at start now. Throws engine::DataError naming the file and entry of
// the first fault.
void LoadAllContent();
// Reads every kind again; on a fault nothing changes and the fault's message is returned.
std::optional<std::string> ReloadAllContent();
// The kinds known to the game, in the order they were defined.
std::vector<ContentKindBase*> ContentKinds();

}  // namespace game
