uniform float uFocus;
uniform float uCocScale;
uniform float uMaxBlur;
// Blur radius as a share of the picture height.
float Coc(vec2 uv) {
    float z = ViewPosition(uv).z;
    return min(uCocScale * abs(z - uFocus) / max(z, 1e-3), uMaxBlur);
}
