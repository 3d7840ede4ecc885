#include "game/scenes/PortraitStudio.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/content/characters/FighterLook.h"
#include "game/content/characters/FighterRig.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>

namespace game {
namespace {

using engine::GameObject;

constexpr int kPortraitSize = 256;  // pixels of each portrait texture
// The studio stands high above the far end of the stage, out of every scene camera's view
// and its shadows.
constexpr glm::vec3 kStudioPosition{0.0f, 100.0f, 300.0f};
// The key light comes from above the cameras' left shoulder, down onto the faces.
constexpr glm::vec3 kKeyLightTravel{0.35f, -0.55f, -0.75f};

GameObject& PortraitBackdrop(engine::Transform& parent, const std::string& name, glm::vec3 position, glm::vec3 accent) {
    auto material = std::make_shared<engine::Material>();
    material->lit = false;
    material->fog = false;
    material->baseColour = glm::vec4(accent * 0.55f, 1.0f);
    material->pattern = engine::TexturePattern::Gradient;
    material->patternColour = {0.03f, 0.03f, 0.07f, 1.0f};
    GameObject& backdrop = *GameObject::Create(name, &parent);
    backdrop.transform().SetLocalPosition(position);
    backdrop.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& renderer = backdrop.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::Mesh::Plane({3.0f, 3.0f})), std::move(material));
    renderer.castShadows = false;
    renderer.receiveShadows = false;
    return backdrop;
}

