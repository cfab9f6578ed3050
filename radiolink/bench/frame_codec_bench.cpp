// Frames per second through the writer's encoder and the reader's decoder.

#include "radiolink/frame_codec.h"

#include <benchmark/benchmark.h>

#include <numeric>

using namespace trv::radiolink;

namespace {

// iota on std::uint8_t wraps after FFh, so the data repeats 00h..FFh for any length.
dl_packet sample_lt(std::size_t data_length) {
    std::vector<std::uint8_t> data(data_length);
    std::iota(data.begin(), data.end(), 0);  // every 256th byte is a DLE to double
    return dl_packet(dl_packet::LT, 0x10, 0x01, 0x00, data);
}

void encode(benchmark::State& state) {
    // range(0) is the Arg given at registration: 4, 64 or 4096 data bytes.
    const auto p = sample_lt(static_cast<std::size_t>(state.range(0)));
    std::vector<std::uint8_t> wire;
    for (auto _ : state) {
        // clear keeps the vector's capacity, so later iterations encode into reused storage.
        wire.clear();
        append_frame(p, wire);
        benchmark::DoNotOptimize(wire.data());
    }
    // kIsRate divides the iteration count by elapsed time, so one frame per iteration gives frames
    // per second.
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void decode(benchmark::State& state) {
    // The frame is encoded once, outside the loop, so only decoding is timed.
    const auto wire = encode_frame(sample_lt(static_cast<std::size_t>(state.range(0))));
    frame_reader reader;
    for (auto _ : state) {
        std::optional<dl_packet> got;
        // The same reader takes the whole frame again on every iteration.
        for (std::uint8_t b : wire) got = reader.feed(b);
        benchmark::DoNotOptimize(got);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(encode)->Arg(4)->Arg(64)->Arg(4096);
BENCHMARK(decode)->Arg(4)->Arg(64)->Arg(4096);
BENCHMARK_MAIN();
