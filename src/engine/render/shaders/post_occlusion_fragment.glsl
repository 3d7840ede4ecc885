in vec2 vUv;
out float oOcclusion;
uniform mat4 uProjection;
uniform vec2 uTexel;
uniform float uRadius;

const vec3 kKernel[12] = vec3[](
    vec3(0.53, 0.21, 0.37), vec3(-0.32, 0.61, 0.22), vec3(0.12, -0.48, 0.66), vec3(-0.71, -0.18, 0.31),
    vec3(0.27, 0.83, 0.12), vec3(-0.15, -0.22, 0.91), vec3(0.88, -0.31, 0.18), vec3(-0.46, 0.37, 0.58),
    vec3(0.06, 0.12, 0.24), vec3(0.33, -0.09, 0.16), vec3(-0.19, -0.61, 0.42), vec3(-0.58, 0.66, 0.41));

void main() {
    // At a depth texel's centre: a half-size pixel sits between four, and a position
    // rebuilt off-centre lies above or below the surface, which reads as occlusion.
    vec2 uv = (floor(vUv / uTexel) + 0.5) * uTexel;
    if (texture(uDepth, uv).r >= 1.0) { oOcclusion = 1.0; return; }
    vec3 p = ViewPosition(uv);
    vec3 right = ViewPosition(uv + vec2(uTexel.x, 0.0));
    vec3 left = ViewPosition(uv - vec2(uTexel.x, 0.0));
    vec3 up = ViewPosition(uv + vec2(0.0, uTexel.y));
    vec3 down = ViewPosition(uv - vec2(0.0, uTexel.y));
    // The nearer neighbour on each axis, so edges do not bend the normal.
    vec3 dx = abs(right.z - p.z) < abs(p.z - left.z) ? right - p : p - left;
    vec3 dy = abs(up.z - p.z) < abs(p.z - down.z) ? up - p : p - down;
    vec3 n = normalize(cross(dx, dy));
    if (n.z > 0.0) n = -n;
    float angle = InterleavedNoise(gl_FragCoord.xy) * 6.2831853;
    mat2 spin = mat2(cos(angle), sin(angle), -sin(angle), cos(angle));
    float occluded = 0.0;
    for (int i = 0; i < 12; ++i) {
        vec3 d = kKernel[i];
        d.xy = spin * d.xy;
        if (dot(d, n) < 0.0) d = -d;
        // Lifted off the surface, so a flat floor does not shade itself.
        vec3 s = p + (d + n * 0.15) * uRadius;
        vec4 clip = uProjection * vec4(s, 1.0);
        vec2 uv = clip.xy / clip.w * 0.5 + 0.5;
        float sceneZ = ViewPosition(uv).z;
        float closeness = smoothstep(0.0, 1.0, uRadius / max(abs(p.z - sceneZ), 1e-4));
        occluded += (sceneZ < s.z - 0.05 * uRadius ? 1.0 : 0.0) * closeness;
    }
    // Squared, so open ground stays clear and creases go properly dark.
    float open = 1.0 - occluded / 12.0;
    oOcclusion = open * open;
}
