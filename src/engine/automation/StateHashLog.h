#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/StateHash.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Writes a fingerprint of the simulation at the end of every frame (`--hash-log FILE`): a
// line "frame N HASH", then "+ NAME<tab>VALUE" for each field that is new or changed since
// the frame before and "- NAME" for each that is gone, so a reader can rebuild every field
// at every frame. Two runs of the same seed and inputs must write the same log.
class StateHashLog : public EngineSystem {
public:
    using Part = std::function<void(StateHash&)>;  // adds one part of the simulation

    StateHashLog(std::ostream& out, std::vector<Part> parts);

    void OnFrameEnd() override;

private:
    std::ostream& out_;
    std::vector<Part> parts_;
    std::map<std::string, std::string> last_;
};

// Where two logs first part: the frame, and the first field by name whose value differs
// ("" and `first` or `second` empty when one log ends first).
struct HashDifference {
    std::uint64_t frame = 0;
    std::string field;
    std::string first;
    std::string second;
    std::string Describe() const;
};

// Reads two logs side by side; nothing when they agree in every frame and end together.
std::optional<HashDifference> FirstDifference(std::istream& first, std::istream& second);

}  // namespace engine
