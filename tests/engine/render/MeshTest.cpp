/*
 * Builds meshes in code and reads them back through vertices, indices, bounds and bone boxes.
 * Primitives are measured against known sizes and winding, then parts are joined, coloured, tied
 * to bones, refused and cut along z. Each test makes its own meshes, but the log sink is global,
 * so a test that replaces it hands back an empty one before it ends. The expected numbers follow
 * from the sizes and offsets placed in each test, so changing a shape means working them out
 * again.
 */
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

TEST(Mesh, PrimitivesAreClosedAndFaceOutwards) {
    const struct {
        const char* name;
        Mesh mesh;
        glm::vec3 inside;  // a point inside the shape
        glm::vec3 size;    // of the bounds
    } cases[] = {
        {"box", Mesh::Box({1.0f, 2.0f, 3.0f}), {0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}},
        {"sphere", Mesh::Sphere(0.5f), {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
        {"capsule", Mesh::Capsule(0.5f, 2.0f), {0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 1.0f}},
        {"cylinder", Mesh::Cylinder(0.5f, 2.0f), {0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 1.0f}},
        {"cone", Mesh::Cone(0.5f, 1.0f), {0.0f, 0.2f, 0.0f}, {1.0f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        const auto& v = c.mesh.vertices();
        const auto& i = c.mesh.indices();
        ASSERT_FALSE(i.empty()) << c.name;
        ASSERT_EQ(i.size() % 3, 0u) << c.name;
        // Sums the cross product lengths, which are twice the triangle areas. Only being above
        // zero matters: it proves that the sliver test below did not skip every triangle and leave
        // the direction checks unrun.
        float area = 0.0f;
        for (std::size_t t = 0; t < i.size(); t += 3) {
            const glm::vec3 a = v[i[t]].position, b = v[i[t + 1]].position, d = v[i[t + 2]].position;
            // The cross product points to the side from which a, b, d run counter-clockwise, so
            // its direction shows the winding as well as the plane of the triangle.
            const glm::vec3 face = glm::cross(b - a, d - a);
            const glm::vec3 centre = (a + b + d) / 3.0f;
            // Degenerate slivers at poles have no direction to check.
            if (glm::length(face) < 1e-6f) continue;
            area += glm::length(face);
            // From a point inside a convex shape, the way to any face's centre leans the same way
            // as that face's outward normal, so a negative dot product means reversed winding.
            EXPECT_GT(glm::dot(face, centre - c.inside), 0.0f) << c.name << " triangle " << t / 3;
            EXPECT_GT(glm::dot(v[i[t]].normal, face), 0.0f) << c.name << " normal of triangle " << t / 3;
        }
        EXPECT_GT(area, 0.0f) << c.name;
        const Bounds bounds = c.mesh.bounds();
        EXPECT_NEAR(bounds.size().x, c.size.x, 0.01f) << c.name;
        EXPECT_NEAR(bounds.size().y, c.size.y, 0.01f) << c.name;
        EXPECT_NEAR(bounds.size().z, c.size.z, 0.01f) << c.name;
    }
}

TEST(Mesh, PlaneFacesUp) {
    const Mesh plane = Mesh::Plane({4.0f, 2.0f}, 3);
    // Three cells a side need 4 x 4 = 16 grid points, and the 9 cells take two triangles of three
    // indices each, 54 in all.
    EXPECT_EQ(plane.vertices().size(), 16u);
    EXPECT_EQ(plane.indices().size(), 3u * 2u * 9u);
    for (std::size_t t = 0; t < plane.indices().size(); t += 3) {
        const auto& v = plane.vertices();
        const glm::vec3 a = v[plane.indices()[t]].position;
        const glm::vec3 b = v[plane.indices()[t + 1]].position;
        const glm::vec3 c = v[plane.indices()[t + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
}

TEST(Mesh, BuiltInCodeFromPlacedPartsWithBonesAndColours) {
    Mesh body;
    // The unit box centred at y 2 reaches up to 2.5, and the sphere of radius 0.5, doubled,
    // reaches down to -1. The two bounds checks below rest on these numbers.
    body.Append(Mesh::Box(glm::vec3(1.0f)), glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f}), {1.0f, 0.0f, 0.0f, 1.0f}, 3);
    body.Append(Mesh::Sphere(0.5f), glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)));
    // Taken after both appends, so that only RecalculateNormals can account for a higher revision
    // at the end.
    const unsigned revision = body.revision();
    const Mesh box = Mesh::Box(glm::vec3(1.0f));
    ASSERT_EQ(body.vertices().size(), box.vertices().size() + Mesh::Sphere(0.5f).vertices().size());
    for (std::size_t k = 0; k < box.vertices().size(); ++k) {
        EXPECT_EQ(body.vertices()[k].bone, 3u);
        EXPECT_EQ(body.vertices()[k].colour, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    }
    // Parts keep the order they were appended in, so the sphere starts right after the box's
    // vertices. It was given no bone and gets bone 0.
    EXPECT_EQ(body.vertices()[box.vertices().size()].bone, 0u);
    // The second part's indices have to be shifted by the vertices already there, and none may run
    // past the joined list.
    for (std::uint32_t index : body.indices()) EXPECT_LT(index, body.vertices().size());
    EXPECT_NEAR(body.bounds().max.y, 2.5f, 1e-4f);
    EXPECT_NEAR(body.bounds().min.y, -1.0f, 1e-4f);

    body.RecalculateNormals();
    EXPECT_GT(body.revision(), revision) << "GPU copies must see the change";
}

TEST(Mesh, RefusesTrianglesThatPointPastItsVertices) {
    std::vector<std::string> errors;
    // The sink holds a reference to the local error list, so it has to be replaced before this
    // test returns.
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    const std::vector<MeshVertex> three(3);
    const struct {
        std::vector<std::uint32_t> indices;
        // With three vertices, index 3 is one past the end, and two indices make no whole
        // triangle. An empty list is accepted without an error.
        bool accepted;
    } cases[] = {{{0, 1, 2}, true}, {{0, 1, 3}, false}, {{0, 1}, false}, {{}, true}};
    for (const auto& c : cases) {
        errors.clear();
        const Mesh mesh(three, c.indices);
        // One bad index refuses the whole list: no index is kept.
        EXPECT_EQ(mesh.indices().size(), c.accepted ? c.indices.size() : 0u);
        EXPECT_EQ(errors.empty(), c.accepted);
    }
    Log::SetSink({});
}

// Each bone's box holds the vertices that move with it at all: as their first bone while
// the second does not take them wholly, as their second while it takes some share.
TEST(Mesh, KeepsTheBoxOfEachBonesVertices) {
    const auto vertex = [](glm::vec3 at, std::uint32_t bone, std::uint32_t second, float weight) {
        MeshVertex v;
        v.position = at;
        v.bone = bone;
        v.secondBone = second;
        v.secondWeight = weight;
        return v;
    };
    // The first vertex follows bone 0 alone. The second is shared half and half, so it counts for
    // bones 0 and 2. The third names bone 1 first but gives bone 2 its full weight, so it counts
    // for bone 2 only.
    Mesh mesh({vertex({1.0f, 0.0f, 0.0f}, 0, 0, 0.0f), vertex({0.0f, 2.0f, 0.0f}, 0, 2, 0.5f),
               vertex({0.0f, 0.0f, -3.0f}, 1, 2, 1.0f)},
              {0, 1, 2});
    EXPECT_EQ(mesh.bounds().min, glm::vec3(0.0f, 0.0f, -3.0f));
    EXPECT_EQ(mesh.bounds().max, glm::vec3(1.0f, 2.0f, 0.0f));
    const std::vector<Mesh::BoneBounds>& bones = mesh.boneBounds();
    // Bones are looked up by number, so the list runs to the highest one in use, 2, and bone 1
    // keeps a place although it is unused.
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_TRUE(bones[0].used);
    EXPECT_EQ(bones[0].box.min, glm::vec3(0.0f));
    EXPECT_EQ(bones[0].box.max, glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_FALSE(bones[1].used) << "its only vertex is wholly the second bone's";
    EXPECT_TRUE(bones[2].used);
    EXPECT_EQ(bones[2].box.min, glm::vec3(0.0f, 0.0f, -3.0f));
    EXPECT_EQ(bones[2].box.max, glm::vec3(0.0f, 2.0f, 0.0f));

    // Appended parts grow the boxes; refused geometry leaves none.
    mesh.Append(Mesh::Box(glm::vec3(2.0f)), glm::translate(glm::mat4(1.0f), {0.0f, 5.0f, 0.0f}), glm::vec4(1.0f), 1);
    // The box of side 2 moved to y 5 spans 4 to 6 in y and -1 to 1 in x and z.
    EXPECT_EQ(mesh.bounds().max, glm::vec3(1.0f, 6.0f, 1.0f));
    EXPECT_TRUE(mesh.boneBounds()[1].used);
    // Bone 1 had no vertices before, so its box is exactly the new part's and is not stretched to
    // take in the origin.
    EXPECT_EQ(mesh.boneBounds()[1].box.min, glm::vec3(-1.0f, 4.0f, -1.0f));
    // The two indices set next are refused with an error, which this empty sink keeps out of the
    // test's output.
    Log::SetSink([](LogLevel, std::string_view) {});
    mesh.SetGeometry(mesh.vertices(), {0, 1});
    Log::SetSink({});
    EXPECT_EQ(mesh.bounds().max, glm::vec3(0.0f));
    EXPECT_TRUE(mesh.boneBounds().empty());
}

// Triangles go to the stretch their centre lies in, below zero as above it, and each
// piece holds only the vertices its triangles use.
TEST(Mesh, SplitsIntoStretchesAlongZ) {
    Mesh line;
    // Out of order on purpose. Stretches of 6 put -7 in -12 to -6, -0.5 in -6 to 0, both 0.5 and
    // 5.9 in 0 to 6, and 6.1 in 6 to 12. Rounding towards zero would wrongly join -0.5 to 0.5.
    const float centres[] = {5.9f, -0.5f, 6.1f, 0.5f, -7.0f};
    for (float z : centres) line.Append(Mesh::Plane({1.0f, 0.2f}), glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, z}));
    const std::vector<Mesh> pieces = line.SplitAlongZ(6.0f);
    // Pieces come back in rising z. Each strip is 0.2 deep, so the third piece runs from 0.5 - 0.1
    // to 5.9 + 0.1.
    const struct {
        std::size_t triangles;
        float minZ;
        float maxZ;
    } expected[] = {{2, -7.1f, -6.9f}, {2, -0.6f, -0.4f}, {4, 0.4f, 6.0f}, {2, 6.0f, 6.2f}};
    ASSERT_EQ(pieces.size(), std::size(expected));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].indices().size(), expected[i].triangles * 3) << "piece " << i;
        // A strip is two triangles on four corners, so a piece that keeps only what it uses has
        // two vertices a triangle.
        EXPECT_EQ(pieces[i].vertices().size(), expected[i].triangles * 2) << "piece " << i;
        EXPECT_NEAR(pieces[i].bounds().min.z, expected[i].minZ, 1e-4f) << "piece " << i;
        EXPECT_NEAR(pieces[i].bounds().max.z, expected[i].maxZ, 1e-4f) << "piece " << i;
    }
}
