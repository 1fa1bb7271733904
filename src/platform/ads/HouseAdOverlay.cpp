// HouseAdMediation's screen side: where the banner and the interstitial sit, how they are drawn,
// and the touches they take.
#include <algorithm>

#include "HouseAdUnits.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Texture.h"

namespace cb {

namespace {

// A banner's picture is 6.4 : 1 (640 x 100 as drawn by the generator).
constexpr float kBannerAspect = 6.4f;

// The left and top edges belong to the rectangle, the right and bottom ones do not, so two
// rectangles side by side never both claim a point.
bool Inside(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

// The height is 11% of the screen's, held between 40 and 100, and the width follows the picture's
// shape. At 1280 x 720 that gives a strip of 506.88 x 79.2 with its top left corner at (386.56,
// 640.8). On a screen narrower than the strip only the width is cut, so the picture is squeezed
// rather than cropped.
Rect HouseAdLayout::Banner(int width, int height) {
    const float h = std::clamp(height * 0.11f, 40.0f, 100.0f);
    const float w = std::min(static_cast<float>(width), h * kBannerAspect);
    return Rect((width - w) * 0.5f, height - h, w, h);
}

// The smaller of the two ratios keeps the picture's shape and holds it within 86% of both sides. A
// 600 x 500 picture at 1280 x 720 scales by min(1.835, 1.238) and becomes 743 x 619; small
// pictures are enlarged the same way. Sizes below 1 count as 1, which keeps the divisions defined.
Rect HouseAdLayout::InterstitialPicture(int width, int height, int pictureWidth, int pictureHeight) {
    const float pw = static_cast<float>(std::max(pictureWidth, 1));
    const float ph = static_cast<float>(std::max(pictureHeight, 1));
    const float scale = std::min(width * 0.86f / pw, height * 0.86f / ph);
    const float w = pw * scale, h = ph * scale;
    return Rect((width - w) * 0.5f, (height - h) * 0.5f, w, h);
}

// The side is 8% of the shorter screen side, within 36 to 72, set 12 from the top and right edges:
// at 1280 x 720 it is 57.6 wide and starts at x = 1210.4.
Rect HouseAdLayout::CloseButton(int width, int height) {
    const float side = std::clamp(std::min(width, height) * 0.08f, 36.0f, 72.0f);
    return Rect(width - side - 12.0f, 12.0f, side, side);
}

// The banner is drawn before the interstitial, so a full-screen advert covers it. Positions come
// from `HouseAdLayout`, which the touch handlers ask too; a rectangle changed only here would no
// longer match where touches land.
void HouseAdMediation::DrawOverlay(DrawList2D& list) {
    const int w = list.width(), h = list.height();
    for (HouseBanner* b : banners_) {
        if (!b->IsShowing()) continue;
        const Rect r = HouseAdLayout::Banner(w, h);
        // A thin frame only: the strip must not hide the touch controls beside it.
        list.DrawRect(Rect(r.x - 3, r.y - 3, r.width + 6, r.height + 3), Color(0.05f, 0.05f, 0.07f, 0.9f));
        list.DrawTexture(r, *b->picture());
        break;  // one strip at a time
    }
    for (HouseInterstitial* ad : interstitials_) {
        if (!ad->showing() || !ad->picture()) continue;
        list.DrawRect(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                      Color(0.0f, 0.0f, 0.0f, 0.88f));
        list.DrawTexture(
            HouseAdLayout::InterstitialPicture(w, h, ad->picture()->width(), ad->picture()->height()),
            *ad->picture());
        const Rect c = HouseAdLayout::CloseButton(w, h);
        list.DrawRect(c, Color(0.1f, 0.1f, 0.12f, 0.95f));
        list.DrawRect(Rect(c.x + 2, c.y + 2, c.width - 4, c.height - 4), Color(0.93f, 0.93f, 0.95f, 1.0f));
        TextStyle x;
        x.size = c.height * 0.7f;
        x.color = Color(0.1f, 0.1f, 0.12f, 1.0f);
        x.alignment = TextAlignment::Center;
        x.verticalAlignment = TextVerticalAlignment::Middle;
        list.DrawText(c, "X", x);
        TextStyle tag;
        tag.size = 18.0f;
        tag.color = Color(1, 1, 1, 0.8f);
        list.DrawText(Rect(12, 12, 200, 20), "Advert", tag);
        break;
    }
}

// The close button is tested before the picture, so it wins where the two overlap. The return
// after the first showing advert also ends the walk over `interstitials_` once the handlers raised
// by `Close` or `Click` have run.
bool HouseAdMediation::HandleInterstitialTouch(Vector2 p) {
    for (HouseInterstitial* ad : interstitials_) {
        if (!ad->showing()) continue;
        const int w = Screen::width(), h = Screen::height();
        if (Inside(HouseAdLayout::CloseButton(w, h), p)) {
            ad->Close();
        } else if (ad->picture() && Inside(HouseAdLayout::InterstitialPicture(w, h, ad->picture()->width(),
                                                                              ad->picture()->height()),
                                           p)) {
            ad->Click();
        }
        return true;  // full screen: nothing under it is touched
    }
    return false;
}

bool HouseAdMediation::HandleBannerTouch(Vector2 p) {
    for (HouseBanner* b : banners_) {
        if (!b->IsShowing()) continue;
        // Only the first showing banner is on the screen, so a miss on it settles the matter and
        // later banners are not asked.
        if (!Inside(HouseAdLayout::Banner(Screen::width(), Screen::height()), p)) return false;
        b->Click();
        return true;
    }
    return false;
}

void HouseAdMediation::HandleTouches() {
    // Taken once, before the touches. If a new touch closes the advert, the fingers already held
    // are still cancelled for the rest of this frame.
    const bool interstitialUp = std::any_of(interstitials_.begin(), interstitials_.end(),
                                            [](HouseInterstitial* ad) { return ad->showing(); });
    for (const Touch& t : Input::touches()) {
        if (interstitialUp && t.phase != TouchPhase::Began) {
            Input::CancelTouch(t.fingerId);  // a finger held from before must not drag the game under it
            continue;
        }
        if (t.phase != TouchPhase::Began) continue;
        // Touches count from the bottom-left; the layout from the top-left.
        const Vector2 p(t.position.x, static_cast<float>(Screen::height()) - t.position.y);
        // The interstitial is asked first, and the banner only when no interstitial is showing. On
        // a 720 high screen a touch at y = 700 becomes 20, level with the close button. A touch
        // that an advert took is cancelled so the game does not act on it as well.
        if (HandleInterstitialTouch(p) || HandleBannerTouch(p)) Input::CancelTouch(t.fingerId);
    }
    // `showing()` is asked again for each advert because a touch may have closed it earlier in
    // this frame.
    if (interstitialUp && Input::GetKeyDown(KeyCode::Escape))
        for (HouseInterstitial* ad : interstitials_)
            if (ad->showing()) ad->Close();
}

}  // namespace cb
