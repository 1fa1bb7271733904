// The banners (640 x 100) and interstitials (960 x 540) of the example advert site.
#include "Creatives.h"

#include <cmath>

#include "Canvas.h"

namespace adgen {

using spritegen::Canvas;
using spritegen::Hex;
using spritegen::Paint;

namespace {

// The size comes from the canvas itself, so it always agrees with the pixels. The buffer from
// Resolve must hold four bytes per pixel in rows without padding, because main writes it as a PNG
// with a stride of width * 4.
Picture Done(const std::string& file, const Canvas& c) {
    return {file, c.width(), c.height(), c.Resolve()};
}

// x0 and x1 bound the left edges, both inclusive, so a 6-wide bar may reach past x1. With 14, 120
// and a gap of 22 the bars start at 14, 36, 58, 80 and 102; the next, 124, is out. The gap must be
// positive or the loop does not end.
void Bars(Canvas& c, float x0, float x1, float y0, float y1, float gap, std::uint32_t colour) {
    for (float x = x0; x <= x1; x += gap)
        c.RoundRect(x, y0, 6, y1 - y0, 3, Paint(Hex(colour), Hex(colour, 0.6f), y0, y1));
}

void Button(Canvas& c, float cx, float cy, float w, float h, const std::string& text, std::uint32_t colour) {
    // The shadow goes down first, 4 lower than the face, so that only its bottom edge shows once
    // the face covers it.
    c.RoundRect(cx - w / 2, cy - h / 2 + 4, w, h, h / 2, Hex(0x000000, 0.35f));
    c.RoundRect(cx - w / 2, cy - h / 2, w, h, h / 2,
                Paint(Hex(colour), spritegen::Shade(Hex(colour), 0.7f), cy - h / 2, cy + h / 2));
    c.Text(text, cx, cy + h * 0.17f, h * 0.45f, Hex(0xffffff));
}

Picture BannerEscape() {
    Canvas c(640, 100);
    c.Rect(0, 0, 640, 100, Paint(Hex(0x1d2b53), Hex(0x0b1026), 0, 100));
    Bars(c, 14, 120, 10, 90, 22, 0x8a94a8);
    c.Circle(70, 50, 26, Hex(0xffa300));
    c.Text("BREAK OUT TONIGHT", 370, 46, 34, Hex(0xffec27));
    c.Text("Rounds with friends in the prison arena", 370, 78, 17, Hex(0xc2c3c7), false);
    return Done("creatives/banner-escape.png", c);
}

Picture BannerStore() {
    Canvas c(640, 100);
    c.Rect(0, 0, 640, 100, Paint(Hex(0x7e2553), Hex(0x3b0f2a), 0, 100));
    for (int i = 0; i < 5; ++i) c.Circle(40.0f + i * 22.0f, 50, 16, Hex(i % 2 ? 0xff77a8 : 0xffccaa));
    c.Text("20 SKINS IN THE STORE", 390, 48, 32, Hex(0xffffff));
    c.Text("Dress your robber for the next escape", 390, 80, 17, Hex(0xffccaa), false);
    return Done("creatives/banner-store.png", c);
}

Picture InterstitialArena() {
    Canvas c(960, 540);
    c.Rect(0, 0, 960, 540, Paint(Hex(0x29366f), Hex(0x0b1026), 0, 540));
    c.Circle(840, 270, 60, Hex(0xfff1e8, 0.9f));  // the moon behind the bars
    c.Rect(0, 360, 960, 180, Paint(Hex(0x3b3f4a), Hex(0x1b1d23), 360, 540));
    Bars(c, 60, 900, 200, 380, 40, 0x9aa3b5);
    // The rails come after the bars to cover their ends: the bars span y 200 to 380, the rails 190
    // to 204 and 372 to 386.
    c.Rect(40, 190, 880, 14, Hex(0x5f6675));
    c.Rect(40, 372, 880, 14, Hex(0x5f6675));
    c.Polygon({{420, 300}, {470, 250}, {520, 300}, {500, 380}, {440, 380}}, Hex(0xffa300));
    c.Circle(470, 232, 26, Hex(0xffccaa));
    c.Text("THE PRISON ARENA", 480, 110, 64, Hex(0xffec27));
    c.Text("Turn the valves. Climb the walls. Escape.", 480, 160, 26, Hex(0xfff1e8), false);
    Button(c, 480, 460, 300, 72, "PLAY NOW", 0x00a651);
    return Done("creatives/interstitial-arena.png", c);
}

Picture InterstitialTeams() {
    Canvas c(960, 540);
    c.Rect(0, 0, 480, 540, Paint(Hex(0x1e5fbf), Hex(0x0d2a5c), 0, 540));
    c.Rect(480, 0, 480, 540, Paint(Hex(0xc0392b), Hex(0x5c120d), 0, 540));
    // The slanted band lies over the seam of the two halves at x = 480 for its whole height: it
    // covers 450 to 510 at the top and 430 to 490 at the bottom.
    c.Polygon({{450, 0}, {510, 0}, {490, 540}, {430, 540}}, Hex(0xffffff, 0.85f));
    c.Circle(240, 270, 110, Hex(0x0d2a5c, 0.8f));
    c.Text("COP", 240, 292, 72, Hex(0xffffff));
    c.Circle(720, 270, 110, Hex(0x5c120d, 0.8f));
    c.Text("ROBBER", 720, 290, 56, Hex(0xffffff));
    c.Text("TEAM BATTLES", 480, 86, 60, Hex(0xffec27));
    Button(c, 480, 470, 340, 72, "PICK A SIDE", 0xff8c00);
    return Done("creatives/interstitial-teams.png", c);
}

}  // namespace

// Each picture's file must equal an "image" path in the manifest text in main.cpp; nothing checks
// this when the site is written.
std::vector<Picture> DrawCreatives() {
    return {BannerEscape(), BannerStore(), InterstitialArena(), InterstitialTeams()};
}

}  // namespace adgen
