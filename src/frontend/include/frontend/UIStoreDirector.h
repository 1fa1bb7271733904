// UIStoreDirector: the store scene: every skin of the catalogue on a preview model the player turns
// with a finger, the skin set as the player's own, and the map themes shown and equipped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "progress/GSkinItemInfo.h"
#include "progress/UserDataEnums.h"

namespace cb {
class Material;
class UILabel;
class UISprite;
class UIImageButton;
}  // namespace cb

// Nothing is bought here: every skin and theme is the player's. The chosen skin and theme live in the
// saved data, where the round's session and avatars read them.
class UIStoreDirector : public cb::Behaviour {
  public:
    static constexpr int skinNum = 20;
    static constexpr int themeNum = 2;

    static UIStoreDirector* mInstance;

    std::vector<std::string> skinNameList;
    std::vector<GSkinItemInfo> gSkinItemInfo;
    GSkinItemInfo curSkinInfo;
    int curSkinId = 0;    // the skin shown
    int skinUsingId = 0;  // the player's current skin
    // The body material of each skin by index, set in the scene ("Skin_1_2" ...).
    std::vector<std::shared_ptr<cb::Material>> bodySkin;
    // The six parts of the preview model; each takes the shown skin's material.
    cb::Ref<cb::GameObject> body1, body2, body3, body4, body5, body6;
    cb::Ref<cb::GameObject> roleModel;
    cb::Ref<cb::UILabel> skinDisNameLabel, skinPriceLabel, skinSetUnlockLabel;
    cb::Ref<cb::GameObject> skinLockSprite;
    cb::Ref<cb::UIImageButton> setUnlockBtn;
    cb::Ref<cb::GameObject> skinPagePanel, skinPageBtn, equipPagePanel, equipPageBtn;

    std::vector<ZTThemeType> themeAll;
    std::vector<std::string> themeTextrueArray;  // picture names, in `themeAll` order
    cb::Ref<cb::GameObject> themeTextrue;
    int curThemeIndex = 0;
    ZTThemeType curEquippedThemeType = ZTThemeType::ThemeNormal;
    cb::Ref<cb::UISprite> equippedSprite;
    cb::Ref<cb::UILabel> themeNumLabel;
    cb::Ref<cb::GameObject> rootPanel;
    cb::Ref<cb::UIImageButton> closeWebViewBtn;

    ~UIStoreDirector() override;
    void Awake() override;
    void Start() override;

    void ReadSkinData();
    void ShowSkin();
    void LeftSkinBtnPressed();
    void RightSkinBtnPressed();
    void SkinSetUnlockBtnPressed();
    void SkinPageBtnPressed();
    void EquipPageBtnPressed();
    void InitThemePage();
    void LeftPackBtnPressed();
    void RightPackBtnPressed();
    void EquipThemeBtnPressed();
    void SkinUploadBtnPressed();
    void CloseWebViewBtnPressed();

    static void Register();

  private:
    void ShowTheme();
    cb::GameObject* upgradeTipsPanel = nullptr;
    cb::GameObject* toolBlackStrip = nullptr;
};
