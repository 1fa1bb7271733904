// The generic button: one click, one button-front operation, scene load, banner move or panel effect.
#include "frontend/UIButtonEventKit.h"

#include "frontend/UIMenuDirector.h"
#include "frontend/UIMenuDirectorExt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITweener.h"

namespace {

using Name = UIButtonEventKit::ButtonName;
using SceneTag = UIMenuDirector::SceneTag;
using SceneModTag = UIMenuDirector::SceneModTag;
using PanelTag = UIMenuDirector::PanelTag;
using Weapon = UserDataKit::Weapon_Type;

// The banner hooks are optional: with none set, the call does nothing and the click carries on.
void BannerOff() {
    if (UIButtonEventKit::hideBanner) UIButtonEventKit::hideBanner();
}
void BannerOn() {
    if (UIButtonEventKit::showBanner) UIButtonEventKit::showBanner();
}

// The weapons panel's confirmations are the store part's operations of the button front; they are
// reached by name so that this table does not depend on which of them exist yet.
void FrontMessage(const char* method, cb::MessageArg arg = {}) {
    // Without a button front the message is dropped, and DontRequireReceiver lets a front that has
    // no method of that name ignore it.
    if (UIMenuDirectorExt* front = UIMenuDirectorExt::mInstance)
        front->gameObject->SendMessage(method, arg, cb::SendMessageOptions::DontRequireReceiver);
}

// The weapon is sent as the int value of its enumerator, so a receiver has to take an int and cast
// it back.
void Upgrade(Weapon weapon) {
    FrontMessage("UpgradeBtnPressed", static_cast<int>(weapon));
}

// Returns null when the parent has no child of that name; the parent itself must not be null.
cb::GameObject* ChildNamed(cb::GameObject* parent, const char* name) {
    cb::Transform* child = parent->transform->Find(name);
    return child ? child->gameObject : nullptr;
}

}  // namespace

// Only the two leaderboard buttons need the panel, so the others skip the lookup. The panel is
// faded out first and deactivated once the fade's 0.05 seconds are over, which leaves it hidden
// until InnerLeaderboard is clicked. If it isn't found, the reference stays empty and both buttons
// do nothing.
void UIButtonEventKit::Start() {
    if (buttonName != Name::InnerLeaderboard && buttonName != Name::InnerLeaderboardBack) return;
    InnerLeaderboard = cb::GameObject::Find("Panel(LocalLeaderboard)");
    if (!InnerLeaderboard) return;
    cb::TweenAlpha::Begin(InnerLeaderboard.get(), 0.05f, 0.0f);
    StartCoroutine(DeactivateAfter(InnerLeaderboard, 0.05f));
}

// The reference is taken by value so that it lives in the coroutine across the wait, and it is
// tested afterwards because the object may have been destroyed meanwhile.
cb::Task UIButtonEventKit::DeactivateAfter(cb::Ref<cb::GameObject> object, float seconds) {
    co_await cb::Seconds(seconds);
    if (object) object->SetActive(false);
}

void UIButtonEventKit::OnClick() {
    if (!enabled()) return;
    Dispatch();
}

