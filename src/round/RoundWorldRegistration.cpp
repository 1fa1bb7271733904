// Scene names and settable fields of the prison's world objects: doors, valves, ladder slots,
// props, chest boxes and the world-event hub, with the enumerations their fields take.
#include "round/RoundRegistration.h"

#include "platform/engine/TypeRegistry.h"
#include "round/ZTDoor.h"
#include "round/ZTLadder.h"
#include "round/ZTProp.h"
#include "round/ZTPropBox.h"
#include "round/ZTSynEvent.h"
#include "round/ZTValve.h"
#include "round/ZTValvePositioner.h"

namespace {

// Runs first in RegisterRoundWorldComponents, ahead of the components whose fields take these
// types. Every row carries its own enumerator, so the value behind a name comes from the enum's
// declaration and not from the row's position. Moving a row changes no value, but swapping the
// enumerators of two rows would still compile and give both names the wrong meaning.
void RegisterWorldEnums() {
    // ZTDoor registers only its identifier below, so the open or closed state of a door is not a
    // settable field of that component.
    cb::RegisterEnum<ZTDoorState>(
        {{"DoorOpen", ZTDoorState::DoorOpen}, {"DoorClose", ZTDoorState::DoorClose}});
    // Kept as a type of its own beside ZTDoorState: up and down are recorded separately from open
    // and closed, and the two tables share no names.
    cb::RegisterEnum<ZTDoorValveState>(
        {{"DoorValveDown", ZTDoorValveState::DoorValveDown}, {"DoorValveUp", ZTDoorValveState::DoorValveUp}});
    // Twenty-seven names: DoorID1 to DoorID25, then DoorID2_3 and DoorIDNULL. DoorID2_3 is a name
    // in its own right and not shorthand for two rows, so code that took the number from the end
    // of a name would read 3 and confuse it with DoorID3. DoorIDNULL is an ordinary enumerator
    // too, which is different from a field that was left out.
    cb::RegisterEnum<ZTDoorID>({{"DoorID1", ZTDoorID::DoorID1},      {"DoorID2", ZTDoorID::DoorID2},
                                {"DoorID3", ZTDoorID::DoorID3},      {"DoorID4", ZTDoorID::DoorID4},
                                {"DoorID5", ZTDoorID::DoorID5},      {"DoorID6", ZTDoorID::DoorID6},
                                {"DoorID7", ZTDoorID::DoorID7},      {"DoorID8", ZTDoorID::DoorID8},
                                {"DoorID9", ZTDoorID::DoorID9},      {"DoorID10", ZTDoorID::DoorID10},
                                {"DoorID11", ZTDoorID::DoorID11},    {"DoorID12", ZTDoorID::DoorID12},
                                {"DoorID13", ZTDoorID::DoorID13},    {"DoorID14", ZTDoorID::DoorID14},
                                {"DoorID15", ZTDoorID::DoorID15},    {"DoorID16", ZTDoorID::DoorID16},
                                {"DoorID17", ZTDoorID::DoorID17},    {"DoorID18", ZTDoorID::DoorID18},
                                {"DoorID19", ZTDoorID::DoorID19},    {"DoorID20", ZTDoorID::DoorID20},
                                {"DoorID21", ZTDoorID::DoorID21},    {"DoorID22", ZTDoorID::DoorID22},
                                {"DoorID23", ZTDoorID::DoorID23},    {"DoorID24", ZTDoorID::DoorID24},
                                {"DoorID25", ZTDoorID::DoorID25},    {"DoorID2_3", ZTDoorID::DoorID2_3},
                                {"DoorIDNULL", ZTDoorID::DoorIDNULL}});
    // Fifty-three names: ValveID1 to ValveID25 and ValveID2_3, the same twenty-six suffixes again
    // under ValvePropID, and ValveIDNULL. The suffixes repeat those of ZTDoorID, so extending all
    // three series by one takes three rows: DoorID26, ValveID26 and ValvePropID26. The single NULL
    // name stands for both valve series, as there is no ValvePropIDNULL.
    cb::RegisterEnum<ZTValveID>(
        {{"ValveID1", ZTValveID::ValveID1},           {"ValveID2", ZTValveID::ValveID2},
         {"ValveID3", ZTValveID::ValveID3},           {"ValveID4", ZTValveID::ValveID4},
         {"ValveID5", ZTValveID::ValveID5},           {"ValveID6", ZTValveID::ValveID6},
         {"ValveID7", ZTValveID::ValveID7},           {"ValveID8", ZTValveID::ValveID8},
         {"ValveID9", ZTValveID::ValveID9},           {"ValveID10", ZTValveID::ValveID10},
         {"ValveID11", ZTValveID::ValveID11},         {"ValveID12", ZTValveID::ValveID12},
         {"ValveID13", ZTValveID::ValveID13},         {"ValveID14", ZTValveID::ValveID14},
         {"ValveID15", ZTValveID::ValveID15},         {"ValveID16", ZTValveID::ValveID16},
         {"ValveID17", ZTValveID::ValveID17},         {"ValveID18", ZTValveID::ValveID18},
         {"ValveID19", ZTValveID::ValveID19},         {"ValveID20", ZTValveID::ValveID20},
         {"ValveID21", ZTValveID::ValveID21},         {"ValveID22", ZTValveID::ValveID22},
         {"ValveID23", ZTValveID::ValveID23},         {"ValveID24", ZTValveID::ValveID24},
         {"ValveID25", ZTValveID::ValveID25},         {"ValveID2_3", ZTValveID::ValveID2_3},
         {"ValvePropID1", ZTValveID::ValvePropID1},   {"ValvePropID2", ZTValveID::ValvePropID2},
         {"ValvePropID3", ZTValveID::ValvePropID3},   {"ValvePropID4", ZTValveID::ValvePropID4},
         {"ValvePropID5", ZTValveID::ValvePropID5},   {"ValvePropID6", ZTValveID::ValvePropID6},
         {"ValvePropID7", ZTValveID::ValvePropID7},   {"ValvePropID8", ZTValveID::ValvePropID8},
         {"ValvePropID9", ZTValveID::ValvePropID9},   {"ValvePropID10", ZTValveID::ValvePropID10},
         {"ValvePropID11", ZTValveID::ValvePropID11}, {"ValvePropID12", ZTValveID::ValvePropID12},
         {"ValvePropID13", ZTValveID::ValvePropID13}, {"ValvePropID14", ZTValveID::ValvePropID14},
         {"ValvePropID15", ZTValveID::ValvePropID15}, {"ValvePropID16", ZTValveID::ValvePropID16},
         {"ValvePropID17", ZTValveID::ValvePropID17}, {"ValvePropID18", ZTValveID::ValvePropID18},
         {"ValvePropID19", ZTValveID::ValvePropID19}, {"ValvePropID20", ZTValveID::ValvePropID20},
         {"ValvePropID21", ZTValveID::ValvePropID21}, {"ValvePropID22", ZTValveID::ValvePropID22},
         {"ValvePropID23", ZTValveID::ValvePropID23}, {"ValvePropID24", ZTValveID::ValvePropID24},
         {"ValvePropID25", ZTValveID::ValvePropID25}, {"ValvePropID2_3", ZTValveID::ValvePropID2_3},
         {"ValveIDNULL", ZTValveID::ValveIDNULL}});
    // Ten identifiers and, unlike the door and valve tables, no NULL name, so this table offers no
    // text that means a ladder slot without an identifier.
    cb::RegisterEnum<ZTLadderID>({{"LadderID1", ZTLadderID::LadderID1},
                                  {"LadderID2", ZTLadderID::LadderID2},
                                  {"LadderID3", ZTLadderID::LadderID3},
                                  {"LadderID4", ZTLadderID::LadderID4},
                                  {"LadderID5", ZTLadderID::LadderID5},
                                  {"LadderID6", ZTLadderID::LadderID6},
                                  {"LadderID7", ZTLadderID::LadderID7},
                                  {"LadderID8", ZTLadderID::LadderID8},
                                  {"LadderID9", ZTLadderID::LadderID9},
                                  {"LadderID10", ZTLadderID::LadderID10}});
    // Eighty-one names in three runs: PropBoxID1 to PropBoxID16, PropChestBoxID1 to
    // PropChestBoxID60, and PropChestBoxID01 to PropChestBoxID05. The leading zero matters:
    // PropChestBoxID1 and PropChestBoxID01 are separate enumerators, yet turning their suffixes
    // into numbers gives 1 for both. Compare these names as whole text, and keep the zero when
    // editing a row.
    cb::RegisterEnum<ZTPropBoxID>({{"PropBoxID1", ZTPropBoxID::PropBoxID1},
                                   {"PropBoxID2", ZTPropBoxID::PropBoxID2},
                                   {"PropBoxID3", ZTPropBoxID::PropBoxID3},
                                   {"PropBoxID4", ZTPropBoxID::PropBoxID4},
                                   {"PropBoxID5", ZTPropBoxID::PropBoxID5},
                                   {"PropBoxID6", ZTPropBoxID::PropBoxID6},
                                   {"PropBoxID7", ZTPropBoxID::PropBoxID7},
                                   {"PropBoxID8", ZTPropBoxID::PropBoxID8},
                                   {"PropBoxID9", ZTPropBoxID::PropBoxID9},
                                   {"PropBoxID10", ZTPropBoxID::PropBoxID10},
                                   {"PropBoxID11", ZTPropBoxID::PropBoxID11},
                                   {"PropBoxID12", ZTPropBoxID::PropBoxID12},
                                   {"PropBoxID13", ZTPropBoxID::PropBoxID13},
                                   {"PropBoxID14", ZTPropBoxID::PropBoxID14},
                                   {"PropBoxID15", ZTPropBoxID::PropBoxID15},
                                   {"PropBoxID16", ZTPropBoxID::PropBoxID16},
                                   {"PropChestBoxID1", ZTPropBoxID::PropChestBoxID1},
                                   {"PropChestBoxID2", ZTPropBoxID::PropChestBoxID2},
                                   {"PropChestBoxID3", ZTPropBoxID::PropChestBoxID3},
                                   {"PropChestBoxID4", ZTPropBoxID::PropChestBoxID4},
                                   {"PropChestBoxID5", ZTPropBoxID::PropChestBoxID5},
                                   {"PropChestBoxID6", ZTPropBoxID::PropChestBoxID6},
                                   {"PropChestBoxID7", ZTPropBoxID::PropChestBoxID7},
                                   {"PropChestBoxID8", ZTPropBoxID::PropChestBoxID8},
                                   {"PropChestBoxID9", ZTPropBoxID::PropChestBoxID9},
                                   {"PropChestBoxID10", ZTPropBoxID::PropChestBoxID10},
                                   {"PropChestBoxID11", ZTPropBoxID::PropChestBoxID11},
                                   {"PropChestBoxID12", ZTPropBoxID::PropChestBoxID12},
                                   {"PropChestBoxID13", ZTPropBoxID::PropChestBoxID13},
                                   {"PropChestBoxID14", ZTPropBoxID::PropChestBoxID14},
                                   {"PropChestBoxID15", ZTPropBoxID::PropChestBoxID15},
                                   {"PropChestBoxID16", ZTPropBoxID::PropChestBoxID16},
                                   {"PropChestBoxID17", ZTPropBoxID::PropChestBoxID17},
                                   {"PropChestBoxID18", ZTPropBoxID::PropChestBoxID18},
                                   {"PropChestBoxID19", ZTPropBoxID::PropChestBoxID19},
                                   {"PropChestBoxID20", ZTPropBoxID::PropChestBoxID20},
                                   {"PropChestBoxID21", ZTPropBoxID::PropChestBoxID21},
                                   {"PropChestBoxID22", ZTPropBoxID::PropChestBoxID22},
                                   {"PropChestBoxID23", ZTPropBoxID::PropChestBoxID23},
                                   {"PropChestBoxID24", ZTPropBoxID::PropChestBoxID24},
                                   {"PropChestBoxID25", ZTPropBoxID::PropChestBoxID25},
                                   {"PropChestBoxID26", ZTPropBoxID::PropChestBoxID26},
                                   {"PropChestBoxID27", ZTPropBoxID::PropChestBoxID27},
                                   {"PropChestBoxID28", ZTPropBoxID::PropChestBoxID28},
                                   {"PropChestBoxID29", ZTPropBoxID::PropChestBoxID29},
                                   {"PropChestBoxID30", ZTPropBoxID::PropChestBoxID30},
                                   {"PropChestBoxID31", ZTPropBoxID::PropChestBoxID31},
                                   {"PropChestBoxID32", ZTPropBoxID::PropChestBoxID32},
                                   {"PropChestBoxID33", ZTPropBoxID::PropChestBoxID33},
                                   {"PropChestBoxID34", ZTPropBoxID::PropChestBoxID34},
                                   {"PropChestBoxID35", ZTPropBoxID::PropChestBoxID35},
                                   {"PropChestBoxID36", ZTPropBoxID::PropChestBoxID36},
                                   {"PropChestBoxID37", ZTPropBoxID::PropChestBoxID37},
                                   {"PropChestBoxID38", ZTPropBoxID::PropChestBoxID38},
                                   {"PropChestBoxID39", ZTPropBoxID::PropChestBoxID39},
                                   {"PropChestBoxID40", ZTPropBoxID::PropChestBoxID40},
                                   {"PropChestBoxID41", ZTPropBoxID::PropChestBoxID41},
                                   {"PropChestBoxID42", ZTPropBoxID::PropChestBoxID42},
                                   {"PropChestBoxID43", ZTPropBoxID::PropChestBoxID43},
                                   {"PropChestBoxID44", ZTPropBoxID::PropChestBoxID44},
                                   {"PropChestBoxID45", ZTPropBoxID::PropChestBoxID45},
                                   {"PropChestBoxID46", ZTPropBoxID::PropChestBoxID46},
                                   {"PropChestBoxID47", ZTPropBoxID::PropChestBoxID47},
                                   {"PropChestBoxID48", ZTPropBoxID::PropChestBoxID48},
                                   {"PropChestBoxID49", ZTPropBoxID::PropChestBoxID49},
                                   {"PropChestBoxID50", ZTPropBoxID::PropChestBoxID50},
                                   {"PropChestBoxID51", ZTPropBoxID::PropChestBoxID51},
                                   {"PropChestBoxID52", ZTPropBoxID::PropChestBoxID52},
                                   {"PropChestBoxID53", ZTPropBoxID::PropChestBoxID53},
                                   {"PropChestBoxID54", ZTPropBoxID::PropChestBoxID54},
                                   {"PropChestBoxID55", ZTPropBoxID::PropChestBoxID55},
                                   {"PropChestBoxID56", ZTPropBoxID::PropChestBoxID56},
                                   {"PropChestBoxID57", ZTPropBoxID::PropChestBoxID57},
                                   {"PropChestBoxID58", ZTPropBoxID::PropChestBoxID58},
                                   {"PropChestBoxID59", ZTPropBoxID::PropChestBoxID59},
                                   {"PropChestBoxID60", ZTPropBoxID::PropChestBoxID60},
                                   {"PropChestBoxID01", ZTPropBoxID::PropChestBoxID01},
                                   {"PropChestBoxID02", ZTPropBoxID::PropChestBoxID02},
                                   {"PropChestBoxID03", ZTPropBoxID::PropChestBoxID03},
                                   {"PropChestBoxID04", ZTPropBoxID::PropChestBoxID04},
                                   {"PropChestBoxID05", ZTPropBoxID::PropChestBoxID05}});
    // Not being in use is a named state beside ground, player and wall, so a prop that is out of
    // play still has a definite value and needs no separate flag in this table.
    cb::RegisterEnum<ZTPropState>({{"PropInGround", ZTPropState::PropInGround},
                                   {"PropInPlayer", ZTPropState::PropInPlayer},
                                   {"PropInWall", ZTPropState::PropInWall},
                                   {"PropNotInUse", ZTPropState::PropNotInUse}});
    // Nine kinds, eight of which have a matching goProp field in ZTPropBox. PropHand has none,
    // either there or in ZTSpwanProp, and ZTSpwanProp also has none for PropArmorLv1. A new kind
    // with an object of its own therefore needs a row here, plus a member and a Field line in each
    // component that is to hold that object.
    cb::RegisterEnum<ZTPropType>({{"PropHand", ZTPropType::PropHand},
                                  {"PropClub", ZTPropType::PropClub},
                                  {"PropSword", ZTPropType::PropSword},
                                  {"PropBow", ZTPropType::PropBow},
                                  {"PropLadder", ZTPropType::PropLadder},
                                  {"PropValve", ZTPropType::PropValve},
                                  {"PropFood1", ZTPropType::PropFood1},
                                  {"PropFood2", ZTPropType::PropFood2},
                                  {"PropArmorLv1", ZTPropType::PropArmorLv1}});
    // Null is a third named state, distinct from Died. A test for "not Live" takes in both, so
    // code that means dead has to compare with Died.
    cb::RegisterEnum<ZTLifeState>(
        {{"Live", ZTLifeState::Live}, {"Died", ZTLifeState::Died}, {"Null", ZTLifeState::Null}});
}

}  // namespace

