#pragma once

#include "engine/ui/Sprite.h"
#include "game/profile/ProfileTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace game {

// The shop's pictures, painted in code: an icon for every equipment slot of both rows in
// each rank's look (plain steel, enchanted violet, gold with a glow), the gold of the
// store's packs, from a small stack to a heap, and a handful of gems. Each picture is painted the first time it
// is drawn or read in a run (a few milliseconds each), so the pages not shown yet cost the
// menu's start nothing; each menu scene makes its own textures of them and keeps them while
// its images show them.
class ShopArt {
public:
    static constexpr int kRankLooks = 3;  // a rank past these takes the last look
    static constexpr int kGoldPiles = 4;

    ShopArt();
    ~ShopArt();
    ShopArt(const ShopArt&) = delete;
    ShopArt& operator=(const ShopArt&) = delete;

    engine::Sprite ItemIcon(EquipmentKind kind, int slot, int rank) const;
    engine::Sprite GoldPile(int size) const;  // 0 (smallest) to kGoldPiles - 1
    engine::Sprite Gems() const;              // a handful of cut gems
    const engine::Texture& ItemTexture(EquipmentKind kind, int slot, int rank) const;

private:
    const engine::Texture& Picture(std::size_t index) const;
    mutable std::vector<std::unique_ptr<engine::Texture>> textures_;  // made on first use
};

// The frame around an item icon, by rank: steel blue, violet, then gold.
std::vector<engine::Sprite> RankFrames();

}  // namespace game
