// Translations per second in each direction for each scheme.
#include "corvane_translator.h"
#include "fixture.h"
#include "mpt1343_translator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace travnum;

// Fleet i is an individual fleet with prefix 5 and idents 2+20i to 21+20i, so fleet 0 covers 2 to
// 21 and 300 fleets reach 6001.
std::vector<TMpt1343FleetData> plan_of(int fleets) {
    std::vector<TMpt1343FleetData> plan;
    for (int i = 0; i < fleets; ++i)
        plan.push_back({MPT1343_IND, EFD_3, 5, static_cast<std::int16_t>(2 + 20 * i), static_cast<std::int16_t>(21 + 20 * i)});
    return plan;
}

using setup = test::configured_translators<CMpt1343Translator, CCorvaneTranslator>;

// Built once on first use and shared by all four benchmarks, so the set-up cost falls outside the
// timed loops.
setup& the_setup() {
    static setup s(plan_of(300), TCorvane{2, 1, CVN_MODEL_L});
    return s;
}

void into(benchmark::State& state, IAddressTranslator& t, const std::vector<std::string>& texts) {
    TMap27Address a;
    std::size_t i = 0;
    // i cycles through the inputs by remainder, and DoNotOptimize keeps the written result from
    // being optimised away.
    for (auto _ : state) {
        t.TranslateIntoMap27(texts[i++ % texts.size()], a);
        benchmark::DoNotOptimize(a);
    }
    // Counting one item per iteration makes the report show translations per second.
    state.SetItemsProcessed(state.iterations());
}

void from(benchmark::State& state, IAddressTranslator& t, const std::vector<TMap27Address>& addresses) {
    std::string text;
    std::size_t i = 0;
    for (auto _ : state) {
        t.TranslateFromMap27(addresses[i++ % addresses.size()], text);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}

void Mpt1343IntoMap27(benchmark::State& state) {
    into(state, the_setup().mpt, {"250", "200125", "2052500899", "0-123-abc", "/0050005"});
}
void Mpt1343FromMap27(benchmark::State& state) {
    // The last fleets of a 300-entry plan: the search walks most of it.
    from(state, the_setup().mpt, {test::address(5, 5900), test::address(5, 5990), test::address(5, 3000)});
}
void CorvaneIntoMap27(benchmark::State& state) {
    into(state, the_setup().cvn, {"25", "7030203", "7032138", "9039124", "/0030005"});
}
void CorvaneFromMap27(benchmark::State& state) {
    from(state, the_setup().cvn, {test::address(3, 5), test::address(3, 1700), test::address(3, 7330)});
}

BENCHMARK(Mpt1343IntoMap27);
BENCHMARK(Mpt1343FromMap27);
BENCHMARK(CorvaneIntoMap27);
BENCHMARK(CorvaneFromMap27);

}  // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
