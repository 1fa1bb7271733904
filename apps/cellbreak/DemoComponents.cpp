// The components of the demo scene.
#include "DemoComponents.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UIJoystick.h"
#include "platform/ui/UILabel.h"

namespace cb::demo {

// Small scene behaviours driven in two ways: Update runs per frame, while handlers such as OnClick
// and OnSubmit react to messages. RegisterDemoComponents ties fields and handlers to the names
// used from outside. Handlers change public fields that later updates read, as the slider's speed
// feeds the rotation here. ClickCounter and NameTag write to Prefs, and SettingDisplay polls
// Prefs, so they share values through a common key without knowing each other.
void Spinner::Update() {
    if (!spinning) return;
    transform->SetRotation(Quaternion::AngleAxis(speed * Time::deltaTime(), axis) * transform->rotation());
}

void Spinner::OnSliderChange(float value) {
    // The slider value is a fraction of maxSpeed: 0.5 with a maxSpeed of 180 gives 90 degrees per
    // second.
    speed = value * maxSpeed;
    Show();
}

void Spinner::OnActivate(bool on) {
    // speed is left alone, so switching back on resumes at the former rate.
    spinning = on;
    Show();
}

void Spinner::Show() {
    if (!readout) return;
    // Only the text is rounded: a speed of 89.6 reads "90 deg/s" and still turns at 89.6.
    readout->SetText(spinning ? "Spin: " + std::to_string(static_cast<int>(std::lround(speed))) + " deg/s"
                              : "Spin: stopped");
}

void ClickCounter::OnClick() {
    ++clicks;
    // The stored total is separate from `clicks`: with 7 stored, a first click stores 8 while the
    // label says "Clicked once".
    if (!settingKey.empty()) Prefs::SetInt(settingKey, Prefs::GetInt(settingKey, 0) + 1);
    if (label) label->SetText(clicks == 1 ? "Clicked once" : "Clicked " + std::to_string(clicks) + " times");
    Log::Info("clicked " + gameObject->name);
}

void KeyReporter::Update() {
    bool changed = false;
    // Walks the numeric range of KeyCode, both ends included, so the enum's order decides what is
    // reported. Two keys going down in one frame add two presses, and the label names the one with
    // the higher code.
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Mouse2); ++k) {
        auto key = static_cast<KeyCode>(k);
        if (!Input::GetKeyDown(key)) continue;
        lastKey = std::string(KeyCodeName(key));
        ++presses;
        changed = true;
    }
    if (changed && label)
        label->SetText("Last key: " + lastKey + " (" + std::to_string(presses) +
                       (presses == 1 ? " press)" : " presses)"));
}

void SettingDisplay::Update() {
    switch (kind) {
        case SettingKind::Int:
            shown = std::to_string(Prefs::GetInt(key, 0));
            break;
        case SettingKind::Float:
            shown = std::to_string(Prefs::GetFloat(key, 0.0f));
            break;
        case SettingKind::String:
            shown = Prefs::GetString(key, "");
            break;
    }
    // Compared first, so the label is set only when its text differs, although the setting is read
    // on each update.
    if (label && label->text() != labelPrefix + shown) label->SetText(labelPrefix + shown);
}

void NameTag::OnSubmit(std::string name) {
    // An empty submission keeps the previous name and setting.
    if (name.empty()) return;
    if (auto* text = GetComponent<TextMesh>()) text->text = name;
    if (!settingKey.empty()) Prefs::SetString(settingKey, name);
}

void FlyCamera::Start() {
    Vector3 e = transform->eulerAngles();
    // Brings the angle into the signed form that Update clamps: 350 becomes -10. Left at 350, the
    // first look movement would snap the pitch to 60.
    pitch_ = e.x > 180.0f ? e.x - 360.0f : e.x;
    yaw_ = e.y;
}

void FlyCamera::Update() {
    float forward = Input::GetAxis("Vertical"), right = Input::GetAxis("Horizontal");
    // A held joystick replaces the axis values instead of adding to them.
    if (joystick && joystick->held()) {
        forward = joystick->yAxis();
        right = joystick->xAxis();
    }
    Vector3 move = transform->forward() * forward + transform->right() * right;
    // Movement stays level, whatever the camera's pitch.
    move.y = 0.0f;
    transform->SetPosition(transform->position() + move * speed * Time::deltaTime());
    const float lookX = Input::GetAxis("Mouse X"), lookY = Input::GetAxis("Mouse Y");
    // Without look input the rotation is left as it is, including any roll from the scene; the
    // first look movement sets roll to 0.
    if (lookX == 0.0f && lookY == 0.0f) return;
    yaw_ += lookX * turn;
    pitch_ = Mathf::Clamp(pitch_ - lookY * turn, -60.0f, 60.0f);
    transform->SetRotation(Quaternion::Euler(pitch_, yaw_, 0.0f));
}

void RegisterDemoComponents() {
    // The strings are the outside names of fields and messages, so a C++ member can be renamed
    // freely but changing a string breaks whatever uses it.
    RegisterComponent<Spinner>("Spinner")
        .Field("speed", &Spinner::speed)
        .Field("maxSpeed", &Spinner::maxSpeed)
        .Field("spinning", &Spinner::spinning)
        .Field("axis", &Spinner::axis)
        .Field("readout", &Spinner::readout)
        .Message("OnSliderChange", &Spinner::OnSliderChange)
        .Message("OnActivate", &Spinner::OnActivate);
    RegisterComponent<ClickCounter>("ClickCounter")
        .Field("clicks", &ClickCounter::clicks)
        .Field("settingKey", &ClickCounter::settingKey)
        .Field("label", &ClickCounter::label)
        .Message("OnClick", &ClickCounter::OnClick);
    RegisterComponent<KeyReporter>("KeyReporter")
        .Field("lastKey", &KeyReporter::lastKey)
        .Field("presses", &KeyReporter::presses)
        .Field("label", &KeyReporter::label);
    RegisterEnum<SettingKind>(
        {{"Int", SettingKind::Int}, {"Float", SettingKind::Float}, {"String", SettingKind::String}});
    RegisterComponent<SettingDisplay>("SettingDisplay")
        .Field("key", &SettingDisplay::key)
        .Field("kind", &SettingDisplay::kind)
        .Field("shown", &SettingDisplay::shown)
        .Field("label", &SettingDisplay::label)
        .Field("labelPrefix", &SettingDisplay::labelPrefix);
    RegisterComponent<NameTag>("NameTag")
        .Field("settingKey", &NameTag::settingKey)
        .Message("OnSubmit", &NameTag::OnSubmit);
    RegisterComponent<FlyCamera>("FlyCamera")
        .Field("speed", &FlyCamera::speed)
        .Field("turn", &FlyCamera::turn)
        .Field("joystick", &FlyCamera::joystick);
}

}  // namespace cb::demo
