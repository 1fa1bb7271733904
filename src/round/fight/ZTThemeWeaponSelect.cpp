// The theme's first-person weapon models.
#include "round/ZTThemeWeaponSelect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "progress/GrowthManagerKit.h"

namespace {

// Hides the first-person bow, club and sword models that belong to the theme not in use. Start
// chooses one of two path lists and switches off what it finds there.
constexpr const char* kRoot = "LookObject/Main Camera/Weapon Camera/WeaponManager/";
constexpr const char* kNormal[] = {"Bow/handother1/handright1/bow", "Club/handother1/handright1/mugun",
                                   "Sword/handother1/handright1/jian"};
constexpr const char* kFestive[] = {"Bow/handother1/handright1/bowChristmas",
                                    "Club/handother1/handright1/mugunChristmas",
                                    "Sword/handother1/handright1/jianChristmas"};

}  // namespace

void ZTThemeWeaponSelect::Start() {
    const ZTThemeType theme = GrowthManagerKit::GetCurTheme();
    // The list is that of the opposite theme; for a theme that is neither of the two, nothing is
    // hidden.
    const char* const* hide = theme == ZTThemeType::ThemeChristmas ? kNormal
                              : theme == ZTThemeType::ThemeNormal  ? kFestive
                                                                   : nullptr;
    if (!hide) return;
    // The count must match the length of both lists.
    for (int i = 0; i < 3; ++i)
        if (cb::Transform* t = transform->Find(std::string(kRoot) + hide[i])) t->gameObject->SetActive(false);
}
