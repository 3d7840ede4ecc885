// The preference store's frame commit against the naive write-through it replaces.
// Both write the same 3000 keys through the same store on a file with the same settings;
// the baseline commits after every write, so it pays one SQLite transaction per write.
// Beside them, the frames that should cost next to nothing: one that wrote nothing, one
// that wrote a key the value it already had, and one whose commit finds another program
// holding the file's write lock (its changes wait in memory for a later frame).

#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

// A frame's end when the frame wrote nothing.
void BM_EmptyFrameCommit(benchmark::State& state) {
    const BenchFile file("empty");
    const auto store = engine::PreferenceStore::Open(file.path());
    for (auto _ : state)
        if (!store->Commit()) state.SkipWithError("commit failed");
}

// A frame that writes one key the value it already holds, as a menu refreshing its
// labels does, then ends.
void BM_UnchangedValueFrame(benchmark::State& state) {
    const BenchFile file("unchanged");
    const auto store = engine::PreferenceStore::Open(file.path());
    store->SetInt("Money", 2500);
    store->Commit();
    for (auto _ : state) {
        store->SetInt("Money", 2500);
        if (!store->Commit()) state.SkipWithError("commit failed");
    }
}

// A frame that wrote one key while another program (a database browser with a change open)
// holds the write lock.
void BM_FrameWhileAnotherProgramWrites(benchmark::State& state) {
    const BenchFile file("locked");
    const auto store = engine::PreferenceStore::Open(file.path());
    store->SetInt("Money", 0);
    store->Commit();
    sqlite3* other = nullptr;
    sqlite3_open(file.path().c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    int value = 0;
    for (auto _ : state) {
        store->SetInt("Money", ++value);
        if (store->Commit()) state.SkipWithError("the commit went through the lock");
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

}  // namespace

BENCHMARK(BM_EmptyFrameCommit);
BENCHMARK(BM_FrameWhileAnotherProgramWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedValueFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameCommit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransactionPerWrite)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
