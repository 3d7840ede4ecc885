/*
 * Reads the picture-quality levels from data and switches the renderer to one of them. A level
 * lists the effects it turns on by name, and a table of member pointers leads from each name to
 * the flag it sets. Levels keep the order of the file, so a level's position is its number.
 * Applying a level sets the global renderer settings and then, if there is a volume, its switches.
 */
#include "game/content/QualityLevels.h"

#include "engine/render/PostProcessVolume.h"

#include <string_view>

namespace game {
namespace {

using Switch = bool QualityLevel::*;

// A new effect needs a row in the table, its name in the message of ReadLevel and a line in
// QualityLevel::Apply.
struct EffectName {
    std::string_view name;
    Switch level;
};
constexpr EffectName kEffects[] = {
    {"vignette", &QualityLevel::vignette},       {"ambientOcclusion", &QualityLevel::ambientOcclusion},
    {"bloom", &QualityLevel::bloom},             {"depthOfField", &QualityLevel::depthOfField},
    {"motionBlur", &QualityLevel::motionBlur},   {"chromaticAberration", &QualityLevel::chromaticAberration},
};

QualityLevel ReadLevel(const engine::DataNode& node) {
    node.AllowOnly({"name", "about", "postProcessing", "antiAliasing", "shadows", "effects"});
    QualityLevel level;
    level.name = node["name"].String();
    level.about = node["about"].String();
    level.postProcessing = node["postProcessing"].Bool();
    const engine::DataNode samples = node["antiAliasing"];
    level.antiAliasing = samples.Int();
    // The count is held to these four values, so 1 or 16 is refused.
    if (level.antiAliasing != 0 && level.antiAliasing != 2 && level.antiAliasing != 4 && level.antiAliasing != 8)
        samples.Fail("must be 0, 2, 4 or 8 samples");
    level.shadows = node["shadows"].OneOf<engine::ShadowQuality>(
        {{"none", engine::ShadowQuality::Disable}, {"hard", engine::ShadowQuality::HardOnly}});
    for (const engine::DataNode& effect : node["effects"].Items()) {
        const std::string name = effect.String();
        bool known = false;
        for (const EffectName& entry : kEffects) {
            if (entry.name != name) continue;
            // All flags start false, so one that is already set means the name came earlier in
            // this list: the second "bloom" in ["bloom", "bloom"] fails here.
            if (level.*entry.level) effect.Fail("\"" + name + "\" is named twice");
            level.*entry.level = known = true;
        }
        if (!known)
            effect.Fail("\"" + name + "\" is no effect: vignette, ambientOcclusion, bloom, depthOfField, motionBlur or "
                                      "chromaticAberration");
    }
    return level;
}

QualityLevels ReadQualityLevelsFile() {
    return ReadQualityLevels(engine::DataNode::ReadFile(AssetPath("settings/quality.json")));
}

ContentKind<QualityLevels> qualityLevels("quality levels", &ReadQualityLevelsFile);

}  // namespace

void QualityLevel::Apply(engine::PostProcessVolume* volume) const {
    engine::QualitySettings::SetAntiAliasing(antiAliasing);
    engine::QualitySettings::SetShadows(shadows);
    // Anti-aliasing and shadows do not belong to the volume, so they are set even for a scene
    // without one.
    if (!volume) return;
    volume->SetEnabled(postProcessing);
    // The flags are written off as well as on, whatever `postProcessing` says, so nothing of the
    // previous level lingers.
    volume->vignette.enabled = vignette;
    volume->ambientOcclusion.enabled = ambientOcclusion;
    volume->bloom.enabled = bloom;
    volume->depthOfField.enabled = depthOfField;
    volume->motionBlur.enabled = motionBlur;
    volume->chromaticAberration.enabled = chromaticAberration;
}

// The count is checked before any level is read, so a list of five is refused with both numbers in
// the message.
QualityLevels ReadQualityLevels(const engine::DataNode& file) {
    file.AllowOnly({"levels"});
    const engine::DataNode list = file["levels"];
    if (list.size() != QualityLevels::kCount)
        list.Fail("has " + std::to_string(list.size()) + " levels; the settings offer " +
                  std::to_string(QualityLevels::kCount));
    QualityLevels read;
    for (const engine::DataNode& level : list.Items()) read.levels.push_back(ReadLevel(level));
    return read;
}

ContentKind<QualityLevels>& QualityLevelsContent() { return qualityLevels; }

}  // namespace game
