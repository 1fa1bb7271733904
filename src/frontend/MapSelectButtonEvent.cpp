// The selection scenes' buttons: map, guide, sub-screen, room settings and start.
#include "frontend/MapSelectButtonEvent.h"

#include <charconv>

#include "frontend/MultiplayerSelectDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"

namespace {

using Name = MapSelectButtonEvent::ButtonName;
using Director = MultiplayerSelectDirector;

// Turns a click on a selection-scene button into one action chosen by buttonName. Free-run buttons
// load a scene directly, and guide buttons swap panels or pictures on objects looked up by name at
// each click. The other active buttons forward to the current MultiplayerSelectDirector, which
// holds the selection state. Objects that are not found are skipped, so a scene may leave some
// out.
void SetPanelEnabled(cb::GameObject* object, bool on) {
    if (!object) return;
    if (auto* panel = object->GetComponent<cb::UIPanel>()) panel->SetEnabled(on);
}

// Changes only z in world space; x and y are read back first so the panel keeps its place.
void SetDepth(cb::GameObject* object, float z) {
    if (!object) return;
    cb::Vector3 p = object->transform->position();
    p.z = z;
    object->transform->SetPosition(p);
}

// The page number after the last underscore of a guide picture's name; 0 without one.
int PageOf(const std::string& picture) {
    const std::size_t underscore = picture.rfind('_');
    if (underscore == std::string::npos) return 0;
    int page = 0;
    const char* begin = picture.data() + underscore + 1;
    const char* end = picture.data() + picture.size();
    const auto [last, ec] = std::from_chars(begin, end, page);
    return ec == std::errc() && last == end ? page : 0;
}

}  // namespace

// Pages count from 1 and list entries from 0, so the page before page 3 is entry 3 - 2 = 1. Page 1
// wraps to entry 1, the second picture. A name without a number gives page 0 and entry -2, which
// TurnGuidePage rejects.
int MapSelectButtonEvent::PreviousGuideEntry(int page) {
    return page == 1 ? 1 : page - 2;
}

// The next page's entry equals the current page number: page 1 leads to entry 1. Page 2 wraps to
// entry 0, and an unnumbered picture, page 0, also leads to entry 0.
int MapSelectButtonEvent::NextGuideEntry(int page) {
    return page == 2 ? 0 : page;
}

void MapSelectButtonEvent::LoadFreeRun(const char* scene) {
    if (cb::GameObject* loading = cb::GameObject::Find("LoadingLabel"))
        if (auto* label = loading->GetComponent<cb::UILabel>()) label->SetText("Loading...");
    cb::SceneManager::LoadScene(scene);
}

// The two panels always get opposite states: the one shown moves to z -1, the other to z 1. Only
// the panel component is switched, not the whole object.
void MapSelectButtonEvent::SwitchGuide(bool open) {
    cb::GameObject* guide = cb::GameObject::Find("Panel(Guide)");
    cb::GameObject* select = cb::GameObject::Find("Panel(Select)");
    SetPanelEnabled(guide, open);
    SetPanelEnabled(select, !open);
    SetDepth(guide, open ? -1.0f : 1.0f);
    SetDepth(select, open ? 1.0f : -1.0f);
}

void MapSelectButtonEvent::TurnGuidePage(bool next) {
    cb::GameObject* page = cb::GameObject::Find("GuideTexture");
    auto* texture = page ? page->GetComponent<cb::UITexture>() : nullptr;
    if (!texture) return;
    const int n = PageOf(texture->mainTexture());
    const int entry = next ? NextGuideEntry(n) : PreviousGuideEntry(n);
    // The sign is tested before the cast, since -2 as an unsigned index would become a huge
    // number. A list too short for the entry leaves the picture as it is.
    if (entry < 0 || static_cast<std::size_t>(entry) >= mGuideTexture.size()) return;
    texture->SetMainTexture(mGuideTexture[static_cast<std::size_t>(entry)]);
}

void MapSelectButtonEvent::OnClick() {
    if (!enabled()) return;
    Director* d = Director::mInstance;
    // Runs the operation only while a director is registered; the pointer is null before its Awake
    // and after its OnDisable.
    const auto with = [d](auto&& operation) {
        if (d) operation(*d);
    };
    // There is no default case, so a compiler with switch warnings on can report a new button name
    // that lacks a case.
    switch (buttonName) {
        // These names are valid in scene data but do nothing when clicked here.
        case Name::Nil:
        case Name::WWJoin:
        case Name::WWRoomListBack:
            return;
        case Name::FreeRun3:
            return LoadFreeRun(kFreeRunMaps[0]);
        case Name::FreeRun4:
            return LoadFreeRun(kFreeRunMaps[1]);
        case Name::Guide:
            return SwitchGuide(true);
        case Name::GuideBack:
            return SwitchGuide(false);
        case Name::GuidePre:
            return TurnGuidePage(false);
        case Name::GuideNext:
            return TurnGuidePage(true);
        case Name::ChoiceBack:
            return with([](Director& x) { x.ChoiceBack(); });
        case Name::LocalChoice:
            return with([](Director& x) { x.ToSubScene(Director::MSD_SubScene::Local); });
        case Name::WorldWideChoice:
            return with([](Director& x) { x.ToSubScene(Director::MSD_SubScene::WorldWide); });
        case Name::LocalBack:
            return with([](Director& x) { x.LocalBack(); });
        case Name::WorldWideBack:
            return with([](Director& x) { x.WorldwideBack(); });
        // The director opens the creation panel only while the relay is connected, so this click
        // may leave the room list showing.
        case Name::WWCreate:
            return with(
                [](Director& x) { x.ToSubSceneInWorldWide(Director::MSD_SubSceneInWorldWide::RoomCreate); });
        case Name::WWRoomCreateBack:
            return with(
                [](Director& x) { x.ToSubSceneInWorldWide(Director::MSD_SubSceneInWorldWide::RoomChoice); });
        case Name::WWMapPre:
            return with([](Director& x) { x.ToWWPreMap(); });
        case Name::WWMapNext:
            return with([](Director& x) { x.ToWWNextMap(); });
        case Name::WWMaxNumAdd:
            return with([](Director& x) { x.WWMaxPlayersAdd(); });
        case Name::WWMaxNumSub:
            return with([](Director& x) { x.WWMaxPlayersSub(); });
        case Name::WWStart:
            return with([](Director& x) { x.WWCreateRoomNStart(); });
        case Name::LWFMapPre:
            return with([](Director& x) { x.ToLWFPreMap(); });
        case Name::LWFMapNext:
            return with([](Director& x) { x.ToLWFNextMap(); });
        case Name::LWFStart:
            return with([](Director& x) { x.LWFStart(); });
        case Name::WWMaxTimeAdd:
            return with([](Director& x) { x.WWMaxTimeAdd(); });
        case Name::WWMaxTimeSub:
            return with([](Director& x) { x.WWMaxTimeSub(); });
    }
}
