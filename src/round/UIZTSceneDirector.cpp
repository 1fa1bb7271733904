// The round screen's sprint potion, food buttons, badge, countdown lines and spectator switch.
#include "round/UIZTSceneDirector.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progress/GrowthManagerKit.h"
#include "round/ZTPlayer.h"
#include "round/ZTRoundFrontEnd.h"
#include "round/ZTRoundSession.h"
#include "round/ZTSceneEffects.h"

// Runs the round screen's widgets from one Update: the sprint cool-down, a food check each time
// foodTime passes kFoodRefresh, and the death match countdown. The sprint state is held in
// canUsingSprintPotion and originTime, which the two potion handlers change and UpdatePotion acts
// on in the next frame. Food clicks go to ZTPlayer, and the buttons catch up later by comparing
// its counts with preFoodNum. The widgets are optional: a missing one is skipped while the state
// still moves on.
UIZTSceneDirector* UIZTSceneDirector::mInstance = nullptr;
cb::Event<> UIZTSceneDirector::OnRun;
cb::Event<> UIZTSceneDirector::OnChangeView;

namespace {

void SetShown(cb::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void SetButtonEnabled(cb::UIImageButton* btn, bool enabled) {
    if (btn) btn->SetIsEnabled(enabled);
}

}  // namespace

void UIZTSceneDirector::Start() {
    UpdateTeamLogo(ZTTeamLogo::TeamLogo_0);
    curSprintPotionNum = GrowthManagerKit::GetCurSprintPotionNum();
    // A negative count is not an amount to show, so the label then keeps the text it had.
    if (potionNumLabel && curSprintPotionNum >= 0)
        potionNumLabel->SetText(std::to_string(curSprintPotionNum));
    InitFoodBtns();
}

void UIZTSceneDirector::Update() {
    UpdatePotion();
    foodTime += cb::Time::deltaTime();
    if (foodTime > kFoodRefresh) {
        foodTime = 0.0f;
        UpdateFoodBtns();
    }
    UpdateCounter();
}

void UIZTSceneDirector::UpdatePotion() {
    // While a sprint is ready the clock is held at zero, so the cool-down starts from its full
    // length whenever UsingPotionBtnPressed clears the flag.
    if (canUsingSprintPotion) {
        originTime = 0.0f;
        SetButtonEnabled(openPotionBtn, false);
        SetOverlayAlpha(0.0f);
        return;
    }
    if (originTime < kSprintCoolDown) {
        originTime += cb::Time::deltaTime();
        if (usingPotionFrontSprite) {
            // The overlay drains as time passes: a quarter of the way through the cool-down it is
            // 0.75 full. The clamp covers the last frame, which can carry originTime past the end
            // and would give a negative fill.
            const float fill = std::clamp(1.0f - originTime / kSprintCoolDown, 0.0f, 1.0f);
            if (fill != usingPotionFrontSprite->fillAmount()) {
                usingPotionFrontSprite->SetFillAmount(fill);
                usingPotionFrontSprite->MarkAsChanged();
            }
        }
    }
    // Tested after the addition above, so the sprint becomes ready in the same frame in which the
    // time runs out.
    if (originTime >= kSprintCoolDown) ReadySprint();
}

void UIZTSceneDirector::ReadySprint() {
    originTime = 0.0f;
    SetButtonEnabled(openPotionBtn, false);
    SetOverlayAlpha(0.0f);
    canUsingSprintPotion = true;
}

// Also marks the sprite as changed, which covers a fill amount set just before the call.
void UIZTSceneDirector::SetOverlayAlpha(float alpha) {
    if (!usingPotionFrontSprite) return;
    usingPotionFrontSprite->SetAlpha(alpha);
    usingPotionFrontSprite->MarkAsChanged();
}

void UIZTSceneDirector::PlayPotionClip(int which) {
    // A clip that is not configured is silent. The callers pass 0 for a refused press, 1 for an
    // opened potion and 2 for a sprint.
    if (which < static_cast<int>(potionClips.size())) ZTPlayClipOnce(gameObject, potionClips[which]);
}

// Spends one potion to end the cool-down early. GrowthManagerKit decides whether one is left; on
// refusal nothing changes but the sound and a tip that hides itself after kTipSeconds.
void UIZTSceneDirector::OpenOnePotionBtnPressed() {
    if (!GrowthManagerKit::UseOneSprintPotion()) {
        PlayPotionClip(0);
        SetShown(tapOpenPotionTip, true);
        Invoke("HideOpenPotionTip", kTipSeconds);
        return;
    }
    PlayPotionClip(1);
    curSprintPotionNum = GrowthManagerKit::GetCurSprintPotionNum();
    if (curSprintPotionNum < 0)
        cb::Log::Info("CurSprintPotionNum < 0 Error");
    else if (potionNumLabel)
        potionNumLabel->SetText(std::to_string(curSprintPotionNum));
    SetOverlayAlpha(0.0f);
    SetButtonEnabled(openPotionBtn, false);
    // This flag alone makes the sprint ready; originTime may still be part way, and UpdatePotion
    // zeroes it in the next frame.
    canUsingSprintPotion = true;
}

void UIZTSceneDirector::UsingPotionBtnPressed() {
    if (!canUsingSprintPotion) {
        PlayPotionClip(0);
        SetShown(tapUsePotionTip, true);
        Invoke("HideUsePotionTip", kTipSeconds);
        return;
    }
    PlayPotionClip(2);
    originTime = 0.0f;
    // The open button is usable only during the cool-down, when a potion has something to shorten.
    SetButtonEnabled(openPotionBtn, true);
    if (usingPotionFrontSprite) {
        usingPotionFrontSprite->SetFillAmount(1.0f);
        SetOverlayAlpha(1.0f);
    }
    canUsingSprintPotion = false;
    // Raised last, when the cool-down state is already in place for whoever listens.
    GenRunEvent();
}

void UIZTSceneDirector::HideOpenPotionTip() {
    SetShown(tapOpenPotionTip, false);
}
void UIZTSceneDirector::HideUsePotionTip() {
    SetShown(tapUsePotionTip, false);
}
// Shares its object with the refused-sprint tip but starts no timer, so it stays until HideTapTip
// or a still pending HideUsePotionTip hides it.
void UIZTSceneDirector::ShowTapTip() {
    SetShown(tapUsePotionTip, true);
}
void UIZTSceneDirector::HideTapTip() {
    SetShown(tapUsePotionTip, false);
}

void UIZTSceneDirector::FoodBtnPressed(int index) {
    cb::Log::Info("ZTPropType type " + std::to_string(index));
    if (!ZTPlayer::mInstance) return;
    // Only 2 selects the second food; 1 and every other number select the first. EatFood itself
    // checks that one is left, and the button's count follows at the next food refresh.
    ZTPlayer::mInstance->EatFood(index == 2 ? ZTPropType::PropFood2 : ZTPropType::PropFood1);
}

cb::UIImageButton* UIZTSceneDirector::FoodButton(int slot) const {
    return slot < static_cast<int>(foodBtn.size()) ? foodBtn[slot].get() : nullptr;
}

void UIZTSceneDirector::ShowFoodBtn(int slot, int count) {
    cb::UIImageButton* btn = FoodButton(slot);
    if (!btn || !ZTPlayer::mInstance) return;
    // Entries 0 and 1 are read without a size check here, so the player's PreInitProp must have
    // filled the food list before.
    const std::string& icon = ZTPlayer::mInstance->m_STPropFoods[slot].PropIconName;
    btn->gameObject->SetActive(true);
    btn->normalSprite = icon;
    // The button's own sprite follows normalSprite; the icon drawn over it is a child's.
    for (cb::Transform* child : btn->gameObject->transform->children())
        if (auto* sprite = child->gameObject->GetComponent<cb::UISprite>()) sprite->SetSpriteName(icon);
    if (auto* label = btn->gameObject->GetComponentInChildren<cb::UILabel>(true))
        label->SetText(std::to_string(count));
    btn->UpdateImage();
}

void UIZTSceneDirector::InitFoodBtns() {
    if (!ZTPlayer::mInstance) return;
    for (int slot = 0; slot < 2; ++slot) {
        const int count = ZTPlayer::mInstance->m_STPropFoods[slot].PropNum;
        preFoodNum[slot] = count;
        if (count <= 0) {
            if (cb::UIImageButton* btn = FoodButton(slot)) btn->gameObject->SetActive(false);
        } else {
            ShowFoodBtn(slot, count);
        }
    }
}

void UIZTSceneDirector::UpdateFoodBtns() {
    if (!ZTPlayer::mInstance) return;
    for (int slot = 0; slot < 2; ++slot) {
        const int count = ZTPlayer::mInstance->m_STPropFoods[slot].PropNum;
        if (count <= 0) {
            if (cb::UIImageButton* btn = FoodButton(slot)) btn->gameObject->SetActive(false);
            // Storing zero makes the next pick-up count as a change: going from 0 to 1 shows the
            // button again, while an unchanged count costs no widget work.
            preFoodNum[slot] = 0;
        } else if (count != preFoodNum[slot]) {
            ShowFoodBtn(slot, count);
            preFoodNum[slot] = count;
        }
    }
}

void UIZTSceneDirector::UpdateTeamLogo(ZTTeamLogo logo) {
    const int n = static_cast<int>(logo);
    // Sprites exist in name for 0 to 3 only, so other values leave the current logo.
    if (n < 0 || n > 3 || !teamLogoSprite) return;
    teamLogoSprite->SetSpriteName("TeamLogo_" + std::to_string(n));
}

void UIZTSceneDirector::UpdateCounter() {
    // Runs before the early return, since otherwise the label would never be hidden once the count
    // reaches zero.
    ShowCounter();
    if (iCounterCount <= 0) return;
    // One line per second: a start of 20 sends 20 down to 1, and nothing goes out for 0. The count
    // drops only after its line is sent.
    if (fTime >= 1.0f) {
        if (ZTRoundSession::mInstance)
            ZTRoundSession::mInstance->BroadcastMessageOnline(std::to_string(iCounterCount) +
                                                              " seconds until arena death match!");
        --iCounterCount;
        fTime = 0.0f;
    } else {
        fTime += cb::Time::deltaTime();
    }
}

void UIZTSceneDirector::ArenaDeathMatchCounter(int n) {
    cb::Log::Info("ArenaDeathMatchCounter");
    iCounterCount = n;
    fTime = 1.0f;  // the first line goes out in the next frame
    if (ZTRoundPanels::mInstance) {
        ZTRoundPanels::mInstance->PushChatTextEvent(false);
        ZTRoundPanels::mInstance->SetShowChatText(true);
    }
}

void UIZTSceneDirector::SetControlPanelActive(bool active) {
    if (controlPanel)
        controlPanel->SetActive(active);
    else
        cb::Log::Info("controlPanel == null");
    if (commandPanel)
        commandPanel->SetActive(active);
    else
        cb::Log::Info("commandPanel == null");
    if (!changeViewBtn) {
        cb::Log::Info("changeViewBtn == null");
        return;
    }
    changeViewBtn->SetActive(!active);
    if (ZTRoundSession::mInstance)
        ZTRoundSession::mInstance->mMessageList.push_back("You are now in the Spectator Mode.");
}

void UIZTSceneDirector::ShowCounter() {
    if (!counterLabel) return;
    const bool counting = iCounterCount > 0;
    // Both the visibility and the text are compared first, so the label is touched only when
    // something differs.
    if (counterLabel->enabled() != counting) counterLabel->SetEnabled(counting);
    const std::string text = "Death match in " + std::to_string(iCounterCount);
    if (counting && counterLabel->text() != text) counterLabel->SetText(text);
}
