// Fuzz target: any text as an animation clip is read or refused with a reason; an accepted clip
// keeps its keys in time order within its length and samples to finite poses at any time.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/anim/AnimationClip.h"

namespace {

bool Finite(const cb::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

template <class T>
void CheckKeys(const std::vector<cb::Keyframe<T>>& keys, float length) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!std::isfinite(keys[i].time) || keys[i].time > length) __builtin_trap();
        if (i > 0 && keys[i].time < keys[i - 1].time) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto clip =
        cb::AnimationClip::FromText(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!clip) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (!std::isfinite(clip->length) || clip->length < 0.0f) __builtin_trap();
    for (const cb::TransformCurves& c : clip->curves) {
        CheckKeys(c.position, clip->length);
        CheckKeys(c.rotation, clip->length);
        CheckKeys(c.scale, clip->length);
        for (float t : {-1.0f, 0.0f, clip->length * 0.37f, clip->length, clip->length * 2.0f + 1.0f}) {
            if (!c.position.empty() && !Finite(cb::AnimationClip::Sample(c.position, t))) __builtin_trap();
            if (!c.scale.empty() && !Finite(cb::AnimationClip::Sample(c.scale, t))) __builtin_trap();
            if (!c.rotation.empty()) {
                cb::Quaternion q = cb::AnimationClip::Sample(c.rotation, t);
                if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w))
                    __builtin_trap();
            }
        }
    }
    return 0;
}
