in vec2 vUv;
out vec4 oColour;
uniform sampler2D uColour;
uniform sampler2D uBlurred;
uniform float uPixel;
void main() {
    vec4 sharp = texture(uColour, vUv);
    float t = smoothstep(0.5 * uPixel, 2.5 * uPixel, Coc(vUv));
    oColour = vec4(mix(sharp.rgb, texture(uBlurred, vUv).rgb, t), sharp.a);
}
