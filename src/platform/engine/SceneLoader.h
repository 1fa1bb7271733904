// Scenes and templates from JSON: validation, staged building, field assignment and dumps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Value.h"

namespace cb {
class GameObject;
}

namespace cb::detail {

struct WorldState;

// A validated template: its file and its root object definition.
struct PrefabData {
    std::string name;
    std::string file;
    Value root;
};

// Checks an object definition (keys, kinds, component types, field names, templates) and appends
// one message per problem, each naming the file and the object.
void ValidateObjectDef(const Value& def, const std::string& file, const std::string& path,
                       std::vector<std::string>& errors, int depth);

bool LoadSceneFile(WorldState& w, std::string_view name, std::string* error);
bool LoadSceneFromText(WorldState& w, std::string_view text, std::string_view sceneName,
                       const std::string& file, std::string* error);
// A new root object from a definition; field problems are logged and leave the field as it was.
GameObject* InstantiateDef(WorldState& w, const Value& def, const std::string& file, const Vector3* position,
                           const Quaternion* rotation);

Value DumpObjectValue(const GameObject& object);
Value DumpSceneValue(const WorldState& w);

// The text of a file of at most 16 MiB; false with a reason otherwise.
bool ReadTextFile(const std::string& path, std::string& out, std::string& reason);

}  // namespace cb::detail
