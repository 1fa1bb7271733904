// MeshRenderer: draws one primitive mesh with one material at its object's transform.
#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace cb {

class MeshRenderer : public Behaviour {
  public:
    MeshRenderer();
    ~MeshRenderer() override;

    PrimitiveType mesh = PrimitiveType::Box;
    // Null draws with Material::Default().
    std::shared_ptr<Material> material;

    const std::shared_ptr<Material>& sharedMaterial() const;
    // World-space axis-aligned bounds of the mesh at the object's current transform.
    void WorldBounds(Vector3& min, Vector3& max) const;
};

}  // namespace cb
