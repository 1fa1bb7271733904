// LayerMatrix: which of the 32 layers collide with which, kept symmetric.
#pragma once

#include <array>
#include <cstdint>

namespace cb::detail {

// Keeps one 32-bit row per layer, where bit b of row a tells whether a and b collide; a new matrix
// has all bits on, and Set writes both orders, so Set(3, 5, false) clears bit 5 of row 3 and bit 3
// of row 5.
class LayerMatrix {
  public:
    LayerMatrix() { rows_.fill(~0u); }

    static bool Valid(int layer) { return layer >= 0 && layer < 32; }
    // Layers outside 0..31 collide with nothing.
    bool Collides(int a, int b) const {
        if (!Valid(a) || !Valid(b)) return false;
        return (rows_[static_cast<unsigned>(a)] >> static_cast<unsigned>(b)) & 1u;
    }
    void Set(int a, int b, bool collide) {
        if (!Valid(a) || !Valid(b)) return;
        SetBit(a, b, collide);
        SetBit(b, a, collide);
    }

  private:
    void SetBit(int row, int column, bool on) {
        const std::uint32_t bit = 1u << static_cast<unsigned>(column);
        auto& r = rows_[static_cast<unsigned>(row)];
        r = on ? (r | bit) : (r & ~bit);
    }
    std::array<std::uint32_t, 32> rows_{};
};

}  // namespace cb::detail
