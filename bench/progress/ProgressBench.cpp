// Costs of the uncached saved-data rules: a full weapon list, checked coin operations, word masking.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs/Prefs.h"
#include "progress/ItemBaseValue.h"
#include "progress/UserDataController.h"
#include "progress/WordFilter.h"

namespace {

// The weapons panel builds all 14 records, each re-reading and compacting the equip slots.
void BM_AllWeaponRecords(benchmark::State& state) {
    cb::Prefs::UseMemory();
    const ItemBaseValue items;
    for (const char* name : {"AK47", "M4", "AWP", "RPG"}) UserDataController::ProcessOneWeaponEquipTap(name);
    for (auto _ : state) {
        for (const std::string& name : UserDataController::AllWeaponNameList) {
            benchmark::DoNotOptimize(UserDataController::GetItemInfo(name, *items.FindId(name), false));
        }
    }
    cb::Prefs::Close();
}
BENCHMARK(BM_AllWeaponRecords);

// One checked read and one sealed write of the balance; with a settings file the key is read from
// its file each time.
void BM_CheckedCoinAdd(benchmark::State& state) {
    const bool onFile = state.range(0) != 0;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("cellbreak-progress-bench-" + std::to_string(::getpid()));
    if (onFile) {
        cb::Prefs::OpenSqlite(dir.string());
    } else {
        cb::Prefs::UseMemory();
    }
    UserDataController::FirstLoadSetting();
    for (auto _ : state) UserDataController::AddCoins(1);
    benchmark::DoNotOptimize(UserDataController::GetCoins());
    cb::Prefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CheckedCoinAdd)->Arg(0)->Arg(1)->ArgNames({"settingsFile"});

// A 120-character chat line against a list of `range(0)` words.
void BM_MaskChatLine(benchmark::State& state) {
    std::string line;
    while (line.size() < 120) line += "Robbers, get the VALVE and run to the badlands now! ";
    line.resize(120);
    std::vector<std::string> words;
    for (int i = 0; i < state.range(0); ++i) words.push_back("word" + std::to_string(i));
    words.push_back("bad");
    for (auto _ : state) {
        std::string text = line;
        for (const std::string& word : words) text = WordFilter::MyReplace(text, word, "***");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_MaskChatLine)->Arg(10)->Arg(100);

}  // namespace
