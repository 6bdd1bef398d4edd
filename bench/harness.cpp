// Runs every registered benchmark (or those whose names contain the first argument) and prints a table.
#include "harness.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Benchmark {
    const char* name;
    const char* baseline;
    BenchmarkOp op;
    BenchmarkOp setup;
    std::vector<double> nsPerOp;
};

// Function-local so that registrations from other files' static initialisers find it constructed.
std::vector<Benchmark>& Registry() {
    static std::vector<Benchmark> benchmarks;
    return benchmarks;
}

constexpr int Repetitions = 7;
constexpr double SecondsPerRepetition = 0.05;

double Now() {
    static const double ticksPerSecond = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / ticksPerSecond;
}

// Seconds for count operations. The call through a pointer keeps the operation out of line and alike for
// every benchmark, so the baseline takes the same loop and call overhead.
double Time(const Benchmark& b, long long count) {
    BenchmarkOp op = Opaque(b.op);
    const double start = Now();
    for (long long i = 0; i < count; ++i)
        op();
    return Now() - start;
}

// Enough operations to fill one repetition, found by doubling until the loop takes a measurable time.
long long Calibrate(const Benchmark& b) {
    long long count = 1;
    double seconds = 0;
    while ((seconds = Time(b, count)) < SecondsPerRepetition / 10 && count < (1LL << 40))
        count *= 2;
    return std::max(1LL, static_cast<long long>(count * (SecondsPerRepetition / std::max(seconds, 1e-9))));
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

const Benchmark* Find(const char* name) {
    for (const auto& b : Registry())
        if (name && std::strcmp(b.name, name) == 0) return &b;
    return nullptr;
}

__attribute__((noinline)) void EmptyCall() {
    asm volatile("" ::: "memory");
}

const int registered[] = {
    RegisterBenchmark("empty call", nullptr, [] { EmptyCall(); }),
};

} // namespace

int RegisterBenchmark(const char* name, const char* baseline, BenchmarkOp op, BenchmarkOp setup) {
    Registry().push_back({name, baseline, op, setup, {}});
    return static_cast<int>(Registry().size());
}

int main(int argc, char** argv) {
    const char* filter = argc > 1 ? argv[1] : "";
    std::vector<Benchmark*> chosen;
    for (auto& b : Registry()) {
        // A chosen benchmark brings its baseline along.
        const bool wanted = std::strstr(b.name, filter) != nullptr;
        bool isBaseline = false;
        for (auto& other : Registry())
            if (std::strstr(other.name, filter) && other.baseline && std::strcmp(other.baseline, b.name) == 0)
                isBaseline = true;
        if (wanted || isBaseline) chosen.push_back(&b);
    }
    std::vector<long long> counts;
    for (auto* b : chosen) {
        if (b->setup) b->setup();
        counts.push_back(Calibrate(*b));
    }
    // Repetitions interleave the benchmarks, so a slow phase of the machine hits all of them alike.
    for (int r = 0; r < Repetitions; ++r) {
        for (size_t i = 0; i < chosen.size(); ++i) {
            if (chosen[i]->setup) chosen[i]->setup();
            chosen[i]->nsPerOp.push_back(Time(*chosen[i], counts[i]) * 1e9 / static_cast<double>(counts[i]));
        }
    }
    std::printf("%-50s %12s %10s  %s\n", "benchmark", "ns/op", "ratio", "baseline");
    for (auto* b : chosen) {
        const double ns = Median(b->nsPerOp);
        const Benchmark* base = Find(b->baseline);
        if (base && !base->nsPerOp.empty())
            std::printf("%-50s %12.2f %10.1f  %s\n", b->name, ns, ns / Median(base->nsPerOp), base->name);
        else
            std::printf("%-50s %12.2f %10s  %s\n", b->name, ns, "-", b->baseline ? "(baseline missing)" : "");
    }
    std::printf("(median of %d repetitions of about %.0f ms each)\n", Repetitions,
                SecondsPerRepetition * 1000);
    return 0;
}
