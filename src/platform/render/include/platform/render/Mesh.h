// Mesh: triangle lists with normals and texture coordinates, and the built-in primitive shapes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace cb {

// The shapes a MeshRenderer can show. Sizes follow the usual engine conventions, centred on the
// object's origin: Box 1x1x1; Sphere diameter 1; Capsule height 2, radius 0.5, along y; Cylinder
// height 2, radius 0.5, along y; Plane 10x10 in xz facing +y; Quad 1x1 in xy facing -z.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;  // (0, 0) at the top-left of the texture
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    // Triangles; front faces wind clockwise seen from outside (the left-handed convention).
    std::vector<std::uint32_t> indices;
    Vector3 boundsMin, boundsMax;  // local axis-aligned bounds
    PrimitiveType type = PrimitiveType::Box;
};

// The shared mesh of a primitive, built once.
const Mesh& PrimitiveMesh(PrimitiveType type);

}  // namespace cb
