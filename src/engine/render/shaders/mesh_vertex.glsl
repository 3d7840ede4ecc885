layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in uint aBone;
layout(location = 5) in uint aSecondBone;
layout(location = 6) in float aSecondWeight;

uniform mat4 uModel;
uniform mat4 uPreviousModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uPreviousViewProjection;
uniform int uSkinned;
uniform int uBoneCount;
// An outline is the surface drawn again pushed out along its normals (world units).
uniform float uOutlineWidth;
layout(std140) uniform Skin {
    mat4 bones[48];
    mat4 previousBones[48];
};

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec4 vClip;
out vec4 vPreviousClip;

void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec4 world;
    vec4 previousWorld;
    if (uSkinned == 1) {
        // Blended between two bones, so a surface bends smoothly across a joint.
        int first = min(int(aBone), uBoneCount - 1);
        int second = min(int(aSecondBone), uBoneCount - 1);
        float w = clamp(aSecondWeight, 0.0, 1.0);
        mat4 skin = bones[first] * (1.0 - w) + bones[second] * w;
        world = skin * local;
        previousWorld = (previousBones[first] * (1.0 - w) + previousBones[second] * w) * local;
        vNormal = mat3(skin) * aNormal;
    } else {
        world = uModel * local;
        previousWorld = uPreviousModel * local;
        vNormal = uNormalMatrix * aNormal;
    }
    if (uOutlineWidth > 0.0) {
        vec3 push = normalize(vNormal) * uOutlineWidth;
        world.xyz += push;
        previousWorld.xyz += push;
    }
    vWorldPosition = world.xyz;
    vUv = aUv;
    vColour = aColour;
    vClip = uViewProjection * world;
    vPreviousClip = uPreviousViewProjection * previousWorld;
    gl_Position = vClip;
}
