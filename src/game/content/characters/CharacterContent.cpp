/*
 * Turns the JSON file of fighters into checked structs for their looks and movement.
 * ReadCharacterFile hands the parsed file to ReadCharacterRoster, which reads one finish and then
 * calls ReadCharacter for each fighter, and that calls a reader for each section. The palette is
 * read before the other parts of a look, because hair, headwear, outfit and pieces name their
 * colours from it. Readers check field names and number ranges as they go, and the code after a
 * Fail call relies on it not returning. gCharacters holds the result, and the lookups at the end
 * index into it by fighter number.
 */
#include "game/content/characters/CharacterContent.h"

#include "engine/anim/HumanoidSkeleton.h"

#include <stdexcept>
#include <string>

namespace game {
namespace {

using engine::DataNode;
using Palette = std::map<std::string, glm::vec3>;

// Only a value found in the file is held to the range; the fallback is returned as it is, so a
// caller must pass one that makes sense. With limbScale's range of 0.7 to 1.3, a missing field
// gives 1.0, while 0.5 in the file is out of range.
float FloatIn(const DataNode& node, std::string_view field, float fallback, float lowest, float highest) {
    const std::optional<DataNode> found = node.Find(field);
    return found ? found->FloatIn(lowest, highest) : fallback;
}

// A colour given by its name in the palette.
std::string Named(const DataNode& node, const Palette& palette) {
    const std::string name = node.String();
    if (!palette.count(name)) node.Fail("names no colour of the palette, found \"" + name + "\"");
    // The name is kept, not the colour behind it, so one look description works with both the
    // normal and the alternate palette.
    return name;
}

// The fallback is not looked up in the palette. Callers pass "hair", which ReadPalette insists on,
// or a colour that has already been through the check above.
std::string Named(const DataNode& node, std::string_view field, const Palette& palette, const std::string& fallback) {
    const std::optional<DataNode> found = node.Find(field);
    return found ? Named(*found, palette) : fallback;
}

int Bone(const DataNode& node) {
    const std::string name = node.String();
    const int bone = engine::HumanoidSkeleton::FindBone(name);
    // A negative index means the name was not found. It has to stop here, since callers use the
    // result to index BoneNames without another check.
    if (bone < 0) node.Fail("names no bone of the skeleton, found \"" + name + "\"");
    return bone;
}

// A piece that comes in pairs is given for the figure's left side (+x).
void CheckLeft(const DataNode& node, int bone) {
    const std::string_view name = engine::HumanoidSkeleton::BoneNames()[static_cast<std::size_t>(bone)];
    // Goes by the start of the name, so a central bone such as Chest is refused for a pair just as
    // a right-hand one is.
    if (!name.starts_with("Left")) node.Fail("a pair is given on a bone of the figure's left, found \"" + std::string(name) + "\"");
}

// Names are free here, so there is no AllowOnly: a fighter may add as many colours as its outfit
// needs. If a name comes twice, the later colour replaces the earlier.
Palette ReadPalette(const DataNode& node) {
    Palette palette;
    for (const auto& [name, colour] : node.Members()) palette[name] = glm::vec3(colour.Colour());
    // These must be present even when nothing in the fighter's data names them. ReadHair, for one,
    // falls back on "hair" without checking it.
    for (const char* needed : {"skin", "hair", "eyes", "lips", "glow", "rim", "outline"})
        if (!palette.count(needed)) node.Fail("missing the colour \"" + std::string(needed) + "\"");
    return palette;
}

// `character` is the fighter's place in the roster and serves only as the default for
// idEnergyEffect.
FighterMovement ReadMovement(const DataNode& node, int character) {
    node.AllowOnly({"mass", "speedMoveForward", "speedMoveBack", "speedJumpUp", "speedJumpFB", "isForceStopMove",
                    "idEnergyEffect"});
    FighterMovement movement;
    movement.mass = node["mass"].FloatIn(0.5f, 20.0f);
    movement.speedMoveForward = node["speedMoveForward"].FloatIn(0.0f, 40.0f);
    movement.speedMoveBack = node["speedMoveBack"].FloatIn(0.0f, 40.0f);
    movement.speedJumpUp = node["speedJumpUp"].FloatIn(0.0f, 5000.0f);
    movement.speedJumpFB = node["speedJumpFB"].FloatIn(0.0f, 5000.0f);
    movement.isForceStopMove = node.Bool("isForceStopMove", false);
    // Without the field a fighter uses its own number, so fighter 3 gets 3. A given number must be
    // that of a fighter in the roster, which is why the upper limit is kFighterCount - 1.
    movement.idEnergyEffect = node.Find("idEnergyEffect") ? node["idEnergyEffect"].IntIn(0, kFighterCount - 1) : character;
    return movement;
}

FighterBuild ReadBuild(const DataNode& node) {
    node.AllowOnly({"height", "limbScale", "shoulderSpread", "hipSpread", "chest", "waist", "hips", "neck", "arm", "leg",
                    "hand", "foot", "head"});
    FighterBuild build;
    build.height = node["height"].FloatIn(1.2f, 2.4f);
    build.limbScale = FloatIn(node, "limbScale", 1.0f, 0.7f, 1.3f);
    build.shoulderSpread = FloatIn(node, "shoulderSpread", 1.0f, 0.7f, 1.8f);
    build.hipSpread = FloatIn(node, "hipSpread", 1.0f, 0.7f, 1.8f);
    // Reads a width and depth pair, where each half has its own limits, so FloatIn cannot do it.
    // For example, [0.3, 0.05] fails because the depth is under 0.08, though the width is fine.
    const auto size = [&](const char* field, glm::vec2 fallback) {
        const std::optional<DataNode> found = node.Find(field);
        if (!found) return fallback;
        const glm::vec2 value = found->Vec2();
        if (value.x < 0.1f || value.x > 1.0f || value.y < 0.08f || value.y > 0.8f)
            found->Fail("must be a width of 0.1 to 1 and a depth of 0.08 to 0.8 metres");
        return value;
    };
    // Passing a field's present value as its own fallback keeps the default that FighterBuild gave
    // it. The same is done in the lines below, so those defaults are set in the struct and not
    // here.
    build.chest = size("chest", build.chest);
    build.waist = size("waist", build.waist);
    build.hips = size("hips", build.hips);
    build.neck = FloatIn(node, "neck", build.neck, 0.03f, 0.12f);
    build.arm = FloatIn(node, "arm", build.arm, 0.03f, 0.15f);
    build.leg = FloatIn(node, "leg", build.leg, 0.05f, 0.2f);
    build.hand = FloatIn(node, "hand", build.hand, 0.08f, 0.3f);
    build.foot = FloatIn(node, "foot", build.foot, 0.18f, 0.4f);
    build.head = FloatIn(node, "head", build.head, 0.18f, 0.36f);
    return build;
}

// Every field has a fallback, so an empty face section is valid.
FighterFace ReadFace(const DataNode& node) {
    node.AllowOnly({"eyeSize", "eyeSpacing", "eyesGlow", "browTilt", "browWeight", "nose", "mouth", "jaw", "beard"});
    FighterFace face;
    face.eyeSize = FloatIn(node, "eyeSize", 1.0f, 0.5f, 1.6f);
    face.eyeSpacing = FloatIn(node, "eyeSpacing", 1.0f, 0.7f, 1.3f);
    face.eyesGlow = node.Bool("eyesGlow", false);
    // The one face setting that may go below zero; 0 leaves the brows untilted.
    face.browTilt = FloatIn(node, "browTilt", 0.0f, -30.0f, 30.0f);
    face.browWeight = FloatIn(node, "browWeight", 1.0f, 0.0f, 2.5f);
    face.nose = FloatIn(node, "nose", 1.0f, 0.0f, 2.0f);
    face.mouth = FloatIn(node, "mouth", 1.0f, 0.3f, 2.0f);
    face.jaw = FloatIn(node, "jaw", 1.0f, 0.6f, 1.3f);
    face.beard = node.Bool("beard", false);
    return face;
}

FighterHair ReadHair(const DataNode& node, const Palette& palette) {
    node.AllowOnly({"style", "colour", "cap", "volume", "length", "fringe"});
    FighterHair hair;
    hair.style = node["style"].OneOf<HairStyle>({{"none", HairStyle::None},
                                                 {"cropped", HairStyle::Cropped},
                                                 {"spiky", HairStyle::Spiky},
                                                 {"crest", HairStyle::Crest},
                                                 {"long", HairStyle::Long},
                                                 {"ponytail", HairStyle::Ponytail}});
    hair.colour = Named(node, "colour", palette, "hair");
    // "none" is tested before the palette and stored as a plain word, so it need not be a colour.
    // It follows that a palette colour called "none" could not be told apart here. A missing cap
    // keeps FighterHair's default.
    if (const std::optional<DataNode> cap = node.Find("cap"))
        hair.cap = cap->String() == "none" ? "none" : Named(*cap, palette);
    hair.volume = FloatIn(node, "volume", 1.0f, 0.2f, 3.0f);
    hair.length = FloatIn(node, "length", 1.0f, 0.2f, 3.0f);
    hair.fringe = node.Find("fringe") ? node["fringe"].IntIn(0, 9) : 0;
    return hair;
}

FighterHeadwear ReadHeadwear(const DataNode& node, const Palette& palette) {
    node.AllowOnly({"kind", "colour", "trim", "tails"});
    FighterHeadwear headwear;
    headwear.kind = node["kind"].OneOf<Headwear>(
        {{"none", Headwear::None}, {"headband", Headwear::Headband}, {"hood", Headwear::Hood}, {"helm", Headwear::Helm}});
    // Returns before the colour is read, so headwear of kind "none" needs no colour. Field names
    // have been checked by then, but the values of the other fields are not looked at.
    if (headwear.kind == Headwear::None) return headwear;
    headwear.colour = Named(node["colour"], palette);
    // Has to follow the line above, since the trim falls back on the colour just read.
    headwear.trim = Named(node, "trim", palette, headwear.colour);
    headwear.tails = node.Bool("tails", false);
    return headwear;
}

// Each garment is optional, and one that is missing leaves its member as Outfit starts it. Giving
// the object at all is what puts the garment on, and each garment's own colour is then read
// without a fallback.
Outfit ReadOutfit(const DataNode& node, const Palette& palette) {
    node.AllowOnly({"shirt", "trousers", "jacket", "skirts", "belt", "gloves", "boots", "plate", "pauldrons", "bands"});
    Outfit outfit;
    if (const std::optional<DataNode> n = node.Find("shirt")) {
        n->AllowOnly({"colour", "sleeves", "crop"});
        // The values are matched to Shirt's members by position. Sleeves and crop are both floats,
        // so swapping them or reordering the struct would still compile. Trousers, gloves and
        // boots are filled the same way.
        outfit.shirt = Shirt{Named((*n)["colour"], palette), FloatIn(*n, "sleeves", 0.0f, 0.0f, 1.0f),
                             FloatIn(*n, "crop", 0.0f, 0.0f, 0.9f)};
    }
    if (const std::optional<DataNode> n = node.Find("trousers")) {
        n->AllowOnly({"colour", "length", "bagginess", "cuff"});
        outfit.trousers = Trousers{Named((*n)["colour"], palette), FloatIn(*n, "length", 1.0f, 0.1f, 1.0f),
                                   FloatIn(*n, "bagginess", 0.0f, 0.0f, 1.0f), FloatIn(*n, "cuff", 0.0f, 0.0f, 1.0f)};
    }
    if (const std::optional<DataNode> n = node.Find("jacket")) {
        n->AllowOnly({"colour", "lining", "openTop", "openWaist", "openHem", "hem", "flare", "sleeves", "sleeveFlare",
                      "collar"});
        Jacket jacket;
        jacket.colour = Named((*n)["colour"], palette);
        // Unlined jackets take their own colour inside, so the colour must be set first.
        jacket.lining = Named(*n, "lining", palette, jacket.colour);
        jacket.openTop = FloatIn(*n, "openTop", jacket.openTop, 0.0f, 80.0f);
        jacket.openWaist = FloatIn(*n, "openWaist", jacket.openWaist, 0.0f, 80.0f);
        jacket.openHem = FloatIn(*n, "openHem", jacket.openHem, 0.0f, 80.0f);
        jacket.hem = FloatIn(*n, "hem", jacket.hem, 0.0f, 1.2f);
        jacket.flare = FloatIn(*n, "flare", jacket.flare, 0.0f, 2.0f);
        jacket.sleeves = FloatIn(*n, "sleeves", jacket.sleeves, 0.0f, 1.0f);
        jacket.sleeveFlare = FloatIn(*n, "sleeveFlare", jacket.sleeveFlare, 0.0f, 2.0f);
        if (const std::optional<DataNode> collar = n->Find("collar"))
            jacket.collar =
                collar->OneOf<Collar>({{"none", Collar::None}, {"stand", Collar::Stand}, {"high", Collar::High}});
        outfit.jacket = jacket;
    }
    if (const std::optional<DataNode> list = node.Find("skirts"))
        for (const DataNode& n : list->Items()) {
            n.AllowOnly({"colour", "lining", "length", "flare", "panels"});
            Skirt skirt;
            skirt.colour = Named(n["colour"], palette);
            skirt.lining = Named(n, "lining", palette, skirt.colour);
            skirt.length = FloatIn(n, "length", skirt.length, 0.05f, 1.1f);
            skirt.flare = FloatIn(n, "flare", skirt.flare, 0.0f, 2.0f);
            if (const std::optional<DataNode> panels = n.Find("panels")) {
                // Panels in the file replace the ones Skirt starts with instead of adding to them.
                // An empty list therefore leaves the skirt with no panels listed, while leaving
                // the field out keeps the default.
                skirt.panels.clear();
                for (const DataNode& panel : panels->Items()) {
                    const glm::vec2 arc = panel.Vec2();
                    // The start may be negative so that an arc can run across 0: [-30, 30] is 60
                    // degrees wide and passes. [350, 370] fails because it ends past 360, and must
                    // be written [-10, 10]. A reversed arc such as [30, -30] has a width of -60
                    // and fails the 10 degree minimum.
                    if (arc.x < -360.0f || arc.y > 360.0f || arc.y - arc.x < 10.0f || arc.y - arc.x > 360.0f)
                        panel.Fail("must be an arc [from, to] in degrees, 10 to 360 wide");
                    skirt.panels.push_back(arc);
                }
            }
            outfit.skirts.push_back(skirt);
        }
    if (const std::optional<DataNode> n = node.Find("belt")) {
        n->AllowOnly({"colour", "buckle", "width", "sash", "buckleGlows"});
        Belt belt;
        belt.colour = Named((*n)["colour"], palette);
        belt.buckle = Named(*n, "buckle", palette, belt.colour);
        belt.width = FloatIn(*n, "width", belt.width, 0.01f, 0.2f);
        // A literal 0 is the fallback here, unlike the width above, so Belt's own default for the
        // sash has no effect.
        belt.sash = FloatIn(*n, "sash", 0.0f, 0.0f, 0.8f);
        belt.buckleGlows = n->Bool("buckleGlows", false);
        outfit.belt = belt;
    }
    if (const std::optional<DataNode> n = node.Find("gloves")) {
        n->AllowOnly({"colour", "cuff", "bulk"});
        outfit.gloves = Gloves{Named((*n)["colour"], palette), FloatIn(*n, "cuff", 0.2f, 0.0f, 1.0f),
                               FloatIn(*n, "bulk", 1.0f, 0.8f, 2.0f)};
    }
    if (const std::optional<DataNode> n = node.Find("boots")) {
        n->AllowOnly({"colour", "height", "bulk"});
        outfit.boots = Boots{Named((*n)["colour"], palette), FloatIn(*n, "height", 0.15f, 0.0f, 1.0f),
                             FloatIn(*n, "bulk", 1.0f, 0.8f, 2.0f)};
    }
    if (const std::optional<DataNode> n = node.Find("plate")) {
        n->AllowOnly({"colour"});
        outfit.plate = Plate{Named((*n)["colour"], palette)};
    }
    if (const std::optional<DataNode> n = node.Find("pauldrons")) {
        n->AllowOnly({"colour", "trim", "size", "layers", "left", "right"});
        Pauldrons pauldrons;
        pauldrons.colour = Named((*n)["colour"], palette);
        pauldrons.trim = Named(*n, "trim", palette, pauldrons.colour);
        pauldrons.size = FloatIn(*n, "size", 1.0f, 0.5f, 2.5f);
        pauldrons.layers = n->Find("layers") ? (*n)["layers"].IntIn(1, 4) : 2;
        // Both sides are on unless switched off, so a single pauldron is made by setting the other
        // side to false.
        pauldrons.left = n->Bool("left", true);
        pauldrons.right = n->Bool("right", true);
        outfit.pauldrons = pauldrons;
    }
    if (const std::optional<DataNode> list = node.Find("bands"))
        for (const DataNode& n : list->Items()) {
            n.AllowOnly({"bone", "at", "width", "colour", "glows", "pair"});
            Band band;
            band.bone = Bone(n["bone"]);
            const std::string_view boneName = engine::HumanoidSkeleton::BoneNames()[static_cast<std::size_t>(band.bone)];
            // Limb bones are matched by the end of their name, which takes left and right alike,
            // while the central bones must match in full. Bones outside this list, such as a head,
            // are refused even though Bone accepted them.
            if (!(boneName.ends_with("UpperArm") || boneName.ends_with("Forearm") || boneName.ends_with("Thigh") ||
                  boneName.ends_with("Shin") || boneName == "Hips" || boneName == "Spine" || boneName == "Chest" ||
                  boneName == "Neck"))
                n["bone"].Fail("a band goes round an upper arm, forearm, thigh, shin, the hips, spine, chest or neck");
            band.at = FloatIn(n, "at", 0.5f, 0.0f, 1.0f);
            band.width = FloatIn(n, "width", band.width, 0.005f, 0.2f);
            band.colour = Named(n["colour"], palette);
            band.glows = n.Bool("glows", false);
            band.pair = n.Bool("pair", false);
            // Narrows the list above for pairs: a band on the hips, spine, chest or neck is
            // allowed alone but fails with `pair` set.
            if (band.pair) CheckLeft(n["bone"], band.bone);
            outfit.bands.push_back(band);
        }
    return outfit;
}

std::vector<BodyPart> ReadPieces(const DataNode& node, const Palette& palette) {
    std::vector<BodyPart> pieces;
    for (const DataNode& n : node.Items()) {
        n.AllowOnly({"bone", "shape", "size", "at", "turn", "colour", "glows", "pair"});
        BodyPart part;
        part.bone = Bone(n["bone"]);
        part.shape = n["shape"].OneOf<BodyPart::Shape>({{"ellipsoid", BodyPart::Shape::Ellipsoid},
                                                        {"box", BodyPart::Shape::Box},
                                                        {"cone", BodyPart::Shape::Cone},
                                                        {"cylinder", BodyPart::Shape::Cylinder}});
        part.size = n["size"].Vec3();
        // Zero is refused as well as negative sizes, so [0.1, 0, 0.2] fails. The limit of 2 holds
        // for each axis on its own.
        if (part.size.x <= 0.0f || part.size.y <= 0.0f || part.size.z <= 0.0f || part.size.x > 2.0f ||
            part.size.y > 2.0f || part.size.z > 2.0f)
            n["size"].Fail("must be three sizes above 0 and at most 2 metres");
        // Position and turn are optional and have no range check, so a piece may sit any distance
        // from its bone.
        part.offset = n.Find("at") ? n["at"].Vec3() : glm::vec3(0.0f);
        part.rotation = n.Find("turn") ? n["turn"].Vec3() : glm::vec3(0.0f);
        part.colour = Named(n["colour"], palette);
        part.glows = n.Bool("glows", false);
        part.pair = n.Bool("pair", false);
        if (part.pair) CheckLeft(n["bone"], part.bone);
        pieces.push_back(part);
    }
    return pieces;
}

// All seven fields are read without a fallback, as this one finish is shared by the whole roster.
FighterFinish ReadFinish(const DataNode& node) {
    node.AllowOnly({"smoothness", "specular", "rimStrength", "rimPower", "colourConstancy", "outlineWidth",
                    "glowIntensity"});
    FighterFinish finish;
    finish.smoothness = node["smoothness"].FloatIn(0.0f, 1.0f);
    finish.specular = node["specular"].FloatIn(0.0f, 2.0f);
    finish.rimStrength = node["rimStrength"].FloatIn(0.0f, 3.0f);
    finish.rimPower = node["rimPower"].FloatIn(0.1f, 16.0f);
    finish.colourConstancy = node["colourConstancy"].FloatIn(0.0f, 1.0f);
    finish.outlineWidth = node["outlineWidth"].FloatIn(0.0f, 0.05f);
    finish.glowIntensity = node["glowIntensity"].FloatIn(0.0f, 10.0f);
    return finish;
}

CharacterContent ReadCharacter(const DataNode& node, int character, const FighterFinish& finish) {
    node.AllowOnly({"name", "title", "template", "build", "face", "hair", "headwear", "outfit", "pieces", "palette",
                    "alternate"});
    CharacterContent content;
    // A reference into `content`, so what is written to `look` below is already in the result.
    FighterLook& look = content.look;
    look.name = node["name"].String();
    if (look.name.empty()) node["name"].Fail("must not be empty");
    look.title = node["title"].String();
    // Must stay ahead of the hair, headwear, outfit and pieces, which check their colour names
    // against this palette.
    look.palette = ReadPalette(node["palette"]);
    look.finish = finish;
    look.build = ReadBuild(node["build"]);
    if (const std::optional<DataNode> face = node.Find("face")) look.face = ReadFace(*face);
    look.hair = ReadHair(node["hair"], look.palette);
    if (const std::optional<DataNode> headwear = node.Find("headwear"))
        look.headwear = ReadHeadwear(*headwear, look.palette);
    look.outfit = ReadOutfit(node["outfit"], look.palette);
    if (const std::optional<DataNode> pieces = node.Find("pieces")) look.pieces = ReadPieces(*pieces, look.palette);
    content.movement = ReadMovement(node["template"], character);

    // The alternate colours replace palette entries by name; everything else stays.
    content.alternate = look;
    // Read only after the finished look has been copied into `content.alternate`. A section added
    // to the look later must be read above that copy, or the alternate will lack it.
    const DataNode alternate = node["alternate"];
    if (alternate.Members().empty()) alternate.Fail("must change at least one colour");
    for (const auto& [name, colour] : alternate.Members()) {
        // Checked against the main palette, so the alternate can recolour but never add a name.
        // Both palettes thus hold the same names, and a colour name that was valid for the main
        // look is found in the alternate too.
        if (!look.palette.count(name)) colour.Fail("names no colour of the palette");
        content.alternate.palette[name] = glm::vec3(colour.Colour());
    }
    return content;
}

CharacterRoster ReadCharacterFile() { return ReadCharacterRoster(DataNode::ReadFile(AssetPath("fighters/characters.json"))); }

// The reader is passed by address and is not called in this line.
ContentKind<CharacterRoster> gCharacters("characters", &ReadCharacterFile);

}  // namespace

// An unknown name gives magenta instead of an error. The hair cap's "none" would end up here as
// well, so code that draws the cap has to test for that word before asking for a colour.
glm::vec3 FighterLook::Colour(const std::string& colourName) const {
    const auto found = palette.find(colourName);
    return found != palette.end() ? found->second : glm::vec3(1.0f, 0.0f, 1.0f);
}

CharacterRoster ReadCharacterRoster(const DataNode& file) {
    file.AllowOnly({"finish", "characters"});
    const FighterFinish finish = ReadFinish(file["finish"]);
    const DataNode list = file["characters"];
    // The count must match exactly, because a fighter's number is its position in this list. This
    // is also what lets CharacterOf index the roster after checking only against kFighterCount.
    if (list.size() != static_cast<std::size_t>(kFighterCount))
        list.Fail("must hold " + std::to_string(kFighterCount) + " characters, found " + std::to_string(list.size()));
    CharacterRoster roster;
    // Entries are appended in number order, so the position in the roster equals the position in
    // the file.
    for (int character = 0; character < kFighterCount; ++character)
        roster.characters.push_back(ReadCharacter(list[static_cast<std::size_t>(character)], character, finish));
    return roster;
}

ContentKind<CharacterRoster>& CharacterContentKind() { return gCharacters; }

// Checks the number itself, since indexing a vector does not. The reference points into the roster
// held by gCharacters and is good only as long as that roster stays in place.
const CharacterContent& CharacterOf(int character) {
    if (character < 0 || character >= kFighterCount)
        throw std::out_of_range("no character " + std::to_string(character) + " (0 to " +
                                std::to_string(kFighterCount - 1) + ")");
    return gCharacters.Get().characters[static_cast<std::size_t>(character)];
}

// A bad number throws from CharacterOf before the variant matters. Any variant other than
// Alternate gives the main look.
const FighterLook& FighterLookOf(int character, LookVariant variant) {
    const CharacterContent& content = CharacterOf(character);
    return variant == LookVariant::Alternate ? content.alternate : content.look;
}

}  // namespace game
