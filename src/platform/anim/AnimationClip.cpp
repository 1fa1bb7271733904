// AnimationClip: curve sampling and the JSON clip format.
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/engine/Value.h"

namespace cb {
namespace {

// Reads JSON clips into key curves and samples those curves at a given time. AnimationClips::Get
// serves a clip from a shared library or loads its file through FromText and FromValue, which
// hands each channel to ReadCurve; one bad key rejects the whole clip. ReadCurve keeps key times
// ascending, and the binary search in KeyAfter depends on that. KeyAfter returns the index of the
// first key strictly later than the time, or the curve's size when there is none.
template <class T>
std::size_t KeyAfter(const std::vector<Keyframe<T>>& curve, float time) {
    auto it = std::upper_bound(curve.begin(), curve.end(), time,
                               [](float t, const Keyframe<T>& k) { return t < k.time; });
    return static_cast<std::size_t>(it - curve.begin());
}

// Holds the first and last key beyond the curve's ends; between two keys, blend(a, b, t) with t
// the fraction of the way from a to b. Two keys at one time step to the later one.
template <class T, class Blend>
T SampleCurve(const std::vector<Keyframe<T>>& curve, float time, Blend blend) {
    // With keys at 0, 1 and 3 and time 2, next is 2, so the blend runs from the key at 1 to the
    // key at 3 with fraction 0.5. The curve must not be empty, since front() below would have
    // nothing to return.
    const std::size_t next = KeyAfter(curve, time);
    if (next == 0) return curve.front().value;
    if (next >= curve.size()) return curve.back().value;
    const auto& a = curve[next - 1];
    const auto& b = curve[next];
    const float span = b.time - a.time;
    return span > 0.0f ? blend(a.value, b.value, (time - a.time) / span) : b.value;
}

// Returns false so that a reader can report and leave in one statement; callers that return a
// pointer add nullptr after a comma.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// A number that a float holds: beyond its range the conversion is undefined, and an infinite key
// would turn every pose it touches into NaN.
bool ReadFloat(const Value& n, float& out) {
    if (!n.isNumber()) return false;
    const double d = n.asNumber();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(d);
    return true;
}

// The caller's buffer must hold maxCount floats. After a failure it may be partly filled.
bool ReadNumbers(const Value& v, std::size_t minCount, std::size_t maxCount, float* out, std::size_t& count) {
    if (!v.isArray() || v.size() < minCount || v.size() > maxCount) return false;
    count = v.size();
    for (std::size_t i = 0; i < count; ++i)
        if (!ReadFloat(v.asArray()[i], out[i])) return false;
    return true;
}

// Reads [[t, [x, y, z]], ...] (and [x, y, z, w] for rotations when `quaternion` keys are allowed).
template <class T, class Make>
bool ReadCurve(const Value* keys, std::vector<Keyframe<T>>& out, std::size_t maxWidth, Make make,
               const std::string& where, std::string* error) {
    // A missing channel is allowed and leaves its curve empty, which Animation::Sample takes as a
    // channel the clip does not move.
    if (!keys) return true;
    if (!keys->isArray()) return Fail(error, where + ": expected a list of [time, value] keys");
    float previous = -1e30f;
    for (const Value& key : keys->asArray()) {
        float t = 0.0f;
        if (!key.isArray() || key.size() != 2 || !ReadFloat(key.asArray()[0], t))
            return Fail(error, where + ": a key is [time, [x, y, z]]");
        // Equal times pass on purpose: two keys at one time make a sudden step.
        if (t < 0.0f || t < previous) return Fail(error, where + ": key times must be >= 0 and ascending");
        float n[4] = {0, 0, 0, 0};
        std::size_t count = 0;
        // Positions and scales take exactly 3 numbers, because their maxWidth is 3; only rotations
        // may have 4.
        if (!ReadNumbers(key.asArray()[1], 3, maxWidth, n, count))
            return Fail(error, where + ": bad key value");
        out.push_back({t, make(n, count)});
        previous = t;
    }
    return true;
}

// Only ever clears ok, so a caller that starts with false, as for a value that is not a string,
// still sees false afterwards.
WrapMode ParseWrapMode(const std::string& text, bool& ok) {
    static const std::pair<const char*, WrapMode> kModes[] = {{"Default", WrapMode::Default},
                                                              {"Once", WrapMode::Once},
                                                              {"Loop", WrapMode::Loop},
                                                              {"PingPong", WrapMode::PingPong},
                                                              {"ClampForever", WrapMode::ClampForever}};
    for (auto& [name, mode] : kModes)
        if (text == name) return mode;
    ok = false;
    return WrapMode::Once;
}

// The std::less<> comparison lets a string_view be looked up without building a string. The
// reported set holds the names whose failure has already been logged.
struct ClipLibrary {
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    std::set<std::string, std::less<>> reported;
};
ClipLibrary& library() {
    static ClipLibrary lib;
    return lib;
}

}  // namespace

Vector3 AnimationClip::Sample(const std::vector<Keyframe<Vector3>>& curve, float time) {
    // No clamping is needed, as SampleCurve only blends with fractions from 0 up to 1.
    return SampleCurve(curve, time, &Vector3::LerpUnclamped);
}

Quaternion AnimationClip::Sample(const std::vector<Keyframe<Quaternion>>& curve, float time) {
    return SampleCurve(curve, time, &Quaternion::Slerp);
}

std::shared_ptr<AnimationClip> AnimationClip::FromValue(const Value& value, std::string* error) {
    if (!value.isObject()) return Fail(error, "a clip is a JSON object"), nullptr;
    auto clip = std::make_shared<AnimationClip>();
    if (const Value* n = value.Find("name"); n && n->isString()) clip->name = n->asString();
    if (const Value* w = value.Find("wrapMode")) {
        bool ok = w->isString();
        clip->wrapMode = ParseWrapMode(w->asString(), ok);
        if (!ok) return Fail(error, "unknown wrapMode " + w->Dump()), nullptr;
        // A clip read from JSON thus has a definite mode of its own, and Default stays a matter
        // for the state.
        if (clip->wrapMode == WrapMode::Default) clip->wrapMode = WrapMode::Once;
    }
    const Value* curves = value.Find("curves");
    if (curves && !curves->isArray()) return Fail(error, "\"curves\" must be a list"), nullptr;
    float lastKey = 0.0f;
    // A clip without curves is valid and simply moves nothing.
    for (const Value& c : curves ? curves->asArray() : Value::Array{}) {
        TransformCurves tc;
        if (const Value* p = c.Find("path"); p && p->isString()) tc.path = p->asString();
        const std::string where = "curve \"" + tc.path + "\"";
        auto vec = [](const float* n, std::size_t) { return Vector3{n[0], n[1], n[2]}; };
        auto rot = [](const float* n, std::size_t count) {
            // Four numbers are a quaternion, brought to unit length because hand-written values
            // may be slightly off; three are Euler angles.
            return count == 4 ? Quaternion(n[0], n[1], n[2], n[3]).normalized()
                              : Quaternion::Euler(n[0], n[1], n[2]);
        };
        if (!ReadCurve(c.Find("position"), tc.position, 3, vec, where + " position", error) ||
            !ReadCurve(c.Find("rotation"), tc.rotation, 4, rot, where + " rotation", error) ||
            !ReadCurve(c.Find("scale"), tc.scale, 3, vec, where + " scale", error))
            return nullptr;
        // Finds the latest key over all channels and curves. The last key of each is enough, as
        // times ascend.
        for (float t : {tc.position.empty() ? 0.0f : tc.position.back().time,
                        tc.rotation.empty() ? 0.0f : tc.rotation.back().time,
                        tc.scale.empty() ? 0.0f : tc.scale.back().time})
            lastKey = std::max(lastKey, t);
        clip->curves.push_back(std::move(tc));
    }
    clip->length = lastKey;
    if (const Value* l = value.Find("length")) {
        float length = 0.0f;
        if (!ReadFloat(*l, length) || length < 0.0f)
            return Fail(error, "\"length\" must be a number >= 0"), nullptr;
        // The length can extend the clip but not cut off keys: with the last key at 2, a length of
        // 1.5 gives 2, while 3 gives 3 and holds the last pose for the final second.
        clip->length = std::max(lastKey, length);
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromText(std::string_view json, std::string* error) {
    auto value = Value::Parse(json, error);
    if (!value) return nullptr;
    return FromValue(*value, error);
}

// Successful loads are shared by all callers. Failures are not stored, so each call tries the file
// again, but the reason is logged only once per name until UnloadAll.
std::shared_ptr<const AnimationClip> AnimationClips::Get(std::string_view name) {
    ClipLibrary& lib = library();
    if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
    std::string why;
    std::shared_ptr<AnimationClip> clip;
    // Checked before the name becomes part of a file path.
    if (!Assets::IsPlainName(name)) {
        why = "not a clip name";
    } else {
        const auto path = Assets::root() / "anims" / (std::string(name) + ".json");
        std::ifstream file(path);
        if (!file) {
            why = "no file " + path.string();
        } else {
            std::stringstream text;
            text << file.rdbuf();
            clip = AnimationClip::FromText(text.str(), &why);
            if (!clip) why = path.string() + ": " + why;
        }
    }
    if (!clip) {
        if (lib.reported.emplace(name).second)
            Log::Info("AnimationClip \"" + std::string(name) + "\": " + why);
        return nullptr;
    }
    // Fills in a missing name only. The library key is the requested name even when the file
    // states a different one.
    if (clip->name.empty()) clip->name = std::string(name);
    lib.clips.emplace(std::string(name), clip);
    return clip;
}

// Replaces a clip of the same name in the library. States that already hold the earlier clip keep
// it through their own shared pointer.
void AnimationClips::Add(std::shared_ptr<const AnimationClip> clip) {
    if (clip) library().clips[clip->name] = std::move(clip);
}

// Clips still held by animation states stay alive; later Get calls read the files anew. Clearing
// the reported names lets a failure be logged again.
void AnimationClips::UnloadAll() {
    library().clips.clear();
    library().reported.clear();
}

}  // namespace cb
