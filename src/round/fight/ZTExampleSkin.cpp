// The first-person hands in the chosen skin.
#include "round/ZTExampleSkin.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "progress/GrowthManagerKit.h"

ZTExampleSkin* ZTExampleSkin::mInstance = nullptr;

void ZTExampleSkin::Awake() {
    mInstance = this;
}

void ZTExampleSkin::OnDestroy() {
    if (mInstance == this) mInstance = nullptr;
}

void ZTExampleSkin::Start() {
    if (!handmaterial) return;
    const GSkinItemInfo item = GrowthManagerKit::GetCurSettedSkinInfo();
    const int n = std::min<int>(20, static_cast<int>(robberHandSkin.size()));
    for (int k = 0; k < n; ++k) {
        const std::shared_ptr<cb::Material>& skin = robberHandSkin[k];
        // Matched by the head material's name, which is what the catalogue gives the hands.
        if (!skin || skin->name != item.mHeadMaterialName) continue;
        handmaterial->color = skin->color;
        handmaterial->mainTexture = skin->mainTexture;
        break;
    }
    // Every first-person hand model carries a material of the hand material's name; each renderer
    // holds its own copy, so the look is handed to all of them.
    for (cb::MeshRenderer* r : gameObject->GetComponentsInChildren<cb::MeshRenderer>(true))
        if (r->material && r->material->name == handmaterial->name) {
            r->material->color = handmaterial->color;
            r->material->mainTexture = handmaterial->mainTexture;
        }
}
