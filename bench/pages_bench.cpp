// What a rest costs: the embedded pictures and sounds, every page of them read, given back
// to the kernel, and mapped again from the page cache before a game.

#include "EmbeddedResources.h"
#include "platform/files/Resources.h"
#include "platform/files/RestingPages.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

void ReadEveryPage() {
    const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
    unsigned sum = 0;
    for (const ui::ResourceEntry& e : EmbeddedResources()) {
        for (std::size_t i = 0; i < e.size; i += page) {
            sum += e.data[i];
        }
    }
    benchmark::DoNotOptimize(sum);
}

void BM_RestingPagesGiveBack(benchmark::State& state) {
    ui::SetResourceTable(EmbeddedResources(), ui::ResourcePages::MappedFromProgram);
    for (auto _ : state) {
        state.PauseTiming();
        ReadEveryPage();
        state.ResumeTiming();
        ui::ProgramPages().GiveBack();
    }
}
BENCHMARK(BM_RestingPagesGiveBack)->Unit(benchmark::kMicrosecond);

void BM_RestingPagesTakeBack(benchmark::State& state) {
    ui::SetResourceTable(EmbeddedResources(), ui::ResourcePages::MappedFromProgram);
    ReadEveryPage();
    for (auto _ : state) {
        state.PauseTiming();
        ui::ProgramPages().GiveBack();
        state.ResumeTiming();
        ui::ProgramPages().TakeBack();
    }
}
BENCHMARK(BM_RestingPagesTakeBack)->Unit(benchmark::kMicrosecond);

} // namespace
