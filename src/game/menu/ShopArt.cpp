/*
 * Paints the shop's icons from distance functions, which are negative inside a shape, and hands
 * them out as sprites. A request becomes a picture number, Picture makes the texture for that
 * number, and the texture's callback asks PicturePixels for the bytes. Pixels are kept once for
 * the whole program, while textures belong to one ShopArt object. Within a picture the layers go
 * on from back to front, so the order of the paint calls decides what covers what.
 */
#include "game/menu/ShopArt.h"

#include "engine/render/Texture.h"
#include "game/menu/IconCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game {
namespace {

using namespace icons;
using glm::vec2;
using glm::vec4;

// The side of the canvas and of the texture alike; the two must agree, as the texture is filled
// with the canvas's bytes. One picture takes 128 * 128 * 4 = 65536 bytes.
constexpr int kPixels = 128;
constexpr int kSlots = 4;

struct Colours {
    vec4 light;
    vec4 dark;
};

// The metal of each rank's look: steel, enchanted violet, gold.
constexpr Colours kMetals[ShopArt::kRankLooks] = {
    {{0.88f, 0.91f, 0.96f, 1.0f}, {0.40f, 0.46f, 0.56f, 1.0f}},
    {{0.88f, 0.76f, 1.0f, 1.0f}, {0.40f, 0.22f, 0.68f, 1.0f}},
    {{1.0f, 0.91f, 0.45f, 1.0f}, {0.76f, 0.43f, 0.06f, 1.0f}},
};
// The stat of each slot: HP, Defense, Attack, Skill.
constexpr Colours kAccents[kSlots] = {
    {{1.0f, 0.45f, 0.5f, 1.0f}, {0.62f, 0.05f, 0.16f, 1.0f}},
    {{0.45f, 0.75f, 1.0f, 1.0f}, {0.08f, 0.26f, 0.66f, 1.0f}},
    {{1.0f, 0.68f, 0.3f, 1.0f}, {0.66f, 0.26f, 0.04f, 1.0f}},
    {{0.85f, 0.6f, 1.0f, 1.0f}, {0.36f, 0.1f, 0.66f, 1.0f}},
};
constexpr Colours kGem{{0.8f, 1.0f, 1.0f, 1.0f}, {0.15f, 0.6f, 0.85f, 1.0f}};
constexpr Colours kGold{{1.0f, 0.9f, 0.42f, 1.0f}, {0.8f, 0.48f, 0.05f, 1.0f}};
constexpr Colours kStone{{0.3f, 0.32f, 0.42f, 1.0f}, {0.1f, 0.1f, 0.16f, 1.0f}};
constexpr Colours kGrip{{0.5f, 0.3f, 0.16f, 1.0f}, {0.22f, 0.1f, 0.05f, 1.0f}};
constexpr vec4 kGoldGlow{1.0f, 0.8f, 0.25f, 0.95f};

// A shape drawn `factor` times as big about `centre`.
IconCanvas::Shape Bigger(IconCanvas::Shape shape, vec2 centre, float factor) {
    // The point is measured in the unscaled shape and the distance multiplied back, so outlines
    // keep their width at any size. With factor 0.5, a point 0.4 from the centre is tested at 0.8;
    // if the edge there is at 1.0, the result is -0.2 * 0.5 = -0.1, which is right for an edge now
    // at 0.5. The factor must be above zero, and below one it shrinks the shape.
    return [shape = std::move(shape), centre, factor](vec2 p) { return shape(Scaled(p, centre, factor)) * factor; };
}

void Solid(IconCanvas& canvas, const IconCanvas::Shape& shape, const Colours& colours, float outline = 0.045f) {
    canvas.Solid(shape, colours.light, colours.dark, outline);
}

// A cut stone set into the item, with its glint.
void Gem(IconCanvas& canvas, vec2 centre, float radius) {
    Solid(canvas, [=](vec2 p) { return Circle(p, centre, radius); }, kGem, 0.03f);
    // The glint's far side is about 0.5 + 0.3 = 0.8 of the radius from the centre, so it stays
    // within the stone whatever its size.
    canvas.Fill([=](vec2 p) { return Circle(p, centre + vec2(-0.35f, 0.35f) * radius, radius * 0.3f); },
                vec4(1.0f, 1.0f, 1.0f, 0.9f));
}

void Sparkle(IconCanvas& canvas, vec2 centre, float size) {
    // The inner radius is only 0.22 of the outer one, which gives four thin rays.
    canvas.Fill([=](vec2 p) { return Star(p, centre, 4, size, size * 0.22f); }, vec4(1.0f, 0.98f, 0.85f, 0.95f));
}

// The top look glows and sparkles.
void Aura(IconCanvas& canvas, int look) {
    // Looks run from 0 to 2, so this holds for the gold look alone.
    if (look >= 2) canvas.Glow({0.0f, 0.0f}, 0.98f, kGoldGlow);
}
void Sparkles(IconCanvas& canvas, int look) {
    if (look < 2) return;
    Sparkle(canvas, {0.68f, 0.7f}, 0.2f);
    Sparkle(canvas, {-0.72f, -0.5f}, 0.14f);
}

// ---- The slot shapes, shared by the gear and the runes' glyphs ----

float HeartShape(vec2 p) { return Heart(p, {0.0f, -0.82f}, 1.3f); }

float ShieldShape(vec2 p) {
    // The corners run clockwise from the top left, and the middle of the top edge dips to 0.68
    // below its corners at 0.78. The array is static because the shape is evaluated over and over
    // while painting.
    static const std::array<vec2, 12> points = {{{-0.72f, 0.78f},  {0.0f, 0.68f},   {0.72f, 0.78f},  {0.7f, 0.05f},
                                             {0.62f, -0.3f},   {0.45f, -0.58f}, {0.22f, -0.78f}, {0.0f, -0.88f},
                                             {-0.22f, -0.78f}, {-0.45f, -0.58f}, {-0.62f, -0.3f}, {-0.7f, 0.05f}}};
    return Polygon(p, points);
}

float BladeShape(vec2 q) {
    // Given in the sword's own upright frame: the base at -0.36, straight sides up to 0.93, then a
    // taper to the tip at 1.16.
    static const std::array<vec2, 5> points = {{{0.0f, 1.16f}, {0.15f, 0.93f}, {0.15f, -0.36f}, {-0.15f, -0.36f}, {-0.15f, 0.93f}}};
    return Polygon(q, points);
}
float GuardShape(vec2 q) { return Box(q, {0.0f, -0.44f}, {0.46f, 0.085f}, 0.06f); }
// Takes a canvas point into the upright frame where the sword's parts are described, so they turn
// together. A turn by +45 leads back to the canvas.
vec2 SwordFrame(vec2 p) { return Turned(p, {0.0f, 0.0f}, -45.0f); }  // the blade points up and right

float SkillStarShape(vec2 p) { return Star(p, {0.0f, 0.0f}, 4, 0.78f, 0.24f); }

// ---- Gear ----

void HeartAmulet(IconCanvas& canvas, int look) {
    const Colours& metal = kMetals[look];
    // The hanging ring goes first so that the heart covers its lower part and it seems to pass
    // behind.
    Solid(canvas, [](vec2 p) { return Outline(Circle(p, {0.0f, 0.66f}, 0.15f), 0.08f); }, metal);
    Solid(canvas, HeartShape, metal);
    // A smaller heart with its tip raised from -0.82 to -0.6 leaves a rim of metal all round.
    Solid(canvas, [](vec2 p) { return Heart(p, {0.0f, -0.6f}, 0.94f); }, kAccents[0], 0.03f);
    if (look >= 1) Gem(canvas, {0.0f, 0.06f}, 0.15f);
}

void Shield(IconCanvas& canvas, int look) {
    const Colours& metal = kMetals[look];
    Solid(canvas, ShieldShape, metal);
    // Shrinking the same outline about the origin keeps the rim even in style: the corner at
    // (0.72, 0.78) moves in to about (0.55, 0.59).
    Solid(canvas, Bigger(ShieldShape, {0.0f, 0.0f}, 0.76f), kAccents[1], 0.03f);
    // The two bars are joined into one shape first, so the outline follows the whole cross and
    // doesn't cut through its middle.
    Solid(canvas, [](vec2 p) { return Union(Box(p, {0.0f, -0.04f}, {0.07f, 0.44f}), Box(p, {0.0f, 0.12f}, {0.32f, 0.07f})); },
          metal, 0.03f);
    if (look >= 1) Gem(canvas, {0.0f, 0.12f}, 0.13f);
}

void Sword(IconCanvas& canvas, int look) {
    const Colours& metal = kMetals[look];
    Solid(canvas, [](vec2 p) { return BladeShape(SwordFrame(p)); }, metal);
    // A dark line down the blade, at 0.8 of full opacity so that the metal shows through.
    canvas.Fill([](vec2 p) { return Box(SwordFrame(p), {0.0f, 0.27f}, {0.03f, 0.54f}); }, metal.dark * vec4(1, 1, 1, 0.8f));
    Solid(canvas, [](vec2 p) { return Box(SwordFrame(p), {0.0f, -0.7f}, {0.075f, 0.2f}, 0.035f); }, kGrip);
    // Painted after the blade and the grip, since it hides the joint where they meet; the pommel
    // likewise hides the grip's lower end.
    Solid(canvas, [](vec2 p) { return GuardShape(SwordFrame(p)); }, kAccents[2]);
    Solid(canvas, [](vec2 p) { return Circle(SwordFrame(p), {0.0f, -0.96f}, 0.13f); }, kAccents[2]);
    // Gem expects canvas coordinates, so the guard's middle is turned out of the sword's frame:
    // (0, -0.44) lands near (-0.31, -0.31).
    if (look >= 1) Gem(canvas, Turned({0.0f, -0.44f}, {0.0f, 0.0f}, 45.0f), 0.12f);
}

void Orb(IconCanvas& canvas, int look) {
    const Colours& metal = kMetals[look];
    // The two arms are painted before the ball and the stand, which overlap their upper and lower
    // ends.
    Solid(canvas, [](vec2 p) { return Union(Capsule(p, {-0.2f, -0.55f}, {-0.5f, 0.05f}, 0.07f),
                                            Capsule(p, {0.2f, -0.55f}, {0.5f, 0.05f}, 0.07f)); },
          metal);
    Solid(canvas, [](vec2 p) { return Circle(p, {0.0f, 0.2f}, 0.5f); }, kAccents[3]);
    canvas.Glow({-0.05f, 0.26f}, 0.36f, vec4(1.0f, 0.85f, 1.0f, 0.7f));
    Sparkle(canvas, {0.0f, 0.2f}, 0.26f);
    static const std::array<vec2, 4> stand = {{{-0.44f, -0.9f}, {0.44f, -0.9f}, {0.24f, -0.52f}, {-0.24f, -0.52f}}};
    Solid(canvas, [](vec2 p) { return Polygon(p, stand); }, metal);
    if (look >= 1) Gem(canvas, {0.0f, -0.72f}, 0.1f);
}

// ---- Runes: a stone with the slot's sign carved in, glowing in the stat's colour ----

float Hexagon(vec2 p, float radius) {
    // Unit corners starting at 90 degrees, so one point faces up. They are worked out on the first
    // call and reused, and the radius is applied by scaling the point and then the distance.
    static const std::array<vec2, 6> corners = [] {
        std::array<vec2, 6> unit;
        for (int i = 0; i < 6; ++i) {
            const float angle = glm::radians(90.0f + 60.0f * static_cast<float>(i));
            unit[static_cast<std::size_t>(i)] = vec2(std::cos(angle), std::sin(angle));
        }
        return unit;
    }();
    return Polygon(p / radius, corners) * radius;
}

IconCanvas::Shape Glyph(int slot) {
    switch (slot) {
        case 0: return Bigger(HeartShape, {0.0f, 0.0f}, 0.46f);
        case 1: return Bigger(ShieldShape, {0.0f, 0.0f}, 0.46f);
        case 2: return Bigger([](vec2 p) { return Union(BladeShape(SwordFrame(p)), GuardShape(SwordFrame(p))); },
                              {0.0f, 0.0f}, 0.48f);
        // Slot 3, and also any number outside 0 to 3.
        default: return Bigger(SkillStarShape, {0.0f, 0.0f}, 0.6f);
    }
}

void Rune(IconCanvas& canvas, int slot, int look) {
    // Subtracting from a distance pushes the edge outwards and rounds the corners. The upper point
    // goes from 0.86 to about 0.92, and the stone inside reaches about 0.75, leaving the metal rim
    // between.
    Solid(canvas, [](vec2 p) { return Hexagon(p, 0.86f) - 0.06f; }, kMetals[look]);
    Solid(canvas, [](vec2 p) { return Hexagon(p, 0.7f) - 0.05f; }, kStone, 0.03f);
    canvas.Glow({0.0f, 0.0f}, 0.62f, kAccents[slot].light * vec4(1, 1, 1, 0.75f));
    const IconCanvas::Shape glyph = Glyph(slot);
    // The same sign widened by 0.035 in the dark accent, which remains visible as a border once
    // the bright sign is laid on it.
    canvas.Fill([&](vec2 p) { return glyph(p) - 0.035f; }, kAccents[slot].dark);
    // The colour runs from white at y = 0.5 to the full light accent at y = -0.5, with an even mix
    // at y = 0; the clamp holds it steady beyond those heights.
    canvas.Fill(glyph, [&](vec2 p) { return glm::mix(vec4(1.0f), kAccents[slot].light, std::clamp(0.5f - p.y, 0.0f, 1.0f)); });
    if (look >= 1)
        for (const float x : {-0.6f, 0.6f}) Gem(canvas, {x, -0.35f}, 0.09f);
}

// ---- Gold ----

void Coin(IconCanvas& canvas, vec2 centre, float radius) {
    // `centre` is the middle of the upper face, and the body hangs below it. A radius of 0.3 gives
    // a face 0.126 high from its middle and an edge 0.084 thick.
    const vec2 radii{radius, radius * 0.42f};
    const float thickness = radius * 0.28f;
    // The side is the lower ellipse joined to a box reaching up to the face's middle; the bright
    // face painted next covers the box's flat top.
    Solid(canvas, [=](vec2 p) {
        return Union(Ellipse(p, centre - vec2(0.0f, thickness), radii),
                     Box(p, centre - vec2(0.0f, thickness * 0.5f), {radius, thickness * 0.5f}));
    }, {kGold.dark, kGold.dark * vec4(0.7f, 0.7f, 0.7f, 1.0f)}, 0.035f);
    Solid(canvas, [=](vec2 p) { return Ellipse(p, centre, radii); }, kGold, 0.0f);
    canvas.Fill([=](vec2 p) { return Outline(Ellipse(p, centre, radii * 0.68f), 0.025f); }, kGold.dark);
}

void Stack(IconCanvas& canvas, vec2 base, int coins, float radius) {
    // Coins go from the bottom up, each over the one before. The step of 0.36 radius is more than
    // the thickness of 0.28, so a little of each lower face still shows. A count of zero paints
    // nothing.
    for (int i = 0; i < coins; ++i) Coin(canvas, base + vec2(0.0f, radius * 0.36f * static_cast<float>(i)), radius);
}

void PaintGoldPile(IconCanvas& canvas, int size) {
    switch (size) {
        case 0:
            Stack(canvas, {0.0f, -0.42f}, 4, 0.34f);
            break;
        case 1:
            Stack(canvas, {-0.3f, -0.55f}, 4, 0.3f);
            Stack(canvas, {0.3f, -0.45f}, 6, 0.3f);
            break;
        case 2:
            // The tall middle stack comes first so that the shorter ones, set lower at the sides,
            // stand in front of it.
            Stack(canvas, {0.0f, -0.4f}, 7, 0.28f);
            Stack(canvas, {-0.5f, -0.62f}, 5, 0.26f);
            Stack(canvas, {0.5f, -0.62f}, 4, 0.26f);
            break;
        default:
            canvas.Glow({0.0f, -0.1f}, 0.98f, kGoldGlow);
            // -0.8 - y is negative above y = -0.8, so the intersection cuts the ellipse to a flat
            // base there. Its top is at -0.7 + 0.95 = 0.25.
            Solid(canvas, [](vec2 p) { return Intersection(Ellipse(p, {0.0f, -0.7f}, {0.92f, 0.95f}), -0.8f - p.y); }, kGold);
            for (const vec2 at : {vec2{-0.4f, -0.35f}, vec2{0.35f, -0.3f}, vec2{0.0f, 0.05f}, vec2{-0.15f, -0.6f},
                                  vec2{0.5f, -0.62f}})
                Coin(canvas, at, 0.24f);
            Sparkle(canvas, {0.55f, 0.45f}, 0.24f);
            Sparkle(canvas, {-0.6f, 0.2f}, 0.16f);
            break;
    }
}

// A brilliant cut seen from the side: a flat table, a crown and a pointed pavilion.
void CutGem(IconCanvas& canvas, vec2 centre, float size) {
    const std::array<vec2, 5> outline = {{{-0.5f, 0.22f}, {-0.28f, 0.5f}, {0.28f, 0.5f}, {0.5f, 0.22f}, {0.0f, -0.55f}}};
    // The corner lists are written for a stone of size 1. Points are brought into that space and
    // each distance is multiplied by `size` again, so `size` can't be zero.
    const auto scaled = [=](vec2 p) { return (p - centre) / size; };
    Solid(canvas, [=](vec2 p) { return Polygon(scaled(p), outline) * size; }, kGem);
    const std::array<vec2, 3> facet = {{{-0.28f, 0.22f}, {0.28f, 0.22f}, {0.0f, -0.5f}}};
    canvas.Fill([=](vec2 p) { return Polygon(scaled(p), facet) * size; }, vec4(0.1f, 0.45f, 0.75f, 0.55f));
    const std::array<vec2, 4> table = {{{-0.28f, 0.5f}, {0.28f, 0.5f}, {0.16f, 0.3f}, {-0.16f, 0.3f}}};
    canvas.Fill([=](vec2 p) { return Polygon(scaled(p), table) * size; }, vec4(1.0f, 1.0f, 1.0f, 0.55f));
}

void PaintGems(IconCanvas& canvas) {
    canvas.Glow({0.0f, 0.0f}, 0.95f, vec4(0.5f, 0.9f, 1.0f, 0.6f));
    CutGem(canvas, {-0.42f, -0.3f}, 0.8f);
    CutGem(canvas, {0.45f, -0.25f}, 0.75f);
    // The largest stone is painted last and stands in front of the other two.
    CutGem(canvas, {0.0f, 0.12f}, 1.1f);
    Sparkle(canvas, {0.62f, 0.55f}, 0.22f);
}

// ---- Painting, each picture once per run and only when first shown ----

constexpr std::size_t kItemPictures = 2 * kSlots * ShopArt::kRankLooks;
// There are 2 * 4 * 3 = 24 item pictures, numbers 0 to 23. The gold piles take 24 to 27 and the
// gems 28, which makes 29 in all.
constexpr std::size_t kGemsPicture = kItemPictures + ShopArt::kGoldPiles;
constexpr std::size_t kPictures = kGemsPicture + 1;

void PaintItem(IconCanvas& canvas, EquipmentKind kind, int slot, int look) {
    // The glow has to go under the item and the sparkles over it, so these two calls enclose the
    // rest.
    Aura(canvas, look);
    if (kind == EquipmentKind::Rune) {
        Rune(canvas, slot, look);
    } else {
        switch (slot) {
            case 0: HeartAmulet(canvas, look); break;
            case 1: Shield(canvas, look); break;
            case 2: Sword(canvas, look); break;
            default: Orb(canvas, look); break;
        }
    }
    Sparkles(canvas, look);
}

// Pictures are numbered items first (by kind, slot, then look), then the gold piles, then
// the gems.
std::size_t ItemIndex(EquipmentKind kind, int slot, int rank) {
    // Out of range ranks and slots are clamped, not refused. A rune in slot 2 at rank 5 gets look
    // 2 and row 1, so its number is (4 + 2) * 3 + 2 = 20.
    const int look = std::clamp(rank, 0, ShopArt::kRankLooks - 1);
    const int row = kind == EquipmentKind::Inventory ? 0 : 1;
    return static_cast<std::size_t>((row * kSlots + std::clamp(slot, 0, kSlots - 1)) * ShopArt::kRankLooks + look);
}

std::size_t PileIndex(int size) { return kItemPictures + static_cast<std::size_t>(std::clamp(size, 0, ShopArt::kGoldPiles - 1)); }

const std::vector<std::uint8_t>& PicturePixels(std::size_t index) {
    // Shared by all ShopArt objects and kept until the program ends. An empty vector means not
    // painted yet; a filled one is not touched again, so returned references stay good. There is
    // no lock, so calls must not overlap on several threads.
    static std::array<std::vector<std::uint8_t>, kPictures> painted;
    std::vector<std::uint8_t>& pixels = painted[index];
    if (!pixels.empty()) return pixels;
    IconCanvas canvas(kPixels);
    if (index < kItemPictures) {
        // Undoes ItemIndex and must change along with it. For 20: look 20 % 3 = 2, slot 20 / 3 % 4
        // = 2, and 20 is past the first 12, so it is a rune.
        const int look = static_cast<int>(index) % ShopArt::kRankLooks;
        const int slot = static_cast<int>(index) / ShopArt::kRankLooks % kSlots;
        const EquipmentKind kind = index < kItemPictures / 2 ? EquipmentKind::Inventory : EquipmentKind::Rune;
        PaintItem(canvas, kind, slot, look);
    } else if (index < kGemsPicture) {
        PaintGoldPile(canvas, static_cast<int>(index - kItemPictures));
    } else {
        PaintGems(canvas);
    }
    pixels = canvas.Rgba();
    return pixels;
}

}  // namespace

