/*
 * Turns the mode page file into the chapter cards and stage pictures the menu paints, and checks
 * it on the way. ReadModePages checks the two list lengths and then reads the entries in file
 * order, so an entry's index is its chapter or stage number. The smaller readers each handle one
 * kind of node and report a bad value on the node that holds it, or on the shape or disc as a
 * whole when it does not fit the picture. ModePagesContentKind gives the rest of the game the
 * loaded result.
 */
#include "game/modes/ModePagesContent.h"

#include "game/match/GameManager.h"
#include "game/profile/HandleDatabase.h"

#include <glm/vector_relational.hpp>

namespace game {
namespace {

// Both ends count as valid: 0 and 1 pass, so a position may lie right on the picture's edge.
glm::vec2 Fractions(const engine::DataNode& node) {
    const glm::vec2 value = node.Vec2();
    if (value.x < 0.0f || value.x > 1.0f || value.y < 0.0f || value.y > 1.0f)
        node.Fail("must be fractions of the picture from 0 to 1");
    return value;
}

// [top, bottom]
void ReadGradient(const engine::DataNode& node, glm::vec4& top, glm::vec4& bottom) {
    if (!node.IsList() || node.size() != 2) node.Fail("must be two colours, top and bottom");
    top = node[0].Colour();
    bottom = node[1].Colour();
}

ChapterLook ReadChapter(const engine::DataNode& node) {
    node.AllowOnly({"name", "colours"});
    ChapterLook chapter;
    chapter.name = node["name"].String();
    ReadGradient(node["colours"], chapter.top, chapter.bottom);
    return chapter;
}

PreviewShape ReadShape(const engine::DataNode& node) {
    node.AllowOnly({"shape", "at", "size", "colour"});
    PreviewShape shape;
    shape.kind = node["shape"].OneOf<PreviewShape::Kind>({{"box", PreviewShape::Kind::Box}, {"round", PreviewShape::Kind::Round}});
    shape.at = Fractions(node["at"]);
    shape.size = Fractions(node["size"]);
    // Fractions lets 0 through, which is fine for a position but would leave a shape with no area.
    if (shape.size.x <= 0.0f || shape.size.y <= 0.0f) node["size"].Fail("must be above 0");
    shape.colour = node["colour"].Colour();
    // Nothing is cut at the picture's edge, so a shape must lie within it.
    const glm::vec2 low = shape.kind == PreviewShape::Kind::Box ? glm::vec2(shape.at.x - shape.size.x * 0.5f, shape.at.y)
                                                                : shape.at - shape.size * 0.5f;
    // A box stands on its position and a round shape is centred on it. A box at (0.5, 0.3) with
    // size (0.2, 0.4) covers x 0.4 to 0.6 and y 0.3 to 0.7; a round shape with those values covers
    // y 0.1 to 0.5.
    const glm::vec2 high = low + shape.size;
    // Room for float rounding, so a shape meant to end exactly at the edge is not refused for a
    // sum just above 1.
    constexpr float kSlack = 1e-4f;
    if (low.x < -kSlack || low.y < -kSlack || high.x > 1.0f + kSlack || high.y > 1.0f + kSlack)
        node.Fail("must lie within the picture");
    return shape;
}

StagePreview ReadStage(const engine::DataNode& node) {
    node.AllowOnly({"name", "sky", "horizon", "ground", "disc", "shapes", "front"});
    StagePreview stage;
    stage.name = node["name"].String();
    ReadGradient(node["sky"], stage.skyTop, stage.skyBottom);
    stage.horizon = node["horizon"].FloatIn(0.0f, 1.0f);
    ReadGradient(node["ground"], stage.groundTop, stage.groundBottom);
    // The disc, the shapes and the front pieces may be left out; hasDisc then stays false and the
    // lists stay empty.
    if (const auto disc = node.Find("disc")) {
        disc->AllowOnly({"at", "radius", "colour"});
        stage.hasDisc = true;
        stage.discAt = Fractions((*disc)["at"]);
        stage.discRadius = (*disc)["radius"].FloatIn(0.01f, 0.5f);
        stage.discColour = (*disc)["colour"].Colour();
        // The glow's reach, as fractions of the picture's height and of its width.
        const glm::vec2 reach = stage.discRadius * StagePreview::kGlow * glm::vec2(0.5f, 1.0f);
        // A radius of 0.1 gives a reach of 0.085 across and 0.17 up, so the centre must lie within
        // x 0.085 to 0.915 and y 0.17 to 0.83.
        if (glm::any(glm::lessThan(stage.discAt - reach, glm::vec2(0.0f))) ||
            glm::any(glm::greaterThan(stage.discAt + reach, glm::vec2(1.0f))))
            disc->Fail("must lie within the picture with its glow");
    }
    if (const auto shapes = node.Find("shapes"))
        for (const engine::DataNode& shape : shapes->Items()) stage.shapes.push_back(ReadShape(shape));
    if (const auto front = node.Find("front"))
        for (const engine::DataNode& shape : front->Items()) stage.front.push_back(ReadShape(shape));
    return stage;
}

ModePagesContent ReadFile() { return ReadModePages(engine::DataNode::ReadFile(AssetPath("menu/mode_pages.json"))); }

// Read with every other kind at start, so a broken file stops the game before it opens.
[[maybe_unused]] const ContentKindBase& kRegistered = ModePagesContentKind();

}  // namespace

ModePagesContent ReadModePages(const engine::DataNode& file) {
    file.AllowOnly({"chapters", "stages"});
    ModePagesContent content;
    const engine::DataNode chapters = file["chapters"];
    if (!chapters.IsList() || chapters.size() != HandleDatabase::kChapterCount)
        chapters.Fail("must list " + std::to_string(HandleDatabase::kChapterCount) + " chapters, one per campaign chapter");
    for (const engine::DataNode& chapter : chapters.Items()) content.chapters.push_back(ReadChapter(chapter));
    const engine::DataNode stages = file["stages"];
    // The training page indexes this list by stage id, so a short list would be read past its end.
    if (!stages.IsList() || stages.size() != GameManager::kStageCount)
        stages.Fail("must list " + std::to_string(GameManager::kStageCount) + " pictures, one per stage in stage order");
    for (const engine::DataNode& stage : stages.Items()) content.stages.push_back(ReadStage(stage));
    return content;
}

// The static is built on the first call, so kRegistered can call this while globals are still
// being set up, whatever order the source files are initialised in.
ContentKind<ModePagesContent>& ModePagesContentKind() {
    static ContentKind<ModePagesContent> kind("mode pages", &ReadFile);
    return kind;
}

}  // namespace game
