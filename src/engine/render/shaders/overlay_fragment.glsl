in vec2 vUv;
in vec4 vColour;
in vec4 vUvBox;
uniform sampler2D uTexture;
uniform int uFlip;
// Switches make the variants, so plain triangles pay for no halo: HALO_OUTLINE or
// HALO_SHADOW draw the effect of a batch; CLIPPED draws the triangles of a batch that has
// one, which reach past their own part of the texture. Without them, the triangles as
// they are.
uniform vec4 uEffectColour;
uniform float uEffectDistance;  // window pixels
out vec4 oColour;

// The texture's coverage at uv, inside the triangle's own part of the texture only.
float CoverageAt(vec2 uv) {
    if (uv.x < vUvBox.x || uv.y < vUvBox.y || uv.x > vUvBox.z || uv.y > vUvBox.w) return 0.0;
    return texture(uTexture, uv).a;
}

void main() {
    vec2 uv = uFlip == 1 ? vec2(vUv.x, 1.0 - vUv.y) : vUv;
#if defined(HALO_OUTLINE) || defined(HALO_SHADOW)
    // The halo is the picture's coverage moved out by the distance: once to the lower
    // right for a shadow, eight ways round for an outline. Layers of one colour add up
    // as 1 minus the product of what each lets through.
    vec2 step = uEffectDistance / vec2(textureSize(uTexture, 0)) * vec2(1.0, uFlip == 1 ? -1.0 : 1.0);
#ifdef HALO_SHADOW
    float through = 1.0 - uEffectColour.a * CoverageAt(uv - step);
#else
    float through = 1.0;
    const float d = 0.70710678;
    vec2 ways[8] = vec2[](vec2(1.0, 0.0), vec2(-1.0, 0.0), vec2(0.0, 1.0), vec2(0.0, -1.0),
                          vec2(d, d), vec2(-d, d), vec2(d, -d), vec2(-d, -d));
    for (int i = 0; i < 8; ++i) through *= 1.0 - uEffectColour.a * CoverageAt(uv - ways[i] * step);
#endif
    oColour = vec4(uEffectColour.rgb, 1.0 - through);
#elif defined(CLIPPED)
    oColour = vColour * vec4(texture(uTexture, uv).rgb, CoverageAt(uv));
#else
    oColour = vColour * texture(uTexture, uv);
#endif
}
