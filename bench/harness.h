// A tiny benchmark harness. Each benchmark is one operation, run in a timed loop; every repetition times
// all benchmarks in turn, and the report gives the median ns per operation and the ratio against a
// baseline measured in the same run. Register one benchmark per line, at namespace scope:
//
//   static const int registered[] = {
//       RegisterBenchmark("ParseHotkey F5", "empty call", [] { Keep(ParseHotkey(Opaque(L"F5"))); }),
//   };
//
// The harness itself registers "empty call": one call of an empty function the compiler cannot see into.
#pragma once

using BenchmarkOp = void (*)();

// baseline: the name of another benchmark, or nullptr. setup runs before each timed loop.
int RegisterBenchmark(const char* name, const char* baseline, BenchmarkOp op, BenchmarkOp setup = nullptr);

// The value as far as the optimiser knows: anything. Keeps constant inputs from being folded in.
template <typename T> inline T Opaque(T value) {
    asm volatile("" : "+r"(value));
    return value;
}

// Makes the value count as used, so the work that produced it cannot be dropped.
template <typename T> inline void Keep(const T& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}
