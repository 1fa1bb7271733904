// Cost of the frame-end save of the settings file and of reads from memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/Prefs.h"

namespace cb {
namespace {

// A settings file in a fresh temporary directory, removed when the benchmark ends.
class BenchStore {
  public:
    // The process id keeps two runs at the same time apart, and the removal clears what an earlier
    // process with the same id left. Stores within one process share the directory, so only one
    // BenchStore may live at a time.
    BenchStore() {
        mDir =
            std::filesystem::temp_directory_path() / ("cellbreak-prefs-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(mDir);
        store = PrefsStore::OpenSqlite(mDir.string());
    }
    ~BenchStore() {
        // Members are destroyed after this body, so without the reset the store would still be
        // alive while its directory is deleted.
        store.reset();
        std::filesystem::remove_all(mDir);
    }
    std::unique_ptr<PrefsStore> store;

  private:
    std::filesystem::path mDir;
};

// Keys share a 32-character prefix and differ only in the number at the end, so comparing two of
// them has to read nearly the whole text.
std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("WorldwideMultiplayerKill_Got_Lv_" + std::to_string(i));
    return keys;
}

// Writes `dirty` of 200 keys per frame, then saves; only the save is timed.
void BM_SaveDirtyKeys(benchmark::State& state) {
    BenchStore bench;
    const auto keys = Keys(200);
    for (const auto& key : keys) bench.store->SetInt(key, 0);
    // Puts the 200 keys on file first, so the timed saves change existing keys and do not add new
    // ones.
    bench.store->Save();
    const int dirty = static_cast<int>(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++frame;
        // The frame number gives each key a value it did not have before, so a write cannot pass
        // as unchanged. `dirty` may not exceed the 200 keys.
        for (int i = 0; i < dirty; ++i) bench.store->SetInt(keys[i], frame);
        state.ResumeTiming();
        if (!bench.store->Save()) state.SkipWithError(bench.store->LastError().c_str());
    }
    state.SetItemsProcessed(state.iterations() * dirty);
}
// Argument 0 times a save with nothing changed since the last one; its item count is therefore
// zero.
BENCHMARK(BM_SaveDirtyKeys)->Arg(0)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond);

// Text values of nickname size, as a wipe-and-restore would write them.
void BM_Save200DirtyStrings(benchmark::State& state) {
    BenchStore bench;
    const auto keys = Keys(200);
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++frame;
        // Nothing is saved before the loop, so the first pass adds the keys and later passes
        // replace their text.
        for (const auto& key : keys) bench.store->SetString(key, "New Player " + std::to_string(frame));
        state.ResumeTiming();
        if (!bench.store->Save()) state.SkipWithError(bench.store->LastError().c_str());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Save200DirtyStrings)->Unit(benchmark::kMicrosecond);

// Start-up: open the file, check it and load every key.
void BM_OpenWith200Keys(benchmark::State& state) {
    BenchStore bench;
    for (const auto& key : Keys(200)) bench.store->SetString(key, "New Player");
    bench.store->Save();
    // The first store stays open during the loop, so each pass opens the same file beside it.
    // Closing the new store at the end of the pass is timed too.
    const std::string dir = std::filesystem::path(bench.store->FilePath()).parent_path().string();
    for (auto _ : state) {
        auto store = PrefsStore::OpenSqlite(dir);
        if (store->KeyCount() != 200) state.SkipWithError("keys missing after reopen");
    }
}
BENCHMARK(BM_OpenWith200Keys)->Unit(benchmark::kMicrosecond);

void BM_ReadInt(benchmark::State& state) {
    BenchStore bench;
    const auto keys = Keys(200);
    for (const auto& key : keys) bench.store->SetInt(key, 1);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store->GetInt(keys[i], 0));
        // Steps through the keys in turn, so that the reads do not all land on one entry.
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_ReadInt);

void BM_ReadMissingKey(benchmark::State& state) {
    BenchStore bench;
    for (const auto& key : Keys(200)) bench.store->SetInt(key, 1);
    for (auto _ : state) benchmark::DoNotOptimize(bench.store->GetInt("CionNotEnough", 0));
}
BENCHMARK(BM_ReadMissingKey);

void BM_ReadString(benchmark::State& state) {
    BenchStore bench;
    bench.store->SetString("LocalMultiplayerNickName", "New Player");
    for (auto _ : state) benchmark::DoNotOptimize(bench.store->GetString("LocalMultiplayerNickName", ""));
}
BENCHMARK(BM_ReadString);

void BM_ReadThroughFacade(benchmark::State& state) {
    // Prefs is shared by the whole process, so the benchmark sets up its own memory store and
    // closes it at the end, leaving nothing for the next one.
    Prefs::UseMemory();
    Prefs::SetInt("GameCoins", 100);
    for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetInt("GameCoins", 0));
    Prefs::Close();
}
BENCHMARK(BM_ReadThroughFacade);

}  // namespace
}  // namespace cb
