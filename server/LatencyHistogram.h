// A fixed-bucket histogram of short durations, for the forwarding-time percentiles of the metrics.
#pragma once

#include <array>
#include <cstdint>

namespace cb::relay {

class LatencyHistogram {
  public:
    void Add(std::int64_t ns) {
        ++buckets_[Bucket(ns < 0 ? 0 : ns / 1000)];
        ++count_;
    }
    std::uint64_t Count() const { return count_; }
    // The upper edge, in microseconds, of the bucket holding quantile `q` (0..1); 0 when empty.
    double Quantile(double q) const {
        if (count_ == 0) return 0;
        const auto want = static_cast<std::uint64_t>(q * static_cast<double>(count_ - 1)) + 1;
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < buckets_.size(); ++i) {
            seen += buckets_[i];
            if (seen >= want) return UpperUs(i);
        }
        return UpperUs(buckets_.size() - 1);
    }
    void Clear() {
        buckets_.fill(0);
        count_ = 0;
    }

  private:
    // 1 us steps to 100 us, 10 us steps to 1 ms, 100 us steps to 100 ms, then one overflow bucket.
    static constexpr std::size_t kBuckets = 100 + 90 + 990 + 1;
    static std::size_t Bucket(std::int64_t us) {
        if (us < 100) return static_cast<std::size_t>(us);
        if (us < 1000) return 100 + static_cast<std::size_t>((us - 100) / 10);
        if (us < 100000) return 190 + static_cast<std::size_t>((us - 1000) / 100);
        return kBuckets - 1;
    }
    static double UpperUs(std::size_t i) {
        if (i < 100) return static_cast<double>(i + 1);
        if (i < 190) return 100.0 + static_cast<double>(i - 100 + 1) * 10;
        if (i < kBuckets - 1) return 1000.0 + static_cast<double>(i - 190 + 1) * 100;
        return 100000.0;
    }
    std::array<std::uint64_t, kBuckets> buckets_{};
    std::uint64_t count_ = 0;
};

}  // namespace cb::relay
