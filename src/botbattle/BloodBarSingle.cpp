// The health bar over a bot, and the fill and facing shared with the avatars' bar.
#include "botbattle/BloodBarSingle.h"

#include <algorithm>

#include "botbattle/enemyLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

namespace {

// Draws a health bar by moving and scaling a child named "Blood", and turns the bar towards a
// tagged object. Each Update copies the bot's health into m_blood before ShowFill turns it into a
// share of m_totalNum.
cb::Transform* ChildNamed(cb::Transform* parent, const char* name) {
    for (cb::Transform* child : parent->children())
        if (child->gameObject->name == name) return child;
    return nullptr;
}

}  // namespace

void BloodBarBase::ShowFill() {
    if (!mBloodTransform) mBloodTransform = ChildNamed(transform, "Blood");
    cb::Transform* fill = mBloodTransform.get();
    if (!fill) return;
    // A total of 0 would divide by zero: such a bar reads empty.
    const float h = m_totalNum > 0 ? static_cast<float>(m_blood) / static_cast<float>(m_totalNum) : 0.0f;
    cb::Vector3 p = fill->localPosition();
    // Shifting by half of the missing share keeps the left end of a fill one unit wide in place:
    // 25 of 100 gives h = 0.25 and x = -0.375, so the left end stays at -0.5.
    p.x = (1.0f - h) * -0.5f;
    fill->SetLocalPosition(p);
    cb::Vector3 s = fill->localScale();
    s.x = h;
    fill->SetLocalScale(s);
}

void BloodBarBase::FaceTarget() {
    if (!looktTarget && !searched_) {
        // The tag search runs once per bar, even if it finds nothing, to avoid a search every
        // frame.
        searched_ = true;
        if (cb::GameObject* look = cb::GameObject::FindWithTag("LookObject")) looktTarget = look->transform;
    }
    if (cb::Transform* target = looktTarget.get()) transform->LookAt(target);
}

void BloodBarSingle::Awake() {
    if (!myEnemyLogic) myEnemyLogic = GetComponentInParent<enemyLogic>();
}

void BloodBarSingle::Update() {
    enemyLogic* bot = myEnemyLogic.get();
    if (!bot) return;
    // Health below zero would give the fill a negative scale.
    m_blood = std::max(0, bot->blood);
    ShowFill();
    FaceTarget();
}

void BloodBarSingle::Register() {
    cb::RegisterComponent<BloodBarSingle>("BloodBarSingle")
        .Field("m_totalNum", &BloodBarSingle::m_totalNum)
        .Field("looktTarget", &BloodBarSingle::looktTarget)
        .Field("mBloodTransform", &BloodBarSingle::mBloodTransform)
        .Field("myEnemyLogic", &BloodBarSingle::myEnemyLogic)
        .Message("SetTotalBloodNum", &BloodBarSingle::SetTotalBloodNum)
        .Message("SetBloodNum", &BloodBarSingle::SetBloodNum);
}
