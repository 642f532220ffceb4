#include <benchmark/benchmark.h>

#include "common/machine/number_text.hpp"

namespace {

// Every count, record number and amount passes through these two.
void BM_NumberText(benchmark::State& state) {
  float value = 1.0F;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tallix::number_text(value));
    value += 1.25F;
  }
}
BENCHMARK(BM_NumberText);

void BM_NumericValue(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(tallix::numeric_value(" 1234.56  "));
  }
}
BENCHMARK(BM_NumericValue);

}  // namespace
