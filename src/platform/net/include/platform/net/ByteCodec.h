// Bounds-checked little-endian writer and reader used by the relay and peer-link codecs.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace cb::wire {

class ByteWriter {
  public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void U64(std::uint64_t v) {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    void Bool(bool v) { U8(v ? 1 : 0); }
    // Texts longer than a u16 count cannot be written; callers check limits first, this clamps.
    void Text(const std::string& s) {
        const std::size_t n = s.size() > 0xFFFF ? 0xFFFF : s.size();
        U16(static_cast<std::uint16_t>(n));
        bytes_.insert(bytes_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }
    void Raw(std::span<const std::uint8_t> raw) { bytes_.insert(bytes_.end(), raw.begin(), raw.end()); }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// Every read checks the remaining length; after the first failure all reads fail and ok() is false.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    std::uint8_t U8() {
        if (!Need(1)) return 0;
        return bytes_[pos_++];
    }
    std::uint16_t U16() {
        const std::uint16_t lo = U8();
        return static_cast<std::uint16_t>(lo | (U8() << 8));
    }
    std::uint32_t U32() {
        const std::uint32_t lo = U16();
        return lo | (std::uint32_t{U16()} << 16);
    }
    std::uint64_t U64() {
        const std::uint64_t lo = U32();
        return lo | (std::uint64_t{U32()} << 32);
    }
    bool Bool() {
        const std::uint8_t v = U8();
        if (v > 1) ok_ = false;
        return v == 1;
    }
    std::string Text() {
        const std::uint16_t n = U16();
        if (!Need(n)) return {};
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    // Steps over a text without copying it; answers its length.
    std::size_t SkipText() {
        const std::uint16_t n = U16();
        if (!Need(n)) return 0;
        pos_ += n;
        return n;
    }
    // A list count that cannot be honest (each entry takes at least `minEntry` bytes) fails at once, so
    // a forged count never reserves memory.
    std::size_t Count(std::size_t minEntry) {
        const std::size_t n = U16();
        if (ok_ && n * minEntry > Remaining()) ok_ = false;
        return ok_ ? n : 0;
    }
    void Fail() { ok_ = false; }

  private:
    bool Need(std::size_t n) {
        if (!ok_ || Remaining() < n) {
            ok_ = false;
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace cb::wire
