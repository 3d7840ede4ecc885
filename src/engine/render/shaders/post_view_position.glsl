uniform sampler2D uDepth;
uniform mat4 uInverseProjection;
vec3 ViewPosition(vec2 uv) {
    float d = texture(uDepth, uv).r;
    vec4 p = uInverseProjection * vec4(uv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
    return p.xyz / p.w;
}
float InterleavedNoise(vec2 pixel) {
    return fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715))));
}
