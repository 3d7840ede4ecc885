layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in uint aBone;

// With MOTION defined, each vertex also says where it was last frame (for motion blur).
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
#ifdef MOTION
uniform mat4 uPreviousModel;
uniform mat4 uPreviousViewProjection;
#endif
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
#ifdef MOTION
out vec4 vClip;
out vec4 vPreviousClip;
#endif

void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec4 world;
#ifdef MOTION
    vec4 previousWorld;
#endif
    if (uSkinned == 1) {
        int bone = min(int(aBone), uBoneCount - 1);
        world = bones[bone] * local;
#ifdef MOTION
        previousWorld = previousBones[bone] * local;
#endif
        vNormal = mat3(bones[bone]) * aNormal;
    } else {
        world = uModel * local;
#ifdef MOTION
        previousWorld = uPreviousModel * local;
#endif
        vNormal = uNormalMatrix * aNormal;
    }
    vWorldPosition = world.xyz;
    vUv = aUv;
    vColour = aColour;
    gl_Position = uViewProjection * world;
#ifdef MOTION
    vClip = gl_Position;
    vPreviousClip = uPreviousViewProjection * previousWorld;
#endif
}
