// UICamera: a view onto the interface (a screen rectangle looking at a point of the interface's
// world) and the event system that routes touches and typed text to widgets.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"

namespace cb {

// The touch that is being delivered, during an event.
struct UITouch {
    int fingerId = 0;
    Vector2 position;               // screen pixels, origin bottom-left
    Vector2 delta;                  // since the previous frame
    Vector2 startPosition;          // where the finger went down
    GameObject* pressed = nullptr;  // the object the finger went down on
    bool dragStarted = false;
};

// Every camera draws the widgets of the layers in its culling mask, inside its view rectangle,
// centred on its own world position. The scale is the same for all cameras: the screen's height
// spans 2 world units, as the interface root arranges. A list that scrolls lives on a layer of its
// own, seen by a second camera with a smaller view rectangle that a UIDraggableCamera moves.
class UICamera : public Behaviour {
  public:
    // Higher depth draws later and is asked first for a hit.
    int depth = 0;
    // Fractions of the screen, origin bottom-left.
    Rect viewRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Bit n set: the camera sees objects of layer n.
    int cullingMask = -1;
    // A camera that does not take events only draws.
    bool eventsEnabled = true;

    bool Sees(const GameObject& object) const;
    // Screen pixels (origin bottom-left) of the view rectangle.
    Rect pixelRect() const;
    Vector3 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 world) const;

    ~UICamera() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- The event system, for the current world. ----

    // The topmost object with an enabled collider under a screen point, across the cameras that
    // take events, highest camera first; null when none.
    static GameObject* Raycast(Vector2 screenPosition);
    // The object that receives typed text. Setting it sends OnSelect(false) to the old object and
    // OnSelect(true) to the new one; a press on another object (or on nothing) changes it too.
    static GameObject* selectedObject();
    static void SetSelectedObject(GameObject* object);
    // The touch being delivered (inside an event handler), else null.
    static const UITouch* currentTouch();
    // True while some finger drags.
    static bool isDragging();
    // Screen pixels a finger must move before a press becomes a drag (and can no longer click).
    static float dragThreshold();
    static void SetDragThreshold(float pixels);
    // Typed text (UTF-8) for the selected object, delivered with the next frame's events, after
    // any injected here; the window's typed text is taken each frame without this. Return and
    // backspace come from the keys and need not be injected.
    static void InjectText(std::string utf8);
    // The composition text of an input method, shown by text fields while a word is being formed.
    static const std::string& compositionString();
    static void SetCompositionString(std::string text);

    // The camera that shows an object: the highest one whose culling mask has its layer; null when none.
    static UICamera* FindFor(const GameObject& object);
    // A screen point in the local space of an object's transform, through the camera that shows it.
    static Vector3 ScreenToLocal(const GameObject& object, Vector2 screen);
    // Whether a text field wants typed text, and where its caret is on screen (pixels, origin
    // bottom-left); the window turns the platform's text input and input method on and off by it.
    static bool textInputActive();
    static Vector2 textInputCursor();
    static void SetTextInput(bool active, Vector2 cursor = {});
    // Keys that submit a text field; Return unless changed.
    static std::vector<KeyCode>& submitKeys();
    // Cameras of the current world by ascending depth.
    static std::vector<UICamera*> All();

    static void Register();
};

}  // namespace cb
