/*
 * Builds an AnimatorController from JSON text and stops with an AnimationAssetError at the first
 * entry that is wrong. Read drives the load: it gathers the raw poses and clips of the libraries
 * and the document by name, flattens each pose with its base chain, turns clips into keys, tracks
 * and events, and then reads parameters, states and transitions. An Entry passes down through the
 * helpers so that a failure names the file and the place in it. A reader serves one text, as its
 * maps and its controller carry over between calls.
 */
#include "engine/anim/AnimatorControllerReader.h"

#include "engine/anim/AnimationAssetError.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

using nlohmann::json;

namespace {

// Where in which file a value sits, for messages such as
// `fighter.json: clips "Punch" events[1]: missing "operation"`.
struct Entry {
    std::string file;
    std::string name;

    [[noreturn]] void Fail(const std::string& problem) const {
        throw AnimationAssetError(name.empty() ? file + ": " + problem : file + ": " + name + ": " + problem);
    }
    // Like At, this returns a longer copy and leaves the entry itself unchanged, so one parent can
    // serve many children: clips "Punch" / "keys" becomes clips "Punch" keys, and At(2) on that
    // gives clips "Punch" keys[2].
    Entry operator/(const std::string& part) const { return {file, name.empty() ? part : name + " " + part}; }
    Entry At(std::size_t index) const { return {file, name + "[" + std::to_string(index) + "]"}; }
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Unknown fields are refused so that a mistyped "exitTime" is not silently ignored.
void CheckFields(const json& value, std::initializer_list<std::string_view> allowed, const Entry& entry) {
    if (!value.is_object()) entry.Fail("must be an object");
    for (const auto& item : value.items())
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end())
            entry.Fail("unknown field " + Quoted(item.key()));
}

// The result refers into the object and lives no longer than it does. A field set to null counts
// as present; the type check that follows refuses it.
const json& Required(const json& object, const char* field, const Entry& entry) {
    const auto found = object.find(field);
    if (found == object.end()) entry.Fail("missing " + Quoted(field));
    return *found;
}

std::string ReadString(const json& value, const char* field, const Entry& entry) {
    if (!value.is_string()) entry.Fail(Quoted(field) + " must be a string");
    return value.get<std::string>();
}

float ReadNumber(const json& value, const char* field, const Entry& entry) {
    if (!value.is_number()) entry.Fail(Quoted(field) + " must be a number");
    return value.get<float>();
}

bool ReadBool(const json& value, const char* field, const Entry& entry) {
    if (!value.is_boolean()) entry.Fail(Quoted(field) + " must be true or false");
    return value.get<bool>();
}

glm::vec3 ReadVector(const json& value, const std::string& field, const Entry& entry) {
    if (!value.is_array() || value.size() != 3 || !std::all_of(value.begin(), value.end(), [](const json& v) {
            return v.is_number();
        }))
        entry.Fail(Quoted(field) + " must be three numbers [x, y, z]");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

const json& ReadArray(const json& object, const char* field, const Entry& entry) {
    // A missing list reads as an empty one. It is static because the function returns a reference,
    // which must outlive the call. Callers that need entries, such as ReadStates, check for
    // emptiness themselves.
    static const json empty = json::array();
    const auto found = object.find(field);
    if (found == object.end()) return empty;
    if (!found->is_array()) entry.Fail(Quoted(field) + " must be a list");
    return *found;
}

float ReadTime(const json& object, const Entry& entry) {
    const float time = ReadNumber(Required(object, "time", entry), "time", entry);
    if (time < 0.0f) entry.Fail("\"time\" must not be negative");
    return time;
}

Easing ReadEasing(const json& object, const Entry& entry) {
    const auto found = object.find("ease");
    if (found == object.end()) return Easing::Linear;
    const auto easing = ParseEasing(ReadString(*found, "ease", entry));
    if (!easing)
        entry.Fail("unknown ease " + Quoted(found->get<std::string>()) +
                   " (linear, ease-in, ease-out, ease-in-out or hold)");
    return *easing;
}

template <class Key>
void CheckKeyOrder(const std::vector<Key>& keys, const Entry& entry) {
    // Compares neighbours from the second key on, so empty and one-key lists pass. Equal times
    // pass too; keys at 0, 0.4 and 0.3 fail at index 2.
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time < keys[i - 1].time) entry.At(i).Fail("keys must be in time order");
}

}  // namespace

