/*
 * Turns GLSL source into linked OpenGL programs and feeds them their uniforms. A Shader compiles
 * both stages and links them in its constructor, throwing with the driver's message on failure, so
 * a constructed one has a linked program. Uniform values and texture units go to whichever program
 * is bound, so Use must come before Set and SetTexture. Variants put defines ahead of shared
 * bodies, and ShaderOnFirstUse puts off the build until the first get.
 */
#include "engine/render/Shader.h"

#include "engine/render/GpuContext.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr const char* kVersion = "#version 330 core\n";

// The compiler's or linker's message for a shader or program object.
template <class GetParameter, class GetLog>
std::string InfoLog(unsigned object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte keeps the text terminated even when the length is 0, which then gives an
    // empty string.
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    getLog(object, length, nullptr, log.data());
    return log.data();
}

unsigned CompileStage(const std::string& shaderName, GLenum stage, const std::string& body) {
    const unsigned shader = glCreateShader(stage);
    // GLSL wants the version directive first, so bodies and the defines put before them must not
    // carry their own.
    const std::string source = std::string(kVersion) + body;
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        throw std::runtime_error("shader \"" + shaderName + "\" (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

Shader::Shader(std::string name, const std::string& vertexBody, const std::string& fragmentBody)
    : name_(std::move(name)) {
    const unsigned vertex = CompileStage(name_, GL_VERTEX_SHADER, vertexBody);
    unsigned fragment = 0;
    try {
        fragment = CompileStage(name_, GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        // A throwing constructor never reaches the destructor, so the vertex stage has to be freed
        // here.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Stages still attached are only marked for deletion; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(program_, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error("shader \"" + name_ + "\" does not link: " + log);
    }
}

Shader::~Shader() {
    // Deleting needs a live context, so a shader that outlives it skips the call.
    if (program_ && GpuContext::Current()) glDeleteProgram(program_);
}

// Name "lit" with switches A and B gives "lit A B", and both stages start with "#define A" and
// "#define B", so errors tell which variant failed.
std::unique_ptr<Shader> MakeShaderVariant(const std::string& name, const std::vector<const char*>& switches,
                                          const std::string& vertexBody, const std::string& fragmentBody) {
    std::string defines;
    std::string fullName = name;
    for (const char* on : switches) {
        defines += std::string("#define ") + on + "\n";
        fullName += std::string(" ") + on;
    }
    return std::make_unique<Shader>(fullName, defines + vertexBody, defines + fragmentBody);
}

ShaderOnFirstUse::ShaderOnFirstUse(std::string name, std::string vertexBody, std::string fragmentBody,
                                   std::function<void(Shader&)> prepare)
    : name_(std::move(name)),
      vertexBody_(std::move(vertexBody)),
      fragmentBody_(std::move(fragmentBody)),
      prepare_(std::move(prepare)) {}

Shader& ShaderOnFirstUse::get() {
    if (!shader_) {
        auto built = std::make_unique<Shader>(name_, vertexBody_, fragmentBody_);
        if (prepare_) prepare_(*built);
        // Stored only after prepare has run: if the build or prepare throws, the next get starts
        // again.
        shader_ = std::move(built);
    }
    return *shader_;
}

void Shader::Use() const { glUseProgram(program_); }

int Shader::Location(UniformName name) {
    const auto found = locations_.find(name.text());
    if (found != locations_.end()) return found->second;
    const int location = glGetUniformLocation(program_, name.text());
    // A name the program lacks is cached as -1 too, and GL silently ignores uniform calls on that
    // location.
    locations_.emplace(name.text(), location);
    return location;
}

void Shader::Set(UniformName name, int value) { glUniform1i(Location(name), value); }
void Shader::Set(UniformName name, float value) { glUniform1f(Location(name), value); }
void Shader::Set(UniformName name, const glm::vec2& value) { glUniform2fv(Location(name), 1, glm::value_ptr(value)); }
void Shader::Set(UniformName name, const glm::vec3& value) { glUniform3fv(Location(name), 1, glm::value_ptr(value)); }
void Shader::Set(UniformName name, const glm::vec4& value) { glUniform4fv(Location(name), 1, glm::value_ptr(value)); }
void Shader::Set(UniformName name, const glm::mat3& value) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void Shader::Set(UniformName name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::SetTexture(UniformName name, int unit, unsigned texture) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    // The sampler takes the unit's index, not the texture's id: unit 2 means GL_TEXTURE2 above and
    // plain 2 here.
    glUniform1i(Location(name), unit);
}

void Shader::BindBlock(const char* blockName, unsigned bindingPoint) {
    const unsigned index = glGetUniformBlockIndex(program_, blockName);
    // A block the linked program doesn't use has no index and is skipped. The binding is program
    // state, so it needs no Use first.
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program_, index, bindingPoint);
}

}  // namespace engine
