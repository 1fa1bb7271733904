// Behaviour: a component with an enabled flag, the frame hooks, sequences and named invocation.
#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"

namespace cb {

class Collider;  // defined by the physics library

// Game components derive from Behaviour and override the hooks they need. The world calls them in
// the frame order documented in docs/architecture.md ("Frame order"):
//   Awake       once, when the object is first active in hierarchy (at once for an active object)
//   OnEnable    each time the behaviour becomes enabled and active in hierarchy
//   Start       once, before the first FixedUpdate/Update after it was enabled
//   FixedUpdate each fixed step (Time::fixedDeltaTime), before physics
//   Update, LateUpdate, OnGUI, OnEndOfFrame   once per frame, in that order
//   OnDisable   when it stops being enabled and active, and before OnDestroy
//   OnDestroy   once, when destroyed, if Awake ran
// Frame hooks reach enabled behaviours of active objects only. A hook that throws is caught and
// logged; the frame goes on. Trigger hooks reach every behaviour of an active object that had
// Awake, enabled or not, so a trigger can enable a behaviour.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && gameObject->activeInHierarchy(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnEndOfFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

    // Runs the sequence at once up to its first wait, then as its waits come due. Sequences are
    // stopped when the object is deactivated or the owner destroyed (not when only disabled); one
    // started on an inactive object is refused (logged).
    Coroutine StartCoroutine(Task sequence);
    void StopCoroutine(Coroutine which);
    // Stops every sequence of this behaviour, the running one included (it ends at its next wait).
    void StopAllCoroutines();

    // Calls the method registered under `method` for this behaviour's type (no argument) after
    // `delaySeconds` of game time, or repeatedly every `rateSeconds` after the first call.
    // An unregistered name is logged when the call comes due. Invocations end with the behaviour.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float rateSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

  protected:
    Behaviour();

  private:
    friend class World;
    friend struct detail::Lifecycle;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    std::size_t slot_ = 0;  // index in the world's behaviour list
};

}  // namespace cb
