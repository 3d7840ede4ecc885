layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iCentre;
layout(location = 2) in vec4 iColour;
layout(location = 3) in vec2 iSizeAndRotation;
layout(location = 4) in vec3 iStretch;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform int uOrthographic;

out vec2 vCorner;
out vec4 vColour;

void main() {
    float halfSize = iSizeAndRotation.x * 0.5;
    vec3 world;
    float streak = length(iStretch);
    if (streak > 1e-5) {
        vec3 toEye = uOrthographic == 1 ? -uCameraForward : normalize(uCameraPosition - iCentre);
        vec3 along = iStretch / streak;
        vec3 side = cross(along, toEye);
        side = length(side) > 1e-5 ? normalize(side) : uCameraUp;
        world = iCentre + along * (streak * 0.5 + halfSize) * aCorner.x + side * halfSize * aCorner.y;
    } else {
        float c = cos(iSizeAndRotation.y);
        float s = sin(iSizeAndRotation.y);
        vec2 r = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
        world = iCentre + (uCameraRight * r.x + uCameraUp * r.y) * halfSize;
    }
    vCorner = aCorner;
    vColour = iColour;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
