// AnimationClip: named keyframe curves on the transforms of an object and its children, read from
// assets/anims/<name>.json.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace cb {

class Value;

// How time runs past the end of a clip. Default means "the clip's own mode" on a state, and "Once"
// on a clip.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

template <class T>
struct Keyframe {
    float time = 0.0f;
    T value{};
};

// The curves of one transform, found by slash path below the animated object ("" is the object).
// An empty curve leaves that property alone.
struct TransformCurves {
    std::string path;
    std::vector<Keyframe<Vector3>> position;     // local position
    std::vector<Keyframe<Quaternion>> rotation;  // local rotation
    std::vector<Keyframe<Vector3>> scale;        // local scale
};

class AnimationClip {
  public:
    std::string name;
    float length = 0.0f;  // seconds; at least the time of the last key
    WrapMode wrapMode = WrapMode::Once;
    std::vector<TransformCurves> curves;

    // Linear between keys (rotations by spherical interpolation), held before the first and after
    // the last key. Precondition: the curve is not empty.
    static Vector3 Sample(const std::vector<Keyframe<Vector3>>& curve, float time);
    static Quaternion Sample(const std::vector<Keyframe<Quaternion>>& curve, float time);

    // The clip format:
    //   {"name": "PlayerSitdown", "length": 0.666, "wrapMode": "ClampForever",
    //    "curves": [{"path": "Arm/Hand",
    //                "position": [[0, [0, 0, 0]], [0.5, [0, -0.4, 0]]],
    //                "rotation": [[0, [0, 0, 0]], [0.5, [10, 0, 0]]],   // Euler degrees or [x, y, z, w]
    //                "scale":    [[0, [1, 1, 1]]]}]}
    // Keys must be in ascending time order. Null with the reason in `error` for anything else.
    static std::shared_ptr<AnimationClip> FromValue(const Value& value, std::string* error = nullptr);
    static std::shared_ptr<AnimationClip> FromText(std::string_view json, std::string* error = nullptr);
};

// Clips by name from <assets>/anims/<name>.json, loaded once and shared.
class AnimationClips {
  public:
    // Null (logged once per name) when the name is not plain, the file is missing or malformed.
    static std::shared_ptr<const AnimationClip> Get(std::string_view name);
    // Makes a clip available by its name without a file (tools, tests, generated clips).
    static void Add(std::shared_ptr<const AnimationClip> clip);
    static void UnloadAll();
};

}  // namespace cb
