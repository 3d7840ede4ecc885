in vec2 vUv;
out vec4 oColour;
uniform sampler2D uColour;
uniform float uAspect;
void main() {
    float c = Coc(vUv);
    vec3 sum = texture(uColour, vUv).rgb;
    float total = 1.0;
    for (int i = 1; i <= 24; ++i) {
        float r = sqrt(float(i) / 24.0);
        float a = float(i) * 2.39996;
        vec2 offset = vec2(cos(a), sin(a)) * r * c;
        vec2 uv = vUv + offset * vec2(1.0 / uAspect, 1.0);
        // A sharp neighbour does not bleed into a blurred one.
        float w = clamp((Coc(uv) - r * c * 0.5) / max(c * 0.5, 1e-4), 0.0, 1.0);
        sum += texture(uColour, uv).rgb * w;
        total += w;
    }
    oColour = vec4(sum / total, 1.0);
}
