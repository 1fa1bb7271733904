// The floating name, health bar and team badge of an avatar.
#include "round/ZTBloodBar.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "round/ZTPlayerInfo.h"
#include "round/ZTVocabulary.h"

// Keeps the label over an avatar in step with its player record. Awake finds the record's holder
// and the child transforms; Update then copies name, health and badge and turns the label towards
// the object tagged "LookObject". mInstance points to the bar that woke last.
ZTBloodBar* ZTBloodBar::mInstance = nullptr;

void ZTBloodBar::Awake() {
    mInstance = this;
    if (!mZTPlayerInfo) mZTPlayerInfo = GetComponentInParent<ZTPlayerInfo>();
    if (!mBloodTransform) mBloodTransform = transform->Find("blood");
    if (!mNameTransform) mNameTransform = transform->Find("Name");
    if (!mTeamLogo) mTeamLogo = transform->Find("TeamLogo");
}

void ZTBloodBar::OnDestroy() {
    // A later bar may have taken mInstance over, and its pointer must survive this one's end.
    if (mInstance == this) mInstance = nullptr;
}

void ZTBloodBar::Update() {
    if (!mZTPlayerInfo) return;
    const ZTPlayerRecord& info = mZTPlayerInfo->record();
    if (mNameTransform)
        if (auto* text = mNameTransform->gameObject->GetComponent<cb::TextMesh>())
            text->text = info.mNickName;
    m_blood = info.mHp;
    // With a total of zero the division is skipped and the bar keeps its shape.
    if (mBloodTransform && m_totalNum != 0) {
        const float f = static_cast<float>(m_blood) / static_cast<float>(m_totalNum);
        cb::Vector3 p = mBloodTransform->localPosition();
        cb::Vector3 s = mBloodTransform->localScale();
        // Shifts the bar as it shrinks so that one end stays put: at f = 0.25 a bar one unit wide
        // is centred on -0.375 and spans -0.5 to -0.25.
        p.x = (1.0f - f) * -0.5f;
        s.x = f;
        mBloodTransform->SetLocalPosition(p);
        mBloodTransform->SetLocalScale(s);
    }
    if (!looktTarget)
        if (cb::GameObject* look = cb::GameObject::FindWithTag("LookObject")) looktTarget = look->transform;
    if (looktTarget) {
        // Turned so that its front (-z, where the text reads) faces the viewer.
        const cb::Vector3 here = transform->position();
        // The target is the viewer's position mirrored through the label: with the label at x = 1
        // and the viewer at x = 4, it looks at x = -2.
        transform->LookAt(here * 2.0f - looktTarget->position());
    }
    if (!mTeamLogo) return;
    auto* logo = mTeamLogo->gameObject->GetComponent<cb::MeshRenderer>();
    const int k = static_cast<int>(info.mTeamLogo);
    // A logo number without a material leaves the present badge in place.
    if (!logo || k < 0 || k >= static_cast<int>(mTeamLogoMaterials.size()) || !mTeamLogoMaterials[k]) return;
    const std::string member = "TeamLogo_" + std::to_string(k);
    if (logo->material && logo->material->name.find(member) != std::string::npos) return;
    // The replaced material is released with the last reference to it.
    logo->material = mTeamLogoMaterials[k];
}
