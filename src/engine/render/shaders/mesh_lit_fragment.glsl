in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
// Switches make the variants, so no pixel pays for what its surface does not show: LIT
// (light, highlights and rim; without it a surface shows its colours, pattern and emission
// only), SHADOWS (lit surfaces in the sun's shadow), FOG, PATTERN with one of
// PATTERN_CHECKER, PATTERN_GRADIENT or PATTERN_NOISE, OUTLINE (the outline's flat colour
// only) and MOTION (the screen motion of every pixel, for motion blur).
#ifdef MOTION
in vec4 vClip;
in vec4 vPreviousClip;
#endif

layout(location = 0) out vec4 oColour;
#ifdef MOTION
layout(location = 1) out vec2 oMotion;
#endif

uniform vec4 uBaseColour;
uniform vec3 uEmission;
uniform vec3 uRimColour;
uniform float uRimStrength;
uniform float uRimPower;
uniform float uSmoothness;
uniform float uSpecular;
uniform float uColourConstancy;
uniform int uBlend;
uniform int uPatternWorld;
uniform vec4 uPatternColour;
uniform float uPatternScale;
uniform vec3 uOutlineColour;
uniform float uBrightness;

uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform int uOrthographic;
uniform vec3 uTowardsLight;
uniform vec3 uLightColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColour;
uniform vec2 uFogRange;

uniform sampler2DShadow uShadowMap;
uniform mat4 uLightViewProjection;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uShadowBias;

vec3 Linear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}

float Hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

float ValueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x),
               mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

float Fbm(vec2 p) {
    float sum = 0.0;
    float amplitude = 0.5;
    for (int i = 0; i < 4; ++i) {
        sum += amplitude * ValueNoise(p);
        p = p * 2.03 + 17.0;
        amplitude *= 0.5;
    }
    return sum / 0.9375;
}

// A checker averaged over the pixel's footprint, so distant floors turn grey, not noisy.
float Checker(vec2 p) {
    vec2 w = fwidth(p) + 1e-4;
    vec2 i = 2.0 * (abs(fract((p - 0.5 * w) * 0.5) - 0.5) - abs(fract((p + 0.5 * w) * 0.5) - 0.5)) / w;
    return 0.5 - 0.5 * i.x * i.y;
}

vec2 PatternCoordinates(vec3 n) {
    if (uPatternWorld == 0) return vUv * uPatternScale;
    vec3 a = abs(n);
    vec3 p = vWorldPosition * uPatternScale;
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return p.zy;
    return p.xy;
}

float PatternAmount(vec3 n) {
#if defined(PATTERN_CHECKER)
    return Checker(PatternCoordinates(n));
#elif defined(PATTERN_GRADIENT)
    return clamp(1.0 - vUv.y, 0.0, 1.0);
#elif defined(PATTERN_NOISE)
    return smoothstep(0.2, 0.8, Fbm(PatternCoordinates(n)));
#else
    return 0.0;
#endif
}

#ifdef LIT
// The light as this surface takes it: towards a grey of the same brightness by its constancy.
vec3 Taken(vec3 light) {
    return mix(light, vec3(dot(light, vec3(0.2126, 0.7152, 0.0722))), uColourConstancy);
}

float ShadowVisibility(vec3 n, float facing) {
    // Push the lookup off the surface, more where the light grazes it, to avoid acne.
    vec3 p = vWorldPosition + n * uShadowTexel * (0.6 + 1.5 * (1.0 - clamp(facing, 0.0, 1.0)));
    vec4 light = uLightViewProjection * vec4(p, 1.0);
    vec3 c = light.xyz / light.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    c.z -= uShadowBias;
    // The light reaching the point is the share of the 4x4 texels round it that pass the
    // depth test, weighed along each axis by 1 - f, 1, 1 and f, where f is the point's place
    // between the two texel centres nearest it: a box three texels wide, smooth as the point
    // moves. Each pair of neighbours along an axis is one bilinear comparison placed between
    // them in the ratio of their weights, so four comparisons read all sixteen.
    vec2 size = vec2(textureSize(uShadowMap, 0));
    vec2 t = c.xy * size - 0.5;  // texel units, 0 at the first texel's centre
    vec2 b = floor(t);
    vec2 f = t - b;
    vec2 lowWeight = 2.0 - f;   // texels b - 1 and b
    vec2 highWeight = 1.0 + f;  // texels b + 1 and b + 2
    vec2 low = (b - 0.5 + 1.0 / lowWeight) / size;
    vec2 high = (b + 1.5 + f / highWeight) / size;
    float sum = lowWeight.x * lowWeight.y * texture(uShadowMap, vec3(low, c.z))
              + highWeight.x * lowWeight.y * texture(uShadowMap, vec3(high.x, low.y, c.z))
              + lowWeight.x * highWeight.y * texture(uShadowMap, vec3(low.x, high.y, c.z))
              + highWeight.x * highWeight.y * texture(uShadowMap, vec3(high, c.z));
    return sum / 9.0;
}
#endif

void main() {
#ifdef OUTLINE
    vec3 colour = uOutlineColour;
    const float alpha = 1.0;  // outlines are drawn round opaque surfaces only
    const bool additive = false;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 albedo = uBaseColour * vec4(Linear(vColour.rgb), vColour.a);
#ifdef PATTERN
    albedo = mix(albedo, uPatternColour * vec4(Linear(vColour.rgb), vColour.a), PatternAmount(n));
#endif
    float alpha = albedo.a;
    bool additive = uBlend == 2;

#ifdef LIT
    vec3 toEye = uOrthographic == 1 ? -uCameraForward : normalize(uCameraPosition - vWorldPosition);
    float facing = dot(n, uTowardsLight);
    // Wrapped diffuse: light bends a little past the terminator, as on skin and cloth.
    float diffuse = max((facing + 0.35) / 1.35, 0.0);
#ifdef SHADOWS
    float shadow = mix(1.0, ShadowVisibility(n, facing), uShadowStrength);
#else
    const float shadow = 1.0;
#endif
    vec3 halfway = normalize(uTowardsLight + toEye);
    float shininess = exp2(1.0 + 10.0 * uSmoothness);
    float highlight = uSpecular * pow(max(dot(n, halfway), 0.0), shininess) * (shininess + 2.0) / 8.0;
    vec3 sky = Taken(mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5));
    vec3 light = Taken(uLightColour);
    // Clamped: facing the eye head-on, 1 - dot rounds below 0 and pow would give NaN.
    float rim = pow(clamp(1.0 - dot(n, toEye), 0.0, 1.0), uRimPower) * uRimStrength;
    vec3 colour = albedo.rgb * (light * diffuse * shadow + sky)
                + light * highlight * max(facing, 0.0) * shadow
                + uRimColour * rim;
#else
    vec3 colour = albedo.rgb;
#endif
    colour += uEmission;
#endif

#ifdef FOG
    float distance = dot(vWorldPosition - uCameraPosition, uCameraForward);
    float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    // What adds light fades out in the fog; the rest turns to its colour.
    colour = additive ? colour * (1.0 - fog) : mix(colour, uFogColour, fog);
#endif
    colour *= uBrightness;

    if (additive) oColour = vec4(colour * alpha, 0.0);
    else oColour = vec4(colour, uBlend == 1 ? alpha : 1.0);
#ifdef MOTION
    vec2 now = vClip.xy / vClip.w;
    vec2 before = vPreviousClip.xy / vPreviousClip.w;
    oMotion = (now - before) * 0.5;
#endif
}
