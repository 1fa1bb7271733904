// DebugDraw and RenderSettings: the frame's diagnostic lines and the process's look settings.
#include "platform/render/DebugDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderSettings.h"

namespace cb {

// Collects coloured line segments for the frame's diagnostic view and hands them over in one
// batch. Shapes break down into calls to Line, which stores a segment only while the collider
// display is switched on in the process-wide settings. Registered sources are called when the
// lines are taken, so they add their shapes just before the buffer is emptied.
RenderSettings& RenderSettings::current() {
    static RenderSettings settings;
    return settings;
}

namespace {
std::vector<DebugLine>& Lines() {
    static std::vector<DebugLine> lines;
    return lines;
}
std::vector<std::pair<int, std::function<void()>>>& Sources() {
    static std::vector<std::pair<int, std::function<void()>>> sources;
    return sources;
}
constexpr float kPi = 3.14159265358979f;
constexpr int kCircleSegments = 24;

// Draws an arc in the plane of u and v, which should be perpendicular unit vectors. Angles are in
// radians, from u towards v. The segment count is fixed, so a full circle has steps of 15 degrees
// and a half circle 7.5.
void Circle(Vector3 centre, Vector3 u, Vector3 v, float radius, Color color, float from = 0.0f,
            float to = 2 * kPi) {
    Vector3 prev = centre + (u * std::cos(from) + v * std::sin(from)) * radius;
    for (int i = 1; i <= kCircleSegments; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / kCircleSegments;
        Vector3 p = centre + (u * std::cos(a) + v * std::sin(a)) * radius;
        DebugDraw::Line(prev, p, color);
        prev = p;
    }
}
}  // namespace

bool DebugDraw::enabled() {
    return RenderSettings::current().showColliders;
}

void DebugDraw::Line(Vector3 from, Vector3 to, Color color) {
    if (enabled()) Lines().push_back(DebugLine{from, to, color});
}

void DebugDraw::WireBox(Vector3 c, Vector3 size, Quaternion q, Color color) {
    if (!enabled()) return;
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        Vector3 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[i] = c + q * Vector3::Scale(local, size);
    }
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) Line(corners[i], corners[i | bit], color);
}

void DebugDraw::WireSphere(Vector3 c, float r, Color color) {
    if (!enabled()) return;
    Circle(c, Vector3::right(), Vector3::up(), r, color);
    Circle(c, Vector3::right(), Vector3::forward(), r, color);
    Circle(c, Vector3::forward(), Vector3::up(), r, color);
}

void DebugDraw::WireCapsule(Vector3 c, float r, float height, Quaternion q, Color color) {
    if (!enabled()) return;
    // The height includes both caps: height 2 and radius 0.5 put the cap centres 0.5 from the
    // middle. A height under two radii collapses to a sphere.
    float half = std::max(0.0f, height * 0.5f - r);
    Vector3 up = q * Vector3::up(), right = q * Vector3::right(), fwd = q * Vector3::forward();
    Vector3 top = c + up * half, bottom = c - up * half;
    Circle(top, right, fwd, r, color);
    Circle(bottom, right, fwd, r, color);
    for (Vector3 side : {right, fwd}) {
        // Angles 0 to pi bulge towards up and pi to 2 pi away from it, which makes the two caps.
        Circle(top, side, up, r, color, 0.0f, kPi);
        Circle(bottom, side, up, r, color, kPi, 2 * kPi);
        Line(top + side * r, bottom + side * r, color);
        Line(top - side * r, bottom - side * r, color);
    }
}

int DebugDraw::AddSource(std::function<void()> source) {
    // Tokens count up from 1 and are not reused after removal.
    static int next = 1;
    Sources().emplace_back(next, std::move(source));
    return next++;
}

void DebugDraw::RemoveSource(int token) {
    auto& all = Sources();
    all.erase(std::remove_if(all.begin(), all.end(), [token](const auto& s) { return s.first == token; }),
              all.end());
}

std::vector<DebugLine> DebugDraw::TakeLines() {
    if (enabled()) {
        // Calling the copy also means that a source removed by an earlier one in this pass still
        // runs once more.
        auto sources = Sources();  // a source may remove itself
        for (auto& [token, source] : sources) source();
    }
    std::vector<DebugLine> out;
    // Done even when drawing is off, so lines added before the switch do not linger until it is
    // turned on again.
    out.swap(Lines());
    return out;
}

}  // namespace cb