// Maps the button's name to its action. Cases that return withFront(...) return void and simply
// end there; with no front in the scene the operation is skipped, while banner calls and scene
// loads in the same case still run. There is no default label, so a name without a case does
// nothing.
void UIButtonEventKit::Dispatch() {
    UIMenuDirectorExt* front = UIMenuDirectorExt::mInstance;
    UIMenuDirector* director = UIMenuDirector::mInstance;
    // The operations of the button front need one in the scene; scene loads and panels do not.
    const auto withFront = [front](auto&& operation) {
        if (front) operation(*front);
    };
    switch (buttonName) {
        // These names are accepted but have no action here; Leaderboard is a different button from
        // InnerLeaderboard below.
        case Name::Nil:
        case Name::Leaderboard:
        case Name::SendMsg:
        case Name::OpenOnePotion:
        case Name::UsinPotion:
            return;
        // Pause and Resume mirror each other: the front is told first, then the banner goes off or
        // comes back, even when there is no front.
        case Name::Pause:
            withFront([](UIMenuDirectorExt& f) { f.PauseBtnPressed(); });
            BannerOff();
            return;
        case Name::Mainmenu:
            BannerOff();
            cb::SceneManager::LoadScene("LoadingToMenu");
            return;
        case Name::Resume:
            withFront([](UIMenuDirectorExt& f) { f.ResumeBtnPressed(); });
            BannerOn();
            return;
        case Name::Restart:
            return withFront([](UIMenuDirectorExt& f) { f.RestartBtnPressed(); });
        case Name::Play:
            return withFront([](UIMenuDirectorExt& f) { f.PlayBtnPressed(); });
        case Name::Mod1:
            return withFront([](UIMenuDirectorExt& f) { f.ModBtnPressed(SceneModTag::SceneModTag_1); });
        case Name::Mod2:
            return withFront([](UIMenuDirectorExt& f) { f.ModBtnPressed(SceneModTag::SceneModTag_2); });
        case Name::Mod3:
            return withFront([](UIMenuDirectorExt& f) { f.ModBtnPressed(SceneModTag::SceneModTag_3); });
        case Name::InnerLeaderboard:
            if (!InnerLeaderboard) return;
            // The panel was left inactive by Start or by the back button, so it has to be active
            // again before its alpha is raised to 1.
            InnerLeaderboard->SetActive(true);
            cb::TweenAlpha::Begin(InnerLeaderboard.get(), 0.4f, 1.0f);
            // The interstitial is offered only if a hook is set, after the panel has begun to
            // appear.
            if (offerInterstitial) offerInterstitial(50);
            BannerOff();
            return;
        case Name::InnerLeaderboardBack:
            if (!InnerLeaderboard) return;
            // Undoes the opening: the fade and the delayed deactivation use the same 0.05 seconds,
            // so the panel isn't switched off before its fade has had its time. The two numbers
            // must change together.
            cb::TweenAlpha::Begin(InnerLeaderboard.get(), 0.05f, 0.0f);
            StartCoroutine(DeactivateAfter(InnerLeaderboard, 0.05f));
            BannerOn();
            return;
        // The scene tag passed to PlayBtnPressed tells this button from SiglePlayer and WVT, which
        // use the same operation; of the three, only this one turns the banner off.
        case Name::MultiplayerLocalBtn:
            BannerOff();
            return withFront([](UIMenuDirectorExt& f) { f.PlayBtnPressed(SceneTag::MultiplayerLocal); });
        // The prop is identified by the name of the icon's sprite. A missing label, an empty label
        // text or a missing icon makes the click do nothing.
        case Name::Prop: {
            cb::GameObject* label = ChildNamed(gameObject, "Label");
            cb::GameObject* sprite = ChildNamed(gameObject, "Sprite");
            auto* text = label ? label->GetComponent<cb::UILabel>() : nullptr;
            auto* icon = sprite ? sprite->GetComponent<cb::UISprite>() : nullptr;
            if (!text || text->text().empty() || !icon) return;
            const std::string spriteName = icon->spriteName();
            // Capturing the local name by reference works because withFront runs the lambda before
            // it returns; a deferred call would need a copy.
            return withFront([&spriteName](UIMenuDirectorExt& f) { f.PropBtnPressed(spriteName); });
        }
        case Name::Facebook:
            return withFront([](UIMenuDirectorExt& f) { f.FacebookBtnPressed(); });
        case Name::Twitter:
            return withFront([](UIMenuDirectorExt& f) { f.TwitterBtnPressed(); });
        case Name::Fire:
            return withFront([](UIMenuDirectorExt& f) { f.FireBtnPressed(); });
        case Name::Jump:
            return withFront([](UIMenuDirectorExt& f) { f.JumpBtnPressed(); });
        case Name::RightTap:
            return withFront([](UIMenuDirectorExt& f) { f.RightTapPressed(); });
        case Name::SiglePlayer:
            return withFront([](UIMenuDirectorExt& f) { f.PlayBtnPressed(SceneTag::SinglePlayer); });
        case Name::WVT:
            return withFront([](UIMenuDirectorExt& f) { f.PlayBtnPressed(SceneTag::WVT); });
        // The upgrade and confirmation buttons go by message name instead of a direct call, so a
        // misspelt name would fail silently.
        case Name::Upgrade_AK:
            return Upgrade(Weapon::AK);
        case Name::Upgrade_M4:
            return Upgrade(Weapon::M4);
        case Name::Upgrade_Deagle:
            return Upgrade(Weapon::Deagle);
        case Name::Upgrade_Rifle:
            return Upgrade(Weapon::Rifle);
        case Name::Cancel:
            return FrontMessage("CancelBtnPressed");
        case Name::VerifyOK:
            return FrontMessage("VerifyOKBtnPressed");
        case Name::TipsOK:
            return FrontMessage("TipsOKBtnPressed");
        case Name::Store:
            return withFront([](UIMenuDirectorExt& f) { f.StoreBtnPressed(); });
        case Name::AddBullet:
            return withFront([](UIMenuDirectorExt& f) { f.AddBulletBtnPressed(); });
        case Name::Quit:
            return withFront([](UIMenuDirectorExt& f) { f.QuitBtnPressed(); });
        case Name::Respawn:
            return withFront([](UIMenuDirectorExt& f) { f.RespawnBtnPressed(); });
        case Name::ZTRestart:
            BannerOff();
            return withFront([](UIMenuDirectorExt& f) { f.ZTRestartBtnPressed(); });
        case Name::Chat:
            return withFront([](UIMenuDirectorExt& f) { f.ChatBtnPressed(); });
        case Name::Aim:
            return withFront([](UIMenuDirectorExt& f) { f.AimBtnPressed(); });
        case Name::TopUp:
            return withFront([](UIMenuDirectorExt& f) { f.TopUpBtnPressed(); });
        case Name::TopDown:
            return withFront([](UIMenuDirectorExt& f) { f.TopDownBtnPressed(); });
        case Name::BottomUp:
            return withFront([](UIMenuDirectorExt& f) { f.BottomUpBtnPressed(); });
        case Name::BottomDown:
            return withFront([](UIMenuDirectorExt& f) { f.BottomDownBtnPressed(); });
        // Loads the same scene as ZTWorldwideMultiplayer, but also turns the banner off.
        case Name::GotoHall:
            BannerOff();
            cb::SceneManager::LoadScene("MultiplayerSelect");
            return;
        case Name::PushChatText:
            return TogglePushChatText();
        case Name::ZTLocalMultiplayer:
            // The panels change before the load is requested; without a director that step is
            // skipped and the scene loads all the same.
            if (director) {
                director->PushPanel(PanelTag::LUIRootLoading);
                director->PopPanel(PanelTag::UIRootLoading);
            }
            BannerOff();
            cb::SceneManager::LoadScene("LocalMultiplayerSelect");
            return;
        case Name::ZTWorldwideMultiplayer:
            cb::SceneManager::LoadScene("MultiplayerSelect");
            return;
        case Name::MoreGame:
            cb::SceneManager::LoadScene("MoreGame");
            return;
    }
}

// The shown state lives in the director rather than in this button, and everything below is
// derived from the flipped value: from false it becomes true, the panel fades to alpha 1 and the
// sprite becomes "PopChatText". Without a director nothing changes.
void UIButtonEventKit::TogglePushChatText() {
    UIMenuDirector* director = UIMenuDirector::mInstance;
    if (!director) return;
    director->isShowChatText = !director->isShowChatText;
    const bool shown = director->isShowChatText;
    if (director->chatTextPanel)
        cb::TweenAlpha::Begin(director->chatTextPanel.get(), 0.05f, shown ? 1.0f : 0.0f);
    const char* sprite = shown ? "PopChatText" : "PushChatText";
    // The image button's normal sprite is replaced along with the visible one, since the button
    // would otherwise put the old picture back when it returns to its normal state.
    if (auto* button = GetComponent<cb::UIImageButton>()) button->normalSprite = sprite;
    // Only the first child carrying a sprite is changed; later ones keep their picture.
    for (cb::Transform* child : transform->children())
        if (auto* s = child->gameObject->GetComponent<cb::UISprite>()) {
            s->SetSpriteName(sprite);
            break;
        }
}
