/*
 * Turns live engine state into plain text lines, for the dump commands and for the failure
 * messages of expectations. DumpTree walks the loaded scenes and recurses through each root's
 * children, while the preference functions go through the store's entries and share one way of
 * describing a value. Names and strings pass through Quoted, which keeps a line feed inside a
 * value from splitting its output line. Nothing is cached, so each call shows the state at that
 * moment.
 */
#include "engine/automation/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <ostream>
#include <sstream>

namespace engine {
namespace {
// Stream formatting gives at most six significant digits and no trailing zeros: 0.5 stays "0.5"
// and 1234567 becomes "1.23457e+06".
std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Something the renderer draws into the world: a mesh, a skinned body, particles.
bool IsDrawn(const GameObject& object) {
    // One enabled component of the three is enough, but an inactive object never counts, whatever
    // its components say.
    if (!object.activeInHierarchy()) return false;
    const auto enabled = [](const Component* component) { return component && component->enabled(); };
    return enabled(object.GetComponent<MeshRenderer>()) || enabled(object.GetComponent<SkinnedMeshRenderer>()) ||
           enabled(object.GetComponent<ParticleSystem>());
}

// Writes the object's line before its children's, so the output is depth first. `camera` may be
// null; world objects then get no screen position.
void DumpObject(std::ostream& out, const GameObject& object, const Camera* camera) {
    const glm::vec3 position = object.transform().position();
    out << "tree " << Quoted(object.path()) << (object.activeInHierarchy() ? " active" : " inactive") << " pos=("
        << Number(position.x) << ", " << Number(position.y) << ", " << Number(position.z) << ")";
    // A UI object takes its screen position from its own rectangle, even when inactive. Other
    // objects need a projection through the camera, and get it only if they are drawn, which keeps
    // empty grouping objects free of a meaningless position.
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        const glm::vec2 screen = rect->screenPosition();
        out << " screen=(" << Number(screen.x) << ", " << Number(screen.y) << ")";
    } else if (camera && IsDrawn(object)) {
        const glm::vec3 screen = camera->WorldToScreenPoint(position);
        out << " screen=(" << Number(screen.x) << ", " << Number(screen.y) << ")";
    }
    if (const Text* text = object.GetComponent<Text>()) out << " text=" << Quoted(text->text());
    if (const InputField* field = object.GetComponent<InputField>()) out << " input=" << Quoted(field->text());
    // The fill amount matters only for an image with a fill method, so plain images leave it out.
    if (const UIImage* image = object.GetComponent<UIImage>(); image && image->fillMethod != FillMethod::None)
        out << " fill=" << Number(image->fillAmount());
    if (const Slider* slider = object.GetComponent<Slider>()) out << " value=" << Number(slider->value());
    if (const Toggle* toggle = object.GetComponent<Toggle>()) out << (toggle->isOn() ? " on" : " off");
    out << "\n";
    for (int i = 0; i < object.transform().childCount(); ++i)
        DumpObject(out, object.transform().GetChild(i)->gameObject(), camera);
}

std::string Describe(const PrefEntry& entry) {
    switch (entry.type) {
    case PrefType::Int: return "int " + std::to_string(entry.intValue);
    case PrefType::Float: return "float " + Number(entry.floatValue);
    case PrefType::String: return "str " + Quoted(entry.stringValue);
    }
    // Reached only if the type holds none of the listed values.
    return {};
}
}  // namespace

// The text a"b comes out as "a\"b", and a line feed becomes a backslash and the letter n. The line
// feed fails the first test, so its own backslash is not doubled.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n') quoted += "\\n";
        else quoted += c;
    }
    return quoted + "\"";
}

// Needs a running engine, since the scenes come from Engine::Current().
void DumpTree(std::ostream& out) {
    for (const Scene* scene : Engine::Current().scenes().loadedScenes()) {
        out << "scene " << Quoted(scene->name()) << "\n";
        for (const GameObject* root : scene->roots()) DumpObject(out, *root, Camera::Main());
    }
}

void DumpPrefs(std::ostream& out, const PreferenceStore& store) {
    for (const PrefEntry& entry : store.Entries()) out << "pref " << Quoted(entry.key) << " " << Describe(entry) << "\n";
}

// Searches the entries instead of asking for a value by type, so it can report the type actually
// stored: a key expected to be an int may show as str "5".
std::string DescribePref(const PreferenceStore& store, std::string_view key) {
    for (const PrefEntry& entry : store.Entries())
        if (entry.key == key) return Describe(entry);
    return "nothing";
}

}  // namespace engine
