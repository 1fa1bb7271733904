// The components of the demo scene that stands in until the game's own first scene exists: its
// 3D objects react to the widget layer, and the widgets show what the mouse and keys did.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {
class UIJoystick;
class UILabel;
}  // namespace cb

namespace cb::demo {

// Turns its object about `axis` at `speed` degrees per second. A slider's "OnSliderChange" sets
// the speed to value x `maxSpeed`, a toggle's "OnActivate" starts and stops it; `readout` shows it.
class Spinner : public Behaviour {
  public:
    float speed = 90.0f;
    float maxSpeed = 360.0f;
    bool spinning = true;
    Vector3 axis = Vector3::up();
    Ref<UILabel> readout;
    void Start() override { Show(); }
    void Update() override;
    void OnSliderChange(float value);
    void OnActivate(bool on);

  private:
    void Show();
};

// Counts clicks (the "OnClick" message that taps and clicks deliver), adds each one to the stored
// integer `settingKey` when it is set, and shows the count in `label`.
class ClickCounter : public Behaviour {
  public:
    int clicks = 0;
    std::string settingKey;
    Ref<UILabel> label;
    void OnClick();
};

// Remembers the last key that went down and how many went down, and shows them in `label`.
class KeyReporter : public Behaviour {
  public:
    std::string lastKey;
    int presses = 0;
    Ref<UILabel> label;
    void Update() override;
};

enum class SettingKind { Int, Float, String };

// Shows a stored setting as text every frame, and in `label` after `labelPrefix`.
class SettingDisplay : public Behaviour {
  public:
    std::string key;
    SettingKind kind = SettingKind::String;
    std::string shown;
    Ref<UILabel> label;
    std::string labelPrefix;
    void Update() override;
};

// A name over a 3D object: a text field's "OnSubmit" puts the submitted name on the object's
// TextMesh and into the stored text `settingKey`.
class NameTag : public Behaviour {
  public:
    std::string settingKey = "NickName";
    void OnSubmit(std::string name);
};

// Moves its object with the movement axes or `joystick` (keys W A S D, the on-screen stick) and
// turns it with the look axes (right-drag on the desktop).
class FlyCamera : public Behaviour {
  public:
    float speed = 5.0f;
    float turn = 5.0f;  // degrees per look unit; the look axes already hold this frame's movement
    Ref<UIJoystick> joystick;
    void Start() override;
    void Update() override;

  private:
    float yaw_ = 0.0f, pitch_ = 0.0f;
};

// Registers the demo components with the engine.
void RegisterDemoComponents();

}  // namespace cb::demo
