# Run at build time: writes OUTPUT, a C++ file that holds every .glsl file of SHADER_DIR as a
# raw string, looked up by file name through engine::ShaderSource.
file(GLOB shaders ${SHADER_DIR}/*.glsl)
list(SORT shaders)
set(entries "")
foreach(shader ${shaders})
  get_filename_component(name ${shader} NAME)
  file(READ ${shader} body)
  string(APPEND entries "    {\"${name}\", R\"glsl(${body})glsl\"},\n")
endforeach()
set(text "// Generated from src/engine/render/shaders by cmake/EmbedShaders.cmake; edit the .glsl files.
#include \"engine/render/ShaderSources.h\"

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

constexpr std::pair<std::string_view, std::string_view> kShaders[] = {
${entries}};

}  // namespace

std::string_view ShaderSource(std::string_view fileName) {
    for (const auto& [name, body] : kShaders)
        if (name == fileName) return body;
    throw std::out_of_range(\"no shader named \" + std::string(fileName));
}

}  // namespace engine
")
# Rewrite only when something changed, so an unchanged build does not recompile it.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT "${previous}" STREQUAL "${text}")
  file(WRITE ${OUTPUT} "${text}")
endif()
