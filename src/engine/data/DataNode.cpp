/*
 * Wraps parsed JSON so that a value of the wrong kind or range raises a DataError that says where
 * it is. ReadFile loads the text and Parse builds a shared Document; a DataNode holds a share of
 * it, a pointer to one value inside it and the path walked to get there. Lookups extend that path,
 * typed getters check the value before converting it, and their failures go through Fail, which
 * puts file and path before the problem.
 */
#include "engine/data/DataNode.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

// Nodes point straight into root, so the tree must stay unchanged while a node is alive. Their
// shared ownership keeps it from being freed under them.
struct DataNode::Document {
    std::string file;
    Json root;
};

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Worded to follow "found" in an error message.
std::string TypeName(const nlohmann::ordered_json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    if (value.is_string()) return "text";
    if (value.is_boolean()) return "true or false";
    if (value.is_number()) return "a number";
    return "null";
}

// Turns the two hex digits starting at the given index into 0 to 1: "80" is 128, which gives about
// 0.502. Colour checks the text with IsHexColour first, because stoi throws when it finds no
// digits.
float HexPair(std::string_view text, std::size_t at) {
    return static_cast<float>(std::stoi(std::string(text.substr(at, 2)), nullptr, 16)) / 255.0f;
}

bool IsHexColour(std::string_view text) {
    // Seven characters are the # and three pairs, nine add an alpha pair. Checking the size first
    // also means text[0] is not read from empty text.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // The cast below matters because isxdigit is undefined for negative char values.
    for (char c : text.substr(1))
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

DataNode::DataNode(std::shared_ptr<const Document> document, const Json* value, std::string entry)
    : document_(std::move(document)), value_(value), entry_(std::move(entry)) {}

DataNode DataNode::ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

// The file name is used only in error messages; nothing is opened here.
DataNode DataNode::Parse(std::string_view text, const std::string& fileName) {
    auto document = std::make_shared<Document>();
    document->file = fileName;
    try {
        document->root = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        // The library's message carries "at line L, column C"; keep only that part.
        const std::string what = error.what();
        const std::size_t at = what.find("at line");
        throw DataError(fileName + ": not valid JSON " +
                        (at == std::string::npos ? "(byte " + std::to_string(error.byte) + ")" : what.substr(at)));
    }
    // Taken before the move below, which leaves document null. The address stays good because only
    // ownership moves, not the Document.
    const Json* root = &document->root;
    return DataNode(std::move(document), root, "");
}

const std::string& DataNode::file() const { return document_->file; }


// Throws, so code after a call may rely on the check that led to it. With entry "enemy speed" in
// a.json, the message reads "a.json: enemy speed: must be a number, found text".
void DataNode::Fail(const std::string& problem) const {
    throw DataError(entry_.empty() ? file() + ": " + problem : file() + ": " + entry_ + ": " + problem);
}

bool DataNode::IsObject() const { return value_->is_object(); }
bool DataNode::IsList() const { return value_->is_array(); }
bool DataNode::IsString() const { return value_->is_string(); }
bool DataNode::IsNumber() const { return value_->is_number(); }

// Unlike Find, answers false on a value that is not an object instead of failing.
bool DataNode::Has(std::string_view field) const {
    return value_->is_object() && value_->contains(std::string(field));
}

// Only a missing field gives nullopt. A field set to null is found, so a typed getter then fails
// on it rather than using its fallback.
std::optional<DataNode> DataNode::Find(std::string_view field) const {
    if (!value_->is_object()) Fail("must be an object, found " + TypeName(*value_));
    const auto found = value_->find(std::string(field));
    if (found == value_->end()) return std::nullopt;
    return DataNode(document_, &*found, entry_.empty() ? std::string(field) : entry_ + " " + std::string(field));
}

DataNode DataNode::operator[](std::string_view field) const {
    std::optional<DataNode> found = Find(field);
    if (!found) Fail("missing " + Quoted(field));
    return *found;
}

// Catches misspelt fields, which a getter with a fallback would silently treat as missing. Listed
// fields that are absent are not an error here.
void DataNode::AllowOnly(std::initializer_list<std::string_view> fields) const {
    if (!value_->is_object()) Fail("must be an object, found " + TypeName(*value_));
    for (const auto& item : value_->items()) {
        bool known = false;
        for (std::string_view field : fields) known = known || field == item.key();
        if (!known) Fail("unknown field " + Quoted(item.key()));
    }
}

std::vector<std::pair<std::string, DataNode>> DataNode::Members() const {
    if (!value_->is_object()) Fail("must be an object, found " + TypeName(*value_));
    std::vector<std::pair<std::string, DataNode>> members;
    for (const auto& item : value_->items())
        members.emplace_back(item.key(),
                             DataNode(document_, &item.value(), entry_.empty() ? item.key() : entry_ + " " + item.key()));
    return members;
}

std::size_t DataNode::size() const {
    if (!value_->is_array()) Fail("must be a list, found " + TypeName(*value_));
    return value_->size();
}

DataNode DataNode::operator[](std::size_t index) const {
    // size() fails first if this is not a list, so the index below is applied only to an array and
    // within its bounds.
    if (index >= size()) Fail("has no element " + std::to_string(index) + " (it has " + std::to_string(size()) + ")");
    // Element 2 of "enemies" gets the path "enemies[2]".
    return DataNode(document_, &(*value_)[index], (entry_.empty() ? "" : entry_) + "[" + std::to_string(index) + "]");
}

std::vector<DataNode> DataNode::Items() const {
    std::vector<DataNode> items;
    const std::size_t count = size();
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) items.push_back((*this)[i]);
    return items;
}

