layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in uint aBone;
layout(location = 5) in uint aSecondBone;
layout(location = 6) in float aSecondWeight;

// With MOTION defined, each vertex also says where it was last frame (for motion blur).
// SKINNED places vertices by their bones, otherwise by the model matrix: a variant each, as
// the software rasteriser would run both ways for every vertex.
uniform mat4 uViewProjection;
#ifdef MOTION
uniform mat4 uPreviousViewProjection;
#endif
#ifdef SKINNED
uniform int uBoneCount;
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#ifdef MOTION
uniform mat4 uPreviousModel;
#endif
#endif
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
#ifdef SKINNED
    {
        // Blended between two bones, so a surface bends smoothly across a joint.
        int first = min(int(aBone), uBoneCount - 1);
        int second = min(int(aSecondBone), uBoneCount - 1);
        float w = clamp(aSecondWeight, 0.0, 1.0);
        mat4 skin = bones[first] * (1.0 - w) + bones[second] * w;
        world = skin * local;
#ifdef MOTION
        previousWorld = (previousBones[first] * (1.0 - w) + previousBones[second] * w) * local;
#endif
        vNormal = mat3(skin) * aNormal;
    }
#else
    world = uModel * local;
#ifdef MOTION
    previousWorld = uPreviousModel * local;
#endif
    vNormal = uNormalMatrix * aNormal;
#endif
    if (uOutlineWidth > 0.0) {
        vec3 push = normalize(vNormal) * uOutlineWidth;
        world.xyz += push;
#ifdef MOTION
        previousWorld.xyz += push;
#endif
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
