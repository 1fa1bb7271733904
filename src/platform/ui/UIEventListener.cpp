// UIEventListener: per-object event hub.
#include "platform/ui/UIEventListener.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

namespace cb {

// Finds the event listener of an object, adding one on the first request, and answers null for a
// null object.
UIEventListener* UIEventListener::Get(GameObject* object) {
    if (!object) return nullptr;
    if (auto* l = object->GetComponent<UIEventListener>()) return l;
    return object->AddComponent<UIEventListener>();
}

}  // namespace cb
