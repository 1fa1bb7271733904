// Building a navigation mesh: Recast voxelises the triangles into a walkable surface and its
// polygons, Detour turns them into a queryable mesh; then cut-off areas are switched off.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <map>
#include <memory>
#include <numeric>

#include "NavMeshDetour.h"

namespace cb {
namespace {

// Turns a triangle list into a queryable NavMesh, or into null and an error text. Build checks and
// flattens the input, BuildPolygons runs the Recast stages in their fixed order, MakeDetour packs
// the polygons into a Detour tile, and KeepLargestIsland may then clear the walk flags of smaller
// areas. RecastPtr owns each intermediate structure and frees it at scope end, so a failing stage
// can simply return. The polygon and detail meshes are owned by Build because MakeDetour still
// reads them after the voxel data is gone.
template <class T, void (*Free)(T*)>
struct RecastPtr {
    T* p;
    explicit RecastPtr(T* ptr) : p(ptr) {}
    ~RecastPtr() { Free(p); }
    RecastPtr(const RecastPtr&) = delete;
    RecastPtr& operator=(const RecastPtr&) = delete;
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
};

using Heightfield = RecastPtr<rcHeightfield, rcFreeHeightField>;
using Compact = RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using Contours = RecastPtr<rcContourSet, rcFreeContourSet>;
using PolyMesh = RecastPtr<rcPolyMesh, rcFreePolyMesh>;
using DetailMesh = RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

bool Fail(std::string* error, const char* why) {
    // Callers may pass no error string; the constant false lets a stage report and return in one
    // statement.
    if (error) *error = why;
    return false;
}

rcConfig ConfigFor(const NavBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Sizes become whole voxels, rounded against the agent: height and radius up, climb down. With
    // cells 0.3 wide and 0.4 high, height 1.5 gives 4, climb 0.5 gives 1 and radius 0.5 gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Counted in cells, so the limit stays near 12 world units at any cell size: 24 cells at
    // cellSize 0.5.
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are in cells, so their world size changes with cellSize: 64 cells cover 16
    // square units at 0.5 but 4 at 0.25.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is also Detour's limit per polygon; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    // The detail values are world units, unlike the voxel counts above.
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

// Voxels → walkable polygons with their height detail.
bool BuildPolygons(rcContext& ctx, rcConfig& cfg, const std::vector<float>& verts, const NavGeometry& g,
                   rcPolyMesh& pmesh, rcPolyMeshDetail& dmesh, std::string* error) {
    const int nverts = static_cast<int>(g.vertices.size());
    const int ntris = static_cast<int>(g.triangles.size() / 3);
    // The bounds must come first: the grid size is derived from them, and the heightfield needs
    // both.
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    Heightfield solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(error, "the voxel grid could not be made");
    // Zero means not walkable. The marking below only raises triangles that face up within the
    // slope limit, so their winding matters.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, g.triangles.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, g.triangles.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return Fail(error, "the triangles could not be voxelised");
    // These filters change which solid spans are walkable, so they run before the compact
    // heightfield, which takes over walkable spans only. The first can make low obstacles walkable
    // again; the next two remove ledges and places without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    Compact chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail(error, "the walkable voxels could not be gathered");
    // Eroding by the agent radius lets later paths treat the agent as a point. It precedes the
    // distance field, which in turn the region step reads.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(error, "the walkable regions could not be made");
    Contours cset(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return Fail(error, "the region outlines could not be traced");
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, pmesh))
        return Fail(error, "the walkable polygons could not be made");
    // Heights are sampled from the compact heightfield, so it must still be alive here.
    if (!rcBuildPolyMeshDetail(&ctx, pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, dmesh))
        return Fail(error, "the height detail could not be made");
    // Finding no polygons is not a failure to the stages above, so it gets its own message before
    // Detour sees it.
    if (pmesh.npolys == 0) return Fail(error, "nothing is walkable");
    return true;
}

bool MakeDetour(const rcConfig& cfg, const NavBuildSettings& s, rcPolyMesh& pmesh, rcPolyMeshDetail& dmesh,
                NavMesh::Detour& out, std::string* error) {
    // Detour copies these flags into the tile, so they must be set before the data is created.
    for (int i = 0; i < pmesh.npolys; ++i)
        pmesh.flags[i] = pmesh.areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = pmesh.flags;
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    // Detour wants the agent's sizes in world units, so they come from the settings and not from
    // the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail(error, "Detour refused the polygons");
    out.mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds; until then it belongs to
    // this function, which frees it on failure.
    if (!out.mesh || dtStatusFailed(out.mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail(error, "Detour could not take the mesh");
    }
    out.query = dtAllocNavMeshQuery();
    // 2048 caps the nodes one search can use.
    if (!out.query || dtStatusFailed(out.query->init(out.mesh, 2048)))
        return Fail(error, "Detour could not make a query");
    return true;
}

// Union-find with path halving over polygon indices.
int Root(std::vector<int>& parent, int i) {
    auto at = [&](int k) -> int& { return parent[static_cast<size_t>(k)]; };
    while (at(i) != i) {
        // Each step points a node at its grandparent. For the chain 3→2→1→0, Root(3) relinks 3 to
        // 1, moves to 1 and ends at 0, leaving a shorter chain for the next call.
        at(i) = at(at(i));
        i = at(i);
    }
    return i;
}

// The areas joined by links form islands; every polygon outside the one with the largest area
// loses its walk flag.
void KeepLargestIsland(dtNavMesh& mesh) {
    // The const reference picks the public getTile; the non-const overload is private to Detour.
    const dtNavMesh& cmesh = mesh;
    const dtMeshTile* tile = cmesh.getTile(0);
    if (!tile || !tile->header) return;
    const int count = tile->header->polyCount;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    std::vector<int> parent(static_cast<size_t>(count));
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 0; i < count; ++i)
        for (unsigned int k = tile->polys[i].firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
            // A link's ref also encodes tile and salt, so the bare polygon index is decoded before
            // it is used in parent.
            const auto j = static_cast<int>(mesh.decodePolyIdPoly(tile->links[k].ref));
            if (j >= 0 && j < count) parent[static_cast<size_t>(Root(parent, i))] = Root(parent, j);
        }
    std::map<int, float> area;
    // Areas are summed only after all links are merged, since a root may change until then.
    for (int i = 0; i < count; ++i) area[Root(parent, i)] += NavPolygonArea(*tile, tile->polys[i]);
    int best = -1;
    // The comparison is strict and the map is ordered by root, so equal areas keep the island with
    // the lowest root index.
    for (const auto& [root, a] : area)
        if (best < 0 || a > area[best]) best = root;
    // With islands of area 40 and 12, the polygons of the second get flag 0. They stay in the
    // tile, so polygonCount still includes them while walkableArea skips them.
    for (int i = 0; i < count; ++i)
        if (Root(parent, i) != best) mesh.setPolyFlags(base | static_cast<dtPolyRef>(i), 0);
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                        std::string* error) {
    if (geometry.empty()) {
        Fail(error, "no geometry");
        return nullptr;
    }
    // Recast uses the indices to read vertices without checking them, so a bad one must stop the
    // build here.
    for (int index : geometry.triangles)
        if (index < 0 || index >= static_cast<int>(geometry.vertices.size())) {
            Fail(error, "a triangle names a missing vertex");
            return nullptr;
        }
    std::vector<float> verts;
    verts.reserve(geometry.vertices.size() * 3);
    for (const Vector3& v : geometry.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    rcConfig cfg = ConfigFor(settings);
    PolyMesh pmesh(rcAllocPolyMesh());
    DetailMesh dmesh(rcAllocPolyMeshDetail());
    if (!BuildPolygons(ctx, cfg, verts, geometry, *pmesh, *dmesh, error)) return nullptr;

    std::unique_ptr<NavMesh> nav(new NavMesh());
    // The settings are kept because the queries size their search boxes from the agent's height
    // and radius.
    nav->settings_ = settings;
    nav->detour_ = std::make_unique<Detour>();
    if (!MakeDetour(cfg, settings, *pmesh, *dmesh, *nav->detour_, error)) return nullptr;
    // Islands can only be found now, because Detour creates the links when the tile is added to
    // the mesh.
    if (settings.keepLargestAreaOnly) KeepLargestIsland(*nav->detour_->mesh);
    return nav;
}

}  // namespace cb
