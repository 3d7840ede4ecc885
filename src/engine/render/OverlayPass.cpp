/*
 * Turns one frame's overlay into OpenGL draws. The constructor records the vertex layout once, and
 * Draw then uploads all of the overlay's vertices and indices in one go and walks its batches in
 * order, setting the clip, texture and shader variant for each and drawing its range of indices. A
 * batch with an effect is drawn twice, the halo first and its own triangles over it. Construction
 * and drawing both need a current GL context.
 */
#include "engine/render/OverlayPass.h"

#include "engine/render/GpuContext.h"
#include "engine/render/Texture.h"

#include "engine/render/ShaderSources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
namespace {

const std::string kVertex(ShaderSource("overlay_vertex.glsl"));
const std::string kFragment(ShaderSource("overlay_fragment.glsl"));

}  // namespace

// The four variants share one vertex shader and one fragment text; a #define line put in front of
// that text selects the halo or clipped path. The attribute locations 0 to 3 set here have to
// agree with the vertex shader's inputs.
OverlayPass::OverlayPass()
    : plain_("overlay", kVertex, kFragment),
      outline_("overlay outline", kVertex, "#define HALO_OUTLINE\n" + kFragment),
      shadow_("overlay shadow", kVertex, "#define HALO_SHADOW\n" + kFragment),
      clipped_("overlay clipped", kVertex, "#define CLIPPED\n" + kFragment) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // part of the vertex array's state
    // Each attribute pointer remembers the buffer bound to GL_ARRAY_BUFFER when it is set, so
    // vertexBuffer_ has to be bound by now. Later uploads refill that same buffer, and the layout
    // stays valid.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex2D, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex2D, uvBox)));
    glBindVertexArray(0);
}

// GL calls need a current context, so with none the names are left alone.
OverlayPass::~OverlayPass() {
    if (!GpuContext::Current()) return;
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

DrawTally OverlayPass::Draw(const Overlay2D& overlay) {
    DrawTally tally;
    if (overlay.batches().empty()) return tally;
    const glm::ivec2 size = overlay.size();
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The picture underneath stays opaque; only colour is blended.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Binding the vertex array brings the index buffer with it. The GL_ARRAY_BUFFER binding is not
    // part of that state, so it is bound separately before the upload.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.vertices().size() * sizeof(Vertex2D)),
                 overlay.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.indices().size() * sizeof(std::uint32_t)),
                 overlay.indices().data(), GL_STREAM_DRAW);
    for (const Overlay2D::Batch& batch : overlay.batches()) {
        // Handle 0 stands for two cases: a batch without a texture, which is drawn with the white
        // texture so that its vertex colour comes through unchanged, and a texture without a GPU
        // image, which is skipped before it is counted.
        const unsigned texture = batch.texture ? batch.texture->glHandle() : 0;
        // A texture that has nothing on the GPU yet (an unrendered target) draws as nothing.
        if (batch.texture && !texture) continue;
        const auto use = [&](Shader& shader) -> Shader& {
            shader.Use();
            shader.Set("uScreen", glm::vec2(size));
            shader.SetTexture("uTexture", 0, texture ? texture : whiteTexture_->glHandle());
            shader.Set("uFlip", batch.texture && batch.texture->originAtBottom() ? 1 : 0);
            return shader;
        };
        if (batch.scissor) {
            glEnable(GL_SCISSOR_TEST);
            const ScissorRect& clip = *batch.scissor;
            // GL measures the clip from the bottom edge: in a window 600 high, a clip with y 10
            // and height 50 starts at 600 - 60 = 540. Negative sizes become 0, because glScissor
            // rejects them with an error and would leave the previous batch's clip in force.
            glScissor(clip.x, size.y - (clip.y + clip.height), std::max(clip.width, 0), std::max(clip.height, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The range of vertices the batch uses tells the driver which to shade.
        const auto draw = [&batch] {
            // Indices count from the start of the whole vertex buffer, so no base vertex is added.
            // A batch with firstVertex 8 and vertexCount 4 names the range 8 to 11, both ends
            // included; firstIndex 12 becomes byte offset 48.
            glDrawRangeElements(GL_TRIANGLES, static_cast<GLuint>(batch.firstVertex),
                                static_cast<GLuint>(batch.firstVertex + batch.vertexCount - 1),
                                static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
        };
        // The tally counts work submitted, so a quad with an outline adds 2 draws, 8 vertices and
        // 4 triangles.
        const int times = batch.effect.kind == OverlayEffect::Kind::None ? 1 : 2;
        tally.draws += times;
        tally.vertices += static_cast<std::int64_t>(batch.vertexCount) * times;
        tally.triangles += static_cast<std::int64_t>(batch.indexCount / 3) * times;
        if (batch.effect.kind == OverlayEffect::Kind::None) {
            use(*plain_);
            draw();
            continue;
        }
        Shader& halo = use(batch.effect.kind == OverlayEffect::Kind::Outline ? *outline_ : *shadow_);
        halo.Set("uEffectColour", batch.effect.colour);
        halo.Set("uEffectDistance", batch.effect.distance);
        draw();
        use(*clipped_);
        draw();
    }
    // The last batch may have left its clip on, which would cut off whatever is drawn next. Depth
    // testing and face culling remain off on return.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return tally;
}

}  // namespace engine
