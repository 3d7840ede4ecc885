/*
 * Writes a per-frame log of named state fields as differences, and compares two such logs to find
 * where they part. StateHashLog collects the fields from its parts, prints a header with the hash
 * and then only what changed against last_. LogReader does the reverse, applying those changes to
 * a running map, and FirstDifference moves two readers forward in step. The writer and
 * LogReader::Next share the line format, so a change to one needs the same change in the other.
 */
#include "engine/automation/StateHashLog.h"

#include "engine/core/Time.h"

#include <cinttypes>
#include <cstdio>
#include <istream>
#include <ostream>

namespace engine {
namespace {

// One log being read, a frame at a time.
class LogReader {
public:
    explicit LogReader(std::istream& in) : in_(in) {}

    // Reads the next frame; false at the end of the log.
    bool Next() {
        // A frame's end shows only when the next header has been read, so that header waits in
        // pending_ and is used here before the stream is read again.
        std::string line = pending_;
        pending_.clear();
        if (line.empty() && !std::getline(in_, line)) return false;
        unsigned long long number = 0;
        char hash[32] = {};
        // The width 31 leaves room in the buffer for the closing zero. A line that is not a header
        // with both values ends the reading.
        if (std::sscanf(line.c_str(), "frame %llu %31s", &number, hash) != 2) return false;
        frame_ = number;
        hash_ = hash;
        while (std::getline(in_, line)) {
            if (line.rfind("frame ", 0) == 0) {
                pending_ = line;
                break;
            }
            // Changes are applied on top of the previous frame's fields, which is why fields_ is
            // not cleared between frames.
            if (line.rfind("- ", 0) == 0) fields_.erase(line.substr(2));
            const std::size_t tab = line.find('\t');
            // Splits at the first tab, so further tabs stay in the value. In "+ hp<tab>10" the tab
            // is at index 4, giving the name "hp" and the value "10".
            if (line.rfind("+ ", 0) == 0 && tab != std::string::npos) fields_[line.substr(2, tab - 2)] = line.substr(tab + 1);
        }
        return true;
    }

    std::uint64_t frame() const { return frame_; }
    const std::string& hash() const { return hash_; }
    const std::map<std::string, std::string>& fields() const { return fields_; }

private:
    std::istream& in_;
    std::string pending_;
    std::uint64_t frame_ = 0;
    std::string hash_;
    std::map<std::string, std::string> fields_;
};

std::string Value(const std::map<std::string, std::string>& fields, const std::string& name) {
    const auto found = fields.find(name);
    return found == fields.end() ? "(no such field)" : found->second;
}

}  // namespace

StateHashLog::StateHashLog(std::ostream& out, std::vector<Part> parts) : out_(out), parts_(std::move(parts)) {}

// Builds the whole set of fields anew each frame and compares it with last_. If the last frame had
// a=1 and b=2 and this one has a=1 and c=3, it writes a "+" line for c and a "-" line for b. On
// the first frame last_ is empty, so every field is written.
void StateHashLog::OnFrameEnd() {
    StateHash hash;
    for (const Part& part : parts_) part(hash);
    // The longest line has 20 digits of frame number and 16 of hash, 44 characters with the words
    // and the line break, so 64 is enough.
    char line[64];
    std::snprintf(line, sizeof line, "frame %" PRIu64 " %016" PRIx64 "\n", Time::FrameCount(), hash.value());
    out_ << line;
    std::map<std::string, std::string> now;
    for (const StateHash::Field& field : hash.fields()) {
        const auto before = last_.find(field.name);
        if (before == last_.end() || before->second != field.value) out_ << "+ " << field.name << '\t' << field.value << '\n';
        now[field.name] = field.value;
    }
    for (const auto& [name, value] : last_)
        if (!now.count(name)) out_ << "- " << name << '\n';
    // Done after the search for vanished fields, which still needs the old map.
    last_ = std::move(now);
}

std::string HashDifference::Describe() const {
    // An empty field name marks a log that ended early, and the empty side is the one that ended.
    if (field.empty())
        return "frame " + std::to_string(frame) + ": " + (first.empty() ? "the first log" : "the second log") + " ends here";
    return "frame " + std::to_string(frame) + ", " + field + ": " + first + " against " + second;
}

std::optional<HashDifference> FirstDifference(std::istream& first, std::istream& second) {
    LogReader a(first);
    LogReader b(second);
    for (;;) {
        // Both readers advance before either result is tested, so they stay on the same turn.
        const bool moreA = a.Next();
        const bool moreB = b.Next();
        if (!moreA && !moreB) return std::nullopt;
        // The frame reported is the first one that only the longer log has.
        if (moreA != moreB) return HashDifference{moreA ? a.frame() : b.frame(), "", moreA ? "more" : "", moreB ? "more" : ""};
        if (a.frame() != b.frame())
            return HashDifference{std::min(a.frame(), b.frame()), "frame number", std::to_string(a.frame()), std::to_string(b.frame())};
        if (a.hash() == b.hash() && a.fields() == b.fields()) continue;
        // The first field by name whose value differs, or that only one log has.
        auto itA = a.fields().begin();
        auto itB = b.fields().begin();
        // Both maps are sorted by name, so one walk over the two finds the first difference. With
        // hp and x in one and hp and y in the other, and hp equal, x is reported because it sorts
        // before y and the second log lacks it.
        while (itA != a.fields().end() || itB != b.fields().end()) {
            if (itB == b.fields().end() || (itA != a.fields().end() && itA->first < itB->first))
                return HashDifference{a.frame(), itA->first, itA->second, Value(b.fields(), itA->first)};
            if (itA == a.fields().end() || itB->first < itA->first)
                return HashDifference{a.frame(), itB->first, Value(a.fields(), itB->first), itB->second};
            if (itA->second != itB->second) return HashDifference{a.frame(), itA->first, itA->second, itB->second};
            ++itA;
            ++itB;
        }
        // Every field agrees, so the hash lines themselves are the difference.
        return HashDifference{a.frame(), "hash", a.hash(), b.hash()};
    }
}

}  // namespace engine
