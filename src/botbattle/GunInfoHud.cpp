// The gun's name and magazine on the HUD, and the empty-magazine flag the fire button obeys.
#include "botbattle/GunInfoHud.h"

#include <charconv>

#include "platform/engine/GameObject.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

// Shows the gun's sprite and magazine text, and reads that same text back to set noClips, the flag
// that stops the fire button. receiveBullets updates label and flag together, so they cannot
// disagree about the last text received. The widgets are looked up by name in Start; while one is
// absent its drawing is skipped, but noClips and curWeapon are still kept.
GunInfoHud* GunInfoHud::mInstance = nullptr;

namespace {

// The whole text as a decimal integer (an optional sign, digits, nothing else).
bool ParseWholeInt(std::string_view text, int& value) {
    // from_chars accepts a minus sign but not a plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

}  // namespace

GunInfoHud::~GunInfoHud() {
    if (mInstance == this) mInstance = nullptr;
}

void GunInfoHud::Awake() {
    mInstance = this;
}

void GunInfoHud::Start() {
    if (cb::GameObject* go = cb::GameObject::Find("Bullets")) bullets_ = go->GetComponent<cb::UILabel>();
    if (cb::GameObject* go = cb::GameObject::Find("SwitchButtonBackground"))
        gunSprite_ = go->GetComponent<cb::UISprite>();
    if (cb::UISprite* sprite = gunSprite_.get()) sprite->SetSpriteName("Deagle");
}

bool GunInfoHud::MagazineEmpty(const std::string& strbullets) {
    int rounds = 0;
    if (strbullets.find('|') != std::string::npos) {
        // Only the part before the first space counts: "0 | 21" is empty despite the reserve, "7 |
        // 21" is not. Text that does not parse counts as not empty, so it cannot block firing.
        const std::string_view first = std::string_view(strbullets).substr(0, strbullets.find(' '));
        return ParseWholeInt(first, rounds) && rounds <= 0;
    }
    return strbullets != "NA" && ParseWholeInt(strbullets, rounds) && rounds <= 0;
}

void GunInfoHud::receiveBullets(const std::string& strbullets) {
    if (cb::UILabel* label = bullets_.get()) label->SetText(strbullets);
    noClips = MagazineEmpty(strbullets);
}

std::string GunInfoHud::SpriteForGun(const std::string& name) {
    if (name == "Blaser R93") return "AWP";
    if (name == "STW-25") return "M79";
    if (name == "BallisticKnife" || name == "M87T" || name == "M67" || name == "RPG" || name == "Deagle" ||
        name == "MP5KA4")
        return name;
    // No sprite for this name; receiveGunName then leaves the current one in place.
    return {};
}

void GunInfoHud::receiveGunName(const std::string& strGunName) {
    curWeapon = strGunName;
    const std::string sprite = SpriteForGun(strGunName);
    if (cb::UISprite* s = gunSprite_.get(); s && !sprite.empty()) s->SetSpriteName(sprite);
}
