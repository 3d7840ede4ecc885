in vec2 vUv;
out vec4 oColour;
uniform sampler2D uColour;
uniform sampler2D uMotion;
uniform float uIntensity;
uniform vec2 uTexel;
void main() {
    // The fastest motion nearby, so a quick object smears over the still ground around
    // it and not only across its own outline.
    vec2 motion = texture(uMotion, vUv).rg;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.7853982;
        vec2 near = texture(uMotion, vUv + vec2(cos(a), sin(a)) * vec2(uTexel.y / uTexel.x, 1.0) * 0.02).rg;
        if (dot(near, near) > dot(motion, motion)) motion = near;
    }
    motion *= uIntensity;
    float length2 = dot(motion, motion);
    vec4 centre = texture(uColour, vUv);
    if (length2 < dot(uTexel, uTexel) * 0.25) { oColour = centre; return; }
    // At most a twentieth of the picture, so a camera cut does not smear the frame.
    float limit = 0.05;
    if (length2 > limit * limit) motion *= limit / sqrt(length2);
    // Offsets shifted per pixel, so a long smear turns into fine grain, not ten copies.
    float shift = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 10; ++i) {
        float t = (float(i) + shift) / 10.0 - 0.5;
        sum += texture(uColour, vUv - motion * t).rgb;
    }
    oColour = vec4(sum / 10.0, centre.a);
}