AnimatorControllerReader::AnimatorControllerReader(std::string source, std::filesystem::path baseDir)
    : source_(std::move(source)), baseDir_(std::move(baseDir)), controller_(std::make_shared<AnimatorController>()) {
    controller_->source_ = source_;
}

json AnimatorControllerReader::ParseText(std::string_view text, const std::string& file) const {
    try {
        // The third argument makes bad text throw, and the handler below turns that into the error
        // type LoadFile promises. The file name is an argument because library text passes through
        // here too.
        return json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& error) {
        Entry{file, ""}.Fail(std::string("not valid JSON: ") + error.what());
    }
}

std::shared_ptr<const AnimatorController> AnimatorControllerReader::Read(std::string_view text) {
    const json document = ParseText(text, source_);
    CheckFields(document, {"parameters", "defaultState", "states", "transitions", "poses", "clips", "clipLibraries"},
                Entry{source_, ""});
    // The order of these steps matters. Everything is gathered before a pose is resolved, so a
    // base or a clip may name a pose that comes later or from another file. Clips come before
    // states, which point at them, and parameters and states come before transitions, which hold
    // their indices.
    CollectLibraries(document);
    Collect(document, source_);
    for (const auto& item : poseSources_) ResolvePose(item.first);  // unused poses are checked too
    for (const auto& [name, clip] : clipSources_) controller_->clips_.emplace(name, ReadClip(name, clip));
    ReadParameters(document);
    ReadStates(document);
    ReadTransitions(document);
    return controller_;
}

void AnimatorControllerReader::CollectLibraries(const json& document) {
    const Entry entry{source_, "clipLibraries"};
    const json& libraries = ReadArray(document, "clipLibraries", entry);
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        const std::filesystem::path path = baseDir_ / ReadString(libraries[i], "clipLibraries", entry.At(i));
        std::ifstream in(path, std::ios::binary);
        if (!in) entry.At(i).Fail("cannot read " + Quoted(path.string()));
        std::stringstream text;
        text << in.rdbuf();
        const json library = ParseText(text.str(), path.string());
        // A library may not list further libraries, so loading goes one level deep and needs no
        // check for loops.
        CheckFields(library, {"poses", "clips"}, Entry{path.string(), ""});
        Collect(library, path.string());
    }
}

// Poses and clips of every file share one namespace, so a clip may use a pose from a library.
void AnimatorControllerReader::Collect(const json& document, const std::string& file) {
    for (const auto& [field, sources] :
         {std::pair<const char*, std::map<std::string, Located>*>{"poses", &poseSources_}, {"clips", &clipSources_}}) {
        const auto found = document.find(field);
        if (found == document.end()) continue;
        if (!found->is_object()) Entry{file, field}.Fail("must be an object of named entries");
        for (const auto& item : found->items()) {
            // A clash between files fails instead of one file overriding the other. Libraries are
            // gathered first, so a clash with the document is reported at the document's entry,
            // with the library as the other place.
            const auto [existing, added] = sources->emplace(item.key(), Located{item.value(), file});
            if (!added)
                Entry{file, std::string(field) + " " + Quoted(item.key())}.Fail("defined twice (also in " +
                                                                                existing->second.file + ")");
        }
    }
}

// Returns the pose with its base chain applied. ReadPose calls back here for the base, so a chain
// is worked out from its far end, and the stored result makes later uses a plain lookup. The name
// must exist: callers test poseSources_ first or pass one of its keys.
const AnimatorControllerReader::ResolvedPose& AnimatorControllerReader::ResolvePose(const std::string& name) {
    if (const auto done = resolvedPoses_.find(name); done != resolvedPoses_.end()) return done->second;
    const Located& source = poseSources_.at(name);
    // A name still in this set is being read further up the call chain. With A based on B and B on
    // A, resolving A inserts A, then B, then finds A already there and fails; without this the
    // recursion would not end.
    if (!posesBeingResolved_.insert(name).second)
        Entry{source.file, "poses " + Quoted(name)}.Fail("its \"base\" chain comes back to itself");
    ResolvedPose pose = ReadPose(source.value, source.file, "poses " + Quoted(name));
    posesBeingResolved_.erase(name);
    return resolvedPoses_.emplace(name, pose).first->second;
}