// Called by RegisterRoundComponents after the round's own enumerations and before the fight
// components. The fields below are given without a value type, so it is deduced from the member
// pointer: changing a member's type in its header changes the registered type with no edit here.
// If the new type is an enumeration, it needs a name table as well.
void RegisterRoundWorldComponents() {
    RegisterWorldEnums();
    // The field name m_DoorID is registered for three components: ZTDoor, ZTValve and
    // ZTValvePositioner. They are separate members of separate classes, so renaming the string for
    // one leaves the other two as they are.
    cb::RegisterComponent<ZTDoor>("ZTDoor").Field("m_DoorID", &ZTDoor::m_DoorID);
    // A valve carries two identifiers, one for the door and one for itself, and they are set
    // independently. Nothing in this registration ties their numbers together, so a pair such as
    // DoorID4 with ValveID7 can be expressed, and the scene data has to choose the pair
    // deliberately.
    cb::RegisterComponent<ZTValve>("ZTValve")
        .Field("m_DoorID", &ZTValve::m_DoorID)
        .Field("m_ValveID", &ZTValve::m_ValveID)
        .Field("myMeshRender", &ZTValve::myMeshRender)
        .Field("m_ParentStatic", &ZTValve::m_ParentStatic);
    // Only a door identifier is settable here, with no valve identifier, so the scene ties a
    // positioner to a door and not to one particular valve.
    cb::RegisterComponent<ZTValvePositioner>("ZTValvePositioner")
        .Field("m_DoorID", &ZTValvePositioner::m_DoorID);
    // The two ends of the ladder are separate fields, so the scene data names each of them;
    // neither is derived from the other in this registration.
    cb::RegisterComponent<ZTLadder>("ZTLadder")
        .Field("ladderBottom", &ZTLadder::ladderBottom)
        .Field("ladderTop", &ZTLadder::ladderTop)
        .Field("m_LadderID", &ZTLadder::m_LadderID)
        .Field("myMeshRender", &ZTLadder::myMeshRender);
    // The strings repeat the members' spelling, with a small t in m_Proptype and a small s in
    // m_Propstate. A string such as m_PropType would still compile but would be a different field
    // name from the one registered now.
    cb::RegisterComponent<ZTProp>("ZTProp")
        .Field("m_Proptype", &ZTProp::m_Proptype)
        .Field("m_Propstate", &ZTProp::m_Propstate)
        .Field("m_EatPropVoice", &ZTProp::m_EatPropVoice);
    // Registered as a component in its own right, apart from ZTProp, and without fields: scene
    // data can name it but has nothing to set on it through this table.
    cb::RegisterComponent<ZTPropRotate>("ZTPropRotate");
    // Seven of the goProp names also occur in ZTSpwanProp, where they are separate members with
    // their own settings, so changing an object for the boxes does not change it there. The
    // identifier field is called PropBoxID, without the m_ of the door, valve and ladder
    // identifiers. That is the field's name, while values such as PropBoxID7 come from the table
    // above.
    cb::RegisterComponent<ZTPropBox>("ZTPropBox")
        .Field("goPropClub", &ZTPropBox::goPropClub)
        .Field("goPropSword", &ZTPropBox::goPropSword)
        .Field("goPropBow", &ZTPropBox::goPropBow)
        .Field("goPropLadder", &ZTPropBox::goPropLadder)
        .Field("goPropValve", &ZTPropBox::goPropValve)
        .Field("goPropFood1", &ZTPropBox::goPropFood1)
        .Field("goPropFood2", &ZTPropBox::goPropFood2)
        .Field("goPropArmorLv1", &ZTPropBox::goPropArmorLv1)
        .Field("PropBoxID", &ZTPropBox::PropBoxID);
    // Registered by name alone, with no field and no message. A method that is to be reached by
    // message name would need a Message line here, in the way ZTPlayer lists its two.
    cb::RegisterComponent<ZTSynEvent>("ZTSynEvent");
}
