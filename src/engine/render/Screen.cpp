/*
 * Holds one picture size for the whole program, 1280 by 720 until set; keeping both sides at least
 * 1 stops Aspect dividing by zero.
 */
#include "engine/render/Screen.h"

#include <glm/common.hpp>

namespace engine {
namespace {
glm::ivec2& Current() {
    static glm::ivec2 size{1280, 720};
    return size;
}
}  // namespace

glm::ivec2 Screen::Size() { return Current(); }
void Screen::SetSize(glm::ivec2 size) { Current() = glm::max(size, glm::ivec2(1)); }
float Screen::Aspect() { return static_cast<float>(Current().x) / static_cast<float>(Current().y); }

}  // namespace engine
