// Built with the defines of the effects the camera's volume has on (CHROMATIC, OCCLUSION,
// BLOOM, VIGNETTE): the software rasteriser shades both sides of a branch, so an effect
// tested at run time would cost every pixel its taps even while it is off.
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uColour;
uniform float uExposure;
uniform int uKeepAlpha;
#ifdef CHROMATIC
uniform float uChromaticIntensity;
#endif
#ifdef OCCLUSION
uniform sampler2D uOcclusion;
uniform float uOcclusionIntensity;
#endif
#ifdef BLOOM
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform vec3 uBloomTint;
#endif
#ifdef VIGNETTE
uniform float uAspect;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform vec3 uVignetteColour;
#endif

vec3 Aces(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
vec3 Srgb(vec3 c) {
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
float InterleavedNoise(vec2 pixel) {
    return fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715))));
}

void main() {
    vec4 centre = texture(uColour, vUv);
    vec3 c = centre.rgb;
#ifdef CHROMATIC
    // Red and blue part towards the edges, as through a cheap lens.
    vec2 fromCentre = vUv - 0.5;
    vec2 shift = fromCentre * dot(fromCentre, fromCentre) * uChromaticIntensity * 0.12;
    c.r = texture(uColour, vUv - shift).r;
    c.b = texture(uColour, vUv + shift).b;
#endif
#ifdef OCCLUSION
    c *= mix(1.0, texture(uOcclusion, vUv).r, uOcclusionIntensity);
#endif
#ifdef BLOOM
    c += texture(uBloom, vUv).rgb * uBloomIntensity * uBloomTint;
#endif
    c = Srgb(Aces(c * uExposure));
#ifdef VIGNETTE
    vec2 d = (vUv - 0.5) * vec2(uAspect, 1.0) / vec2(0.5 * uAspect, 0.5);
    float reach = length(d) * 0.7071;
    float shade = smoothstep(1.0 - uVignetteSmoothness * 1.2 - 0.2, 1.15, reach) * uVignetteIntensity;
    c = mix(c, uVignetteColour, clamp(shade * 1.4, 0.0, 1.0));
#endif
    c += (InterleavedNoise(gl_FragCoord.xy) - 0.5) / 255.0;
    oColour = vec4(c, uKeepAlpha == 1 ? centre.a : 1.0);
}
