/*
 * Builds skinned geometry for bodies and garments from stacked cross-sections. Rings, including
 * those made from an ellipsoid or a strand's path, are lofted into a grid of points, from which
 * normals and triangles are made and appended to a mesh. A shell lofts its rings twice, the second
 * time shrunk, and joins the two surfaces with strips along the open edges. Points, colours and
 * skin are parallel arrays filled row by row, so they must grow together. Profiles give sizes
 * along a length, and Stations picks where to sample them.
 */
#include "game/content/characters/BodySurface.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace game {
namespace {

// The power is taken of the size and the sign put back, because a negative base with a fractional
// exponent gives NaN. With -0.25 and an exponent of 0.5 the result is -0.5.
float SignedPower(float value, float exponent) {
    return std::copysign(std::pow(std::abs(value), exponent), value);
}

// Normals from the grid's neighbours, so rows that meet at a colour seam share one normal
// and the surface shades smoothly across it.
glm::vec3 GridNormal(const SurfaceGrid& grid, int row, int column) {
    const int rows = grid.rows();
    // A closed grid wraps and an open one stops at its edge. Adding the column count first keeps
    // the remainder from going negative: with 8 columns, -1 becomes 7.
    const auto wrap = [&](int c) {
        if (grid.closedAround) return (c + grid.columns) % grid.columns;
        return std::clamp(c, 0, grid.columns - 1);
    };
    const glm::vec3& point = grid.points[grid.At(row, column)];
    // The first and last rows stand in for the neighbour they lack, so the difference there spans
    // one row instead of two.
    const glm::vec3 along =
        grid.points[grid.At(std::min(row + 1, rows - 1), column)] - grid.points[grid.At(std::max(row - 1, 0), column)];
    const glm::vec3 around = grid.points[grid.At(row, wrap(column + 1))] - grid.points[grid.At(row, wrap(column - 1))];
    glm::vec3 normal = glm::cross(along, around);
    glm::vec3 outward = point - grid.centres[static_cast<std::size_t>(row)];
    // These limits are on squared lengths: a point within a millionth of its row's centre counts
    // as lying on it.
    if (glm::dot(normal, normal) < 1e-14f || glm::dot(outward, outward) < 1e-12f) {
        // A pole: out is away from the centre of the nearest row that stands elsewhere.
        const int step = row < rows / 2 ? 1 : -1;
        // The search runs away from the nearer end, so with 9 rows a pole at row 0 tries 1, 2 and
        // on, and one at row 8 tries 7, 6 and on.
        for (int other = row + step; other >= 0 && other < rows; other += step) {
            outward = point - grid.centres[static_cast<std::size_t>(other)];
            if (glm::dot(outward, outward) > 1e-12f) break;
        }
        // Only a cross product that vanished is replaced. Otherwise `outward` serves just to
        // choose the sign.
        if (glm::dot(normal, normal) < 1e-14f) normal = outward;
    }
    // The sign of the cross product depends on how the rings are turned, so it is settled against
    // `outward` first. The flip for a lining has to come after that, or this test would undo it.
    if (glm::dot(normal, outward) < 0.0f) normal = -normal;
    if (grid.facesInward) normal = -normal;
    const float length = glm::length(normal);
    return length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Copies each grid point as a vertex and splits each cell into two triangles. The normals are
// passed in, one for each point, so that AppendEdge can supply its own.
void AppendTriangles(SkinnedGeometry& mesh, const SurfaceGrid& grid, const std::vector<glm::vec3>& normals) {
    std::vector<engine::MeshVertex>& vertices = mesh.vertices;
    std::vector<std::uint32_t>& indices = mesh.indices;
    // Taken before the new vertices are added: grid indices count from 0 and are shifted by what
    // the mesh already holds.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t i = 0; i < grid.points.size(); ++i) {
        engine::MeshVertex vertex;
        vertex.position = grid.points[i];
        vertex.normal = normals[i];
        vertex.colour = grid.colours[i];
        vertex.bone = static_cast<std::uint32_t>(grid.skin[i].first);
        vertex.secondBone = static_cast<std::uint32_t>(grid.skin[i].second);
        vertex.secondWeight = grid.skin[i].weight;
        vertices.push_back(vertex);
    }
    // A closed grid has an extra column of cells that joins its last column to its first: 8
    // columns make 8 cells around when closed and 7 when open.
    const int lastColumn = grid.closedAround ? grid.columns : grid.columns - 1;
    const auto add = [&](std::size_t a, std::size_t b, std::size_t c) {
        const glm::vec3 face = glm::cross(grid.points[b] - grid.points[a], grid.points[c] - grid.points[a]);
        if (glm::dot(face, face) < 1e-16f) return;  // a pole's or a seam's empty triangle
        // The winding follows the normals. A face that points against the sum of its corners'
        // normals has two corners swapped, which also turns a lining's triangles the right way.
        if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0.0f) std::swap(b, c);
        for (std::size_t index : {a, b, c}) indices.push_back(base + static_cast<std::uint32_t>(index));
    };
    for (int row = 0; row + 1 < grid.rows(); ++row)
        for (int column = 0; column < lastColumn; ++column) {
            const int next = (column + 1) % grid.columns;
            const std::size_t a = grid.At(row, column);
            const std::size_t b = grid.At(row + 1, column);
            const std::size_t c = grid.At(row + 1, next);
            const std::size_t d = grid.At(row, next);
            add(a, b, c);
            add(a, c, d);
        }
}

