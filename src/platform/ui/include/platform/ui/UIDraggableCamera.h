// UIDraggableCamera: moves a UICamera over a list as a finger drags the list's entries
// (through UIDragCamera on each entry), kept within the list's bounds.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIEventReceiver.h"

namespace cb {

class UIDraggableCamera : public Behaviour {
  public:
    // The list whose widgets bound the scrolling.
    Ref<GameObject> rootForBounds;
    // Drag directions that scroll: (0, 1) scrolls vertically only.
    Vector2 scale{0.0f, 1.0f};
    // After a release the camera keeps gliding and slows down; then springs back inside bounds.
    bool momentum = true;
    float momentumDamping = 9.0f;  // per second
    float springStrength = 13.0f;  // per second

    // A finger went down (true) or lifted (false) on an entry: pressing stops any glide.
    void Press(bool pressed);
    // The finger moved by `delta` screen pixels.
    void Drag(Vector2 delta);
    // The camera position that keeps the list's bounds filling the view as far as they can.
    Vector3 ConstrainedPosition() const;
    void ConstrainToBounds(bool immediate);

    void Update() override;

    static void Register();

  private:
    Vector2 velocity_;  // world units per second
    bool pressed_ = false;
};

// On each draggable entry of a list: its presses and drags scroll the camera.
class UIDragCamera : public Behaviour, public UIEventReceiver {
  public:
    Ref<UIDraggableCamera> draggableCamera;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

    static void Register();
};

}  // namespace cb
