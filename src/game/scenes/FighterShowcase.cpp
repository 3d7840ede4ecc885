/*
 * Builds a scene that stands the fighters in a row between a camera and a backdrop and lets each
 * one step through a list of animation states. Registering stores only a builder; when that runs,
 * it reads the preferences once into a ShowcaseChoice and passes it to the camera and fighter
 * steps. FighterZ places both the fighters and the close-up camera, so the two stay in line. Once
 * built, each ShowcaseMoves runs on frame time alone, with its own place in the list.
 */
#include "game/scenes/FighterShowcase.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "game/content/characters/FighterLook.h"
#include "game/content/characters/FighterRig.h"

#include <array>
#include <memory>
#include <string>

namespace game {
namespace {

using engine::GameObject;

// The moves a showcase fighter runs through, each for its clip's length and a short rest.
constexpr std::array<const char*, 16> kMoves = {
    "Idle",    "Attack1", "Attack2",  "Attack4",  "Idle",     "Attack13",   "Attack15",    "Attack3",
    "Energy",  "Attack9", "Attack12", "FlyFast",  "SkillSub1", "Damage1", "Damage4", "DeathGround"};

// Plays the moves in turn on its fighter's animator, starting at `offset` in the list so
// the six fighters do not all move alike.
class ShowcaseMoves : public engine::Component {
public:
    explicit ShowcaseMoves(int offset) : next_(offset) {}
    // The animator is looked up once and then used unchecked, so this component belongs on an
    // object that has an Animator with a controller. Events are registered for all the
    // controller's states, not just those in kMoves.
    void OnFirstFrame() override {
        animator_ = gameObject().GetComponent<engine::Animator>();
        // No fighter code here to act on the clips' events; they are heard and ignored.
        for (const engine::AnimatorState& state : animator_->controller()->states())
            for (const engine::AnimationEvent& event : state.clip->events)
                animator_->RegisterOperation(event.operation, [](const engine::AnimationEventArgs&) {}, this);
        PlayNext();
    }
    void OnFrame() override {
        left_ -= engine::Time::Delta();
        // At most one move starts per frame. PlayNext sets left_ afresh, so time overrun by a slow
        // frame is dropped, not taken off the next move.
        if (left_ <= 0.0f) PlayNext();
    }

private:
    // next_ only counts up and the modulo wraps it: a fighter with offset 10 starts at "Attack12",
    // plays through "DeathGround" at 15, and its seventh move is index 16 % 16 = 0, "Idle" again.
    void PlayNext() {
        const char* move = kMoves[static_cast<std::size_t>(next_) % kMoves.size()];
        ++next_;
        animator_->Play(move);
        // Read after Play, because the length wanted is that of the move just started. A 1.2
        // second clip gives 1.8 seconds until the next move.
        left_ = animator_->currentStateLength() + 0.6f;
    }

    engine::Animator* animator_ = nullptr;
    int next_ = 0;
    float left_ = 0.0f;
};

// Each call makes a new material, so the checker settings put on the floor do not reach the
// backdrop.
std::shared_ptr<engine::Material> Surface(glm::vec3 colour, float smoothness) {
    auto material = std::make_shared<engine::Material>();
    material->baseColour = glm::vec4(colour, 1.0f);
    material->smoothness = smoothness;
    return material;
}

void BuildStage() {
    auto floor = Surface({0.32f, 0.31f, 0.36f}, 0.2f);
    floor->pattern = engine::TexturePattern::Checker;
    floor->patternSpace = engine::PatternSpace::World;
    floor->patternColour = {0.26f, 0.25f, 0.3f, 1.0f};
    floor->patternScale = 0.5f;
    GameObject* ground = GameObject::Create("Ground");
    ground->SetTag("Ground");
    ground->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::Mesh::Plane({60.0f, 60.0f})),
                                               floor);
    // The fighters carry bodies; the floor holds them up.
    auto& floorBody = ground->AddComponent<engine::BoxCollider>();
    // One unit thick and centred at -0.5, the box spans y -1 to 0. Its top is therefore at the
    // height where the fighters are placed; changing the thickness means moving the centre by half
    // as much.
    floorBody.SetSize({60.0f, 1.0f, 60.0f});
    floorBody.SetCentre({0.0f, -0.5f, 0.0f});
    auto backdrop = Surface({0.2f, 0.22f, 0.32f}, 0.1f);
    GameObject* wall = GameObject::Create("Backdrop");
    // Behind the fighters as the camera sees them: they stand at x 0 and the camera looks from x
    // 18. A box 8 high centred at y 4 rests on the floor.
    wall->transform().SetLocalPosition({-6.0f, 4.0f, 0.0f});
    wall->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::Mesh::Box({0.5f, 8.0f, 40.0f})),
                                             backdrop);
}