// The strip joining the outside and the inside of a garment along one open edge; it faces
// `out`, away from the garment.
void AppendEdge(SkinnedGeometry& mesh, const std::vector<std::size_t>& edge, const SurfaceGrid& outer,
                const SurfaceGrid& inner, bool closed, const std::vector<glm::vec3>& out) {
    // The strip is a grid of two rows, the first on the outer surface and the second on the inner.
    // Both take colour and bones from the outer one, so the rim has the garment's colour and not
    // the lining's.
    SurfaceGrid strip;
    strip.columns = static_cast<int>(edge.size());
    strip.closedAround = closed;
    for (const SurfaceGrid* side : {&outer, &inner}) {
        for (std::size_t index : edge) {
            strip.points.push_back(side->points[index]);
            strip.colours.push_back(outer.colours[index]);
            strip.skin.push_back(outer.skin[index]);
        }
        strip.centres.push_back(glm::vec3(0.0f));
    }
    std::vector<glm::vec3> normals;
    // Each direction is used for both rows, in the order of the points. One without length becomes
    // straight up, since it cannot be normalised.
    for (int copy = 0; copy < 2; ++copy)
        for (const glm::vec3& n : out) normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0));
    AppendTriangles(mesh, strip, normals);
}

}  // namespace

// Each call sets `columns` anew, so all rows of a grid must have the same number of points, or row
// and column no longer lead to the right one.
void SurfaceGrid::AddRow(const glm::vec3& centre, const std::vector<glm::vec3>& rowPoints, const glm::vec4& colour,
                         const BoneBlend& bones) {
    columns = static_cast<int>(rowPoints.size());
    centres.push_back(centre);
    for (const glm::vec3& point : rowPoints) {
        points.push_back(point);
        colours.push_back(colour);
        skin.push_back(bones);
    }
}

glm::vec3 Ring::PointAt(float angle) const {
    const float exponent = 2.0f / std::max(squareness, 0.5f);
    const float across = width * SignedPower(std::sin(angle), exponent);
    const float c = std::cos(angle);
    const float depth = (c >= 0.0f ? front : back) * SignedPower(c, exponent);
    return centre + side * across + ahead * depth;
}

// The floor at 0 turns a ring that is thinner than the shrinkage into a point and not inside out:
// a width of 0.01 grown by -0.02 becomes 0.
Ring Ring::Grown(float amount) const {
    Ring grown = *this;
    grown.width = std::max(width + amount, 0.0f);
    grown.front = std::max(front + amount, 0.0f);
    grown.back = std::max(back + amount, 0.0f);
    return grown;
}

