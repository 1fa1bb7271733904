// NavMeshDetour: the Detour objects behind a NavMesh (private to the library).
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/NavMesh.h"

namespace cb {

// Polygons with this flag are walked; the build clears it on areas cut off from the main one.
constexpr unsigned short kNavWalkFlag = 1;

// The area of a polygon seen from above.
inline float NavPolygonArea(const dtMeshTile& tile, const dtPoly& poly) {
    float area = 0.0f;
    const float* a = &tile.verts[poly.verts[0] * 3];
    for (int i = 2; i < poly.vertCount; ++i) {
        const float* b = &tile.verts[poly.verts[i - 1] * 3];
        const float* c = &tile.verts[poly.verts[i] * 3];
        const float twice = (b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2]);
        area += (twice < 0.0f ? -twice : twice) * 0.5f;
    }
    return area;
}

struct NavMesh::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;

    Detour() { filter.setIncludeFlags(kNavWalkFlag); }
    ~Detour() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    Detour(const Detour&) = delete;
    Detour& operator=(const Detour&) = delete;
};

}  // namespace cb
