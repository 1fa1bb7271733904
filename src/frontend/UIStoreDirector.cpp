// The store: skins on the preview model, the set button, the skin and theme pages.
#include "frontend/UIStoreDirector.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFieldCodecs.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "progress/GrowthManagerKit.h"

// Runs the store screen: browsing skins on a preview model, equipping one, and the same for
// themes. Start loads the skins and the theme through GrowthManagerKit; the button operations,
// called by UIStoreBtnEvent, then move an index and redraw. For skins, curSkinId is the one on
// show and skinUsingId the one equipped; themes use curThemeIndex and curEquippedThemeType in the
// same way. ReadSkinData has to come before ShowSkin, which reads the cached gSkinItemInfo.
UIStoreDirector* UIStoreDirector::mInstance = nullptr;

namespace {

void SetActive(cb::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// A tab shows its look on its button's normal sprite and on the sprite of its child widget.
void SetTabLook(cb::GameObject* tab, const std::string& sprite) {
    if (!tab) return;
    if (auto* button = tab->GetComponent<cb::UIImageButton>()) {
        button->normalSprite = sprite;
        // normalSprite is only the stored name; UpdateImage makes the button take it up now.
        button->UpdateImage();
    }
    for (cb::Transform* child : tab->transform->children())
        if (auto* s = child->gameObject->GetComponent<cb::UISprite>()) s->SetSpriteName(sprite);
}

}  // namespace

UIStoreDirector::~UIStoreDirector() {
    // Skipped when a newer director has already taken the pointer.
    if (mInstance == this) mInstance = nullptr;
}

void UIStoreDirector::Awake() {
    mInstance = this;
}

void UIStoreDirector::Start() {
    ReadSkinData();
    ShowSkin();
    InitThemePage();
    // The theme tab stays pressable: the themes are reached only through it.
    upgradeTipsPanel = cb::GameObject::Find("Panel(UpgradeTips)");
    // Looked up by name only when the registered field was left empty. The strip and the tips
    // panel have no registered field, so they are found by name each time.
    if (!skinPageBtn) skinPageBtn = cb::GameObject::Find("Image Button(SkinPage)");
    toolBlackStrip = cb::GameObject::Find("Sprite (ToolBlackStrip)");
    SetTabLook(skinPageBtn, "ProfileInfo_S");
    SetActive(upgradeTipsPanel, false);
}

// Rebuilds the cached list from scratch and points both ids at the equipped skin, so a browsed
// position is lost. Without a match both ids keep their old values.
void UIStoreDirector::ReadSkinData() {
    curSkinInfo = GrowthManagerKit::GetCurSettedSkinInfo();
    skinNameList = GrowthManagerKit::GetAllSkinNameList();
    gSkinItemInfo.clear();
    for (const std::string& name : skinNameList) {
        auto info = GrowthManagerKit::GetSkinItemInfoByName(name);
        // An unknown name still gets a blank entry, which keeps gSkinItemInfo in step with
        // skinNameList, index for index.
        gSkinItemInfo.push_back(info ? *info : GSkinItemInfo{});
    }
    for (std::size_t i = 0; i < gSkinItemInfo.size(); ++i) {
        if (gSkinItemInfo[i].mNameDisplay == curSkinInfo.mNameDisplay) {
            curSkinId = skinUsingId = static_cast<int>(i);
            break;
        }
    }
}

void UIStoreDirector::ShowSkin() {
    // Covers an empty list as well as an index that lies past the loaded items; the display then
    // stays as it was.
    if (curSkinId < 0 || curSkinId >= static_cast<int>(gSkinItemInfo.size())) return;
    const auto index = static_cast<std::size_t>(curSkinId);
    // Materials are matched to skins by index, so bodySkin must follow the order of the name list.
    // A missing material leaves the model as it was while the labels still change.
    if (index < bodySkin.size() && bodySkin[index]) {
        for (cb::GameObject* part :
             {body1.get(), body2.get(), body3.get(), body4.get(), body5.get(), body6.get()})
            if (part)
                if (auto* mesh = part->GetComponent<cb::MeshRenderer>()) mesh->material = bodySkin[index];
    }
    const GSkinItemInfo& info = gSkinItemInfo[index];
    if (skinDisNameLabel) skinDisNameLabel->SetText(info.mNameDisplay);
    if (skinPriceLabel) skinPriceLabel->SetText(std::to_string(info.mPrice));
    if (skinLockSprite)
        if (auto* lock = skinLockSprite->GetComponent<cb::UISprite>()) lock->SetAlpha(0.0f);
    if (skinSetUnlockLabel) skinSetUnlockLabel->SetText("Set");
    // The equipped skin cannot be set again: its button is disabled and reads Equipped instead of
    // Set.
    const bool other = curSkinId != skinUsingId;
    if (setUnlockBtn) setUnlockBtn->SetIsEnabled(other);
    if (!other && skinSetUnlockLabel) skinSetUnlockLabel->SetText("Equipped");
}

void UIStoreDirector::LeftSkinBtnPressed() {
    // Wraps round at the start: with skinNum at 5, index 0 goes to 4 and index 3 goes to 2.
    curSkinId = curSkinId <= 0 ? skinNum - 1 : curSkinId - 1;
    ShowSkin();
}

void UIStoreDirector::RightSkinBtnPressed() {
    curSkinId = curSkinId >= skinNum - 1 ? 0 : curSkinId + 1;
    ShowSkin();
}

void UIStoreDirector::SkinSetUnlockBtnPressed() {
    if (curSkinId < 0 || curSkinId >= static_cast<int>(gSkinItemInfo.size())) return;
    // A refused change leaves skinUsingId and the display untouched. On success the list is read
    // again, so the ids and labels follow what GrowthManagerKit now reports.
    if (!GrowthManagerKit::SetCurSettedSkin(gSkinItemInfo[static_cast<std::size_t>(curSkinId)].mName)) return;
    skinUsingId = curSkinId;
    ReadSkinData();
    ShowSkin();
}

void UIStoreDirector::SkinPageBtnPressed() {
    SetActive(skinPagePanel, true);
    SetActive(roleModel, true);
    SetActive(equipPagePanel, false);
    SetTabLook(skinPageBtn, "ProfileInfo_S");
    SetTabLook(equipPageBtn, "ThemePageBtn");
}

void UIStoreDirector::EquipPageBtnPressed() {
    SetActive(skinPagePanel, false);
    SetActive(roleModel, false);
    SetActive(toolBlackStrip, true);
    SetActive(equipPagePanel, true);
    SetTabLook(skinPageBtn, "ProfileInfo");
    SetTabLook(equipPageBtn, "ThemePageBtn_S");
}

void UIStoreDirector::InitThemePage() {
    if (themeNumLabel)
        themeNumLabel->SetText(" x " + std::to_string(GrowthManagerKit::GetCurSprintPotionNum()));
    curEquippedThemeType = GrowthManagerKit::GetCurTheme();
    // Index 1 stands for the Christmas theme and 0 for everything else, so themeAll and
    // themeTextrueArray must hold that theme in second place.
    curThemeIndex = curEquippedThemeType == ZTThemeType::ThemeChristmas ? 1 : 0;
    ShowTheme();
}

void UIStoreDirector::ShowTheme() {
    const auto index = static_cast<std::size_t>(curThemeIndex);
    if (themeTextrue && index < themeTextrueArray.size())
        if (auto* picture = themeTextrue->GetComponent<cb::UITexture>())
            picture->SetMainTexture(themeTextrueArray[index]);
    // The bounds test comes first so that themeAll is not read past its end; an index without a
    // theme counts as not equipped.
    const bool equipped = index < themeAll.size() && themeAll[index] == curEquippedThemeType;
    if (equippedSprite) equippedSprite->SetAlpha(equipped ? 1.0f : 0.0f);
}

void UIStoreDirector::LeftPackBtnPressed() {
    curThemeIndex = curThemeIndex == 0 ? themeNum - 1 : curThemeIndex - 1;
    ShowTheme();
}

void UIStoreDirector::RightPackBtnPressed() {
    // Wraps round at the end: with themeNum at 2, index 1 returns to 0.
    curThemeIndex = curThemeIndex == themeNum - 1 ? 0 : curThemeIndex + 1;
    ShowTheme();
}

// Browsing alone equips nothing; the theme on show is handed to GrowthManagerKit only here.
void UIStoreDirector::EquipThemeBtnPressed() {
    const auto index = static_cast<std::size_t>(curThemeIndex);
    if (index >= themeAll.size()) return;
    if (equippedSprite) equippedSprite->SetAlpha(1.0f);
    curEquippedThemeType = themeAll[index];
    GrowthManagerKit::SetCurTheme(curEquippedThemeType);
}

// Swaps the store root for the close button; CloseWebViewBtnPressed swaps them back.
void UIStoreDirector::SkinUploadBtnPressed() {
    SetActive(rootPanel, false);
    if (closeWebViewBtn) closeWebViewBtn->gameObject->SetActive(true);
}

void UIStoreDirector::CloseWebViewBtnPressed() {
    SetActive(rootPanel, true);
    if (closeWebViewBtn) closeWebViewBtn->gameObject->SetActive(false);
}

void UIStoreDirector::Register() {
    using D = UIStoreDirector;
    cb::RegisterComponent<D>("UIStoreDirector")
        .Field("bodySkin", &D::bodySkin)
        .Field("body1", &D::body1)
        .Field("body2", &D::body2)
        .Field("body3", &D::body3)
        .Field("body4", &D::body4)
        .Field("body5", &D::body5)
        .Field("body6", &D::body6)
        .Field("roleModel", &D::roleModel)
        .Field("skinDisNameLabel", &D::skinDisNameLabel)
        .Field("skinPriceLabel", &D::skinPriceLabel)
        .Field("skinSetUnlockLabel", &D::skinSetUnlockLabel)
        .Field("skinLockSprite", &D::skinLockSprite)
        .Field("setUnlockBtn", &D::setUnlockBtn)
        .Field("skinPagePanel", &D::skinPagePanel)
        .Field("skinPageBtn", &D::skinPageBtn)
        .Field("equipPagePanel", &D::equipPagePanel)
        .Field("equipPageBtn", &D::equipPageBtn)
        .Field("themeAll", &D::themeAll)
        .Field("themeTextrueArray", &D::themeTextrueArray)
        .Field("themeTextrue", &D::themeTextrue)
        .Field("equippedSprite", &D::equippedSprite)
        .Field("themeNumLabel", &D::themeNumLabel)
        .Field("rootPanel", &D::rootPanel)
        .Field("closeWebViewBtn", &D::closeWebViewBtn);
}
