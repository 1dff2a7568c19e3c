#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The shared uniform random source. Seedable, so that tests and scripted play repeat.
class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : generator_(seed) {}

    void seed(std::uint64_t seed) { generator_.seed(seed); }
    // Uniform in [0, 1).
    double next() { return std::generate_canonical<double, 53>(generator_); }

private:
    std::mt19937_64 generator_;
};

}  // namespace engine
