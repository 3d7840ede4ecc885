layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aUvBox;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
out vec4 vUvBox;
void main() {
    vUv = aUv;
    vColour = aColour;
    vUvBox = aUvBox;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
