layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in uint aBone;

uniform mat4 uModel;
uniform mat4 uPreviousModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uPreviousViewProjection;
uniform int uSkinned;
uniform int uBoneCount;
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
        int bone = min(int(aBone), uBoneCount - 1);
        world = bones[bone] * local;
        previousWorld = previousBones[bone] * local;
        vNormal = mat3(bones[bone]) * aNormal;
    } else {
        world = uModel * local;
        previousWorld = uPreviousModel * local;
        vNormal = uNormalMatrix * aNormal;
    }
    vWorldPosition = world.xyz;
    vUv = aUv;
    vColour = aColour;
    vClip = uViewProjection * world;
    vPreviousClip = uPreviousViewProjection * previousWorld;
    gl_Position = vClip;
}
