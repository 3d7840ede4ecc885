#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ColourSpace.h"
#include "engine/render/Environment.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPass.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayCover.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/PostProcessor.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace engine {
namespace {

constexpr int kShadowResolution = 2048;

Renderer*& CurrentRenderer() {
    static Renderer* current = nullptr;
    return current;
}

// Where each drawn thing was last frame, for motion blur and to tell casters that stand
// still from those that move.
struct PreviousPose {
    WeakRef<Object> owner;
    bool seen = false;  // drawn last frame, so the values below are real
    glm::mat4 model{1.0f};
    std::vector<glm::mat4> skin;
    glm::mat4 viewProjection{1.0f};
};

// The eight corners of what a camera sees up to `distance`.
std::vector<glm::vec3> ViewCorners(const Camera& camera, float distance) {
    const float farClip = std::clamp(distance, camera.nearClip + 0.01f, camera.farClip);
    const glm::mat4 inverse = glm::inverse(camera.ProjectionMatrix(camera.aspect(), farClip) * camera.ViewMatrix());
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 ndc{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f};
        const glm::vec4 world = inverse * ndc;
        corners.push_back(glm::vec3(world) / world.w);
    }
    return corners;
}

// The world box of a mesh as drawn now: moved by its model matrix, or for a skinned body
// the union of its bones' boxes moved by their bones, as the vertex shader places them.
Bounds WorldBounds(const Mesh& mesh, const glm::mat4& model, const std::vector<glm::mat4>& skin) {
    if (skin.empty()) return Placed(mesh.bounds(), model);
    std::optional<Bounds> world;
    const std::vector<Mesh::BoneBounds>& bones = mesh.boneBounds();
    for (std::size_t bone = 0; bone < bones.size(); ++bone) {
        if (!bones[bone].used) continue;
        const Bounds placed = Placed(bones[bone].box, skin[std::min(bone, skin.size() - 1)]);
        world = world ? Merged(*world, placed) : placed;
    }
    return world.value_or(Placed(mesh.bounds(), skin.front()));
}

// The surfaces on a layer of `cullingMask` whose bounds a view can see.
std::vector<const SurfaceDraw*> Seen(const std::vector<SurfaceDraw>& surfaces, unsigned cullingMask,
                                     const glm::mat4& viewProjection) {
    const Frustum frustum(viewProjection);
    std::vector<const SurfaceDraw*> seen;
    for (const SurfaceDraw& surface : surfaces)
        if ((surface.layers & cullingMask) != 0 && frustum.Overlaps(surface.bounds)) seen.push_back(&surface);
    return seen;
}

}  // namespace

// A caster of the still layer of the shadow map as it was drawn there. Owner and mesh are
// held weakly, so a new one made where a destroyed one stood does not pass for it.
struct StillCaster {
    WeakRef<Object> owner;
    std::weak_ptr<const Mesh> mesh;
    unsigned meshRevision = 0;
    glm::mat4 model{1.0f};
    std::vector<glm::mat4> skin;
    bool operator==(const StillCaster& other) const {
        return owner == other.owner && mesh.lock() == other.mesh.lock() && meshRevision == other.meshRevision &&
               model == other.model && skin == other.skin;
    }
};

// What the still layer of the shadow map was drawn from.
struct StillShadows {
    glm::mat4 lightViewProjection{0.0f};
    std::vector<StillCaster> casters;
    bool operator==(const StillShadows&) const = default;
};

// GPU state, made once the context exists.
struct Renderer::Resources {
    struct SceneTarget {
        std::unique_ptr<FrameTarget> multisampled;  // null without anti-aliasing
        std::unique_ptr<FrameTarget> plain;
        bool used = false;
    };

