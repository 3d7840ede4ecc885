in vec2 vCorner;
in vec4 vColour;
uniform int uAdditive;
out vec4 oColour;

void main() {
    // A soft round blob: bright core, long faint edge.
    float r = length(vCorner);
    float shape = clamp(1.0 - r, 0.0, 1.0);
    shape *= shape;
    if (uAdditive == 1) oColour = vec4(vColour.rgb * vColour.a * shape, 0.0);
    else oColour = vec4(vColour.rgb, vColour.a * shape);
}
