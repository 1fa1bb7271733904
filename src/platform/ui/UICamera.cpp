// UICamera: views onto the interface and the static face of the event system.
#include "platform/ui/UICamera.h"

#include <algorithm>
#include <limits>

#include "UIRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISystem.h"

namespace cb {
namespace {
// Converts between screen pixels and world units for interface views, finds the object under a
// pointer, and forwards selection, touch and text-input state to the UISystem. Cameras are listed
// while enabled and read back sorted by depth; object lookup and hit testing both rely on that
// order to let the highest camera decide. The scale is shared by all cameras: the full screen
// height spans 2 world units, whatever the size of a camera's own view.
float WorldPerPixel() {
    return 2.0f / static_cast<float>(std::max(1, Screen::height()));
}
}  // namespace

// Repeats the removal done in OnDisable, so that the list holds no pointer to a destroyed camera
// even if OnDisable has not run.
UICamera::~UICamera() {
    UIList<UICamera>::Remove(this);
}

// The system is created here on first need, so a world with an enabled camera has one to handle
// its events.
void UICamera::OnEnable() {
    gameObject->world().GetOrAddSystem<UISystem>();
    UIList<UICamera>::Add(this);
}

void UICamera::OnDisable() {
    UIList<UICamera>::Remove(this);
}

// Layers outside 0 to 31 have no bit in the mask and are not seen; the range check also keeps the
// shift valid. Layer 3 is tested against the value 8.
bool UICamera::Sees(const GameObject& object) const {
    const int layer = object.layer;
    return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0;
}

// viewRect holds fractions of the screen: x 0.5 and width 0.5 on a screen 1280 pixels wide give a
// rectangle from 640 to 1280.
Rect UICamera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {viewRect.x * w, viewRect.y * h, viewRect.width * w, viewRect.height * h};
}

Vector3 UICamera::ScreenToWorld(Vector2 screen) const {
    const Vector2 centre = pixelRect().center();
    const Vector3 eye = transform->position();
    const float k = WorldPerPixel();
    return {eye.x + (screen.x - centre.x) * k, eye.y + (screen.y - centre.y) * k, 0.0f};
}

// Inverse of ScreenToWorld for x and y. The division is valid because WorldPerPixel treats a
// height below 1 as 1.
Vector2 UICamera::WorldToScreen(Vector3 world) const {
    const Vector2 centre = pixelRect().center();
    const Vector3 eye = transform->position();
    const float k = WorldPerPixel();
    return {centre.x + (world.x - eye.x) / k, centre.y + (world.y - eye.y) / k};
}

std::vector<UICamera*> UICamera::All() {
    auto cams = UIList<UICamera>::InCurrentWorld();
    // A stable sort keeps cameras of equal depth in list order, so FindFor and Raycast agree on
    // preferring the last of them.
    std::stable_sort(cams.begin(), cams.end(), [](UICamera* a, UICamera* b) { return a->depth < b->depth; });
    return cams;
}

// The loop runs on after a match because the cameras come in rising depth: the last match is the
// highest one. Null means that no active camera sees the object's layer.
UICamera* UICamera::FindFor(const GameObject& object) {
    UICamera* found = nullptr;
    for (UICamera* cam : All())
        if (cam->isActiveAndEnabled() && cam->Sees(object)) found = cam;
    return found;
}

// When no camera sees the object, the point is mapped as if a full-screen camera stood at the
// world origin. The answer is in the object's local space, so its own position and scale are
// already accounted for.
Vector3 UICamera::ScreenToLocal(const GameObject& object, Vector2 screen) {
    UICamera* cam = FindFor(object);
    const float k = 2.0f / static_cast<float>(std::max(1, Screen::height()));
    const Vector3 world = cam ? cam->ScreenToWorld(screen)
                              : Vector3{(screen.x - static_cast<float>(Screen::width()) * 0.5f) * k,
                                        (screen.y - static_cast<float>(Screen::height()) * 0.5f) * k, 0.0f};
    return object.transform->InverseTransformPoint(world);
}