    MeshPass meshes;
    ParticlePass particles;
    PostProcessor post;
    OverlayPass overlayPass;
    std::unique_ptr<ShadowMap> shadowMap;  // made when shadows are first drawn, dropped when they are turned off
    std::unique_ptr<FrameTarget> frame;  // the finished picture, window sized
    std::map<std::tuple<int, int, int, bool, bool>, SceneTarget> sceneTargets;  // by size, samples, motion, coverage
    StillShadows stillShadows;  // what the still layer of the shadow map holds
    std::unordered_map<const Object*, PreviousPose> previous;
    Overlay2D overlay;
    DrawCounts lastCounts;
    int maxSamples = 0;

    // Colour, and the screen motion of every pixel when motion blur will read it. Only a
    // render texture keeps coverage; the screen's colour has no alpha and takes half the
    // memory (11- and 10-bit floats, 4 bytes a pixel).
    SceneTarget& TargetFor(glm::ivec2 size, int samples, bool motion, bool coverage) {
        SceneTarget& target = sceneTargets[{size.x, size.y, samples, motion, coverage}];
        if (!target.plain) {
            std::vector<unsigned> formats{static_cast<unsigned>(coverage ? GL_RGBA16F : GL_R11F_G11F_B10F)};
            if (motion) formats.push_back(GL_RG16F);
            target.plain = std::make_unique<FrameTarget>(size, formats, true);
            if (samples > 0) target.multisampled = std::make_unique<FrameTarget>(size, formats, true, samples);
        }
        target.used = true;
        return target;
    }

    void DropUnusedTargets() {
        for (auto it = sceneTargets.begin(); it != sceneTargets.end();) {
            if (!it->second.used) it = sceneTargets.erase(it);
            else (it++)->second.used = false;
        }
    }

    // A new object may reuse the address of one that is gone; the weak reference tells.
    PreviousPose& PreviousOf(Object& owner) {
        PreviousPose& pose = previous[&owner];
        if (pose.owner.get() != &owner) {
            pose = PreviousPose{};
            pose.owner = WeakRef<Object>(&owner);
        }
        return pose;
    }

    // Every mesh to draw this frame, with where it was last frame.
    struct Surfaces {
        std::vector<SurfaceDraw> draws;
        std::vector<Object*> owners;  // the renderer component of each draw
        Bounds casters;
        bool anyCaster = false;
    };

    // `shadowLayers`: the layers of the camera the shadow map is fitted to.
    Surfaces GatherSurfaces(unsigned shadowLayers) {
        Surfaces found;
        auto add = [&](Component& owner, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                       bool cast, bool receive, unsigned layers, std::vector<glm::mat4> skin) {
            if (!mesh || !material || mesh->indices().empty()) return;
            SurfaceDraw surface;
            surface.mesh = mesh;
            surface.material = material;
            surface.model = owner.transform().localToWorld();
            surface.skin = std::move(skin);
            surface.castShadows = cast;
            surface.receiveShadows = receive;
            surface.layers = layers;
            surface.bounds = WorldBounds(*mesh, surface.model, surface.skin);
            if (material->outlineWidth > 0.0f) {
                surface.bounds.min -= glm::vec3(material->outlineWidth);
                surface.bounds.max += glm::vec3(material->outlineWidth);
            }
            const PreviousPose& before = PreviousOf(owner);
            const bool known = before.seen && before.skin.size() == surface.skin.size();
            surface.previousModel = known ? before.model : surface.model;
            surface.previousSkin = known ? before.skin : surface.skin;
            if (cast && material->blend == BlendMode::Opaque && (layers & shadowLayers)) {
                found.casters = found.anyCaster ? Merged(found.casters, surface.bounds) : surface.bounds;
                found.anyCaster = true;
            }
            found.draws.push_back(std::move(surface));
            found.owners.push_back(&owner);
        };
        Engine& engine = Engine::Current();
        for (MeshRenderer* renderer : engine.Active<MeshRenderer>())
            add(*renderer, renderer->mesh, renderer->material, renderer->castShadows, renderer->receiveShadows,
                renderer->layers, {});
        for (SkinnedMeshRenderer* renderer : engine.Active<SkinnedMeshRenderer>())
            add(*renderer, renderer->mesh, renderer->material, renderer->castShadows, renderer->receiveShadows,
                renderer->layers, renderer->SkinMatrices());
        return found;
    }

