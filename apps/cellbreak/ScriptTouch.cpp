// ScriptTouch: taps of the script routed through the widget toolkit as injected touches.
#include "ScriptTouch.h"

#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"

namespace cb::client {

namespace {
// Turns tap and type commands into toolkit input by queueing ScriptLater entries that ScriptRunner
// plays between frames. A tap becomes a press entry and a lift entry, both using this one finger
// id, each followed by a frame so the toolkit can react. TouchPointOf decides where the press
// lands and refuses it when the toolkit's own raycast finds something else there. Typed text is
// injected at once and needs a selected object.
constexpr int kScriptFinger = 0;

std::string PointText(Vector2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}
}  // namespace

std::optional<Vector2> TouchPointOf(GameObject& target, std::string& why) {
    UICollider* collider = target.GetComponent<UICollider>();
    if (!collider || !collider->isActiveAndEnabled()) {
        why = "its collider is off, so it takes no touches now";
        return std::nullopt;
    }
    UICamera* camera = UICamera::FindFor(target);
    if (!camera) {
        why = "no interface camera shows its layer";
        return std::nullopt;
    }
    // The box is in the collider's own space, so its centre goes through the object's transform
    // and then the camera to become a screen point.
    const Rect box = collider->localBox();
    const Vector2 centre = box.center();
    const Vector2 point = camera->WorldToScreen(target.transform->TransformPoint({centre.x, centre.y, 0.0f}));
    GameObject* hit = UICamera::Raycast(point);
    // Only the object itself counts as a hit: a child whose collider covers the centre is reported
    // as lying on top.
    if (hit == &target) return point;
    why = hit ? "\"" + hit->path() + "\" lies on top of it at " + PointText(point)
              : "a touch at " + PointText(point) + " reaches nothing (off screen, hidden or clipped)";
    return std::nullopt;
}

ScriptRunner::Extension MakeTouchTap(World& world) {
    return [&world](const ScriptStep& s, std::string& error, std::vector<ScriptLater>& later) {
        const std::string command = s.words[0], path = s.words[1];
        GameObject* target = world.Find(path);
        // Only a missing collider leads to the direct message. An object whose collider is
        // switched off still takes the touch route, where TouchPointOf refuses it.
        if (target && !target->GetComponent<UICollider>())
            return SendClickMessage(world, command, path, error);
        if (!target) {
            error = command + ": no active object \"" + path + "\"";
            return false;
        }
        // Widgets take their places (anchors, the root's scale) in their first frame.
        if (Time::frameCount() == 0) later.push_back({nullptr, 1});
        // Runs after this handler has returned, hence the copies of command and path; world is
        // held by reference and must outlive the extension. The object is looked up again because
        // a frame may have removed, moved or covered it since.
        later.push_back({[&world, command, path](std::string& why) {
                             GameObject* object = world.Find(path);
                             if (!object) {
                                 why = command + ": no active object \"" + path + "\"";
                                 return false;
                             }
                             auto point = TouchPointOf(*object, why);
                             if (!point) {
                                 why = command + ": \"" + path + "\" cannot be touched: " + why;
                                 return false;
                             }
                             Input::BeginTouch(kScriptFinger, *point);
                             return true;
                         },
                         1});
        // Reached only when the press succeeded, since a failed action makes the runner clear its
        // queue.
        later.push_back({[](std::string&) {
                             Input::EndTouch(kScriptFinger);
                             return true;
                         },
                         1});
        return true;
    };
}

ScriptRunner::Extension MakeTypeText() {
    return [](const ScriptStep& s, std::string& error, std::vector<ScriptLater>& later) {
        if (s.words.size() != 2) {
            error = "type needs one text (in quotes when it has spaces)";
            return false;
        }
        if (!UICamera::selectedObject()) {
            error = "type: nothing is selected to take the text (tap a text field first)";
            return false;
        }
        UICamera::InjectText(s.words[1]);
        // No action, just one frame for the field to take the text before the next step.
        later.push_back({nullptr, 1});
        return true;
    };
}

}  // namespace cb::client