ShopArt::ShopArt() : textures_(kPictures) {}

// Defined here because the header only declares Texture, and destroying the unique_ptrs needs the
// full type.
ShopArt::~ShopArt() = default;

const engine::Texture& ShopArt::Picture(std::size_t index) const {
    // `textures_` is mutable so that this const method can fill an entry on first request. The
    // callback captures just the number, so it doesn't depend on this object.
    std::unique_ptr<engine::Texture>& texture = textures_[index];
    if (!texture)
        texture = std::make_unique<engine::Texture>(kPixels, kPixels, engine::TextureFormat::RGBA8,
                                                    [index] { return PicturePixels(index); });
    return *texture;
}

const engine::Texture& ShopArt::ItemTexture(EquipmentKind kind, int slot, int rank) const {
    return Picture(ItemIndex(kind, slot, rank));
}

engine::Sprite ShopArt::ItemIcon(EquipmentKind kind, int slot, int rank) const {
    engine::Sprite sprite;
    // The sprite holds a plain pointer into this ShopArt, which must therefore outlive whatever
    // shows the sprite.
    sprite.texture = &ItemTexture(kind, slot, rank);
    return sprite;
}

engine::Sprite ShopArt::GoldPile(int size) const {
    engine::Sprite sprite;
    sprite.texture = &Picture(PileIndex(size));
    return sprite;
}

engine::Sprite ShopArt::Gems() const {
    engine::Sprite sprite;
    sprite.texture = &Picture(kGemsPicture);
    return sprite;
}

// One frame for each rank look, in rank order. Nothing here clamps a rank, so a caller indexing
// the list must keep it to 0 to 2.
std::vector<engine::Sprite> RankFrames() {
    const vec4 ranks[][2] = {{{0.45f, 0.7f, 1.0f, 1.0f}, {0.12f, 0.3f, 0.62f, 1.0f}},
                             {{0.8f, 0.55f, 1.0f, 1.0f}, {0.36f, 0.14f, 0.64f, 1.0f}},
                             {{1.0f, 0.86f, 0.35f, 1.0f}, {0.78f, 0.42f, 0.04f, 1.0f}}};
    std::vector<engine::Sprite> frames;
    for (const auto& rank : ranks) {
        engine::Sprite sprite;
        sprite.shape = engine::SpriteShape::RoundedRectangle;
        sprite.cornerRadius = 18.0f;
        sprite.gradient = engine::ShapeGradient{rank[0], rank[1], true};
        frames.push_back(sprite);
    }
    return frames;
}

}  // namespace game