    void RememberPoses(const Surfaces& surfaces) {
        for (std::size_t i = 0; i < surfaces.draws.size(); ++i) {
            PreviousPose& pose = PreviousOf(*surfaces.owners[i]);
            pose.model = surfaces.draws[i].model;
            pose.skin = surfaces.draws[i].skin;
            pose.seen = true;
        }
    }

    // The sun and the ambient light and fog of `environment`, or the defaults.
    static SceneLighting Lighting(const Light* light, const Environment* environment) {
        const Environment defaults;
        if (!environment) environment = &defaults;
        SceneLighting lighting;
        lighting.ambientSky = LinearFromSrgb(environment->ambientSky) * environment->ambientIntensity;
        lighting.ambientGround = LinearFromSrgb(environment->ambientGround) * environment->ambientIntensity;
        lighting.fog = environment->fog;
        lighting.fogColour = LinearFromSrgb(environment->fogColour);
        lighting.fogStart = environment->fogStart;
        lighting.fogEnd = environment->fogEnd;
        lighting.exposure = environment->exposure;
        if (light) {
            lighting.towardsLight = -light->transform().forward();
            lighting.lightColour = LinearFromSrgb(light->colour) * light->intensity;
        }
        return lighting;
    }

    // Casters that stand still are drawn into the still layer only when they, or the
    // light's view, change; those that move are drawn each frame over a copy of it.
    void DrawShadows(const Light& light, const Camera& camera, const Surfaces& surfaces, SceneLighting& lighting) {
        if (!shadowMap) {
            shadowMap = std::make_unique<ShadowMap>(kShadowResolution);
            stillShadows = {};
        }
        shadowMap->Fit(light.transform().forward(), ViewCorners(camera, light.shadowDistance), surfaces.casters);
        StillShadows still{shadowMap->lightViewProjection(), {}};
        const Frustum lightView(shadowMap->lightViewProjection());
        std::vector<const SurfaceDraw*> stillCasters;
        std::vector<const SurfaceDraw*> moving;
        Bounds movingBounds;
        for (std::size_t i = 0; i < surfaces.draws.size(); ++i) {
            const SurfaceDraw& surface = surfaces.draws[i];
            if (!surface.castShadows || surface.material->blend != BlendMode::Opaque || !(surface.layers & camera.cullingMask))
                continue;
            if (!lightView.Overlaps(surface.bounds)) continue;
            if (surface.model != surface.previousModel || surface.skin != surface.previousSkin) {
                movingBounds = moving.empty() ? surface.bounds : Merged(movingBounds, surface.bounds);
                moving.push_back(&surface);
                continue;
            }
            stillCasters.push_back(&surface);
            still.casters.push_back(
                {WeakRef<Object>(surfaces.owners[i]), surface.mesh, surface.mesh->revision(), surface.model, surface.skin});
        }
        if (still != stillShadows) {
            shadowMap->BeginStill();
            meshes.DrawShadowCasters(stillCasters, shadowMap->lightViewProjection());
            stillShadows = std::move(still);
        }
        if (!moving.empty()) {
            shadowMap->BeginMoving(movingBounds);
            meshes.DrawShadowCasters(moving, shadowMap->lightViewProjection());
            shadowMap->EndMoving();
        }
        lighting.shadows = true;
        lighting.lightViewProjection = shadowMap->lightViewProjection();
        lighting.shadowTexture = moving.empty() ? shadowMap->stillTexture() : shadowMap->movingTexture();
        lighting.shadowStrength = std::clamp(light.shadowStrength, 0.0f, 1.0f);
        lighting.shadowTexelWorld = shadowMap->texelWorld();
        lighting.shadowDepthBias = shadowMap->texelWorld() * 0.5f / shadowMap->depthRange();
    }

