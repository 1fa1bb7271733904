// The components of the demo scene.
#include "DemoComponents.h"

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/prefs/Prefs.h"

namespace cb::demo {

void Spinner::Update() {
    transform->SetRotation(Quaternion::AngleAxis(speed * Time::deltaTime(), axis) * transform->rotation());
}

void ClickCounter::OnClick() {
    ++clicks;
    if (!settingKey.empty()) Prefs::SetInt(settingKey, Prefs::GetInt(settingKey, 0) + 1);
    Log::Info("clicked " + gameObject->name);
}

void KeyReporter::Update() {
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Mouse2); ++k) {
        auto key = static_cast<KeyCode>(k);
        if (!Input::GetKeyDown(key)) continue;
        lastKey = std::string(KeyCodeName(key));
        ++presses;
    }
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
}

void RegisterDemoComponents() {
    RegisterComponent<Spinner>("Spinner").Field("speed", &Spinner::speed).Field("axis", &Spinner::axis);
    RegisterComponent<ClickCounter>("ClickCounter")
        .Field("clicks", &ClickCounter::clicks)
        .Field("settingKey", &ClickCounter::settingKey)
        .Message("OnClick", &ClickCounter::OnClick);
    RegisterComponent<KeyReporter>("KeyReporter")
        .Field("lastKey", &KeyReporter::lastKey)
        .Field("presses", &KeyReporter::presses);
    RegisterEnum<SettingKind>(
        {{"Int", SettingKind::Int}, {"Float", SettingKind::Float}, {"String", SettingKind::String}});
    RegisterComponent<SettingDisplay>("SettingDisplay")
        .Field("key", &SettingDisplay::key)
        .Field("kind", &SettingDisplay::kind)
        .Field("shown", &SettingDisplay::shown);
}

}  // namespace cb::demo
