// Puts a list camera's view rectangle on the frame widget's place on the screen.
#include "frontend/UIViewRectFit.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIWidget.h"

// Each frame, finds the frame widget's corners on the screen through the camera that shows it, and
// turns them into the view rectangle of this object's own camera, in fractions of the screen.
void UIViewRectFit::LateUpdate() {
    auto* camera = GetComponent<cb::UICamera>();
    if (!camera || !frame) return;
    cb::UICamera* shows = cb::UICamera::FindFor(*frame->gameObject);
    const float w = static_cast<float>(cb::Screen::width()), h = static_cast<float>(cb::Screen::height());
    if (!shows || shows == camera || w <= 0 || h <= 0) return;
    const auto corners = frame->worldCorners();
    const cb::Vector2 low = shows->WorldToScreen(corners[0]);
    const cb::Vector2 high = shows->WorldToScreen(corners[2]);
    // On a screen 1000 wide, corners at x 250 and 750 give x0 as 0.25 and a width of 0.5; a corner
    // at -100 is clamped to 0.
    const float x0 = std::clamp(low.x / w, 0.0f, 1.0f), y0 = std::clamp(low.y / h, 0.0f, 1.0f);
    const float x1 = std::clamp(high.x / w, 0.0f, 1.0f), y1 = std::clamp(high.y / h, 0.0f, 1.0f);
    camera->viewRect = cb::Rect{x0, y0, x1 - x0, y1 - y0};
}