// A pose lists bones with Euler degrees [x, y, z]; bones it leaves out keep the base pose's
// angles, or rest (0, 0, 0) without a base. "root" offsets the hips.
AnimatorControllerReader::ResolvedPose AnimatorControllerReader::ReadPose(const json& value, const std::string& file,
                                                                         const std::string& entryName) {
    const Entry entry{file, entryName};
    if (!value.is_object()) entry.Fail("a pose must be an object of bone angles");
    ResolvedPose pose;
    // The base is applied before the loop, wherever it stands in the object, so that the values
    // read below overwrite it and not the other way round.
    if (const auto base = value.find("base"); base != value.end()) {
        const std::string baseName = ReadString(*base, "base", entry);
        if (!poseSources_.count(baseName)) entry.Fail("base pose " + Quoted(baseName) + " does not exist");
        pose = ResolvePose(baseName);
    }
    for (const auto& item : value.items()) {
        if (item.key() == "base") continue;
        if (item.key() == "root") {
            // Replaces the base's offset and does not add to it: a base with [0, 1, 0] and a
            // "root" of [0, 2, 0] give [0, 2, 0]. Bone angles below work the same way.
            pose.rootOffset = ReadVector(item.value(), "root", entry);
            continue;
        }
        const int bone = HumanoidSkeleton::FindBone(item.key());
        if (bone < 0) entry.Fail("unknown bone " + Quoted(item.key()));
        pose.eulerDegrees[bone] = ReadVector(item.value(), item.key(), entry);
    }
    return pose;
}

AnimationClip AnimatorControllerReader::ReadClip(const std::string& name, const Located& source) {
    const Entry entry{source.file, "clips " + Quoted(name)};
    const json& value = source.value;
    CheckFields(value, {"length", "keys", "tracks", "events"}, entry);
    AnimationClip clip;
    clip.name = name;
    // Latest time of any pose or track key; it becomes the length of a clip that states none.
    // Events do not count, since their times are fractions of that length.
    float lastKey = 0.0f;

    const json& keys = ReadArray(value, "keys", entry);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Entry keyEntry = (entry / "keys").At(i);
        CheckFields(keys[i], {"time", "pose", "ease"}, keyEntry);
        PoseKey key;
        key.time = ReadTime(keys[i], keyEntry);
        key.easing = ReadEasing(keys[i], keyEntry);
        const json& pose = Required(keys[i], "pose", keyEntry);
        ResolvedPose resolved;
        // A key either names a shared pose or spells one out in place. Read has resolved the named
        // ones by now, so that case is a lookup; an inline pose may still have a "base" of its
        // own.
        if (pose.is_string()) {
            const std::string poseName = pose.get<std::string>();
            if (!poseSources_.count(poseName)) keyEntry.Fail("pose " + Quoted(poseName) + " does not exist");
            resolved = ResolvePose(poseName);
        } else {
            resolved = ReadPose(pose, source.file, keyEntry.name + " pose");
        }
        key.eulerDegrees = resolved.eulerDegrees;
        key.rootOffset = resolved.rootOffset;
        lastKey = std::max(lastKey, key.time);
        clip.poseKeys.push_back(key);
    }
    CheckKeyOrder(clip.poseKeys, entry / "keys");

    const json& tracks = ReadArray(value, "tracks", entry);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const Entry trackEntry = (entry / "tracks").At(i);
        CheckFields(tracks[i], {"target", "channel", "keys"}, trackEntry);
        PropertyTrack track;
        if (const auto target = tracks[i].find("target"); target != tracks[i].end())
            track.target = ReadString(*target, "target", trackEntry);
        track.channel = ReadString(Required(tracks[i], "channel", trackEntry), "channel", trackEntry);
        const json& trackKeys = ReadArray(tracks[i], "keys", trackEntry);
        if (trackKeys.empty()) trackEntry.Fail("a track needs at least one key");
        for (std::size_t k = 0; k < trackKeys.size(); ++k) {
            const Entry keyEntry = (trackEntry / "keys").At(k);
            CheckFields(trackKeys[k], {"time", "value", "ease"}, keyEntry);
            PropertyKey key;
            key.time = ReadTime(trackKeys[k], keyEntry);
            key.value = ReadNumber(Required(trackKeys[k], "value", keyEntry), "value", keyEntry);
            key.easing = ReadEasing(trackKeys[k], keyEntry);
            lastKey = std::max(lastKey, key.time);
            track.keys.push_back(key);
        }
        CheckKeyOrder(track.keys, trackEntry / "keys");
        clip.tracks.push_back(std::move(track));
    }

    const json& events = ReadArray(value, "events", entry);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Entry eventEntry = (entry / "events").At(i);
        CheckFields(events[i], {"normalisedTime", "operation", "float", "int", "string"}, eventEntry);
        AnimationEvent event;
        event.normalisedTime =
            ReadNumber(Required(events[i], "normalisedTime", eventEntry), "normalisedTime", eventEntry);
        if (event.normalisedTime < 0.0f || event.normalisedTime > 1.0f)
            eventEntry.Fail("\"normalisedTime\" must be between 0 and 1");
        event.operation = ReadString(Required(events[i], "operation", eventEntry), "operation", eventEntry);
        if (event.operation.empty()) eventEntry.Fail("\"operation\" must name an operation");
        if (events[i].count("float") + events[i].count("int") + events[i].count("string") > 1)
            eventEntry.Fail("an event takes at most one of \"float\", \"int\", \"string\"");
        if (const auto arg = events[i].find("float"); arg != events[i].end())
            event.args.floatArgument = ReadNumber(*arg, "float", eventEntry);
        if (const auto arg = events[i].find("int"); arg != events[i].end()) {
            // Refused rather than rounded. The test goes by how the number is written, so 3 passes
            // while 3.5 and 3.0 do not.
            if (!arg->is_number_integer()) eventEntry.Fail("\"int\" must be a whole number");
            event.args.intArgument = arg->get<int>();
        }
        if (const auto arg = events[i].find("string"); arg != events[i].end())
            event.args.stringArgument = ReadString(*arg, "string", eventEntry);
        clip.events.push_back(std::move(event));
    }
    // Events may stand in any order in the file, unlike keys, and are sorted here because playback
    // fires them in time order. The stable sort keeps file order between events at the same time.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const auto& a, const auto& b) { return a.normalisedTime < b.normalisedTime; });

    clip.length = lastKey;
    // A stated length may run on past the last key but not cut one off: with the last key at 0.8,
    // a length of 1.0 is accepted and 0.5 fails.
    if (const auto length = value.find("length"); length != value.end()) {
        clip.length = ReadNumber(*length, "length", entry);
        if (clip.length < lastKey)
            entry.Fail("\"length\" " + std::to_string(clip.length) + " ends before its last key at " +
                       std::to_string(lastKey));
    }
    // A lone key at 0 without a "length" ends up here with 0. Refusing it keeps the length() of
    // every state above 0.
    if (clip.length <= 0.0f) entry.Fail("the clip lasts no time: give it keys after 0 or a \"length\"");
    return clip;
}

