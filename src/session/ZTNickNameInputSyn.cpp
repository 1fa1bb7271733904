// The nick-name input: shows the saved name and saves what is typed, with every "_" taken out.
#include "session/ZTNickNameInputSyn.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "progress/UserDataKeys.h"
#include "session/LobbyWidgets.h"
#include "session/ZTMultiplayerManager.h"

void ZTNickNameInputSyn::Start() {
    if (!myLabel) myLabel = gameObject->GetComponentInChildren<cb::UILabel>(true);
    ZTMultiplayerManager* session = ZTMultiplayerManager::mInstance;
    if (!myLabel || !session) return;
    const std::string name = session->GetMyNickName();
    if (auto* input = GetComponent<cb::UIInput>()) {
        // A player who never chose a name sees the default as the field's placeholder, so typing
        // starts a name instead of appending to "New Player".
        lastSaved_ = name == UserDataKeys::kLocalMultiplayerNickNameDefault ? std::string() : name;
        input->SetDefaultText(std::string(UserDataKeys::kLocalMultiplayerNickNameDefault));
        input->SetValue(lastSaved_);
        return;
    }
    myLabel->SetText(name);
    lastSaved_ = name;
}

void ZTNickNameInputSyn::Update() {
    ZTMultiplayerManager* session = ZTMultiplayerManager::mInstance;
    if (!myLabel || !session) return;
    const std::string text = lobby::NameFieldText(*this, *myLabel);
    if (text != lastSaved_) {
        // An emptied field keeps the name saved last: a player always has one.
        if (!text.empty()) session->SetMyNickName(text);
        lastSaved_ = text;
    }
}

void ZTNickNameInputSyn::Register() {
    cb::RegisterComponent<ZTNickNameInputSyn>("ZTNickNameInputSyn")
        .Field("myLabel", &ZTNickNameInputSyn::myLabel);
}
