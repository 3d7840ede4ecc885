#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {

// RGBA8 pixels read back from the GPU (screenshots, render textures), top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // Colour of a pixel, 0 to 255 per channel; (0, 0) is the top-left pixel.
    glm::u8vec4 At(int x, int y) const;
    // Writes a PNG; on failure returns false and puts the reason in `error`.
    bool SavePng(const std::string& path, std::string& error) const;
};

}  // namespace engine
