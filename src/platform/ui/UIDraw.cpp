// UIDraw: the widgets of the current world drawn through their cameras, as a 2D overlay.
#include <algorithm>

#include "UIRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Overlay2D.h"
#include "platform/ui/FingerGestures.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

namespace cb {

// Draws the current world's widgets as a 2D overlay, camera by camera in rising depth, so that
// higher cameras paint over lower ones. The hook registers itself when built and unregisters when
// destroyed, and passes each overlay call to the UISystem that owns it. For each camera, Draw
// gathers the widgets it sees, sorts them back to front and draws them inside the clips of their
// panels. Every clip pushed must be popped again before the next widget or camera begins.
struct UISystem::OverlayHook final : Overlay2D {
    explicit OverlayHook(UISystem& s) : system(s) { RegisterOverlay(this); }
    ~OverlayHook() override { UnregisterOverlay(this); }
    void DrawOverlay(DrawList2D& list) override { system.Draw(list); }
    UISystem& system;
};

UISystem::UISystem()
    : gestures_(std::make_unique<GestureRecognizer>()), overlay_(std::make_unique<OverlayHook>(*this)) {}
// Defined here because OverlayHook is a complete type only in this file, and the unique_ptr needs
// that to delete it.
UISystem::~UISystem() = default;

namespace {

// Keeps the panel depth beside the widget, so that the sort need not look up the panel for each
// comparison.
struct Entry {
    UIWidget* widget;
    int panelDepth;
};

// Screen rectangle (top-left origin) of world corners seen by a camera.
Rect ScreenRect(const UICamera& cam, const Vector3& a, const Vector3& b, float screenHeight) {
    // Pixel y counts upwards from the cameras but downwards in the draw list: on a screen 600
    // high, corners at y 100 and 150 give a top of 450 and a height of 50. Taking the minimum and
    // maximum lets the corners come in either order.
    const Vector2 p = cam.WorldToScreen(a), q = cam.WorldToScreen(b);
    const float x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
    const float y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
    return {x0, screenHeight - y1, x1 - x0, y1 - y0};
}

// Pushes the clip rectangles of the clipping panels at and above a widget; answers how many.
int PushPanelClips(DrawList2D& list, const UICamera& cam, const UIWidget& widget, float screenHeight) {
    int pushed = 0;
    for (UIPanel* p = widget.panel(); p;) {
        if (p->clipping == UIClipping::Clip) {
            // x and y are the centre of the region, not a corner: (0, 0, 200, 100) spans -100 to
            // 100 and -50 to 50 in the panel's local space.
            const Rect& r = p->clipRegion;
            const Vector3 a =
                p->transform->TransformPoint({r.x - r.width * 0.5f, r.y - r.height * 0.5f, 0.0f});
            const Vector3 b =
                p->transform->TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
            list.PushClip(ScreenRect(cam, a, b, screenHeight));
            ++pushed;
        }
        // The search resumes at the parent, so the same panel is not found again and the walk ends
        // at the root.
        const Transform* up = p->transform->parent();
        p = up ? UIPanel::Find(up->gameObject) : nullptr;
    }
    return pushed;
}

}  // namespace

void UISystem::Draw(DrawList2D& list) {
    const float screenHeight = static_cast<float>(std::max(1, Screen::height()));
    const float worldPerPixel = 2.0f / screenHeight;
    const auto widgets = UIList<UIWidget>::InCurrentWorld();
    for (UICamera* cam : UICamera::All()) {
        if (!cam->isActiveAndEnabled()) continue;
        std::vector<Entry> visible;
        for (UIWidget* w : widgets) {
            if (!w->isActiveAndEnabled() || !cam->Sees(*w->gameObject)) continue;
            UIPanel* p = w->panel();
            // A panel that takes no touches is not drawn either, which matches the test in
            // Raycast.
            if (p && !p->takesTouches()) continue;
            visible.push_back({w, p ? p->depth : 0});
        }
        std::stable_sort(visible.begin(), visible.end(), [](const Entry& a, const Entry& b) {
            if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
            if (a.widget->depth != b.widget->depth) return a.widget->depth < b.widget->depth;
            return a.widget->order() < b.widget->order();
        });
        const Rect px = cam->pixelRect();
        list.PushClip({px.x, screenHeight - px.y - px.height, px.width, px.height});
        for (const Entry& e : visible) {
            const float alpha = e.widget->finalAlpha();
            // This and the empty-rectangle test come before the panel clips are pushed, so
            // skipping a widget leaves no clip behind.
            if (alpha <= 0.001f) continue;
            const auto corners = e.widget->worldCorners();
            const Rect rect = ScreenRect(*cam, corners[0], corners[2], screenHeight);
            if (rect.width <= 0.0f || rect.height <= 0.0f) continue;
            const int clips = PushPanelClips(list, *cam, *e.widget, screenHeight);
            // Screen pixels per local unit of the widget: on a screen 800 high, a world scale of
            // 0.005 gives 0.005 / 0.0025 = 2.
            const float ppu = std::fabs(e.widget->transform->lossyScale().y) / worldPerPixel;
            e.widget->Draw(list, rect, alpha, ppu);
            for (int i = 0; i < clips; ++i) list.PopClip();
        }
        list.PopClip();
    }
}

}  // namespace cb
