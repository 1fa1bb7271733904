// texgen: draws the game's tiling surface textures into ASSETS_DIR/textures/.
//   texgen ASSETS_DIR   writes Surface_<Name>.png for every surface and surfaces.txt, the list of
//                       names in the order of the renderer's texture layers
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Surfaces.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: texgen ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "textures";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string list;
    bool ok = true;
    for (const texgen::Surface& s : texgen::DrawSurfaces()) {
        std::string file = (dir / ("Surface_" + s.name + ".png")).string();
        if (!stbi_write_png(file.c_str(), texgen::kSurfaceSize, texgen::kSurfaceSize, 4, s.rgba.data(),
                            texgen::kSurfaceSize * 4)) {
            std::fprintf(stderr, "texgen: cannot write %s\n", file.c_str());
            ok = false;
        }
        list += s.name + "\n";
    }
    std::ofstream out(dir / "surfaces.txt", std::ios::binary | std::ios::trunc);
    out << list;
    if (!out) {
        std::fprintf(stderr, "texgen: cannot write %s\n", (dir / "surfaces.txt").string().c_str());
        ok = false;
    }
    return ok ? 0 : 1;
}
