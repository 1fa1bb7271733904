// The privacy-version reader: its SAX pass against a whole-tree parse of the same text, on the real
// file and on the largest text the check accepts (16 KiB of nested members).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/web/FlatJson.h"

namespace {

const std::string kVersionFile = R"({"KD": "v1.0.0", "Other": "v2.3.1"})";

std::string LargeFile() {
    std::string text = "{\"KD\": \"v1.0.0\"";
    for (int i = 0; text.size() < 16 * 1024 - 64; ++i)
        text += ",\"k" + std::to_string(i) + "\": {\"a\": [1, 2, 3], \"b\": \"some text here\"}";
    return text + "}";
}

void FlatReader(benchmark::State& state, const std::string& text) {
    for (auto _ : state) benchmark::DoNotOptimize(cb::ParseFlatJsonObject(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void WholeTree(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(doc.value("KD", std::string()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

const std::string kLarge = LargeFile();

}  // namespace

BENCHMARK_CAPTURE(FlatReader, VersionFile, kVersionFile);
BENCHMARK_CAPTURE(WholeTree, VersionFile, kVersionFile);
BENCHMARK_CAPTURE(FlatReader, Largest, kLarge);
BENCHMARK_CAPTURE(WholeTree, Largest, kLarge);