// Goes through the cameras from the highest depth down. A camera without a hit lets the next one
// try, while the first hit ends the search, whatever lower cameras might find.
GameObject* UICamera::Raycast(Vector2 screenPosition) {
    auto cams = All();
    const auto colliders = UIList<UICollider>::InCurrentWorld();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        UICamera* cam = *it;
        if (!cam->eventsEnabled || !cam->isActiveAndEnabled() || !cam->pixelRect().Contains(screenPosition))
            continue;
        const Vector3 world = cam->ScreenToWorld(screenPosition);
        GameObject* best = nullptr;
        // Candidates are compared by panel depth first, then widget depth, then z: a widget of
        // depth 50 in panel 1 loses to one of depth 0 in panel 2.
        int bestPanel = std::numeric_limits<int>::min(), bestDepth = std::numeric_limits<int>::min();
        float bestZ = std::numeric_limits<float>::max();
        for (UICollider* c : colliders) {
            if (!c->isActiveAndEnabled() || !cam->Sees(*c->gameObject) || !c->ContainsWorldPoint(world))
                continue;
            UIPanel* panel = UIPanel::Find(c->gameObject);
            // A point clipped away by the panel, or a panel that takes no touches, rules the
            // collider out. Colliders without a panel compete at panel depth 0.
            if (panel && (!panel->IsVisible(world) || !panel->takesTouches())) continue;
            const int panelDepth = panel ? panel->depth : 0;
            const int depth = c->hitDepth();
            const float z = c->transform->position().z;
            // Then the nearer to the camera (lower z); then the later enabled, as a pop-up over
            // its page usually is.
            const bool better = panelDepth != bestPanel ? panelDepth > bestPanel
                                : depth != bestDepth    ? depth > bestDepth
                                                        : z <= bestZ;
            if (!best || better) {
                best = c->gameObject;
                bestPanel = panelDepth;
                bestDepth = depth;
                bestZ = z;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

GameObject* UICamera::selectedObject() {
    return UISystem::Get().selected();
}
void UICamera::SetSelectedObject(GameObject* object) {
    UISystem::Get().Select(object);
}
const UITouch* UICamera::currentTouch() {
    return UISystem::Get().current();
}
bool UICamera::isDragging() {
    return UISystem::Get().dragging();
}
float UICamera::dragThreshold() {
    return UISystem::Get().dragThreshold;
}
void UICamera::SetDragThreshold(float pixels) {
    UISystem::Get().dragThreshold = std::max(0.0f, pixels);
}
// Appends rather than replaces, so calls made before pendingText is emptied add up in order.
void UICamera::InjectText(std::string utf8) {
    UISystem::Get().pendingText += utf8;
}
const std::string& UICamera::compositionString() {
    return UISystem::Get().composition;
}
void UICamera::SetCompositionString(std::string text) {
    UISystem::Get().composition = std::move(text);
}

bool UICamera::textInputActive() {
    return UISystem::Get().textInput;
}
Vector2 UICamera::textInputCursor() {
    return UISystem::Get().textInputCursor;
}
void UICamera::SetTextInput(bool active, Vector2 cursor) {
    UISystem& s = UISystem::Get();
    s.textInput = active;
    s.textInputCursor = cursor;
}
// Hands out the system's own list, so changes made by the caller take effect there.
std::vector<KeyCode>& UICamera::submitKeys() {
    return UISystem::Get().submitKeys;
}

void UICamera::Register() {
    RegisterComponent<UICamera>("UICamera")
        .Field("depth", &UICamera::depth)
        .Field("viewRect", &UICamera::viewRect)
        .Field("cullingMask", &UICamera::cullingMask)
        .Field("eventsEnabled", &UICamera::eventsEnabled);
}

}  // namespace cb
