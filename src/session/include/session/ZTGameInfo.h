// The world state of the prison on this device: the ordered lists through which valves, ladder
// slots, chest boxes, doors and loose props are addressed, and the host's counter of prop identities.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "round/ZTVocabulary.h"

class ZTDoor;
class ZTLadder;
class ZTProp;
class ZTPropBox;
class ZTValve;
struct ZTWorldState;
struct ZTWorldStateShape;

// Every device builds the five object lists from the same scene, so position k of a list names the
// same object everywhere. The state itself stays on each object's component; this class reads and
// writes it. The host is the authority: clients overwrite their state with every line it sends.
class ZTGameInfo : public cb::Behaviour {
  public:
    static ZTGameInfo* mInstance;

    std::vector<cb::Ref<ZTValve>> staticValves;     // under "Dodezez-house1"; made present
    std::vector<cb::Ref<ZTValve>> dynamicValves;    // under "ValveStaticBox"; made absent
    std::vector<cb::Ref<ZTLadder>> dynamicLadders;  // under "LadderStaticBox"
    std::vector<cb::Ref<ZTPropBox>> probBoxs;       // under "PropBoxs"
    std::vector<cb::Ref<ZTDoor>> doors;             // under "Dodezez-house1/doors"
    // Loose props known to this device, in the order they were added.
    std::vector<cb::Ref<ZTProp>> props;
    // Next network identity the host hands out.
    int PropDynamicIndexCount = 0;
    // How long a client keeps a prop it announced when the host's copy never comes (the host
    // refused it, or left).
    float standInSeconds = 3.0f;

    // The loose-prop templates, one per prop type, scene-set.
    cb::Prefab goPropClub, goPropSword, goPropBow, goPropLadder, goPropValve, goPropFood1, goPropFood2,
        goPropArmorLv1;

    void Awake() override;
    void OnDestroy() override;

    // A loose prop of `type` at `pos` with no rotation, not yet in `props`. Null for a type with
    // no template (or a template without a prop component, whose object is then not kept).
    ZTProp* CreateAPropObj(ZTPropType type, cb::Vector3 pos);
    static int BoolToInt(bool b) { return b ? 1 : 0; }
    static bool IntToBool(int i) { return i == 1; }

    // The whole state as one line.
    std::string ParseGameInfoToString();
    // Overwrites the local state from a line of the host; a malformed line changes nothing and
    // returns false.
    bool ParseStringToGameInfo(std::string_view str);

    // The first prop of `props` with this identity, or null.
    ZTProp* FindProp(int dynamicIndex);
    // Takes the prop out of `props` and destroys its object (end of frame).
    void RemoveProp(ZTProp* prop);
    // A prop this client announced to the host stays in view where it lies until the host's copy
    // of it (same type, near it) arrives in a world-state line, or `standInSeconds` pass. It has no
    // identity, so it is not listed in `props` and cannot be taken: the host's copy is the prop.
    void KeepUntilHostCopy(ZTProp* prop);

    // Reading and writing the state of the listed objects in wire terms.
    ZTWorldState Capture();
    ZTWorldStateShape Shape() const;
    void Apply(const ZTWorldState& state);

  private:
    void BuildLists();
    const cb::Prefab* TemplateOf(ZTPropType type) const;
    void PruneDestroyedProps();
    void DropStandInFor(const ZTProp& hostCopy);

    std::vector<cb::Ref<ZTProp>> standIns_;
};