float DataNode::Float() const {
    if (!value_->is_number()) Fail("must be a number, found " + TypeName(*value_));
    const double value = value_->get<double>();
    // Tested after narrowing, because 1e39 is finite as a double but becomes infinity as a float.
    if (!std::isfinite(static_cast<float>(value))) Fail("is too large for a number of the game");
    return static_cast<float>(value);
}

float DataNode::FloatIn(float lowest, float highest) const {
    const float value = Float();
    // Both limits are allowed values.
    if (value < lowest || value > highest) {
        std::ostringstream range;
        range << "must be between " << lowest << " and " << highest << ", found " << value;
        Fail(range.str());
    }
    return value;
}

int DataNode::Int() const {
    // Goes by how the number is written: 3 passes, while 3.0 is stored as floating point and is
    // refused.
    if (!value_->is_number_integer()) Fail("must be a whole number, found " + TypeName(*value_));
    // The parser stores non-negative whole numbers as unsigned. Comparing in 64 bits before the
    // cast makes 3000000000 fail instead of wrapping to a negative int.
    if (value_->is_number_unsigned()) {
        if (value_->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            Fail("is too large");
        return static_cast<int>(value_->get<std::uint64_t>());
    }
    const std::int64_t value = value_->get<std::int64_t>();
    // Negative numbers arrive here, so this error can also mean too far below zero.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) Fail("is too large");
    return static_cast<int>(value);
}

int DataNode::IntIn(int lowest, int highest) const {
    const int value = Int();
    if (value < lowest || value > highest)
        Fail("must be between " + std::to_string(lowest) + " and " + std::to_string(highest) + ", found " +
             std::to_string(value));
    return value;
}

bool DataNode::Bool() const {
    if (!value_->is_boolean()) Fail("must be true or false, found " + TypeName(*value_));
    return value_->get<bool>();
}

std::string DataNode::String() const {
    if (!value_->is_string()) Fail("must be text, found " + TypeName(*value_));
    return value_->get<std::string>();
}

glm::vec2 DataNode::Vec2() const {
    if (!value_->is_array() || value_->size() != 2) Fail("must be two numbers [x, y]");
    // Reading through operator[] puts the index in the path, so a bad y is reported as "[1]" after
    // the field's name.
    return {(*this)[0].Float(), (*this)[1].Float()};
}

glm::vec3 DataNode::Vec3() const {
    if (!value_->is_array() || value_->size() != 3) Fail("must be three numbers [x, y, z]");
    return {(*this)[0].Float(), (*this)[1].Float(), (*this)[2].Float()};
}

// Accepts hex text or a list of 3 or 4 parts. "#ff0000" gives (1, 0, 0, 1).
glm::vec4 DataNode::Colour() const {
    if (value_->is_string()) {
        const std::string text = value_->get<std::string>();
        if (!IsHexColour(text)) Fail("must be a colour \"#rrggbb\" or \"#rrggbbaa\", found " + Quoted(text));
        return {HexPair(text, 1), HexPair(text, 3), HexPair(text, 5), text.size() == 9 ? HexPair(text, 7) : 1.0f};
    }
    if (!value_->is_array() || (value_->size() != 3 && value_->size() != 4))
        Fail("must be a colour \"#rrggbb\" or [r, g, b] or [r, g, b, a]");
    // Starts at ones so that a list of three parts keeps an alpha of 1. Parts run from 0 to 1, so
    // a 255 in a list is refused.
    glm::vec4 colour{1.0f};
    for (std::size_t i = 0; i < value_->size(); ++i) colour[static_cast<int>(i)] = (*this)[i].FloatIn(0.0f, 1.0f);
    return colour;
}

std::vector<float> DataNode::Floats() const {
    std::vector<float> values;
    // Stops at the first bad element, whose index is in the error. An empty list gives an empty
    // vector.
    for (const DataNode& item : Items()) values.push_back(item.Float());
    return values;
}

std::vector<int> DataNode::Ints() const {
    std::vector<int> values;
    for (const DataNode& item : Items()) values.push_back(item.Int());
    return values;
}

// The fallback stands in only for a missing field and is returned unchecked; a field of the wrong
// type still fails. The other getters with a fallback work the same way.
float DataNode::Float(std::string_view field, float fallback) const {
    const std::optional<DataNode> found = Find(field);
    return found ? found->Float() : fallback;
}

int DataNode::Int(std::string_view field, int fallback) const {
    const std::optional<DataNode> found = Find(field);
    return found ? found->Int() : fallback;
}

bool DataNode::Bool(std::string_view field, bool fallback) const {
    const std::optional<DataNode> found = Find(field);
    return found ? found->Bool() : fallback;
}

std::string DataNode::String(std::string_view field, const std::string& fallback) const {
    const std::optional<DataNode> found = Find(field);
    return found ? found->String() : fallback;
}

// Asks choiceAt for the names 0 to count - 1 and lists them, as in: must be one of "easy", "hard",
// found "esay".
void DataNode::FailChoice(const std::string& name, std::size_t count,
                          const std::function<std::string_view(std::size_t)>& choiceAt) const {
    std::string choices;
    for (std::size_t i = 0; i < count; ++i) choices += (i ? ", " : "") + Quoted(choiceAt(i));
    Fail("must be one of " + choices + ", found " + Quoted(name));
}

}  // namespace engine
