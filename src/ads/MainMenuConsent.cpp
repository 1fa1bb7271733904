// MainMenuConsent: the privacy-version check, the terms panel and the consent and privacy buttons.
#include "ads/MainMenuConsent.h"

#include "ads/AdsController.h"
#include "ads/OutsideAddresses.h"
#include "frontend/MainMenuDirector.h"
#include "frontend/MainMenuHooks.h"
#include "frontend/RatingPopButtonEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UIToggle.h"
#include "platform/web/FlatJson.h"
#include "platform/web/OutsideLink.h"
#include "platform/web/WebRequests.h"
#include "progress/UserDataController.h"

namespace {

// Decides on the main menu whether the player must accept the privacy terms before the menu opens.
// The check fetches the current version and compares it with the accepted one; HandleVersion then
// either opens the menu or puts the terms panel in front of it. The panel's buttons come back
// through Press, and accepting stores the version, releases the adverts and resumes the menu. The
// state between these steps lies in the director's gdprVersion, needPopGDPRCanvas and isInit,
// while the lasting answers go to the saved user data.
void SetActive(const cb::Ref<cb::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A missing checkbox object or toggle counts as not checked, so the accept button stays disabled
// in that case.
bool CheckboxChecked(MainMenuDirector& d) {
    cb::UIToggle* box = d.acceptCheckbox ? d.acceptCheckbox->GetComponent<cb::UIToggle>() : nullptr;
    return box && box->isChecked();
}

void SetCheckbox(MainMenuDirector& d, bool checked) {
    if (cb::UIToggle* box = d.acceptCheckbox ? d.acceptCheckbox->GetComponent<cb::UIToggle>() : nullptr)
        box->SetChecked(checked);
}

// The accept button looks disabled and takes no click while the box is not checked.
void SetAcceptEnabled(MainMenuDirector& d, bool enabled) {
    // The image carries the look and the button event the click, so both are switched together;
    // either may be absent.
    if (!d.acceptBtn) return;
    if (auto* image = d.acceptBtn->GetComponent<cb::UIImageButton>()) image->SetIsEnabled(enabled);
    if (auto* button = d.acceptBtn->GetComponent<RatingPopButtonEvent>()) button->SetEnabled(enabled);
}

// Log lines of the consent check are written even while the main menu keeps the log off: they are
// the only trace of a privacy file that could not be read.
void ConsentLog(cb::LogLevel level, const std::string& line) {
    // The earlier state is kept and put back, so one forced line does not leave the log switched
    // on.
    const bool was = cb::Log::enabled();
    cb::Log::SetEnabled(true);
    cb::Log::Write(level, line);
    cb::Log::SetEnabled(was);
}

}  // namespace

// Each branch calls the callback once, with an empty text for a missing address, a failed request,
// an empty answer, text that is not JSON or a missing KD member. The caller can thus treat them
// all as "no version known".
void MainMenuConsent::GetGamePrivacyVersion(std::function<void(const std::string&)> callback) {
    const std::string address = OutsideAddresses::Current().privacyVersion;
    if (address.empty()) {
        cb::Log::Info("GetGamePrivacyVersion: no privacy-version address is set");
        callback("");
        return;
    }
    cb::WebRequestOptions options;
    // The same limit covers connecting and the whole request, so a server that cannot be reached
    // holds the menu no longer than a slow one.
    options.timeoutSeconds = requestTimeoutSeconds;
    options.connectTimeoutSeconds = requestTimeoutSeconds;
    options.maxBytes = requestMaxBytes;
    cb::WebRequests::Get().Fetch(
        address,
        [callback](const cb::WebResponse& r) {
            if (!r.ok || r.text.empty()) {
                ConsentLog(cb::LogLevel::Error,
                           "GetGamePrivacyVersion: " + (r.ok ? std::string("empty answer") : r.error));
                callback("");
                return;
            }
            std::string why;
            const auto members = cb::ParseFlatJsonObject(r.text, &why);
            if (!members) {
                ConsentLog(cb::LogLevel::Info,
                           "GetGamePrivacyVersion: the privacy-version file is not JSON: " + why);
                callback("");
                return;
            }
            // KD is the member that holds the version text; other members are ignored.
            const auto kd = members->find("KD");
            callback(kd == members->end() ? std::string() : kd->second);
        },
        options);
}

void MainMenuConsent::NeedPopGDPRCanvas(MainMenuDirector& director) {
    // A Ref and not a plain reference is captured, because the answer can arrive after the
    // director has been destroyed.
    cb::Ref<MainMenuDirector> menu(&director);
    GetGamePrivacyVersion([menu](const std::string& version) {
        if (menu) HandleVersion(*menu, version);  // the menu may have been left meanwhile
    });
}

void MainMenuConsent::HandleVersion(MainMenuDirector& d, const std::string& version) {
    if (version.empty()) {
        // Nothing to compare with: the menu opens; adverts only on a consent given before.
        d.needPopGDPRCanvas = false;
        // An earlier acceptance still counts here even though it cannot be compared with the
        // current version.
        if (AdsController::StoredConsent()) AdsController::ConsentGiven();
        d.StartToHandle();
        return;
    }
    const std::string accepted = UserDataController::GetGDPRVersion();
    ConsentLog(cb::LogLevel::Info, "gdpr version fetched = " + version + ", accepted = " + accepted);
    // Any difference asks again, not just a higher version: the texts are compared for equality
    // and have no order.
    if (version != accepted) {
        // Held in the director until the player accepts; storing it now would count as acceptance
        // on the next check.
        d.gdprVersion = version;
        OpenTerms(d);
    } else if (UserDataController::GetGDPRToggleStatus()) {
        d.needPopGDPRCanvas = false;
        AdsController::ConsentGiven();
        d.StartToHandle();
    } else {
        // The version matches but the stored check box is off, so the terms are asked again.
        // gdprVersion is not set here, as the saved version is already right.
        OpenTerms(d);
    }
}

void MainMenuConsent::OpenTerms(MainMenuDirector& d) {
    // Terms that ask again (a new version) hold the adverts until they are accepted.
    AdsController::ConsentWithdrawn();
    d.needPopGDPRCanvas = true;
    d.isInit = true;  // keeps the 10-s fallback from opening the menu behind the terms
    // The button starts disabled, and checking the box enables it through the AgreeCheckbox case.
    SetAcceptEnabled(d, false);
    SetActive(d.TermsPopPanel, true);
    SetActive(d.MainMenuPanel, false);
}

void MainMenuConsent::GDPROkBtnPressed(MainMenuDirector& d) {
    d.isInit = false;
    // Empty when the terms were opened without a new version, for example from the agreement
    // button; the version saved before is then kept.
    if (!d.gdprVersion.empty()) {
        ConsentLog(cb::LogLevel::Info, "gdprVersion = " + d.gdprVersion);
        UserDataController::SetGDPRVersion(d.gdprVersion);
    }
    SetActive(d.TermsPopPanel, false);
    d.needPopGDPRCanvas = false;
    // Consent is passed on before the menu starts, so whatever the menu does next already finds it
    // given.
    AdsController::ConsentGiven();
    d.StartToHandle();
}

void MainMenuConsent::Press(MainMenuDirector& d, int button) {
    switch (static_cast<Button>(button)) {
        case Button::AcceptTerms:
            GDPROkBtnPressed(d);
            break;
        case Button::ShowAgreement:
            SetActive(d.MainMenuPanel, false);
            SetActive(d.privacyDataPanel, false);
            SetActive(d.TermsPopPanel, true);
            SetCheckbox(d, true);
            // The box is read back instead of assuming it is checked, so a panel without a toggle
            // does not enable the button.
            SetAcceptEnabled(d, CheckboxChecked(d));
            break;
        case Button::AgreeCheckbox:
            SetAcceptEnabled(d, CheckboxChecked(d));
            // The state is saved at each click, unlike the version, which is saved only on
            // acceptance.
            UserDataController::SetGDPRToggleStatus(CheckboxChecked(d));
            break;
        case Button::PrivacyData:
            SetActive(d.MainMenuPanel, false);
            SetActive(d.privacyDataPanel, true);
            break;
        case Button::ClosePrivacyData:
            SetActive(d.MainMenuPanel, true);
            SetActive(d.privacyDataPanel, false);
            break;
        case Button::Unused9:
            break;
        case Button::CheckGameData:
            SetActive(d.privacyDataPanel, false);
            SetActive(d.gameDataPanel, true);
            break;
        case Button::CloseCheckGameData:
            SetActive(d.gameDataPanel, false);
            SetActive(d.privacyDataPanel, true);
            break;
        case Button::DeleteGameData:
            // Every stored setting goes, the accepted privacy version with it: no advert until
            // the terms are accepted again.
            cb::Prefs::DeleteAll();
            cb::Prefs::Save();
            // Wiping the stored settings does not touch the consent flag in memory, so it has to
            // be withdrawn separately, before the scene loads again.
            AdsController::ConsentWithdrawn();
            ConsentLog(cb::LogLevel::Info, "All saved data deleted");
            cb::SceneManager::LoadScene("MainMenu");
            break;
        case Button::OpenPrivacyPolicy:
            cb::OutsideLink::Open(OutsideAddresses::Current().privacyPolicy);
            break;
        case Button::OpenTermsOfUse:
            cb::OutsideLink::Open(OutsideAddresses::Current().termsOfUse);
            break;
    }
}

void MainMenuConsent::Install() {
    MainMenuHooks::InstallConsentCheck([](MainMenuDirector& d) { NeedPopGDPRCanvas(d); });
    MainMenuHooks::InstallConsentButtons([](MainMenuDirector& d, int button) { Press(d, button); });
    MainMenuHooks::InstallUrlOpener([](const std::string& address) { cb::OutsideLink::Open(address); });
}
