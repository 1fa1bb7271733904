// Registration of the advert and consent components, and the hooks they fill in the menus.
#pragma once

// Call once at start, after the front end's registrations.
void RegisterAdsComponents();