    // Draws what the camera sees into its scene target, then through the screen effects
    // (screen cameras) or plain tone mapping (render textures) into its viewport.
    void DrawCamera(Camera& camera, const std::vector<SurfaceDraw>& surfaces, const std::vector<ParticleSystem*>& systems,
                    const SceneLighting& lighting, const PostProcessVolume* volume, int samples) {
        // Screen effects are for the cameras that draw to the screen.
        if (camera.target) volume = nullptr;
        const glm::ivec2 pixels = camera.pixelSize();
        CameraView view;
        view.view = camera.ViewMatrix();
        view.projection = camera.ProjectionMatrix(static_cast<float>(pixels.x) / static_cast<float>(pixels.y));
        view.viewProjection = view.projection * view.view;
        PreviousPose& before = PreviousOf(camera);
        view.previousViewProjection = before.seen ? before.viewProjection : view.viewProjection;
        before.viewProjection = view.viewProjection;
        before.seen = true;
        view.position = camera.transform().position();
        view.forward = camera.transform().forward();
        view.orthographic = camera.projection == Projection::Orthographic;
        view.size = pixels;
        view.motion = volume && volume->motionBlur.enabled;

        SceneTarget& target = TargetFor(pixels, samples, view.motion, camera.target != nullptr);
        (target.multisampled ? *target.multisampled : *target.plain).Bind();
        const glm::vec4 clear = LinearFromSrgb(camera.clearColour);
        const float still[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const float farthest = 1.0f;
        glDepthMask(GL_TRUE);
        glClearBufferfv(GL_COLOR, 0, &clear.r);
        if (view.motion) glClearBufferfv(GL_COLOR, 1, still);
        glClearBufferfv(GL_DEPTH, 0, &farthest);
        meshes.DrawLit(Seen(surfaces, camera.cullingMask, view.viewProjection), view, lighting);
        particles.Draw(systems, view, camera.transform().right(), camera.transform().up());
        if (target.multisampled) target.multisampled->ResolveInto(*target.plain);

        PostInputs input;
        input.colour = target.plain->colour(0);
        input.motion = view.motion ? target.plain->colour(1) : 0;
        input.depth = target.plain->depthTexture();
        input.size = pixels;
        input.projection = view.projection;
        input.exposure = lighting.exposure;
        const glm::ivec2 full = camera.target ? glm::ivec2(camera.target->width(), camera.target->height()) : frame->size();
        const glm::ivec4 viewport{static_cast<int>(camera.viewport.x * static_cast<float>(full.x) + 0.5f),
                                  static_cast<int>(camera.viewport.y * static_cast<float>(full.y) + 0.5f), pixels.x,
                                  pixels.y};
        if (camera.target) post.Apply(input, nullptr, camera.target->Framebuffer(), viewport, true);
        else post.Apply(input, volume, frame->framebuffer(), viewport, false);
    }
};

Renderer::Renderer(Window& window) : window_(window) {
    resources_ = std::make_unique<Resources>();
    glGetIntegerv(GL_MAX_SAMPLES, &resources_->maxSamples);
    CurrentRenderer() = this;
}

Renderer::~Renderer() {
    if (CurrentRenderer() == this) CurrentRenderer() = nullptr;
}

Renderer* Renderer::Current() { return CurrentRenderer(); }

int Renderer::AddOverlayPainter(OverlayPainter painter) {
    const int id = nextPainterId_++;
    painters_.push_back({id, std::move(painter)});
    return id;
}

void Renderer::RemoveOverlayPainter(int id) {
    std::erase_if(painters_, [id](const Painter& painter) { return painter.id == id; });
}

Image Renderer::CaptureFrame() const {
    if (!resources_->frame) return {};
    const glm::ivec2 size = resources_->frame->size();
    return ReadFramebuffer(resources_->frame->framebuffer(), size.x, size.y);
}

const DrawCounts& Renderer::lastCounts() const { return resources_->lastCounts; }

std::size_t Renderer::targetBytes() const {
    const Resources& gpu = *resources_;
    std::size_t bytes = gpu.post.targetBytes() + (gpu.frame ? gpu.frame->bytes() : 0);
    for (const auto& [key, target] : gpu.sceneTargets)
        bytes += target.plain->bytes() + (target.multisampled ? target.multisampled->bytes() : 0);
    return bytes;
}

void Renderer::OnRender() {
    Resources& gpu = *resources_;
    gpu.meshes.ResetCounts();
    const glm::ivec2 size = window_.drawableSize();
    Screen::SetSize(size);
    if (!gpu.frame || gpu.frame->size() != size)
        gpu.frame = std::make_unique<FrameTarget>(size, std::vector<unsigned>{GL_RGBA8}, false);

    gpu.overlay.Clear(size);
    for (const Painter& painter : std::vector<Painter>(painters_)) painter.paint(gpu.overlay);
    // Under an overlay that covers the whole window (a fade at its darkest) nothing of the
    // scenes can show: no camera draws, those into textures waiting too, and the meshes and
    // targets on the GPU are kept for the frames after.
    const std::optional<OverlayCover> cover = FindCover(gpu.overlay);

    gpu.frame->Bind();
    const glm::vec4 clear = cover ? cover->clearColour : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!cover) DrawScenes();

