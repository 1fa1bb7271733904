// NavMesh: a navigation mesh for one kind of walker, built from triangles, and its path queries.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace cb {

// The walker the mesh is made for and the resolution of the voxel grid it is built on.
struct NavBuildSettings {
    float agentRadius = 0.45f;    // the mesh keeps this far from walls
    float agentHeight = 1.8f;     // lower overhangs are not walkable under
    float agentClimb = 0.4f;      // the highest step walked up
    float agentMaxSlope = 45.0f;  // degrees; steeper surfaces are not walkable
    float cellSize = 0.2f;        // horizontal voxel size
    float cellHeight = 0.1f;      // vertical voxel size
    // Surfaces not joined to the largest walkable area (roof tops, the tops of crates and walls)
    // are dropped, so no query can send a walker where it could never get to.
    bool keepLargestAreaOnly = true;
};

// Triangle soup in world space: three indices into `vertices` per triangle. A triangle's front is
// the side from which its corners run clockwise (the engine's left-handed convention).
struct NavGeometry {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    void AddBox(const Vector3 corners[8]);  // corners indexed by bits x=1, y=2, z=4 (set: +)
    bool empty() const { return triangles.empty(); }
};

// A path as its corner points, start and end included.
struct NavPath {
    std::vector<Vector3> corners;
    // The end lies on another area or off the mesh: the corners lead to the nearest point the
    // walker can get to.
    bool partial = false;
};

class NavMesh {
  public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null with the reason in `error` when the geometry has no walkable surface or Recast fails.
    static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                          std::string* error = nullptr);

    // The point on the mesh nearest to `point` within `maxDistance` horizontally (and one agent
    // height vertically); false when there is none.
    bool SamplePosition(const Vector3& point, float maxDistance, Vector3& onMesh) const;
    // A path from the mesh point nearest `start` toward the one nearest `end`. An end that cannot
    // be reached (a closed room, a crate top) gives a partial path to the nearest walkable point
    // within 8 units of it; false when the start is off the mesh or nothing is that near the end.
    // A path is at most 256 polygons long, more than any arena needs.
    bool FindPath(const Vector3& start, const Vector3& end, NavPath& path) const;
    // True when a full (not partial) path joins the two points.
    bool IsReachable(const Vector3& start, const Vector3& end) const;

    int polygonCount() const;
    const NavBuildSettings& settings() const { return settings_; }
    // Walkable area in square units (kept polygons only).
    float walkableArea() const;

    // The Detour objects, defined inside the library only.
    struct Detour;

  private:
    NavMesh();
    NavBuildSettings settings_;
    std::unique_ptr<Detour> detour_;
};

}  // namespace cb
