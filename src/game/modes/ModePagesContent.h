#pragma once

#include "game/content/ContentLibrary.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace game {

// The card of one campaign chapter: its name and its gradient, top to bottom.
struct ChapterLook {
    std::string name;
    glm::vec4 top{1.0f};
    glm::vec4 bottom{1.0f};
};

// A piece of a stage's picture: a box standing where it is put, or a round shape (an
// ellipse; a hill whose lower half the ground hides). Positions and sizes are fractions of
// the picture, y up.
struct PreviewShape {
    enum class Kind { Box, Round };
    Kind kind = Kind::Box;
    glm::vec2 at{0.0f};  // a box's bottom middle; a round shape's centre
    glm::vec2 size{0.0f};
    glm::vec4 colour{1.0f};
};

// The picture of one stage on the training page, painted from its colours: the sky, a sun
// or moon, the skyline and the ground in front. Pictures are about twice as wide as high.
struct StagePreview {
    static constexpr float kGlow = 1.7f;  // the disc's glow, across, to the disc's width
    std::string name;
    glm::vec4 skyTop{1.0f};
    glm::vec4 skyBottom{1.0f};
    float horizon = 0.3f;  // the ground's top, a fraction of the picture's height
    glm::vec4 groundTop{1.0f};
    glm::vec4 groundBottom{1.0f};
    bool hasDisc = false;
    glm::vec2 discAt{0.5f};
    float discRadius = 0.0f;  // a fraction of the picture's height
    glm::vec4 discColour{1.0f};
    std::vector<PreviewShape> shapes;  // painted in order, after the disc and behind the ground
    std::vector<PreviewShape> front;   // painted on the ground
};

// assets/menu/mode_pages.json: one card per campaign chapter and one picture per stage,
// in stage order.
struct ModePagesContent {
    std::vector<ChapterLook> chapters;
    std::vector<StagePreview> stages;
};

// Refuses a file without exactly one chapter per campaign chapter and one picture per stage
// scene, naming the file and the entry.
ModePagesContent ReadModePages(const engine::DataNode& file);
ContentKind<ModePagesContent>& ModePagesContentKind();

}  // namespace game