    gpu.frame->Bind();
    const DrawTally overlay = gpu.overlayPass.Draw(cover ? cover->shown : gpu.overlay);
    gpu.lastCounts = gpu.meshes.counts();
    gpu.lastCounts.overlay = overlay;

    if (cover && cover->shown.batches().empty()) {
        // A picture of one colour: the window is cleared to it rather than copied.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu.frame->framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    if (cover) return;
    gpu.DropUnusedTargets();
    gpu.meshes.meshes().DropUnused();
    std::erase_if(gpu.previous, [](const auto& entry) { return !entry.second.owner; });
}

void Renderer::DrawScenes() {
    Resources& gpu = *resources_;
    Engine& engine = Engine::Current();
    std::vector<Camera*> cameras = engine.Active<Camera>().Copy();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::vector<ParticleSystem*> systems;
    for (ParticleSystem* system : engine.Active<ParticleSystem>())
        if (system->particleCount() > 0) systems.push_back(system);
    const Light* light = engine.Active<Light>().front();
    SceneLighting lighting = Resources::Lighting(light, engine.Active<Environment>().front());

    // The shadow map covers what the first camera on screen sees.
    const auto onScreen = std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->target; });
    const Resources::Surfaces surfaces = gpu.GatherSurfaces(onScreen != cameras.end() ? (*onScreen)->cullingMask : 0u);
    const bool shadowsOn = QualitySettings::Shadows() == ShadowQuality::HardOnly;
    if (!shadowsOn) gpu.shadowMap.reset();
    if (light && light->shadows == LightShadows::Hard && shadowsOn && surfaces.anyCaster && onScreen != cameras.end())
        gpu.DrawShadows(*light, **onScreen, surfaces, lighting);

    const PostProcessVolume* volume = engine.Active<PostProcessVolume>().front();
    gpu.post.DropTargetsOfEffectsOff(volume);
    const int samples = std::min(QualitySettings::AntiAliasing(), gpu.maxSamples);
    for (Camera* camera : cameras) {
        const SceneLighting& used = camera->light ? Resources::Lighting(camera->light, camera->environment) : lighting;
        gpu.DrawCamera(*camera, surfaces.draws, systems, used, volume, samples);
    }
    gpu.RememberPoses(surfaces);
}

}  // namespace engine
