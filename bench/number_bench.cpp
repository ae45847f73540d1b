// The number type and the record format against plain doubles. Run from build/release:
//     ./number_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// CDouble arithmetic should stay within 1.5 times the plain double loop of the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Conv.h"

namespace {

constexpr size_t kValues = 4096;

// Money-like values of many magnitudes, none of them 0 so that every division is valid.
template <typename T>
std::vector<T> Values(double scale, double offset) {
    std::vector<T> values;
    values.reserve(kValues);
    for (size_t i = 0; i < kValues; ++i) {
        double x = std::fmod(static_cast<double>(i) * 7.31 + offset, 97.0) + 0.5;
        values.push_back(T(x * scale));
    }
    return values;
}

// The same expression for both types: a sequential sum, so neither loop is vectorised and the two
// measure the cost of the type, not of the compiler's freedom.
template <typename T>
void Arithmetic(benchmark::State& state) {
    std::vector<T> a = Values<T>(1.5, 1);
    std::vector<T> b = Values<T>(0.25, 13);
    std::vector<T> c = Values<T>(3, 29);
    for (auto _ : state) {
        T sum = T(0.0);
        for (size_t i = 0; i < kValues; ++i)
            sum = sum + a[i] * b[i] - c[i] / a[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kValues));
}

void BM_ArithmeticDouble(benchmark::State& state) {
    Arithmetic<double>(state);
}
void BM_ArithmeticCDouble(benchmark::State& state) {
    Arithmetic<CDouble>(state);
}
BENCHMARK(BM_ArithmeticDouble);
BENCHMARK(BM_ArithmeticCDouble);

// The comparisons the rules use most: > and < on the doubles, == and >= at two decimals for CDouble
// (the plain loop uses the plain operators, so the difference is the price of the two-decimal rule).
template <typename T>
void Comparisons(benchmark::State& state) {
    std::vector<T> a = Values<T>(1, 3);
    std::vector<T> b = Values<T>(1, 5);
    for (auto _ : state) {
        int64_t count = 0;
        for (size_t i = 0; i < kValues; ++i) {
            count += a[i] > b[i];
            count += a[i] < b[i];
            count += a[i] == b[i];
            count += a[i] >= b[i];
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kValues));
}

void BM_ComparisonsDouble(benchmark::State& state) {
    Comparisons<double>(state);
}
void BM_ComparisonsCDouble(benchmark::State& state) {
    Comparisons<CDouble>(state);
}
BENCHMARK(BM_ComparisonsDouble);
BENCHMARK(BM_ComparisonsCDouble);

// Display texts from 0.01 to 1E+306: the decimals below 1000, the grouped form, the group names and
// the two notations.
void BM_ToGuiText(benchmark::State& state) {
    CDouble::NumberDisplay = static_cast<NumberDisplay>(state.range(0));
    std::vector<CDouble> values;
    for (int power = -2; power <= 306; ++power)
        values.emplace_back(1.23456789 * std::pow(10.0, power));
    for (auto _ : state) {
        for (const CDouble& value : values)
            benchmark::DoNotOptimize(value.ToGuiText(value > 100));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
    CDouble::NumberDisplay = NumberDisplay::Suffix;
}
BENCHMARK(BM_ToGuiText)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2);

// A record of `fields` fields in the usual mix: amounts, counts, flags and names.
std::vector<RecordValue> RecordFields(int64_t fields) {
    std::vector<RecordValue> values;
    values.reserve(static_cast<size_t>(fields));
    for (int64_t i = 0; i < fields; ++i) {
        switch (i % 4) {
            case 0:
                values.emplace_back(CDouble(1234.567 * static_cast<double>(i)));
                break;
            case 1:
                values.emplace_back(static_cast<int32_t>(i));
                break;
            case 2:
                values.emplace_back(i % 8 == 2);
                break;
            default:
                values.emplace_back("Tomato soup");
                break;
        }
    }
    return values;
}

void BM_WriteRecord(benchmark::State& state) {
    std::vector<RecordValue> values = RecordFields(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Conv::CreateSeriazableB64String("Bench", values));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_WriteRecord)->Arg(1000);

// Includes making the field texts, as a saved class's Serialize does.
void BM_BuildAndWriteRecord(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Conv::CreateSeriazableB64String("Bench", RecordFields(state.range(0))));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_BuildAndWriteRecord)->Arg(1000);

// Decoding, splitting and reading every field; the larger sizes show that the cost stays linear.
void BM_ReadRecord(benchmark::State& state) {
    std::string record = Conv::CreateSeriazableB64String("Bench", RecordFields(state.range(0)));
    for (auto _ : state) {
        FieldArray parts = Conv::StringPartsFromBase64(record);
        double sum = 0;
        for (int64_t i = 0; i < state.range(0); ++i) {
            switch (i % 4) {
                case 0:
                    sum += Conv::PartToCDouble(parts).Value();
                    break;
                case 1:
                    sum += Conv::PartToInt(parts);
                    break;
                case 2:
                    sum += Conv::PartToBool(parts) ? 1 : 0;
                    break;
                default:
                    sum += static_cast<double>(Conv::PartToString(parts).size());
                    break;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadRecord)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
