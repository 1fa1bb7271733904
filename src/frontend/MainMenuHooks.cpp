// The consent and outside-address hooks of the menus, with the defaults used until the advertising
// and web parts install theirs.
#include "frontend/MainMenuHooks.h"

#include "frontend/MainMenuDirector.h"
#include "platform/engine/Log.h"

namespace {
MainMenuHooks::ConsentCheck& Consent() {
    static MainMenuHooks::ConsentCheck check;
    return check;
}
MainMenuHooks::UrlOpener& Opener() {
    static MainMenuHooks::UrlOpener opener;
    return opener;
}
}  // namespace

void MainMenuHooks::InstallConsentCheck(ConsentCheck check) {
    Consent() = std::move(check);
}

void MainMenuHooks::InstallUrlOpener(UrlOpener opener) {
    Opener() = std::move(opener);
}

void MainMenuHooks::BeginConsentCheck(MainMenuDirector& director) {
    // Nothing needs consent until the advertising part installs its check.
    if (Consent())
        Consent()(director);
    else
        director.StartToHandle();
}

void MainMenuHooks::OpenURL(const std::string& address) {
    if (Opener()) {
        Opener()(address);
        return;
    }
    // Written even while the main menu keeps the log off: it is the only trace of the click.
    const bool was = cb::Log::enabled();
    cb::Log::SetEnabled(true);
    cb::Log::Info("open outside address: " + address);
    cb::Log::SetEnabled(was);
}
