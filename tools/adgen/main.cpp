// adgen: writes the example house-ads site: the manifest, the creatives, the privacy-version file
// read by the consent check, and the plain pages the adverts and the privacy links open.
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Creatives.h"

namespace {

// Must agree with the build's defaults (src/platform/ads/CMakeLists.txt).
constexpr const char* kAppKey = "ce11b4ea";
constexpr const char* kInterstitialUnit = "cellbreakinters1";
constexpr const char* kBannerUnit = "cellbreakbanner1";
// Written as the KD value of privacy-version.json, so changing it here changes what that file
// announces.
constexpr const char* kPrivacyVersion = "v1.0.0";

// A printf format: the three places take the app key, the banner unit and the interstitial unit,
// in that order, and a literal percent sign would have to be doubled. The names listed under a
// unit must be keys of "creatives" below, and each "click" path needs a page of the same name in
// main's list.
const char* kManifest = R"({
  "apps": ["%s"],
  "units": {
    "%s": {"format": "banner", "creatives": ["banner-escape", "banner-store"]},
    "%s": {"format": "interstitial", "creatives": ["interstitial-arena", "interstitial-teams"]}
  },
  "creatives": {
    "banner-escape": {"image": "creatives/banner-escape.png", "click": "promo/escape.html"},
    "banner-store": {"image": "creatives/banner-store.png", "click": "promo/store.html"},
    "interstitial-arena": {"image": "creatives/interstitial-arena.png", "click": "promo/arena.html"},
    "interstitial-teams": {"image": "creatives/interstitial-teams.png", "click": "promo/teams.html"}
  }
}
)";

// Title and body go in as they are, without escaping: the body is meant to hold markup, and a
// title containing & or < must be passed as HTML entities. The title appears twice, in the head
// and as the heading.
std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>" + title +
           "</title></head>\n<body>\n<h1>" + title + "</h1>\n" + body + "\n</body>\n</html>\n";
}

// Makes the parent folders first, since an ofstream does not create them; folders that already
// exist are left alone. Binary mode keeps the line ends as \n on every platform, and trunc
// replaces the file of an earlier run. A file that cannot be opened gives false.
bool Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

// Exit codes: 2 for a wrong argument count, 1 for the first file that cannot be written, 0 when
// all are done. A failure stops the run but leaves the files written before it in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: adgen OUTPUT_FOLDER   (writes the example advert site there)\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    char manifest[2048];
    // snprintf cuts the text at 2047 characters without an error here, so the buffer must grow
    // with the manifest.
    std::snprintf(manifest, sizeof manifest, kManifest, kAppKey, kBannerUnit, kInterstitialUnit);
    std::vector<std::pair<std::string, std::string>> texts = {
        {"manifest.json", manifest},
        {"privacy-version.json", std::string("{\"KD\": \"") + kPrivacyVersion + "\"}\n"},
        {"index.html",
         Page("Cellbreak example advert site",
              "<p>House adverts for Cellbreak: <a href=\"manifest.json\">manifest</a>, "
              "<a href=\"privacy.html\">privacy policy</a>, <a href=\"terms.html\">terms of use</a>.</p>")},
        {"privacy.html",
         Page("Cellbreak privacy policy",
              "<p>The game keeps its saved data on this device. Adverts are requested only after "
              "you accept the terms; the house adverts send nothing about you.</p>")},
        {"terms.html",
         Page("Cellbreak terms of use", "<p>Play fair, be kind in chat, and have fun escaping.</p>")},
        {"promo/escape.html", Page("Break out tonight", "<p>Start a prison round from the main menu.</p>")},
        {"promo/store.html", Page("20 skins in the store", "<p>Open the store from the main menu.</p>")},
        {"promo/arena.html", Page("The prison arena", "<p>Turn the valves, climb the walls, escape.</p>")},
        {"promo/teams.html", Page("Team battles", "<p>Cop against Robber, worldwide or on your Wi-Fi.</p>")},
    };
    // The names are relative, so dir / name stays below the output folder; an absolute name would
    // replace dir altogether.
    for (const auto& [name, text] : texts)
        if (!Write(dir / name, text)) {
            std::fprintf(stderr, "adgen: cannot write %s\n", (dir / name).c_str());
            return 1;
        }
    for (const adgen::Picture& p : adgen::DrawCreatives()) {
        const auto file = dir / p.file;
        // The PNG writer does not create folders, and none of the texts above goes into
        // creatives/, so it has to be made here.
        std::filesystem::create_directories(file.parent_path());
        // The 4 is the number of channels (RGBA) and the last argument the bytes per row: 2560 for
        // a banner 640 wide, 3840 for an interstitial 960 wide. The writer returns 0 on failure.
        if (!stbi_write_png(file.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
            std::fprintf(stderr, "adgen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    std::printf("adgen: example advert site written to %s\n", dir.c_str());
    return 0;
}
