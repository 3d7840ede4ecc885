in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform int uFlip;
out vec4 oColour;
void main() {
    vec2 uv = uFlip == 1 ? vec2(vUv.x, 1.0 - vUv.y) : vUv;
    oColour = vColour * texture(uTexture, uv);
}
