// Path queries on a built navigation mesh: nearest points, polygon paths and their corners.
#include <DetourCommon.h>

#include "NavMeshDetour.h"

namespace cb {
namespace {

// Answers point, path and size queries by handing plain float triples to the Detour query and mesh
// held in detour_. A path snaps both ends to polygons, searches a corridor of polygons between
// them, then pulls a straight line through it to get the corners. Reachability runs that whole
// search and refuses partial results. The query object keeps its search nodes between steps, so
// one mesh serves one thread at a time.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 128;
constexpr float kFarEndSearch = 8.0f;

void Put(const Vector3& v, float out[3]) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
}
Vector3 Get(const float v[3]) {
    return {v[0], v[1], v[2]};
}

}  // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, Vector3& onMesh) const {
    // Detour takes half sizes, so the box reaches maxDistance each way sideways but agentHeight up
    // and down.
    const float extents[3] = {maxDistance, settings_.agentHeight, maxDistance};
    float p[3], nearest[3];
    Put(point, p);
    dtPolyRef ref = 0;
    // An empty box is still a success in Detour; only a zero ref tells that nothing was found.
    if (dtStatusFailed(detour_->query->findNearestPoly(p, extents, &detour_->filter, &ref, nearest)) ||
        ref == 0)
        return false;
    // The box has corners beyond the radius: with maxDistance 2, an offset of (1.9, 1.9) is about
    // 2.7 away and is refused. Height is left out.
    const float dx = nearest[0] - p[0], dz = nearest[2] - p[2];
    if (dx * dx + dz * dz > maxDistance * maxDistance) return false;
    onMesh = Get(nearest);
    return true;
}

bool NavMesh::FindPath(const Vector3& start, const Vector3& end, NavPath& path) const {
    // Cleared first, so a false return leaves no corners from an earlier query.
    path.corners.clear();
    path.partial = false;
    dtNavMeshQuery& q = *detour_->query;
    const dtQueryFilter& filter = detour_->filter;
    // A walker stands within its radius of the mesh; a target may be a little further off it
    // (an aim point, a marker beside a wall).
    const float startExtents[3] = {settings_.agentRadius * 2.0f, settings_.agentHeight,
                                   settings_.agentRadius * 2.0f};
    const float endExtents[3] = {2.0f, settings_.agentHeight, 2.0f};
    float s[3], e[3], ns[3], ne[3];
    Put(start, s);
    Put(end, e);
    dtPolyRef startRef = 0, endRef = 0;
    if (dtStatusFailed(q.findNearestPoly(s, startExtents, &filter, &startRef, ns)) || startRef == 0)
        return false;
    if (dtStatusFailed(q.findNearestPoly(e, endExtents, &filter, &endRef, ne)) || endRef == 0) {
        // An end inside a closed room or on a crate: head for the nearest walkable point instead.
        const float wide[3] = {kFarEndSearch, settings_.agentHeight * 2.0f, kFarEndSearch};
        if (dtStatusFailed(q.findNearestPoly(e, wide, &filter, &endRef, ne)) || endRef == 0) return false;
        path.partial = true;
    }

    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    // A corridor longer than the buffer is cut yet still succeeds; its last polygon then differs
    // from endRef, as it does when the end cannot be reached.
    const dtStatus status = q.findPath(startRef, endRef, ns, ne, &filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(status) || npolys == 0) return false;
    float goal[3];
    dtVcopy(goal, ne);
    if (polys[npolys - 1] != endRef) {
        path.partial = true;
        // The goal moves to the point of the last reached polygon nearest the wanted end.
        q.closestPointOnPoly(polys[npolys - 1], ne, goal, nullptr);
    }
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int ncorners = 0;
    if (dtStatusFailed(
            q.findStraightPath(ns, goal, polys, npolys, corners, flags, refs, &ncorners, kMaxCorners)) ||
        ncorners == 0)
        return false;
    path.corners.reserve(static_cast<size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i) path.corners.push_back(Get(&corners[i * 3]));
    return true;
}

bool NavMesh::IsReachable(const Vector3& start, const Vector3& end) const {
    // An end snapped within the normal search box counts as reachable; one needing the wide search
    // does not.
    NavPath path;
    return FindPath(start, end, path) && !path.partial;
}

int NavMesh::polygonCount() const {
    const dtNavMesh& mesh = *detour_->mesh;
    // Build makes a single-tile mesh, so tile 0 holds every polygon, switched-off ones included.
    const dtMeshTile* tile = mesh.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

float NavMesh::walkableArea() const {
    const dtNavMesh& mesh = *detour_->mesh;
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->header) return 0.0f;
    float total = 0.0f;
    const dtPolyRef base = detour_->mesh->getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
        unsigned short flags = 0;
        // A polygon's ref is the tile's base ref with the polygon index in its low bits.
        detour_->mesh->getPolyFlags(base | static_cast<dtPolyRef>(i), &flags);
        if ((flags & kNavWalkFlag) == 0) continue;
        total += NavPolygonArea(*tile, tile->polys[i]);
    }
    return total;
}

}  // namespace cb