// What the showcase shows, from preferences: "ShowcaseFocus" 1 to 6 frames that character
// close up, "ShowcaseAlternate" 1 shows the mirror-match colours, "ShowcaseStill" 1 keeps
// everyone standing.
struct ShowcaseChoice {
    // 0 frames the whole row; 1 and up is a character's index plus one.
    int focus = 0;
    bool alternate = false;
    bool still = false;

    static ShowcaseChoice FromPreferences() {
        const engine::PreferenceStore& prefs = engine::PreferenceStore::Current();
        ShowcaseChoice choice;
        choice.focus = prefs.GetInt("ShowcaseFocus");
        // An out-of-range number is logged before it is replaced, so the message shows what was
        // stored. Later code can then rely on 0 to kFighterCount.
        if (choice.focus < 0 || choice.focus > kFighterCount) {
            engine::Log::Error("ShowcaseFocus " + std::to_string(choice.focus) + " is no character (1 to 6); showing all");
            choice.focus = 0;
        }
        choice.alternate = prefs.GetInt("ShowcaseAlternate") == 1;
        choice.still = prefs.GetInt("ShowcaseStill") == 1;
        return choice;
    }
};

// Takes the index from 0. Since 2.5 is the middle of 0 to 5, six fighters are centred on z 0, from
// -3.625 to 3.625; another number of fighters needs another middle.
float FighterZ(int character) { return (static_cast<float>(character) - 2.5f) * 1.45f; }

void BuildLightAndCamera(const ShowcaseChoice& choice) {
    auto& environment = GameObject::Create("Environment")->AddComponent<engine::Environment>();
    environment.ambientSky = {0.5f, 0.58f, 0.8f};
    environment.ambientGround = {0.36f, 0.3f, 0.27f};
    environment.ambientIntensity = 0.6f;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalPosition({7.0f, 9.0f, -5.0f});
    // The aim is worked out from where the sun stands, so the position has to be set first.
    sun->transform().LookAt({0.0f, 0.0f, 0.0f});
    auto& light = sun->AddComponent<engine::Light>();
    light.colour = {1.0f, 0.92f, 0.8f};
    light.intensity = 1.5f;
    light.shadowDistance = 30.0f;

    // As in a match: from the +x side, looking along -x, a little down.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    const bool close = choice.focus > 0;
    // The focus counts from 1 and FighterZ from 0: focus 3 gives index 2 and z -0.725. Tilted 7
    // degrees down over 18 units, the line of sight drops about 2.2, so it crosses the row roughly
    // 1 unit above the floor.
    cameraObject->transform().SetLocalPosition({18.0f, close ? 3.35f : 3.2f, close ? FighterZ(choice.focus - 1) : 0.0f});
    cameraObject->transform().SetEulerAngles({7.0f, 270.0f, 0.0f});
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.projection = engine::Projection::Orthographic;
    // Distance does not change size in an orthographic view, so the close-up comes from this
    // smaller size and the camera keeps its x.
    camera.orthographicSize = close ? 1.2f : 2.3f;
    camera.clearColour = {0.14f, 0.16f, 0.25f, 1.0f};
    auto& volume = cameraObject->AddComponent<engine::PostProcessVolume>();
    volume.vignette.enabled = true;
    volume.bloom.enabled = true;
    volume.ambientOcclusion.enabled = true;
}

void BuildFighters(const ShowcaseChoice& choice) {
    // A focus affects only the camera; the whole row is built either way.
    for (int character = 0; character < kFighterCount; ++character) {
        GameObject* fighter =
            FighterRigPrefab(character, choice.alternate ? LookVariant::Alternate : LookVariant::Primary)
                .Instantiate({0.0f, 0.0f, FighterZ(character)},
                             glm::quat(glm::radians(glm::vec3(0.0f, kFacingTurnDegrees, 0.0f))));
        if (!choice.still) fighter->AddComponent<ShowcaseMoves>(character * 2);
    }
}

}  // namespace

void RegisterFighterShowcase(engine::SceneManager& scenes) {
    scenes.Register("FighterShowcase", [](engine::Scene&) {
        const ShowcaseChoice choice = ShowcaseChoice::FromPreferences();
        BuildLightAndCamera(choice);
        BuildStage();
        BuildFighters(choice);
    });
}

}  // namespace game
