#include "game/scenes/MainMenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "game/ads/AdManager.h"
#include "game/camera/MatchCameraRig.h"
#include "game/content/characters/FighterLook.h"
#include "game/content/sounds/SoundPlayerObjects.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"
#include "game/menu/Setting.h"
#include "game/menu/ShopArt.h"
#include "game/profile/HandleDatabase.h"
#include "game/scenes/PortraitStudio.h"
#include "game/sound/MusicCue.h"
#include "game/sound/MusicPlayer.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace game {
namespace {

using engine::GameObject;

constexpr float kPitchDegrees = 7.0f;     // as the match camera, so the stages look as in a fight
constexpr float kLookHeight = 1.05f;      // the point on the fight line the camera centres
constexpr float kOrthographicSize = 1.5f; // the character stands between the bars, whole
constexpr float kModelYaw = 62.0f;        // a three-quarter view, turned towards the camera

// The menu camera stands where the match camera would, closer in.
void BuildCamera() {
    GameObject* cameraObject = GameObject::Create("MenuCamera");
    cameraObject->SetTag("MainCamera");
    const float pitch = glm::radians(kPitchDegrees);
    cameraObject->transform().SetLocalPosition(
        {kMatchCameraDistance * std::cos(pitch), kLookHeight + kMatchCameraDistance * std::sin(pitch), 0.0f});
    cameraObject->transform().SetEulerAngles({kPitchDegrees, 270.0f, 0.0f});
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.projection = engine::Projection::Orthographic;
    camera.orthographicSize = kOrthographicSize;
    camera.clearColour = {0.05f, 0.06f, 0.1f, 1.0f};

    auto& volume = cameraObject->AddComponent<engine::PostProcessVolume>();
    volume.vignette.enabled = true;
    volume.vignette.intensity = 0.38f;
    volume.bloom.enabled = true;
    volume.bloom.intensity = 0.6f;
    volume.bloom.threshold = 1.1f;
    // The stage behind falls out of focus, so the character stands out.
    volume.depthOfField.enabled = true;
    volume.depthOfField.focusDistance = kMatchCameraDistance;
    volume.depthOfField.aperture = 2.0f;
    volume.depthOfField.focalLength = 85.0f;
}

// The current character stands on the fight line. The others are built the first time the
// person picks them, so the menu builds one body, not six, to show one.
void BuildModels(MainMenu& menu) {
    engine::Transform& models = GameObject::Create("Characters")->transform();
    menu.listCharacterGO.assign(kFighterCount, nullptr);
    menu.buildCharacterModel = [&models](int character) -> GameObject& {
        return StillFighterModel(models, character, {0.0f, 0.0f, 0.0f}, kModelYaw);
    };
}

void BuildCanvas(MainMenu& menu) {
    GameObject& canvas = *GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>().matchWidthOrHeight = 1.0f;
    menu_pages::BuildHomePage(canvas, menu);
    menu_pages::BuildCharacterPage(canvas, menu);
    menu_pages::BuildRewardPage(canvas, menu);
    menu_pages::BuildStorePage(canvas, menu);
    menu_pages::BuildMoreGamesPage(canvas, menu);
    menu_pages::BuildSettingsPage(canvas, menu);
    menu_pages::BuildCampaignPage(canvas, menu);
    menu_pages::BuildLeaguePage(canvas, menu);
    menu_pages::BuildTrainingPage(canvas, menu);
    menu_pages::BuildCharacterSummary(canvas, menu);
    menu_pages::BuildPromotionPopup(canvas, menu);
    menu_pages::BuildTopBar(canvas, menu);
    menu_pages::BuildTabBar(canvas, menu);
    menu_pages::BuildControlLayoutEditor(canvas, menu);
    menu_pages::BuildMenuPanels(canvas, menu);
    menu_pages::BuildShopPopups(canvas, menu);

    GameObject& fade = hud::Fill(canvas, "Transition");
    menu.bgTranstation = &hud::Paint(fade, hud::kInk, hud::kInk, 0.0f);
    menu.bgTranstation->color = {0.0f, 0.0f, 0.0f, 1.0f};
}

void BuildMainMenu(engine::Scene&) {
    GameObject::Create("HandleDatabase")->AddComponent<HandleDatabase>();
    CreateSoundManager();
    CreateAdManager();
    CreateSceneSetting();
    GameObject::Create("Music")->AddComponent<MusicCue>(std::string(MusicPlayer::kHubTrack));

    // The controller is filled in while the scene is built and starts once all it refers
    // to exists.
    GameObject* menuObject = GameObject::Create("MainMenu");
    menuObject->SetActive(false);
    MainMenu& menu = menuObject->AddComponent<MainMenu>();
    BuildCamera();
    BuildModels(menu);
    PortraitStudio studio = BuildPortraitStudio();
    menu.listAvatarGO = studio.rig;
    menu.listRenderTextureAvatar = std::move(studio.textures);
    menu.shopArt = std::make_unique<ShopArt>();
    menu.listRankSlot = RankFrames();
    BuildCanvas(menu);
    menuObject->SetActive(true);
}

}  // namespace

void RegisterMainMenuScene(engine::SceneManager& scenes) { scenes.Register("MainMenu", BuildMainMenu); }

}  // namespace game
