#pragma once

#include <string_view>

namespace engine {

// The GLSL bodies of src/engine/render/shaders/, embedded into the program when it is
// built (cmake/EmbedShaders.cmake), so the renderer needs no files at run time. Throws
// std::out_of_range for a name that is not there.
std::string_view ShaderSource(std::string_view fileName);

}  // namespace engine