void AnimatorControllerReader::ReadParameters(const json& document) {
    const auto found = document.find("parameters");
    if (found == document.end()) return;
    const Entry entry{source_, "parameters"};
    if (!found->is_object()) entry.Fail("must be an object of name: default value");
    // The json type hands out object keys sorted by name, not in file order, and that sets the
    // indices: "run" followed by "jump" gives jump 0 and run 1.
    for (const auto& item : found->items())
        controller_->AddParameter({item.key(), ReadBool(item.value(), item.key().c_str(), entry / Quoted(item.key()))});
}

void AnimatorControllerReader::ReadStates(const json& document) {
    const Entry entry{source_, "states"};
    const json& states = ReadArray(document, "states", entry);
    if (states.empty()) entry.Fail("a controller needs at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
        Entry stateEntry = entry.At(i);
        CheckFields(states[i], {"name", "clip", "speed", "loop"}, stateEntry);
        AnimatorState state;
        state.name = ReadString(Required(states[i], "name", stateEntry), "name", stateEntry);
        stateEntry = stateEntry / Quoted(state.name);
        if (state.name.empty() || state.name == "*") stateEntry.Fail("a state needs a name other than \"*\"");
        // AddState would keep the first index for a repeated name, so the second state could not
        // be found by name.
        if (controller_->FindState(state.name) >= 0) stateEntry.Fail("a state of this name exists already");
        const std::string clipName = ReadString(Required(states[i], "clip", stateEntry), "clip", stateEntry);
        // The state keeps a pointer into the controller's own clip map. The map is complete by now
        // and its entries do not move, so the pointer holds as long as the controller lives.
        state.clip = controller_->FindClip(clipName);
        if (!state.clip) stateEntry.Fail("clip " + Quoted(clipName) + " does not exist");
        if (const auto speed = states[i].find("speed"); speed != states[i].end()) {
            state.speed = ReadNumber(*speed, "speed", stateEntry);
            // AnimatorState::length() divides by the speed, so 0 cannot be allowed; at 0.5 a clip
            // of 2 seconds lasts 4.
            if (state.speed <= 0.0f) stateEntry.Fail("\"speed\" must be above 0");
        }
        if (const auto loop = states[i].find("loop"); loop != states[i].end())
            state.loop = ReadBool(*loop, "loop", stateEntry);
        controller_->AddState(std::move(state));
    }
    const Entry defaultEntry{source_, "defaultState"};
    const std::string name = ReadString(Required(document, "defaultState", Entry{source_, ""}), "defaultState",
                                        defaultEntry);
    // The result may be -1 here, but the check below throws before the controller is handed out,
    // so animators can use defaultState() as an index unchecked.
    controller_->defaultState_ = controller_->FindState(name);
    if (controller_->defaultState_ < 0) defaultEntry.Fail("unknown state " + Quoted(name));
}

