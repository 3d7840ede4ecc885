#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A data file that cannot be used. The message names the file, the entry and what is wrong
// (`characters.json: characters[2] look skin: must be a colour "#rrggbb"`), so it can be
// printed as it is.
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

// One value of a JSON data file together with where it sits, so that every refusal can say
// which file and which entry it was. Readers walk a file through these nodes and ask for
// the type they need; a missing field, a wrong type, a value out of range or an unknown
// field throws DataError. Nodes are cheap to copy and keep their document alive.
class DataNode {
public:
    // Reads and parses a file; a syntax error names the line and column.
    static DataNode ReadFile(const std::filesystem::path& path);
    // Parses text as if it were the file `fileName` (tests, and files read elsewhere).
    static DataNode Parse(std::string_view text, const std::string& fileName);

    const std::string& file() const;
    const std::string& entry() const { return entry_; }
    [[noreturn]] void Fail(const std::string& problem) const;

    bool IsObject() const;
    bool IsList() const;
    bool IsString() const;
    bool IsNumber() const;

    // Object fields. `operator[]` requires the field; Find returns nothing when it is absent.
    bool Has(std::string_view field) const;
    DataNode operator[](std::string_view field) const;
    std::optional<DataNode> Find(std::string_view field) const;
    // Refuses fields other than these, so a mistyped name is not silently ignored.
    void AllowOnly(std::initializer_list<std::string_view> fields) const;
    // The fields of an object in file order.
    std::vector<std::pair<std::string, DataNode>> Members() const;

    // List elements.
    std::size_t size() const;
    DataNode operator[](std::size_t index) const;
    std::vector<DataNode> Items() const;

    // The value itself, converted or refused.
    float Float() const;
    float FloatIn(float lowest, float highest) const;  // both ends included
    int Int() const;                                    // a whole number that fits an int
    int IntIn(int lowest, int highest) const;           // both ends included
    bool Bool() const;
    std::string String() const;
    glm::vec2 Vec2() const;  // [x, y]
    glm::vec3 Vec3() const;  // [x, y, z]
    // "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] with parts 0..1; alpha defaults to 1.
    glm::vec4 Colour() const;
    std::vector<float> Floats() const;
    std::vector<int> Ints() const;
    // One of the given names, returned as its paired value.
    template <class E>
    E OneOf(std::initializer_list<std::pair<std::string_view, E>> choices) const {
        const std::string name = String();
        for (const auto& [choiceName, value] : choices)
            if (choiceName == name) return value;
        FailChoice(name, choices.size(), [&](std::size_t i) { return (choices.begin() + i)->first; });
    }

    // Optional fields with a value used when the field is absent (a present field of the
    // wrong type is still refused).
    float Float(std::string_view field, float fallback) const;
    int Int(std::string_view field, int fallback) const;
    bool Bool(std::string_view field, bool fallback) const;
    std::string String(std::string_view field, const std::string& fallback) const;

private:
    using Json = nlohmann::ordered_json;
    struct Document;
    DataNode(std::shared_ptr<const Document> document, const Json* value, std::string entry);
    [[noreturn]] void FailChoice(const std::string& name, std::size_t count,
                                 const std::function<std::string_view(std::size_t)>& choiceAt) const;

    std::shared_ptr<const Document> document_;
    const Json* value_ = nullptr;
    std::string entry_;  // "characters[2] look skin"; empty at the root
};

}  // namespace engine
