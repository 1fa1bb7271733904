// The robber avatar's skin materials.
#include "round/ZTCharacterSkin.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "progress/GrowthManagerKit.h"
#include "round/ZTPlayerInfo.h"

namespace {

constexpr int kSkinCount = 20;

cb::GameObject* Part(cb::Transform* body, const char* path) {
    cb::Transform* t = body ? body->Find(path) : nullptr;
    return t ? t->gameObject : nullptr;
}

// A part is one mesh or a few (a hat with its peak): the part's own renderer takes the material.
void Dress(cb::GameObject* part, const std::shared_ptr<cb::Material>& material) {
    if (!part || !material) return;
    if (auto* r = part->GetComponent<cb::MeshRenderer>()) r->material = material;
}

}  // namespace

void ZTCharacterSkin::Start() {
    if (!pInfo) pInfo = GetComponentInParent<ZTPlayerInfo>();
    cb::Transform* root = pInfo ? pInfo->transform : transform;
    cb::Transform* body = root->Find("Capsule/handother");
    const bool festive = pInfo && pInfo->mThemeType == ZTThemeType::ThemeChristmas;
    handleft = Part(body, "handleft/handleft_new");
    handright = Part(body, festive ? "handrightThemeChristmas/handright_new" : "handright/handright_new");
    head = Part(body, "head/head_new");
    hat = Part(body, "head/hat");
    trunk = Part(body, "trunk/trunk_new");
    legleft = Part(body, "legleft/legleft_new");
    legright = Part(body, "legright/legright_new");
    if (!pInfo) return;
    const auto item = GrowthManagerKit::GetSkinItemInfoByName(pInfo->mSkinName);
    if (!item) return;
    const int n = std::min<int>(kSkinCount, static_cast<int>(robberBodySkin.size()));
    for (int k = 0; k < n; ++k) {
        if (!robberBodySkin[k] || robberBodySkin[k]->name != item->mBodyMaterialName) continue;
        // The head keeps its face colour in this build: its mesh is the skin, the shirt is the body.
        for (cb::GameObject* part :
             {handleft.get(), handright.get(), trunk.get(), legleft.get(), legright.get()})
            Dress(part, robberBodySkin[k]);
        if (k < static_cast<int>(robberHatSkin.size())) Dress(hat, robberHatSkin[k]);
        return;
    }
}
