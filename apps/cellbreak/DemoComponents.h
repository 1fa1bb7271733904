// The components of the demo scene that stands in until the game's own first scene exists.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace cb::demo {

// Turns its object about `axis` at `speed` degrees per second.
class Spinner : public Behaviour {
  public:
    float speed = 90.0f;
    Vector3 axis = Vector3::up();
    void Update() override;
};

// Counts clicks (the "OnClick" message that taps and clicks deliver) and adds each one to the
// stored integer `settingKey` when it is set.
class ClickCounter : public Behaviour {
  public:
    int clicks = 0;
    std::string settingKey;
    void OnClick();
};

// Remembers the last key that went down and how many went down.
class KeyReporter : public Behaviour {
  public:
    std::string lastKey;
    int presses = 0;
    void Update() override;
};

enum class SettingKind { Int, Float, String };

// Shows a stored setting as text every frame.
class SettingDisplay : public Behaviour {
  public:
    std::string key;
    SettingKind kind = SettingKind::String;
    std::string shown;
    void Update() override;
};

// Registers the demo components with the engine.
void RegisterDemoComponents();

}  // namespace cb::demo