SurfaceGrid Loft(const std::vector<Ring>& rings, int columns) {
    SurfaceGrid grid;
    // One ring with a gap opens the whole grid, as all rows need the same columns. A ring without
    // a gap then still makes a full turn, with its first and last points on the same spot.
    grid.closedAround = std::none_of(rings.begin(), rings.end(), [](const Ring& ring) { return ring.gap > 0.0f; });
    // An open row needs a point at both ends, so 8 columns take 9 points; a closed one reuses its
    // first.
    const int count = grid.closedAround ? columns : columns + 1;
    for (const Ring& ring : rings) {
        std::vector<glm::vec3> row;
        const float from = ring.gapAt + ring.gap;
        // `gap` is half the opening, centred on `gapAt`. With a gap of 0.5 the row covers the full
        // turn less 1 radian.
        const float span = glm::two_pi<float>() - 2.0f * ring.gap;
        for (int i = 0; i < count; ++i) {
            const float share = static_cast<float>(i) / static_cast<float>(columns);
            row.push_back(ring.PointAt(grid.closedAround ? glm::two_pi<float>() * share : from + span * share));
        }
        grid.AddRow(ring.centre, row, ring.colour, ring.bones);
    }
    return grid;
}

void AppendSurface(SkinnedGeometry& mesh, const SurfaceGrid& grid) {
    if (grid.rows() < 2) return;
    std::vector<glm::vec3> normals;
    for (int row = 0; row < grid.rows(); ++row)
        for (int column = 0; column < grid.columns; ++column) normals.push_back(GridNormal(grid, row, column));
    AppendTriangles(mesh, grid, normals);
}

// Both surfaces come from the same rings, so one index finds matching points on each. `adjust` may
// move points but must not change how many there are.
void AppendShell(SkinnedGeometry& mesh, const std::vector<Ring>& rings, int columns, float thickness,
                 const glm::vec4& lining, const std::function<void(SurfaceGrid&)>& adjust) {
    SurfaceGrid outer = Loft(rings, columns);
    std::vector<Ring> insideRings;
    for (const Ring& ring : rings) {
        Ring inside = ring.Grown(-thickness);
        inside.colour = lining;
        insideRings.push_back(inside);
    }
    SurfaceGrid inner = Loft(insideRings, columns);
    inner.facesInward = true;
    // This runs before normals and edges are made, so that both follow the moved points. The
    // callback sees each grid once and can tell the lining by `facesInward`.
    if (adjust) {
        adjust(outer);
        adjust(inner);
    }
    AppendSurface(mesh, outer);
    AppendSurface(mesh, inner);

    const int rows = outer.rows();
    if (rows < 2) return;
    const auto rowEdge = [&](int row, int towards) {
        if (rings[static_cast<std::size_t>(row)].width <= thickness) return;  // closed by a pole
        std::vector<std::size_t> edge;
        std::vector<glm::vec3> out;
        for (int column = 0; column < outer.columns; ++column) {
            edge.push_back(outer.At(row, column));
            // The direction from the neighbouring row to the edge points out of the garment, which
            // is the way the strip has to face.
            out.push_back(outer.points[outer.At(row, column)] - outer.points[outer.At(towards, column)]);
        }
        AppendEdge(mesh, edge, outer, inner, outer.closedAround, out);
    };
    rowEdge(0, 1);
    rowEdge(rows - 1, rows - 2);
    if (outer.closedAround) return;
    // An open garment has two more edges, its first and last columns, which run along the rows and
    // do not close on themselves.
    for (const auto& [column, towards] : {std::pair{0, 1}, std::pair{outer.columns - 1, outer.columns - 2}}) {
        std::vector<std::size_t> edge;
        std::vector<glm::vec3> out;
        for (int row = 0; row < rows; ++row) {
            edge.push_back(outer.At(row, column));
            out.push_back(outer.points[outer.At(row, column)] - outer.points[outer.At(row, towards)]);
        }
        AppendEdge(mesh, edge, outer, inner, false, out);
    }
}

// Adds no caps, so the surface is closed only if the first and last rings shrink to points, as
// those of EllipsoidRings do.
void AppendBlob(SkinnedGeometry& mesh, std::vector<Ring> rings, int columns) { AppendSurface(mesh, Loft(rings, columns)); }

