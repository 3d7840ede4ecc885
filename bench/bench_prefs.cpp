// The preference store's frame commit against the naive write-through it replaces.
// Both write the same 3000 keys through the same store on a file with the same settings;
// the baseline commits after every write, so it pays one SQLite transaction per write.

#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kKeysPerFrame = 3000;

std::vector<std::string> FrameKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeysPerFrame; ++i)
        keys.push_back("Character" + std::to_string(i % 6) + "Inventory" + std::to_string(i) + "Value");
    return keys;
}

// A store file of its own, in the temporary folder, removed afterwards.
class BenchFile {
public:
    explicit BenchFile(const char* name)
        : path_((std::filesystem::temp_directory_path() /
                 ("strikeline-bench-" + std::to_string(getpid()) + "-" + name + ".sqlite")).string()) {
        Remove();
    }
    ~BenchFile() { Remove(); }
    const std::string& path() const { return path_; }

private:
    void Remove() const {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
    }
    std::string path_;
};

// Every write of the frame, then the one commit at the frame's end.
void BM_FrameCommit(benchmark::State& state) {
    const BenchFile file("frame");
    const auto store = engine::PreferenceStore::Open(file.path());
    const std::vector<std::string> keys = FrameKeys();
    int value = 0;
    for (auto _ : state) {
        for (const std::string& key : keys) store->SetInt(key, ++value);
        if (!store->Commit()) state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations() * kKeysPerFrame);
}

// The same writes, each committed as its own transaction.
void BM_TransactionPerWrite(benchmark::State& state) {
    const BenchFile file("per-write");
    const auto store = engine::PreferenceStore::Open(file.path());
    const std::vector<std::string> keys = FrameKeys();
    int value = 0;
    for (auto _ : state) {
        for (const std::string& key : keys) {
            store->SetInt(key, ++value);
            if (!store->Commit()) state.SkipWithError("commit failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kKeysPerFrame);
}

}  // namespace

BENCHMARK(BM_FrameCommit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransactionPerWrite)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
