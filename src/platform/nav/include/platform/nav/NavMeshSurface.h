// NavMeshSurface: the scene's navigation mesh, built from its colliders when first asked for.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/nav/NavMesh.h"

namespace cb {

class World;

// One per scene, on any object. The mesh is built lazily, on the first query after the scene
// loaded, from every static solid collider active then (see CollectNavGeometry); it lives as long
// as the component. Colliders moved afterwards are not seen until Rebuild.
class NavMeshSurface : public Behaviour {
  public:
    // Scene-set; see NavBuildSettings.
    float agentRadius = NavBuildSettings{}.agentRadius;
    float agentHeight = NavBuildSettings{}.agentHeight;
    float agentClimb = NavBuildSettings{}.agentClimb;
    float agentMaxSlope = NavBuildSettings{}.agentMaxSlope;
    float cellSize = NavBuildSettings{}.cellSize;
    float cellHeight = NavBuildSettings{}.cellHeight;
    // Colliders on layers outside this mask are left out (menu and interface layers).
    int layerMask = -1;

    ~NavMeshSurface() override;
    void OnEnable() override;
    void OnDisable() override;

    // Null when the scene has nothing walkable (logged once).
    NavMesh* mesh();
    void Rebuild();
    NavBuildSettings settings() const;

    // The enabled surface of the current world, or null.
    static NavMeshSurface* Active();

    static void Register();

  private:
    std::unique_ptr<NavMesh> mesh_;
    bool built_ = false;
};

// Triangles of every enabled, solid (not trigger) collider of active objects in `world` on a layer
// of `layerMask`, except character controllers and non-kinematic rigid bodies, which move. Boxes
// are exact; spheres and capsules count as the boxes around them.
NavGeometry CollectNavGeometry(const World& world, int layerMask = -1);

}  // namespace cb
