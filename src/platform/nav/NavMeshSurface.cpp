// The scene's navigation mesh component: lazy build from the colliders, the active surface.
#include "platform/nav/NavMeshSurface.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace cb {
namespace {

// Keeps a shared list of enabled surfaces and gives each a mesh built on first request. OnEnable
// and OnDisable edit the list, and Active walks it in order of enabling to find a surface in the
// current world. mesh() caches its outcome until Rebuild clears it.
std::vector<NavMeshSurface*>& Enabled() {
    static std::vector<NavMeshSurface*> list;
    return list;
}

}  // namespace

NavMeshSurface::~NavMeshSurface() {
    // The list holds raw pointers, so a destroyed surface must leave it; erasing one that is
    // already gone does nothing.
    OnDisable();
}

void NavMeshSurface::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void NavMeshSurface::OnDisable() {
    std::erase(Enabled(), this);
}

NavMesh* NavMeshSurface::mesh() {
    if (!built_) {
        // Set before the build, so a failure is remembered too: later calls return null without
        // building or logging again.
        built_ = true;
        std::string error;
        mesh_ = NavMesh::Build(CollectNavGeometry(World::Current(), layerMask), settings(), &error);
        if (!mesh_) Log::Info("NavMeshSurface \"" + gameObject->name + "\": no navigation mesh: " + error);
    }
    return mesh_.get();
}

// Only drops the mesh; the next mesh() call builds the new one. Pointers obtained from mesh()
// earlier dangle after this.
void NavMeshSurface::Rebuild() {
    built_ = false;
    mesh_.reset();
}

// keepLargestAreaOnly is not copied, so it stays at its default of true.
NavBuildSettings NavMeshSurface::settings() const {
    NavBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    return s;
}

NavMeshSurface* NavMeshSurface::Active() {
    if (!World::HasCurrent()) return nullptr;
    const World* current = &World::Current();
    // Surfaces of another world (tests make several) are not this scene's.
    for (NavMeshSurface* s : Enabled())
        if (&s->gameObject->world() == current && s->gameObject->activeInHierarchy()) return s;
    return nullptr;
}

void NavMeshSurface::Register() {
    using S = NavMeshSurface;
    RegisterComponent<S>("NavMeshSurface")
        .Field("agentRadius", &S::agentRadius)
        .Field("agentHeight", &S::agentHeight)
        .Field("agentClimb", &S::agentClimb)
        .Field("agentMaxSlope", &S::agentMaxSlope)
        .Field("cellSize", &S::cellSize)
        .Field("cellHeight", &S::cellHeight)
        .Field("layerMask", &S::layerMask);
}

}  // namespace cb
