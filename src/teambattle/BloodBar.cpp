// The health bar over the avatars: fill, name text and facing.
#include "teambattle/BloodBar.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/TextMesh.h"
#include "teambattle/NetPlayerController.h"

// Each frame a bar copies the name text and health out of its avatar's record, then redraws the
// fill and turns to its target. Awake finds the avatar and the name label once, and Update depends
// on both lookups. Without an avatar the bar stays as it was.
BloodBar* BloodBar::mInstance = nullptr;

namespace {

// Looks at direct children only, so a match deeper down is not found; null when none matches.
cb::Transform* ChildNamed(cb::Transform* parent, const char* name) {
    for (cb::Transform* child : parent->children())
        if (child->gameObject->name == name) return child;
    return nullptr;
}

}  // namespace

BloodBar::BloodBar() {
    mInstance = this;
}

// A newer bar may have taken over mInstance, so only the bar it still points to clears it.
BloodBar::~BloodBar() {
    if (mInstance == this) mInstance = nullptr;
}

void BloodBar::Awake() {
    // References that are already set are kept; the search only fills the gaps.
    if (!mNetPlayer) mNetPlayer = GetComponentInParent<NetPlayerController>();
    if (!mNameTransform) mNameTransform = ChildNamed(transform, "Name");
    if (cb::Transform* name = mNameTransform.get())
        nameText_ = name->gameObject->GetComponent<cb::TextMesh>();
}

void BloodBar::Update() {
    NetPlayerController* avatar = mNetPlayer.get();
    if (!avatar) return;
    if (cb::TextMesh* text = nameText_.get())
        text->text = TeamTypeName(avatar->pInfo.mTeam) + "-" + avatar->pInfo.mNickName;
    m_blood = avatar->pInfo.mHp;
    ShowFill();
    FaceTarget();
}

void BloodBar::Register() {
    cb::RegisterComponent<BloodBar>("BloodBar")
        .Field("m_totalNum", &BloodBar::m_totalNum)
        .Field("looktTarget", &BloodBar::looktTarget)
        .Field("mBloodTransform", &BloodBar::mBloodTransform)
        .Field("mNameTransform", &BloodBar::mNameTransform)
        .Message("SetTotalBloodNum", &BloodBar::SetTotalBloodNum)
        .Message("SetBloodNum", &BloodBar::SetBloodNum);
}
