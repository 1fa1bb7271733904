// Component construction (the owner comes from GameObject::AddComponent) and its shorthands.
#include "platform/engine/Component.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"

namespace cb {

namespace {
// The object whose AddComponent is constructing a component right now (main thread only).
GameObject* gConstructingOwner = nullptr;

GameObject* TakeOwner() {
    GameObject* owner = gConstructingOwner;
    if (!owner) throw std::logic_error("components are made with GameObject::AddComponent");
    gConstructingOwner = nullptr;  // a component built inside a component's constructor is refused
    return owner;
}
}  // namespace

namespace detail {
ConstructionScope::ConstructionScope(GameObject* owner) : previous_(gConstructingOwner) {
    gConstructingOwner = owner;
}
ConstructionScope::~ConstructionScope() {
    gConstructingOwner = previous_;
}
}  // namespace detail

Component::Component() : gameObject(TakeOwner()), transform(gameObject->transform) {}

Component::Component(GameObject* owner, Transform* self) : gameObject(owner), transform(self) {}

Component::~Component() = default;

const std::string& Component::tag() const {
    return gameObject->tag;
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject->tag == t;
}

void Component::SendMessage(std::string_view method, const MessageArg& arg,
                            SendMessageOptions options) const {
    gameObject->SendMessage(method, arg, options);
}

void Component::BroadcastMessage(std::string_view method, const MessageArg& arg,
                                 SendMessageOptions options) const {
    gameObject->BroadcastMessage(method, arg, options);
}

}  // namespace cb
