in vec2 vUv;
out vec4 oColour;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
uniform float uKnee;
void main() {
    vec3 c = (texture(uSource, vUv + vec2(-1.0, -1.0) * uTexel).rgb + texture(uSource, vUv + vec2(1.0, -1.0) * uTexel).rgb +
              texture(uSource, vUv + vec2(-1.0, 1.0) * uTexel).rgb + texture(uSource, vUv + vec2(1.0, 1.0) * uTexel).rgb) * 0.25;
    c = min(c, vec3(64.0));  // single blazing pixels would flicker
    float brightness = max(c.r, max(c.g, c.b));
    float knee = uThreshold * uKnee + 1e-5;
    float soft = clamp(brightness - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee);
    float share = max(soft, brightness - uThreshold) / max(brightness, 1e-5);
    oColour = vec4(c * share, 1.0);
}