// Rings run from the pole against `up` to the pole along it: 5 rings at squareness 2 are lifted by
// -1, -0.707, 0, 0.707 and 1 times the radius. `count` must be at least 2, as count - 1 is a
// divisor, and `side` must not be parallel to `up`.
std::vector<Ring> EllipsoidRings(const glm::vec3& centre, const glm::vec3& radii, int count, const glm::vec4& colour,
                                 const BoneBlend& bones, const glm::vec3& side, const glm::vec3& up, float squareness) {
    std::vector<Ring> rings;
    const glm::vec3 ahead = glm::normalize(glm::cross(side, up));
    const float exponent = 2.0f / std::max(squareness, 0.5f);
    for (int i = 0; i < count; ++i) {
        const float theta = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(count - 1);
        const float lift = -SignedPower(std::cos(theta), exponent);
        // The poles are set to 0 outright, because the float sine of pi can come out just below
        // zero, and a fractional power of that is NaN.
        const float spread = i == 0 || i == count - 1 ? 0.0f : std::pow(std::sin(theta), exponent);
        Ring ring;
        ring.centre = centre + up * (lift * radii.y);
        ring.side = side;
        ring.ahead = ahead;
        ring.width = radii.x * spread;
        ring.front = radii.z * spread;
        ring.back = radii.z * spread;
        ring.squareness = squareness;
        ring.colour = colour;
        ring.bones = bones;
        rings.push_back(ring);
    }
    return rings;
}

// A Catmull-Rom curve through the points, with `t` shared evenly among the segments whatever their
// length. With 4 points, 0.5 scales to 1.5, halfway between points 1 and 2.
glm::vec3 PathAt(const std::vector<glm::vec3>& path, float t) {
    if (path.size() < 2) return path.empty() ? glm::vec3(0.0f) : path.front();
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(path.size() - 1);
    // The cap puts t = 1 at the end of the last segment, with u at 1, and not at the start of one
    // that does not exist.
    const int i = std::min(static_cast<int>(scaled), static_cast<int>(path.size()) - 2);
    const float u = scaled - static_cast<float>(i);
    const auto point = [&](int k) {
        return path[static_cast<std::size_t>(std::clamp(k, 0, static_cast<int>(path.size()) - 1))];
    };
    const glm::vec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u * u +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u * u * u);
}

std::vector<Ring> StrandRings(const Strand& strand) {
    std::vector<Ring> rings;
    const int count = std::max(strand.rings, 2);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        const glm::vec3 at = PathAt(strand.path, t);
        // At the strand's two ends one of the samples is held at the end itself, so the tangent
        // there looks to one side only.
        glm::vec3 tangent = PathAt(strand.path, std::min(t + 0.02f, 1.0f)) - PathAt(strand.path, std::max(t - 0.02f, 0.0f));
        tangent = glm::length(tangent) > 1e-6f ? glm::normalize(tangent) : glm::vec3(0.0f, -1.0f, 0.0f);
        // Taking away the part along the tangent leaves `side` square to the strand. If the strand
        // runs along `side` nothing is left, and the x axis stands in.
        glm::vec3 side = strand.side - tangent * glm::dot(strand.side, tangent);
        side = glm::length(side) > 1e-5f ? glm::normalize(side) : glm::vec3(1.0f, 0.0f, 0.0f);
        glm::vec3 ahead = glm::cross(side, tangent);
        // Keeps the front depth towards `out` all along the strand, so front and back do not trade
        // places where it bends.
        if (glm::dot(ahead, strand.out) < 0.0f) ahead = -ahead;
        Ring ring;
        ring.centre = at;
        ring.side = side;
        ring.ahead = ahead;
        ring.width = std::max(strand.width(t), 0.0f);
        ring.front = std::max(strand.depth(t), 0.0f);
        ring.back = ring.front * strand.depthBehind;
        // Without width the depth goes too, so the strand ends in a point and not in a flat line.
        if (ring.width <= 0.0f) ring.front = ring.back = 0.0f;
        ring.colour = strand.colour;
        ring.bones = strand.bones(t, at);
        rings.push_back(ring);
    }
    return rings;
}

// Stations 0, 0.5, 0.5 become 0, 0.5, 0.501. The gap also keeps At from dividing by zero between
// two keys.
Profile::Profile(std::vector<ProfileKey> keys) : keys_(std::move(keys)) {
    // Stations only rise, so a later key never lands before an earlier one.
    for (std::size_t i = 1; i < keys_.size(); ++i)
        keys_[i].station = std::max(keys_[i].station, keys_[i - 1].station + 1e-3f);
}