// The studio's own light: a neutral key light and a soft ambient, so a character looks the
// same whatever the stage or the menu around the studio is lit by. The object stays
// inactive, so no scene takes it for its sun; the cameras read it directly.
GameObject& StudioLight(engine::Transform& studio) {
    GameObject& lighting = *GameObject::Create("StudioLight", &studio);
    lighting.SetActive(false);
    lighting.transform().SetRotation(glm::quatLookAt(-glm::normalize(kKeyLightTravel), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto& key = lighting.AddComponent<engine::Light>();
    key.colour = {1.0f, 0.97f, 0.92f};
    key.intensity = 1.35f;
    key.shadows = engine::LightShadows::None;
    auto& ambient = lighting.AddComponent<engine::Environment>();
    ambient.ambientSky = {0.62f, 0.66f, 0.75f};
    ambient.ambientGround = {0.32f, 0.3f, 0.3f};
    ambient.ambientIntensity = 0.65f;
    return lighting;
}

// Portrait `slot` is on layer 1 + slot: only its own camera draws it, and no scene camera.
unsigned PortraitLayer(int slot) { return 1u << (1 + slot); }

void PutOnLayer(GameObject& object, unsigned layer) {
    for (engine::MeshRenderer* renderer : object.GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->layers = layer;
    for (engine::SkinnedMeshRenderer* renderer : object.GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
        renderer->layers = layer;
}

// The pictures taken so far this run, by look.
std::map<const FighterLook*, std::shared_ptr<engine::RenderTexture>>& KeptPortraits() {
    static std::map<const FighterLook*, std::shared_ptr<engine::RenderTexture>> kept;
    return kept;
}

// The studio's figures are seated and drawn one a frame, in the order they were asked for: a
// camera stops once its picture is taken and the next starts, and the figure after it is
// seated then, a frame before its camera draws, so no frame pays for every portrait at once.
class PortraitTurns : public engine::Component {
public:
    // Seats a figure with its backdrop and the camera that draws it, and returns the camera.
    using Seat = std::function<engine::Camera&()>;

    void Add(Seat seat) {
        turns_.push_back({std::move(seat), nullptr});
        if (turns_.size() <= 2) SeatTurn(turns_.size() - 1);
    }

    void OnFrame() {
        if (allTaken() || !turns_[drawing_].camera->target->HasPicture()) return;
        turns_[drawing_].camera->SetEnabled(false);
        if (++drawing_ < turns_.size()) turns_[drawing_].camera->SetEnabled(true);
        if (drawing_ + 1 < turns_.size()) SeatTurn(drawing_ + 1);
    }

    bool allTaken() const { return drawing_ >= turns_.size(); }
    int toTake() const { return static_cast<int>(turns_.size() - drawing_); }

private:
    struct Turn {
        Seat seat;
        engine::Camera* camera = nullptr;  // a child of the rig, once seated: it goes with it
    };

    void SeatTurn(std::size_t turn) {
        turns_[turn].camera = &turns_[turn].seat();
        turns_[turn].camera->SetEnabled(turn == drawing_);
    }

    std::vector<Turn> turns_;
    std::size_t drawing_ = 0;  // the turn whose camera draws now
};

// The studio of one scene, its rig and light made when the first figure is needed.
class Studio {
public:
    // The portrait of a character in a look: the picture kept from an earlier scene when there
    // is one, else a new texture and a turn in the studio to draw it. A headless run keeps a
    // blank texture and books no turn for it.
    std::shared_ptr<engine::RenderTexture> Portrait(int character, LookVariant variant) {
        const FighterLook& look = FighterLookOf(character, variant);
        std::shared_ptr<engine::RenderTexture>& kept = KeptPortraits()[&look];
        const bool headless = engine::Engine::Current().headless();
        if (kept && (kept->HasPicture() || headless)) return kept;
        kept = headless ? std::make_shared<engine::RenderTexture>(kPortraitSize, kPortraitSize)
                        : Book(character, variant, look);
        return kept;
    }

    GameObject* rig() const { return rig_; }

private:
    // A turn to seat the character at the next slot before its backdrop, with the camera that
    // draws it; the slot's number tells the cameras and backdrops apart.
    std::shared_ptr<engine::RenderTexture> Book(int character, LookVariant variant, const FighterLook& look) {
        if (!rig_) {
            rig_ = GameObject::Create("AvatarRig");
            rig_->transform().SetLocalPosition(kStudioPosition);
            turns_ = &rig_->AddComponent<PortraitTurns>();
            lighting_ = &StudioLight(rig_->transform());
        }
        auto texture = std::make_shared<engine::RenderTexture>(kPortraitSize, kPortraitSize);
        turns_->Add([studio = &rig_->transform(), lighting = lighting_, slot = slots_++, character, variant, &look,
                     texture]() -> engine::Camera& {
            const unsigned layer = PortraitLayer(slot);
            const glm::vec3 spot{6.0f * static_cast<float>(slot), 0.0f, 0.0f};
            PutOnLayer(StillFighterModel(*studio, character, spot, -28.0f, variant), layer);
            const std::string number = std::to_string(slot + 1);
            PutOnLayer(PortraitBackdrop(*studio, "Backdrop" + number,
                                        spot + glm::vec3(0.0f, look.build.height * 0.8f, -1.2f), look.Colour("glow")),
                       layer);

            GameObject& cameraObject = *GameObject::Create("PortraitCamera" + number, studio);
            cameraObject.transform().SetLocalPosition(spot + glm::vec3(0.0f, look.build.height * 0.84f, 2.1f));
            cameraObject.transform().SetLocalEulerAngles({4.0f, 180.0f, 0.0f});
            auto& camera = cameraObject.AddComponent<engine::Camera>();
            camera.fieldOfView = 22.0f;
            camera.depth = -1.0f;
            camera.clearColour = {0.03f, 0.03f, 0.07f, 1.0f};
            camera.target = texture;
            camera.cullingMask = layer;
            camera.light = lighting->GetComponent<engine::Light>();
            camera.environment = lighting->GetComponent<engine::Environment>();
            return camera;
        });
        return texture;
    }

    GameObject* rig_ = nullptr;
    PortraitTurns* turns_ = nullptr;
    const GameObject* lighting_ = nullptr;
    int slots_ = 0;
};

}  // namespace

GameObject& StillFighterModel(engine::Transform& parent, int character, glm::vec3 position, float yawDegrees,
                              LookVariant variant) {
    GameObject& model = *GameObject::Create(FighterName(character, variant), &parent);
    model.transform().SetLocalPosition(position);
    model.transform().SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    BuildFighterRig(model, character, variant);
    for (engine::Collider* collider : model.GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
    if (auto* body = model.GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    for (engine::ParticleSystem* effect : model.GetComponentsInChildren<engine::ParticleSystem>(true))
        effect->gameObject().SetActive(false);
    return model;
}

int PortraitsToTake(const GameObject& rig) {
    const PortraitTurns* turns = rig.GetComponent<PortraitTurns>();
    return !engine::Renderer::Current() || !turns ? 0 : turns->toTake();
}

PortraitStudio BuildPortraitStudio(std::optional<int> alternateOf) {
    Studio studio;
    PortraitStudio portraits;
    for (int character = 0; character < kFighterCount; ++character)
        portraits.textures.push_back(studio.Portrait(character, LookVariant::Primary));
    if (alternateOf && *alternateOf >= 0 && *alternateOf < kFighterCount)
        portraits.alternate = studio.Portrait(*alternateOf, LookVariant::Alternate);
    portraits.rig = studio.rig();
    return portraits;
}

}  // namespace game
