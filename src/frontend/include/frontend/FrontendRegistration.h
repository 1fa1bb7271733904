// Registration of the front end's component types for scenes and templates.
#pragma once

// Call once at start, after the session's registrations.
void RegisterFrontendComponents();
// The weapons panel, the store and the chat panel; called by RegisterFrontendComponents.
void RegisterStoreAndChatComponents();
