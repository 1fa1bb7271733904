// Surfaces: tileable procedural pictures. Each is bright on average (about 0.8) so that the
// colour a scene gives the material tints it rather than darkening it.
#include "Surfaces.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace texgen {

namespace {

// Side length of a picture in pixels. The shaders multiply u and v by it to get back the pixel
// they are painting.
constexpr int N = kSurfaceSize;

// Channels nominally run 0..1 but may pass 1 while a shader works; Paint clamps them at the end.
struct Rgb {
    float r, g, b;
};

// t = 0 gives a and t = 1 gives b. t is not clamped here, so callers keep it in 0..1.
Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}

// The arithmetic is unsigned so that overflow wraps instead of being undefined. The result depends
// on the arguments alone, which keeps the pictures the same from run to run; changing a constant
// or a seed redraws them.
std::uint32_t Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Rand(int x, int y, int seed) {
    // 24 bits are the most a float holds exactly, so the result covers 0..1 with both ends
    // included.
    return static_cast<float>(Hash(x, y, seed) & 0xffffff) / static_cast<float>(0xffffff);
}

// The slope is zero at t = 0 and t = 1, which keeps the lattice lines of Noise from showing as
// creases.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

// Value noise on a lattice of `period` cells across the picture, wrapping at the edges.
float Noise(float u, float v, int period, int seed) {
    float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    // floor rather than a plain cast, so that a negative coordinate still gets a fraction in 0..1.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
    auto at = [&](int i, int j) {
        // Wraps a lattice index into 0..period-1, negative ones too. With period 4 and u = 0.9, x
        // is 3.6: the corners are columns 3 and 4, and 4 becomes 0, the column the left edge
        // starts from.
        return Rand(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Octaves of noise from `period` upwards, 0..1.
float Fbm(float u, float v, int period, int octaves, int seed) {
    // Needs at least one octave, or the final division is 0 / 0. Three octaves weigh 1, 0.5 and
    // 0.25, and dividing by 1.75 brings the sum back to 0..1.
    float sum = 0, weight = 0, amp = 1;
    for (int o = 0; o < octaves; ++o) {
        // Doubling keeps the period a whole number, so each octave wraps like the first. The seed
        // step gives each octave its own lattice values.
        sum += Noise(u, v, period << o, seed + o * 17) * amp;
        weight += amp;
        amp *= 0.5f;
    }
    return sum / weight;
}

// Calls shade once per pixel, row by row from v = 0, and stores the colour as four bytes, RGBA.
Surface Paint(const std::string& name, const std::function<Rgb(float, float)>& shade) {
    Surface s{name, std::vector<std::uint8_t>(static_cast<std::size_t>(N) * N * 4)};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1, so a shader's cell
            // and pixel indices stay in range.
            Rgb c = shade((static_cast<float>(x) + 0.5f) / N, (static_cast<float>(y) + 0.5f) / N);
            std::uint8_t* p = &s.rgba[(static_cast<std::size_t>(y) * N + x) * 4];
            // The clamp must come before the narrowing: 1.1 would round to 281 and wrap to 25, a
            // dark speck in a bright spot.
            p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            p[3] = 255;
        }
    return s;
}

// Distance to the nearest edge of a cell in a grid of `cols` x `rows`, in picture units, with the
// cell's row and column; odd rows shift by `stagger` of a cell.
struct Cell {
    int col, row;
    float edge;  // distance to the nearest cell edge, in cells of height
};
Cell GridCell(float u, float v, int cols, int rows, float stagger) {
    float y = v * static_cast<float>(rows);
    int row = static_cast<int>(std::floor(y));
    // The stagger only meets itself across the top and bottom edges when rows is even.
    float x = u * static_cast<float>(cols) + ((row % 2) ? stagger : 0.0f);
    int col = static_cast<int>(std::floor(x));
    float fx = x - static_cast<float>(col), fy = y - static_cast<float>(row);
    // A cell is rows/cols of its height wide: the horizontal distance is scaled into heights.
    float widthInHeights = static_cast<float>(rows) / static_cast<float>(cols);
    // Without the scaling, Brick's upright joints, in cells twice as wide as high, would be twice
    // as thick as its level ones.
    float edge = std::min(std::min(fx, 1 - fx) * widthInHeights, std::min(fy, 1 - fy));
    // A staggered cell cut by the picture's side must keep one number. In Brick's row 1, u = 0.95
    // gives column 4, wrapped to 0, and u = 0.05 gives 0 too, so both halves get the same tone.
    return {((col % cols) + cols) % cols, row, edge};
}

Surface Brick() {
    return Paint("Brick", [](float u, float v) {
        Cell c = GridCell(u, v, 4, 8, 0.5f);
        float grain = Fbm(u, v, 16, 4, 3);
        Rgb brick = Mix(Rgb{0.78f, 0.40f, 0.30f}, Rgb{0.92f, 0.58f, 0.44f}, Rand(c.col, c.row, 11));
        brick = Scale(brick, 0.86f + 0.28f * grain);
        Rgb mortar = Scale(Rgb{0.86f, 0.84f, 0.80f}, 0.9f + 0.15f * grain);
        // Pure mortar up to 0.05 from the edge, pure brick from 0.10, and a soft blend between:
        // 0.075 gives t = 0.5.
        float t = std::clamp((c.edge - 0.05f) / 0.05f, 0.0f, 1.0f);
        return Mix(mortar, brick, t);
    });
}

Surface Concrete() {
    return Paint("Concrete", [](float u, float v) {
        float n = Fbm(u, v, 4, 6, 5);
        // About 1.5 % of the pixels become darker pits.
        float pits = Rand(static_cast<int>(u * N), static_cast<int>(v * N), 7) > 0.985f ? 0.82f : 1.0f;
        // Shuttering joints every half picture.
        float joint = std::min(std::fabs(std::fmod(v * 2 + 1, 1.0f) - 0.5f), 1.0f);
        // The joint value peaks at 0.5 where v * 2 is whole, so the dark line lies within 0.005 of
        // v = 0, 0.5 and 1.
        float seam = joint > 0.49f ? 0.86f : 1.0f;
        float k = (0.74f + 0.3f * n) * pits * seam;
        return Rgb{0.86f * k, 0.86f * k, 0.84f * k};
    });
}

Surface Metal() {
    return Paint("Metal", [](float u, float v) {
        float brushed = Fbm(u * 0.05f, v, 32, 3, 9);  // long streaks along u
        float spots = Fbm(u, v, 4, 4, 13);
        Cell c = GridCell(u, v, 2, 2, 0.0f);
        float panel = c.edge < 0.012f ? 0.62f : 1.0f;
        // Rivets near the corners of each plate.
        float fx = u * 2 - std::floor(u * 2), fy = v * 2 - std::floor(v * 2);
        // Folding each plate onto one quarter lets a single distance test draw all four rivets.
        float rx = std::min(fx, 1 - fx), ry = std::min(fy, 1 - fy);
        float rivet = std::hypot(rx - 0.06f, ry - 0.06f) < 0.022f ? 1.15f : 1.0f;
        float k = (0.72f + 0.16f * brushed + 0.14f * spots) * panel * rivet;
        return Rgb{0.84f * k, 0.87f * k, 0.90f * k};
    });
}

Surface Wood() {
    return Paint("Wood", [](float u, float v) {
        // Planks along u, six across the picture, each with its own grain and tone.
        float y = v * 6;
        int plank = static_cast<int>(std::floor(y));
        float fy = y - static_cast<float>(plank);
        float offset = Rand(plank, 0, 21);
        // The plank number goes into the seed, so the grain breaks off at each gap instead of
        // running across planks.
        float warp = Fbm(u, v, 4, 3, 23 + plank) * 0.6f;
        float rings = 0.5f + 0.5f * std::sin((fy * 4 + warp * 6 + offset * 10) * 3.14159f);
        float streak = Fbm(u * 0.125f + offset, v * 6, 16, 3, 29);
        Rgb light{0.93f, 0.72f, 0.50f}, dark{0.70f, 0.48f, 0.30f};
        // The three terms add up to 1 at most, so t stays within 0.35..1.
        Rgb c = Mix(dark, light, 0.35f + 0.4f * rings * streak + 0.25f * Rand(plank, 1, 31));
        float gap = std::min(fy, 1 - fy) < 0.03f ? 0.55f : 1.0f;
        return Scale(c, gap);
    });
}

Surface Fabric() {
    return Paint("Fabric", [](float u, float v) {
        // A plain weave: threads over and under every 4 pixels.
        int x = static_cast<int>(u * N), y = static_cast<int>(v * N);
        bool over = ((x / 4) + (y / 4)) % 2 == 0;
        // Across four pixels the thread's brightness goes 0, 0.71, 1, 0.71, rounding it. The weave
        // repeats every 8 pixels.
        float along = over ? std::sin(static_cast<float>(x % 4) / 4 * 3.14159f)
                           : std::sin(static_cast<float>(y % 4) / 4 * 3.14159f);
        float n = Fbm(u, v, 8, 3, 37);
        float k = 0.72f + 0.16f * along + 0.14f * n;
        return Rgb{0.86f * k, 0.86f * k, 0.88f * k};
    });
}

Surface Sand() {
    return Paint("Sand", [](float u, float v) {
        // Six whole waves fit the height and the noise bending them wraps, so the dunes meet at
        // the edges. Keep the 6 whole.
        float dunes = 0.5f + 0.5f * std::sin((v * 6 + Fbm(u, v, 4, 3, 41) * 2.5f) * 6.28318f);
        float grain = Rand(static_cast<int>(u * N), static_cast<int>(v * N), 43);
        float n = Fbm(u, v, 8, 4, 47);
        float k = 0.78f + 0.08f * dunes + 0.1f * n + 0.08f * (grain - 0.5f);
        return Rgb{0.98f * k, 0.90f * k, 0.74f * k};
    });
}

Surface Water() {
    return Paint("Water", [](float u, float v) {
        float w = Fbm(u, v, 4, 5, 53);
        // The same noise pushes the two waves in opposite directions, which breaks up their
        // regular grid. The product runs -1..1, hence the halving and the shift to 0..1.
        float ripples =
            0.5f + 0.5f * std::sin((u * 8 + w * 3) * 6.28318f) * std::sin((v * 8 - w * 2) * 6.28318f);
        float k = 0.72f + 0.2f * w + 0.1f * ripples;
        return Rgb{0.78f * k, 0.90f * k, 1.0f * k};
    });
}

Surface Tiles() {
    return Paint("Tiles", [](float u, float v) {
        Cell c = GridCell(u, v, 4, 4, 0.0f);
        float n = Fbm(u, v, 8, 3, 59);
        float tone = 0.88f + 0.1f * Rand(c.col, c.row, 61);
        // Grout up to 0.02 from the edge, full tile from 0.04.
        float grout = std::clamp((c.edge - 0.02f) / 0.02f, 0.0f, 1.0f);
        Rgb tile = Scale(Rgb{0.92f, 0.92f, 0.90f}, tone * (0.94f + 0.08f * n));
        return Mix(Rgb{0.55f, 0.55f, 0.54f}, tile, grout);
    });
}

Surface Grass() {
    return Paint("Grass", [](float u, float v) {
        float n = Fbm(u, v, 4, 5, 67);
        // Three pixel rows share one random value, so the specks become short upright strokes one
        // pixel wide.
        float blades = Rand(static_cast<int>(u * N), static_cast<int>(v * N / 3), 71);
        float k = 0.66f + 0.2f * n + 0.16f * blades;
        return Rgb{0.74f * k, 0.98f * k, 0.62f * k};
    });
}

Surface Roof() {
    return Paint("Roof", [](float u, float v) {
        // Overlapping shingles: rows of rounded tiles, each darker at its lower edge.
        Cell c = GridCell(u, v, 8, 8, 0.5f);
        float fy = v * 8 - std::floor(v * 8);
        float n = Fbm(u, v, 8, 3, 73);
        // fy restarts at 0 in each row, so the jump from bright to dark between rows reads as an
        // overlap.
        float k = (0.66f + 0.3f * fy) * (0.9f + 0.14f * Rand(c.col, c.row, 79)) * (0.92f + 0.12f * n);
        if (c.edge < 0.04f) k *= 0.7f;
        return Rgb{0.90f * k, 0.84f * k, 0.80f * k};
    });
}

}  // namespace

// Paints every picture anew on each call. The painters are local to this file, so a new one must
// be added to this list to be drawn.
std::vector<Surface> DrawSurfaces() {
    return {Brick(), Concrete(), Metal(), Wood(), Fabric(), Sand(), Water(), Tiles(), Grass(), Roof()};
}

}  // namespace texgen
