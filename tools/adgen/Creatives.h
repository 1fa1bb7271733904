// The example site's advert pictures, drawn with the sprite generator's canvas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace adgen {

struct Picture {
    std::string file;  // path below the site, "creatives/banner-escape.png"
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

std::vector<Picture> DrawCreatives();

}  // namespace adgen
