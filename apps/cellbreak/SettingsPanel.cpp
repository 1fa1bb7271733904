// SettingsPanel: the widgets of the settings panel bound to the stored settings.
#include "SettingsPanel.h"

#include <array>
#include <cstdio>

#include "GameSettings.h"
#include "RelayChoice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/net/RelayClient.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"
#include "progress/UserDataController.h"
#include "progress/UserDataKeys.h"

namespace cb::client {

// Binds the panel's widgets to the stored settings, with mInstance marking the one panel that is
// up. Start fills each widget from storage and then subscribes to it, so later changes go through
// the Set methods, which store or apply the value and refresh what is shown. Typed text is
// different: KeepTypedText stores it on submit and again from Close. Widgets are found by path
// under the panel root, and a missing one is skipped.
SettingsPanel* SettingsPanel::mInstance = nullptr;

namespace {
constexpr float kDefaultSensitivity = 3.2f;
constexpr const char* kQualityButtons[] = {"Panel/QualityLow", "Panel/QualityMedium", "Panel/QualityHigh"};
}  // namespace

bool SettingsPanel::Open() {
    if (mInstance) return false;
    std::string error;
    Prefab prefab = Prefab::Load("SettingsPanel", &error);
    if (!prefab) {
        Log::Error("settings panel: " + error);
        return false;
    }
    GameObject* panel = Object::Instantiate(prefab);
    if (!panel) return false;
    panel->name = "SettingsPanel";  // not "(Clone)": scripts and tests reach its widgets by path
    return true;
}

void SettingsPanel::Close() {
    SettingsPanel* panel = mInstance;
    if (!panel) return;
    // Must come before the destroy, as it reads the text out of the panel's input widgets. This
    // keeps text the player typed but never submitted.
    panel->KeepTypedText();
    // Cleared here without waiting for OnDestroy, so IsOpen is false at once and a new panel can
    // be opened straight away.
    mInstance = nullptr;
    Object::Destroy(panel->gameObject);
}

void SettingsPanel::Awake() {
    mInstance = this;
}

void SettingsPanel::OnDestroy() {
    // After a close and a quick reopen, mInstance may already point to the newer panel, which the
    // old one must not clear.
    if (mInstance == this) mInstance = nullptr;
}

GameObject* SettingsPanel::Child(const char* path) const {
    Transform* t = gameObject->transform->Find(path);
    return t ? t->gameObject : nullptr;
}

void SettingsPanel::Start() {
    if (GameObject* o = Child("Panel/Name")) name_ = o->GetComponent<UIInput>();
    if (name_) {
        // The stored default is shown as the field's placeholder, not as text to type after.
        std::string stored = UserDataController::GetMyNickName();
        if (stored != UserDataKeys::kLocalMultiplayerNickNameDefault) name_->SetValue(stored);
        // Submitting either field stores both, because KeepTypedText reads the name and the relay
        // text together.
        name_->onSubmit.Subscribe([this](const std::string&) { KeepTypedText(); });
    }
    if (GameObject* o = Child("Panel/Relay")) relay_ = o->GetComponent<UIInput>();
    if (relay_) {
        relay_->SetValue(Prefs::GetString(kRelayAddressKey, ""));
        relay_->onSubmit.Subscribe([this](const std::string&) { KeepTypedText(); });
    }
    const float sensitivity = Prefs::GetFloat("Sensitivity", kDefaultSensitivity);
    if (GameObject* o = Child("Panel/Sensitivity"))
        if (auto* slider = o->GetComponent<UISlider>()) {
            slider->SetValue(LookSensitivity::ToSlider(sensitivity));
            // Subscribed after SetValue, so filling in the slider cannot call SetSensitivity and
            // write the setting back.
            slider->onChange.Subscribe(this, &SettingsPanel::SetSensitivity);
        }
    // Outside the slider's branch, so the number is shown even when the slider is missing.
    ShowSensitivity(sensitivity);
    // Index 0 to 2 stands for level 1 to 3. The lambda copies i, so each button keeps its own
    // level after the loop ends.
    for (int i = 0; i < 3; ++i)
        if (GameObject* o = Child(kQualityButtons[i]))
            UIEventListener::Get(o)->onClick.Subscribe([this, i] { SetQuality(i + 1); });
    ShowQuality(UserDataController::GetGameQuality());
    auto bindSwitch = [&](const char* path, const char* key, void (SettingsPanel::*set)(bool)) {
        GameObject* o = Child(path);
        auto* toggle = o ? o->GetComponent<UIToggle>() : nullptr;
        if (!toggle) return;
        // A key that was never stored reads as 1, so music and sound start switched on. The
        // handler is attached afterwards, as with the slider.
        toggle->SetChecked(Prefs::GetInt(key, 1) != 0);
        toggle->onChange.Subscribe(this, set);
    };
    bindSwitch("Panel/Music", kMusicOnKey, &SettingsPanel::SetMusic);
    bindSwitch("Panel/Sound", kSoundOnKey, &SettingsPanel::SetSound);
    if (GameObject* done = Child("Panel/Done"))
        UIEventListener::Get(done)->onClick.Subscribe([] { Close(); });
}

// The slider position is converted to a sensitivity first; the applied value and the label both
// use the converted number, not the position.
void SettingsPanel::SetSensitivity(float sliderValue) {
    const float sensitivity = LookSensitivity::FromSlider(sliderValue);
    ApplySensitivity(sensitivity);
    ShowSensitivity(sensitivity);
}

void SettingsPanel::ShowSensitivity(float sensitivity) {
    char text[16];
    // One decimal is shown: 3.27 appears as "3.3" while the setting itself is not rounded.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(sensitivity));
    if (GameObject* o = Child("Panel/SensitivityValue"))
        if (auto* label = o->GetComponent<UILabel>()) label->SetText(text);
}

void SettingsPanel::SetQuality(int level) {
    UserDataController::SetGameQuality(level);
    ApplyQuality(level);
    ShowQuality(level);
}

// The chosen level's button wears the green face; the others the plain one.
void SettingsPanel::ShowQuality(int level) {
    // For level 2 the button at index 1 turns green and the other two go back to plain. A level
    // outside 1 to 3 leaves all three plain.
    for (int i = 0; i < 3; ++i) {
        GameObject* o = Child(kQualityButtons[i]);
        auto* button = o ? o->GetComponent<UIImageButton>() : nullptr;
        if (!button) continue;
        button->normalSprite = (i + 1 == level) ? "ButtonGreen" : "Button";
        button->UpdateImage();
    }
}

void SettingsPanel::SetMusic(bool on) {
    // Written before ApplyAudioSwitches, which is given no argument and so is not told the new
    // state directly.
    Prefs::SetInt(kMusicOnKey, on ? 1 : 0);
    ApplyAudioSwitches();
}

void SettingsPanel::SetSound(bool on) {
    Prefs::SetInt(kSoundOnKey, on ? 1 : 0);
    ApplyAudioSwitches();
}

// An empty name leaves the stored one alone, whereas an empty relay text deletes its key. A relay
// text that fails to parse leaves the previously stored one in place.
void SettingsPanel::KeepTypedText() {
    if (name_ && !name_->value().empty()) UserDataController::SetMyNickName(name_->value());
    if (!relay_) return;
    std::string status;
    const std::string& text = relay_->value();
    // Filled only to check the text; what gets stored is the text as typed.
    std::array<std::string, kRelayRegionCount> addresses;
    if (text.empty()) {
        Prefs::DeleteKey(kRelayAddressKey);
    } else if (ParseRelayAddresses(text, addresses, status)) {
        Prefs::SetString(kRelayAddressKey, text);
        status = "used from the next start";
    }
    // The label is written on every outcome, so an emptied field also wipes an older message.
    if (GameObject* o = Child("Panel/RelayStatus"))
        if (auto* label = o->GetComponent<UILabel>()) label->SetText(status);
}

void SettingsPanel::Register() {
    RegisterComponent<SettingsPanel>("SettingsPanel");
    // Registered along with the panel, so one call covers both types.
    OpenSettingsButton::Register();
}

// Naming OnClick as a message is what lets SendMessage, and the script's check for a click
// receiver, find the method.
void OpenSettingsButton::Register() {
    RegisterComponent<OpenSettingsButton>("OpenSettingsButton")
        .Message("OnClick", &OpenSettingsButton::OnClick);
}

}  // namespace cb::client