// Needs at least one key. Outside the keys the nearest end's sizes hold, under the station that
// was asked for.
ProfileKey Profile::At(float station) const {
    if (station <= keys_.front().station) return {station, keys_.front().width, keys_.front().front, keys_.front().back,
                                                  keys_.front().shift};
    if (station >= keys_.back().station) return {station, keys_.back().width, keys_.back().front, keys_.back().back,
                                                 keys_.back().shift};
    // The station is now strictly inside the keys, so the last key stops this search before it
    // runs off the end.
    std::size_t i = 0;
    while (keys_[i + 1].station < station) ++i;
    const float u = (station - keys_[i].station) / (keys_[i + 1].station - keys_[i].station);
    const auto key = [&](int k) {
        return keys_[static_cast<std::size_t>(std::clamp(k, 0, static_cast<int>(keys_.size()) - 1))];
    };
    const int at = static_cast<int>(i);
    // The same curve as PathAt, for one field. The clamp allows a quarter of the keys' difference
    // on either side: between 1 and 2 the result stays within 0.75 and 2.25.
    const auto blend = [&](float ProfileKey::*field) {
        const float p0 = key(at - 1).*field, p1 = key(at).*field, p2 = key(at + 1).*field, p3 = key(at + 2).*field;
        const float value = 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u * u +
                                    (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u * u * u);
        // Between two keys the curve stays within them, so a taper never bulges past its ends.
        return std::clamp(value, std::min(p1, p2) - 0.25f * std::abs(p2 - p1), std::max(p1, p2) + 0.25f * std::abs(p2 - p1));
    };
    ProfileKey sampled;
    sampled.station = station;
    // That margin can reach below zero near a key of 0, so sizes are floored. A shift may be
    // negative and is left as it is.
    sampled.width = std::max(blend(&ProfileKey::width), 0.0f);
    sampled.front = std::max(blend(&ProfileKey::front), 0.0f);
    sampled.back = std::max(blend(&ProfileKey::back), 0.0f);
    sampled.shift = blend(&ProfileKey::shift);
    return sampled;
}

// Returns rising positions that include the profile's keys between the two ends, with `between`
// even steps inside each interval. From 0 to 1 with a key at 0.5 and one step between, that is 0,
// 0.25, 0.5, 0.75 and 1.
std::vector<float> Stations(const Profile& profile, float from, float to, int between, std::vector<float> seams) {
    constexpr float kSeam = 1e-4f;
    std::vector<float> stations;
    const std::vector<ProfileKey>& keys = profile.keys();
    std::vector<float> marks = {from};
    for (const ProfileKey& key : keys)
        if (key.station > from && key.station < to) marks.push_back(key.station);
    marks.push_back(to);
    for (std::size_t i = 0; i + 1 < marks.size(); ++i)
        for (int k = 0; k <= between; ++k)
            stations.push_back(marks[i] + (marks[i + 1] - marks[i]) * static_cast<float>(k) / static_cast<float>(between + 1));
    stations.push_back(to);
    // A seam at an end is dropped, since half of its pair would fall outside the span.
    std::erase_if(seams, [&](float seam) { return seam <= from + kSeam || seam >= to - kSeam; });
    // Nothing else may sit on a seam, or the change there would be spread out again.
    std::erase_if(stations, [&](float station) {
        return std::any_of(seams.begin(), seams.end(), [&](float seam) { return std::abs(station - seam) < 0.004f; }) &&
               station != from && station != to;
    });
    // Each seam becomes two stations very close together, 0.4999 and 0.5001 for one at 0.5, so
    // that a change between them looks sharp.
    for (float seam : seams) {
        stations.push_back(seam - kSeam);
        stations.push_back(seam + kSeam);
    }
    // The seam pairs were added at the end, and unique removes only neighbouring repeats, so the
    // sort has to come first.
    std::sort(stations.begin(), stations.end());
    stations.erase(std::unique(stations.begin(), stations.end()), stations.end());
    return stations;
}

// Eases from 0 to 1 with no slope at either end: a quarter of the way gives 0.15625. With `from`
// above `to` the ramp runs the other way, so Ramp(1, 0, 0.25) is 0.84375.
float Ramp(float from, float to, float value) {
    // Equal ends make a hard step, which also avoids a division by zero.
    if (from == to) return value < from ? 0.0f : 1.0f;
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace game
