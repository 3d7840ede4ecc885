#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A uniform's name as written in the code. Only string literals make one, so a name's
// address stands for it and a shader looks each one up in GL once.
class UniformName {
public:
    template <std::size_t N>
    consteval UniformName(const char (&text)[N]) : text_(text) {}
    const char* text() const { return text_; }

private:
    const char* text_;
};

// A linked GL program. Sources are GLSL bodies; the version line is added here. A shader
// that fails to build throws std::runtime_error with the driver's log, since drawing
// without it would only show garbage.
class Shader {
public:
    Shader(std::string name, const std::string& vertexBody, const std::string& fragmentBody);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void Use() const;
    void Set(UniformName name, int value);
    void Set(UniformName name, float value);
    void Set(UniformName name, const glm::vec2& value);
    void Set(UniformName name, const glm::vec3& value);
    void Set(UniformName name, const glm::vec4& value);
    void Set(UniformName name, const glm::mat3& value);
    void Set(UniformName name, const glm::mat4& value);
    // Binds `texture` to `unit` and points the sampler uniform at it.
    void SetTexture(UniformName name, int unit, unsigned texture);
    // Attaches a uniform block of the program to a buffer binding point.
    void BindBlock(const char* blockName, unsigned bindingPoint);

private:
    int Location(UniformName name);

    std::string name_;
    unsigned program_ = 0;
    std::unordered_map<const char*, int> locations_;  // by the name's address
};

// A variant of a shader: each of `switches` defined ahead of both bodies, the name followed by
// them ("surface LIT SHADOWS") for the driver's messages.
std::unique_ptr<Shader> MakeShaderVariant(const std::string& name, const std::vector<const char*>& switches,
                                          const std::string& vertexBody, const std::string& fragmentBody);

// A shader built the first time a draw asks for it, so the variants and screen effects a run
// never draws with cost neither start-up time nor the driver's memory for their code. A
// source that does not build throws then, as Shader does. `prepare` runs once on the built
// shader (to bind its uniform blocks).
class ShaderOnFirstUse {
public:
    ShaderOnFirstUse(std::string name, std::string vertexBody, std::string fragmentBody,
                     std::function<void(Shader&)> prepare = {});

    Shader& get();
    Shader& operator*() { return get(); }
    Shader* operator->() { return &get(); }

private:
    std::string name_;
    std::string vertexBody_;
    std::string fragmentBody_;
    std::function<void(Shader&)> prepare_;
    std::unique_ptr<Shader> shader_;
};

}  // namespace engine