void AnimatorControllerReader::ReadTransitions(const json& document) {
    const Entry entry{source_, "transitions"};
    const json& transitions = ReadArray(document, "transitions", entry);
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const json& value = transitions[i];
        Entry transitionEntry = entry.At(i);
        CheckFields(value, {"from", "to", "when", "exitTime", "canTransitionToSelf", "crossfade"}, transitionEntry);
        const std::string from = ReadString(Required(value, "from", transitionEntry), "from", transitionEntry);
        const std::string to = ReadString(Required(value, "to", transitionEntry), "to", transitionEntry);
        transitionEntry = transitionEntry / ("(" + from + " -> " + to + ")");

        AnimatorTransition transition;
        // -1 stands for any state. FindState also gives -1 for an unknown name, so the next line
        // must reject those; after it, a negative value means "*" alone.
        const int fromState = from == "*" ? -1 : controller_->FindState(from);
        if (from != "*" && fromState < 0) transitionEntry.Fail("unknown state " + Quoted(from));
        transition.to = controller_->FindState(to);
        if (transition.to < 0) transitionEntry.Fail("unknown state " + Quoted(to));
        if (const auto when = value.find("when"); when != value.end()) {
            if (!when->is_object()) transitionEntry.Fail("\"when\" must be an object of parameter: true/false");
            for (const auto& item : when->items()) {
                const int parameter = controller_->FindParameter(item.key());
                if (parameter < 0) transitionEntry.Fail("unknown parameter " + Quoted(item.key()));
                transition.conditions.push_back(
                    {parameter, ReadBool(item.value(), item.key().c_str(), transitionEntry)});
            }
        }
        if (const auto exit = value.find("exitTime"); exit != value.end()) {
            // Values above 1 are allowed: 2 waits until the source state has played through twice.
            transition.exitTime = ReadNumber(*exit, "exitTime", transitionEntry);
            if (*transition.exitTime < 0.0f) transitionEntry.Fail("\"exitTime\" must not be negative");
        }
        // An empty "when" object adds no conditions, so it needs an "exitTime" as much as a
        // missing one does.
        if (transition.conditions.empty() && !transition.exitTime)
            transitionEntry.Fail("it would fire at once and for ever: give it \"when\" conditions or an \"exitTime\"");
        if (const auto self = value.find("canTransitionToSelf"); self != value.end()) {
            // The field is refused on a transition from a named state even when it is false.
            if (fromState >= 0) transitionEntry.Fail("\"canTransitionToSelf\" applies to transitions from \"*\" only");
            transition.canTransitionToSelf = ReadBool(*self, "canTransitionToSelf", transitionEntry);
        }
        if (const auto crossfade = value.find("crossfade"); crossfade != value.end()) {
            transition.crossfade = ReadNumber(*crossfade, "crossfade", transitionEntry);
            if (transition.crossfade < 0.0f) transitionEntry.Fail("\"crossfade\" must not be negative");
        }
        // Appending keeps file order, which decides the winner when several transitions are ready.
        // No state is added while transitions are read, so the reference into states_ holds.
        auto& list = fromState < 0 ? controller_->anyStateTransitions_ : controller_->states_[fromState].transitions;
        list.push_back(std::move(transition));
    }
}

}  // namespace engine
