// PrimitiveMesh: the built-in shapes (box, sphere, capsule, cylinder, plane, quad).
#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"

namespace cb {

namespace {
// Generates the six built-in meshes in code and keeps them for the life of the program. Flat
// shapes come from AddFace or a grid, round ones from AddLathe, which sweeps a list of rings about
// the y axis, with AddDisc closing the cylinder. Triangles go through AddTriangle, which settles
// the winding from the vertex normals, so vertices with their normals must be in the mesh before
// the triangles that use them. Make then adds the type and the bounds, and PrimitiveMesh hands out
// the stored results.
constexpr float kPi = 3.14159265358979f;

void AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(MeshVertex{p, n, uv});
}

// Adds a triangle and orients it so that it is front-facing seen from the side its vertex normals
// point to (clockwise seen from there, as the renderer's left-handed culling expects).
void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vector3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    Vector3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    Vector3 face = Vector3::Cross(pb - pa, pc - pa);
    // For the box face at z = -0.5 the first triangle gives a cross product of (0, 0, -1), which
    // agrees with its normal, so the order stays. A negative dot product means the triangle faces
    // the other way, and swapping two corners turns it round.
    if (Vector3::Dot(face, n) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners must run around the outline, because both triangles share the diagonal from a to c.
void AddGridQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

void Bounds(Mesh& m) {
    // Starts from a real vertex, not from zero, so the box never includes an origin the mesh
    // doesn't reach. The mesh must have at least one vertex.
    m.boundsMin = m.boundsMax = m.vertices.front().position;
    for (const MeshVertex& v : m.vertices) {
        m.boundsMin = Vector3::Min(m.boundsMin, v.position);
        m.boundsMax = Vector3::Max(m.boundsMax, v.position);
    }
}

// One flat face: centre, two half-extent axes, normal.
void AddFace(Mesh& m, Vector3 c, Vector3 u, Vector3 v, Vector3 n) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    // Texture v grows downwards, so the corner at -u +v gets (0, 0). Seen from outside, u should
    // point right and v up for the picture to be upright.
    AddVertex(m, c - u + v, n, Vector2(0, 0));
    AddVertex(m, c + u + v, n, Vector2(1, 0));
    AddVertex(m, c + u - v, n, Vector2(1, 1));
    AddVertex(m, c - u - v, n, Vector2(0, 1));
    AddGridQuad(m, base, base + 1, base + 2, base + 3);
}

Mesh MakeBox() {
    Mesh m;
    const float h = 0.5f;
    AddFace(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
    AddFace(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
    AddFace(m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
    AddFace(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
    AddFace(m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
    AddFace(m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
    return m;
}

// A surface of revolution about y: rings from top to bottom, each a (radius, y, normal y-tilt).
struct Ring {
    float radius, y, nx, ny;  // nx scales the radial part of the normal, ny its y part
    float v;
};

void AddLathe(Mesh& m, const std::vector<Ring>& rings, int segments) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Ring& r : rings) {
        // Runs one step past the last segment: the first and last vertex share a position but need
        // u = 0 and u = 1, or the texture would run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / segments;
            float cx = std::sin(a), cz = std::cos(a);
            AddVertex(m, {cx * r.radius, r.y, cz * r.radius},
                      Vector3(cx * r.nx, r.ny, cz * r.nx).normalized(),
                      Vector2(static_cast<float>(s) / segments, r.v));
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // The corners are a and b on the upper ring, d and c below them. With 32 segments the
            // stride is 33, so i = 1, s = 0 gives a = 33, b = 34, c = 67, d = 66.
            std::uint32_t a = base + i * stride + s, b = a + 1, c = a + stride + 1, d = a + stride;
            // On a ring of radius zero all vertices coincide, so one half of the quad would have
            // no area and is left out. The exact comparison works because Hemisphere starts at the
            // pole, where sin(0) is exactly 0.
            if (rings[i].radius == 0.0f)
                AddTriangle(m, a, c, d);
            else if (rings[i + 1].radius == 0.0f)
                AddTriangle(m, a, b, c);
            else
                AddGridQuad(m, a, b, c, d);
        }
}

std::vector<Ring> Hemisphere(float radius, float centreY, bool top, int steps, float v0, float v1) {
    std::vector<Ring> rings;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;  // 0 at the pole, 1 at the equator
        float phi = t * kPi * 0.5f;
        float ry = std::cos(phi), rr = std::sin(phi);
        float y = top ? centreY + ry * radius : centreY - ry * radius;
        rings.push_back(
            Ring{rr * radius, y, rr, top ? ry : -ry, top ? v0 + (v1 - v0) * t : v1 - (v1 - v0) * t});
    }
    // Steps run from the pole to the equator, which for the lower half is bottom to top; reversing
    // restores the top-to-bottom order that AddLathe takes. Its v is already counted from v1 at
    // the pole, so it still grows downwards.
    if (!top) std::reverse(rings.begin(), rings.end());
    return rings;
}

Mesh MakeSphere() {
    Mesh m;
    auto rings = Hemisphere(0.5f, 0.0f, true, 12, 0.0f, 0.5f);
    auto bottom = Hemisphere(0.5f, 0.0f, false, 12, 0.5f, 1.0f);
    // Skips the lower half's equator, which the upper half already supplied; keeping both would
    // add a band of zero height. That leaves 13 + 12 = 25 rings.
    rings.insert(rings.end(), bottom.begin() + 1, bottom.end());
    AddLathe(m, rings, 32);
    return m;
}

Mesh MakeCapsule() {
    Mesh m;
    auto rings = Hemisphere(0.5f, 0.5f, true, 8, 0.0f, 0.25f);
    auto bottom = Hemisphere(0.5f, -0.5f, false, 8, 0.75f, 1.0f);
    // Keeps both equators here: they lie at y = 0.5 and y = -0.5, and the band between them is the
    // straight wall. The whole capsule reaches from y = -1 to 1.
    rings.insert(rings.end(), bottom.begin(), bottom.end());
    AddLathe(m, rings, 32);
    return m;
}

void AddDisc(Mesh& m, float y, float radius, float ny, int segments) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    AddVertex(m, {0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    // The rim has one extra vertex because the last triangle reads centre + 2 + 31 = centre + 33
    // when there are 32 segments.
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * kPi * static_cast<float>(s) / segments;
        AddVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, {0, ny, 0},
                  {0.5f + std::sin(a) * 0.5f, 0.5f - std::cos(a) * 0.5f});
    }
    for (int s = 0; s < segments; ++s)
        AddTriangle(m, centre, centre + 1 + static_cast<std::uint32_t>(s),
                    centre + 2 + static_cast<std::uint32_t>(s));
}

Mesh MakeCylinder() {
    Mesh m;
    AddLathe(m, {Ring{0.5f, 1.0f, 1.0f, 0.0f, 0.0f}, Ring{0.5f, -1.0f, 1.0f, 0.0f, 1.0f}}, 32);
    // The caps bring their own rim vertices with vertical normals instead of sharing the wall's,
    // which keeps the edge sharp under lighting.
    AddDisc(m, 1.0f, 0.5f, 1.0f, 32);
    AddDisc(m, -1.0f, 0.5f, -1.0f, 32);
    return m;
}

Mesh MakePlane() {
    Mesh m;
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            AddVertex(m, {static_cast<float>(x) - 5.0f, 0.0f, 5.0f - static_cast<float>(z)}, {0, 1, 0},
                      {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z)
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            // A row holds 11 vertices for 10 cells, so the vertex below a is a + 11. The first
            // cell uses 0, 1, 12 and 11.
            std::uint32_t a = z * (cells + 1) + x;
            AddGridQuad(m, a, a + 1, a + cells + 2, a + cells + 1);
        }
    return m;
}

Mesh MakeQuad() {
    Mesh m;
    // A single face towards -z, so it is culled when seen from the +z side.
    AddFace(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return m;
}

Mesh Make(PrimitiveType type) {
    Mesh m;
    switch (type) {
        case PrimitiveType::Box:
            m = MakeBox();
            break;
        case PrimitiveType::Sphere:
            m = MakeSphere();
            break;
        case PrimitiveType::Capsule:
            m = MakeCapsule();
            break;
        case PrimitiveType::Cylinder:
            m = MakeCylinder();
            break;
        case PrimitiveType::Plane:
            m = MakePlane();
            break;
        case PrimitiveType::Quad:
            m = MakeQuad();
            break;
    }
    // Set after the switch, because each case replaces the whole mesh.
    m.type = type;
    Bounds(m);
    return m;
}
}  // namespace

const Mesh& PrimitiveMesh(PrimitiveType type) {
    // All six are built together on the first call. Their order must match the enumerator values,
    // since the type is used as the index.
    static const Mesh meshes[] = {Make(PrimitiveType::Box),     Make(PrimitiveType::Sphere),
                                  Make(PrimitiveType::Capsule), Make(PrimitiveType::Cylinder),
                                  Make(PrimitiveType::Plane),   Make(PrimitiveType::Quad)};
    return meshes[static_cast<int>(type)];
}

}  // namespace cb
