// Light, MeshRenderer and TextMesh: the renderer's simpler components.
#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Light.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace cb {

// Holds the out-of-line parts of the light, mesh and text components: finding the main light,
// falling back to the default material, and computing a mesh's box in world space.
Light::Light() = default;
Light::~Light() = default;

Light* Light::main() {
    // Takes the first usable light in search order; null when there is none.
    for (Light* l : World::Current().FindObjectsOfType<Light>())
        if (l->enabled() && !l->destroyPending()) return l;
    return nullptr;
}

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

// Returns a reference to the member or the shared default, so copy the pointer to keep it past a
// change of material.
const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    return material ? material : Material::Default();
}

// Gives the axis-aligned box around the eight transformed corners, which can be larger than the
// mesh: a unit cube turned 45 degrees about y spans about 1.41 in x and z.
void MeshRenderer::WorldBounds(Vector3& min, Vector3& max) const {
    const Mesh& m = PrimitiveMesh(mesh);
    Matrix4x4 model = Matrix4x4::TRS(transform->position(), transform->rotation(), transform->lossyScale());
    bool first = true;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of corner choose max or min for x, y and z; corner 5 is max x, min y,
        // max z.
        Vector3 local((corner & 1) ? m.boundsMax.x : m.boundsMin.x,
                      (corner & 2) ? m.boundsMax.y : m.boundsMin.y,
                      (corner & 4) ? m.boundsMax.z : m.boundsMin.z);
        Vector3 w = model.MultiplyPoint3x4(local);
        // The first corner overwrites both outputs, so callers need not initialise them.
        min = first ? w : Vector3::Min(min, w);
        max = first ? w : Vector3::Max(max, w);
        first = false;
    }
}

TextMesh::TextMesh() = default;
TextMesh::~TextMesh() = default;

}  // namespace cb
