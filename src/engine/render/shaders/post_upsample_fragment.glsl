in vec2 vUv;
out vec4 oColour;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uScatter;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 4.0;
    c += (texture(uSource, vUv + vec2(-1.0, 0.0) * uTexel).rgb + texture(uSource, vUv + vec2(1.0, 0.0) * uTexel).rgb +
          texture(uSource, vUv + vec2(0.0, -1.0) * uTexel).rgb + texture(uSource, vUv + vec2(0.0, 1.0) * uTexel).rgb) * 2.0;
    c += texture(uSource, vUv + vec2(-1.0, -1.0) * uTexel).rgb + texture(uSource, vUv + vec2(1.0, -1.0) * uTexel).rgb +
         texture(uSource, vUv + vec2(-1.0, 1.0) * uTexel).rgb + texture(uSource, vUv + vec2(1.0, 1.0) * uTexel).rgb;
    oColour = vec4(c / 16.0 * uScatter, 1.0);
}
