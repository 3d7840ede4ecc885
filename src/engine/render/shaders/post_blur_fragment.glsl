in vec2 vUv;
out float oValue;
uniform sampler2D uSource;
uniform vec2 uTexel;
void main() {
    float sum = 0.0;
    for (int x = -1; x <= 2; ++x)
        for (int y = -1; y <= 2; ++y)
            sum += texture(uSource, vUv + (vec2(x, y) - 0.5) * uTexel).r;
    oValue = sum / 16.0;
}
