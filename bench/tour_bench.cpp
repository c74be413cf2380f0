// The tour's progress: the stored record's text both ways, and a counted visit as the
// main thread pays for it (the store's writer thread does the disk work).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchSupport.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"
#include "tour/PlayerPointCount.h"
#include "tour/PlayerPointJson.h"
#include "tour/PointObj.h"

namespace {

/// A record as the end of a tour leaves it: every hot spot of both cabins seen.
PlayerPointCount FullRecord() {
    PlayerPointCount record;
    const char* down[] = {"Food", "TV", "Partition", "Seat", "Table", "Window", "Bag"};
    const char* up[] = {"Lamp", "Vent", "Bin", "Call"};
    for (Points* cabin : {&record.BusinessPoint, &record.EconomyPoint}) {
        for (const char* key : down) cabin->Down->Set(key, 1);
        for (const char* key : up) cabin->Up->Set(key, 2);
    }
    for (const char* key : {"Light", "Screen", "Menu", "Safety"}) record.BothPoint->Set(key, 3);
    return record;
}

void BM_ProgressRecordRoundTrip(benchmark::State& state) {
    const PlayerPointCount record = FullRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = PlayerPointJson::Encode(record);
        PlayerPointJson::Decoded decoded = PlayerPointJson::Decode(text);
        benchmark::DoNotOptimize(decoded.record);
        bytes = text.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ProgressRecordRoundTrip)->Unit(benchmark::kMicrosecond);

/// PointObj.Saw on a hot spot of the loaded cabin: the key is counted and the whole
/// record is written to the file store, which persists it on its own thread.
void BM_CountedVisit(benchmark::State& state) {
    bench::PrepareProcess();
    bench::TempFolder folder("visit");
    bench::ScopedFileSettings settings(folder.path());
    Runtime runtime(std::make_unique<ManualClock>(1.0 / 60.0));
    if (!bench::LoadBusiness(runtime)) {
        state.SkipWithError("the Business scene did not load");
        return;
    }
    runtime.Step(3);
    SceneObject* food = SceneObject::Find("Food");
    PointObj* point = food ? food->GetComponent<PointObj>() : nullptr;
    if (!point) {
        state.SkipWithError("no hot spot named Food");
        return;
    }
    const auto writesBefore = settings.store().WriteCount();
    for (auto _ : state) point->Saw();
    settings.store().flush();
    state.counters["file_writes"] = static_cast<double>(settings.store().WriteCount() - writesBefore);
}
BENCHMARK(BM_CountedVisit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
