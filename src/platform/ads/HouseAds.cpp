// HouseAdMediation: initialisation, the manifest, picking creatives and getting their pictures.
#include "platform/ads/HouseAds.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "HouseAdUnits.h"
#include "platform/ads/AdSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Texture.h"
#include "platform/web/WebRequests.h"

namespace cb {

namespace {

// Upper limits for one answer, 65,536 bytes for the manifest and 2,097,152 for a picture, handed
// to the request as `maxBytes`.
constexpr std::size_t kManifestMaxBytes = 64 * 1024;
constexpr std::size_t kPictureMaxBytes = 2 * 1024 * 1024;

// A full web address is kept as it is and anything else is joined to the site with exactly one
// slash. "/ads/a.png" therefore lands below the site's own path, not at the root of its host.
std::string Resolve(const std::string& address, const std::string& site) {
    if (address.starts_with("http://") || address.starts_with("https://")) return address;
    // Another scheme, or an address that starts with two slashes, would lead away from the site,
    // so it gives an empty text.
    if (address.find("://") != std::string::npos || address.starts_with("//")) return {};
    std::string base = site;
    if (!base.empty() && base.back() != '/') base += '/';
    std::string path = address;
    while (!path.empty() && path.front() == '/') path.erase(path.begin());
    return base + path;
}

// The status is looked at first: a 404 is a server that answered without an advert, not a lost
// connection. The other cases are told apart by the wording of the error, so a change to those
// texts changes the code reported here.
AdError NetworkErrorFor(const WebResponse& r) {
    if (r.status >= 400) return {AdErrorCode::NoFill, "ad server answered " + std::to_string(r.status)};
    // The first letter is left out so that both "Timeout" and "timeout" match.
    if (r.error.find("imeout") != std::string::npos || r.error.find("timed out") != std::string::npos)
        return {AdErrorCode::NetworkTimeout, r.error};
    if (r.error.find("larger than") != std::string::npos) return {AdErrorCode::InvalidResponse, r.error};
    return {AdErrorCode::NoConnection, r.error};
}

// Cache file name: a hash of the address, so nothing from the network chooses a path.
std::string CacheName(const std::string& address) {
    std::uint64_t h = 1469598103934665603ull;
    // Each byte is mixed in by xor and multiplication; the unsigned product wraps at 64 bits,
    // which is well defined. The same address gives the same name in every run, which is what lets
    // a later run find the file.
    for (unsigned char c : address) h = (h ^ c) * 1099511628211ull;
    char name[32];
    // Sixteen hexadecimal digits and ".img" make 20 characters, well within the buffer.
    std::snprintf(name, sizeof name, "%016llx.img", static_cast<unsigned long long>(h));
    return name;
}

// The text under `key`, or empty when it is missing or not a text: a manifest from the network
// may hold anything there (value() would throw on a number or a list).
std::string TextField(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The pointer leads into `units` and is good only as long as the manifest is neither changed nor
// destroyed.
const HouseManifest::Unit* HouseManifest::FindUnit(const std::string& id) const {
    for (const auto& u : units)
        if (u.id == id) return &u;
    return nullptr;
}

// Only a text that is not a JSON object, or one without a "units" object, fails as a whole.
// Smaller mistakes drop just the entry they are in: a unit listing "a", "b" and 5, where only "a"
// is a known creative with a usable image, ends up with one creative.
std::optional<HouseManifest> ParseHouseManifest(const std::string& text, const std::string& siteAddress,
                                                std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<HouseManifest> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("the manifest is not a JSON object");
    HouseManifest m;
    if (auto it = doc.find("apps"); it != doc.end() && it->is_array())
        for (const auto& a : *it)
            if (a.is_string()) m.apps.push_back(a.get<std::string>());
    // May be the end iterator. A manifest without creatives still parses, and the condition in the
    // loop checks for it before use.
    const auto creatives = doc.find("creatives");
    const auto units = doc.find("units");
    if (units == doc.end() || !units->is_object()) return fail("the manifest has no \"units\" object");
    for (const auto& [unitId, unit] : units->items()) {
        if (!unit.is_object()) continue;
        HouseManifest::Unit u;
        u.id = unitId;
        u.format = TextField(unit, "format");
        if (auto list = unit.find("creatives");
            list != unit.end() && list->is_array() && creatives != doc.end() && creatives->is_object()) {
            for (const auto& name : *list) {
                if (!name.is_string()) continue;
                auto c = creatives->find(name.get<std::string>());
                if (c == creatives->end() || !c->is_object()) continue;
                HouseCreative hc;
                hc.id = name.get<std::string>();
                hc.imageAddress = Resolve(TextField(*c, "image"), siteAddress);
                hc.clickAddress = Resolve(TextField(*c, "click"), siteAddress);
                // A creative without a usable image cannot be shown and is dropped. A bad click
                // address is only cleared, so the picture still shows and a click opens nothing.
                if (!IsWebAddress(hc.imageAddress)) continue;
                if (!hc.clickAddress.empty() && !IsWebAddress(hc.clickAddress)) hc.clickAddress.clear();
                u.creatives.push_back(std::move(hc));
            }
        }
        // A unit left without creatives is kept; `LoadCreative` answers it with NoFill, as it does
        // an unknown one.
        m.units.push_back(std::move(u));
    }
    return m;
}

HouseAdMediation::HouseAdMediation() {
    RegisterOverlay(this);
}

HouseAdMediation::~HouseAdMediation() {
    // The overlay was registered by address, so it has to be withdrawn before the object goes.
    UnregisterOverlay(this);
}

// The instance belongs to the current `World` and is made on first use.
HouseAdMediation& HouseAdMediation::Get() {
    return World::Current().GetOrAddSystem<HouseAdMediation>();
}

// Queued calls run in order at the next `OnFrameStart`. This gives a caller time to return, and to
// attach its handlers, before the answer arrives.
void HouseAdMediation::Later(std::function<void()> fn) {
    later_.push_back(std::move(fn));
}

void HouseAdMediation::Initialise(std::string_view appKey, std::string_view userIdentifier) {
    // Only the form of the key is checked here, and a bad one leaves an earlier key in place.
    // Whether the advert site knows the key comes out at the first `LoadCreative`.
    if (!IsValidAppKey(appKey)) {
        Later([this] {
            OnSdkInitialiseFailedEvent.Raise(AdError{AdErrorCode::InvalidConfiguration, "invalid app key"});
        });
        return;
    }
    appKey_ = appKey;
    userIdentifier_ = userIdentifier;
    Later([this] {
        initialised_ = true;
        OnSdkInitialisedEvent.Raise();
    });
}

// The unit keeps a reference to this service and calls `Detach` when destroyed, so the caller must
// release it while the service still exists.
std::unique_ptr<InterstitialAd> HouseAdMediation::CreateInterstitial(std::string_view adUnitIdentifier) {
    return std::make_unique<HouseInterstitial>(*this, std::string(adUnitIdentifier));
}

std::unique_ptr<BannerAd> HouseAdMediation::CreateBanner(std::string_view adUnitIdentifier) {
    return std::make_unique<HouseBanner>(*this, std::string(adUnitIdentifier));
}

void HouseAdMediation::SetPaused(bool paused) {
    paused_ = paused;
}

// Creation order matters: drawing and touches both take the first showing unit in the list.
void HouseAdMediation::Attach(HouseInterstitial* ad) {
    interstitials_.push_back(ad);
}
void HouseAdMediation::Detach(HouseInterstitial* ad) {
    std::erase(interstitials_, ad);
}
void HouseAdMediation::Attach(HouseBanner* ad) {
    banners_.push_back(ad);
}
void HouseAdMediation::Detach(HouseBanner* ad) {
    std::erase(banners_, ad);
}

void HouseAdMediation::OnFrameStart() {
    std::vector<std::function<void()>> due;
    // The queue is emptied before it is run. A callback that calls `Later` fills the new list and
    // waits for the next frame, instead of growing the vector being walked.
    due.swap(later_);
    for (auto& fn : due) fn();
    // Touches come after the callbacks, so an advert put up by one of them already takes this
    // frame's touches.
    HandleTouches();
}

// The manifest is fetched when first needed and then kept. Answers that need no request, from the
// kept manifest or for want of a site, still go through `Later`, so the callback does not run
// inside the caller.
void HouseAdMediation::WithManifest(std::function<void(const HouseManifest*, const AdError*)> then) {
    if (manifest_) {
        Later([this, then = std::move(then)] { then(&*manifest_, nullptr); });
        return;
    }
    const std::string site = AdSettings::Current().siteAddress;
    if (site.empty()) {
        Later([then = std::move(then)] {
            const AdError e{AdErrorCode::NoConnection, "no advert site is set"};
            then(nullptr, &e);
        });
        return;
    }
    manifestWaiters_.push_back(std::move(then));
    // Loads that arrive during a fetch share it: an interstitial and a banner loading together
    // cause one request, and both callbacks wait in the list.
    if (manifestLoading_) return;
    manifestLoading_ = true;
    ++manifestFetches_;
    WebRequestOptions options;
    options.maxBytes = kManifestMaxBytes;
    options.timeoutSeconds = 8.0;
    WebRequests::Get().Fetch(
        Resolve("manifest.json", site),
        [this, site](const WebResponse& r) {
            // Reset on failure too. `manifest_` is then still empty, so the next load makes a new
            // request.
            manifestLoading_ = false;
            AdError error;
            bool failed = false;
            if (!r.ok) {
                error = NetworkErrorFor(r);
                failed = true;
            } else {
                std::string why;
                manifest_ = ParseHouseManifest(r.text, site, &why);
                if (!manifest_) {
                    error = {AdErrorCode::InvalidResponse, why};
                    failed = true;
                }
            }
            if (failed) Log::Info("House adverts: manifest not loaded: " + error.message);
            // The list is taken out first, so a waiter that loads again joins a fresh list and not
            // the one being walked. The `clear` is there because a moved-from vector has no
            // guaranteed content.
            auto waiters = std::move(manifestWaiters_);
            manifestWaiters_.clear();
            // The manifest and the error are passed by address, and the error lives only until
            // this callback ends, so a waiter must copy what it wants to keep.
            for (auto& w : waiters) w(failed ? nullptr : &*manifest_, failed ? &error : nullptr);
        },
        options);
}

// The checks run from general to particular: manifest, app key, unit, then creative. Each failure
// calls `done` with no picture and an error, and a success goes on to `FetchPicture`.
void HouseAdMediation::LoadCreative(const std::string& adUnit, const std::string& format,
                                    PictureCallback done) {
    WithManifest([this, adUnit, format, done = std::move(done)](const HouseManifest* m,
                                                                const AdError* error) {
        HouseCreative none;
        if (error) return done(nullptr, none, error);
        if (std::find(m->apps.begin(), m->apps.end(), appKey_) == m->apps.end()) {
            const AdError e{AdErrorCode::InvalidConfiguration, "the app key is not known to the advert site"};
            return done(nullptr, none, &e);
        }
        const HouseManifest::Unit* unit = m->FindUnit(adUnit);
        // The format has to match as well: a banner unit asked for as "interstitial" is treated as
        // having nothing to show.
        if (!unit || unit->format != format || unit->creatives.empty()) {
            const AdError e{AdErrorCode::NoFill, "no fill for ad unit " + adUnit};
            return done(nullptr, none, &e);
        }
        auto it =
            std::find_if(rotation_.begin(), rotation_.end(), [&](auto& r) { return r.first == adUnit; });
        if (it == rotation_.end()) it = rotation_.insert(rotation_.end(), {adUnit, 0});
        // Each ad unit has its own counter. With three creatives, successive loads take 0, 1, 2
        // and then 0 again.
        const HouseCreative creative = unit->creatives[it->second % unit->creatives.size()];
        // Counted before the picture is fetched, so after a failed fetch the next load moves on to
        // the following creative.
        ++it->second;
        FetchPicture(creative, done);
    });
}

void HouseAdMediation::FetchPicture(const HouseCreative& creative, PictureCallback done) {
    namespace fs = std::filesystem;
    const std::string dir = AdSettings::Current().cacheDir;
    const fs::path cached = fs::path(dir) / CacheName(creative.imageAddress);
    std::error_code ec;
    // The error code overload makes a file system failure read as "not there" instead of throwing.
    // A cached file is used without asking the server, so a changed picture needs a new address to
    // be seen.
    if (!dir.empty() && fs::exists(cached, ec)) {
        if (auto picture = Texture::Load(cached.string())) {
            // The picture is already at hand, but the answer is still delayed so that `Load`
            // returns before its callback runs.
            Later([picture, creative, done] { done(picture, creative, nullptr); });
            return;
        }
        fs::remove(cached, ec);  // unreadable: fetch it again
    }
    ++pictureFetches_;
    WebRequestOptions options;
    options.maxBytes = kPictureMaxBytes;
    options.timeoutSeconds = 15.0;
    WebRequests::Get().Fetch(
        creative.imageAddress,
        [creative, done, cached, dir](const WebResponse& r) {
            if (!r.ok) {
                const AdError e = NetworkErrorFor(r);
                return done(nullptr, creative, &e);
            }
            std::error_code ec;
            fs::path file = cached;
            // `create_directories` also returns false when the directory already exists, so the
            // comma discards its result and the error code decides. With no cache directory, or
            // one that cannot be made, the file goes to the system's temporary directory.
            if (dir.empty() || (fs::create_directories(dir, ec), ec))
                file = fs::temp_directory_path(ec) / cached.filename();
            // The data gets its final name only after it has loaded as a picture, so a broken or
            // half-written download is not found in the cache later.
            const fs::path part = file.string() + ".part";
            {
                // The inner block closes the stream, which writes out its buffer before
                // `Texture::Load` reads the file.
                std::ofstream out(part, std::ios::binary | std::ios::trunc);
                out.write(r.text.data(), static_cast<std::streamsize>(r.text.size()));
            }
            std::string why;
            auto picture = Texture::Load(part.string(), &why);
            if (!picture) {
                fs::remove(part, ec);
                const AdError e{AdErrorCode::InvalidResponse,
                                "the picture of " + creative.id + " is not an image"};
                return done(nullptr, creative, &e);
            }
            fs::rename(part, file, ec);
            // Without a cache directory the file was needed only for loading; the picture is in
            // memory by now.
            if (dir.empty()) fs::remove(file, ec);
            done(picture, creative, nullptr);
        },
        options);
}

}  // namespace cb
