// Pseudo-random numbers for the sample catalogue (xoshiro256** seeded through splitmix64).
// Written out by hand so that one seed gives the same catalogue with every compiler and library.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace kaldo::sample {

class SampleRng {
 public:
  explicit SampleRng(std::uint64_t seed) noexcept {
    std::uint64_t s = seed;
    for (auto& word : state_) word = SplitMix(s);
  }

  // An independent stream for one purpose (`stream`) and one item (`index`) under `seed`, so
  // that items can be drawn in any order, on any thread, with the same result.
  static SampleRng For(std::uint64_t seed, std::uint64_t stream, std::uint64_t index) noexcept {
    std::uint64_t s = seed ^ (0x9E3779B97F4A7C15ULL * (stream + 1));
    std::uint64_t mixed = SplitMix(s);
    mixed ^= index * 0xD1B54A32D192ED03ULL;
    return SampleRng(SplitMix(mixed));
  }

  std::uint64_t Next() noexcept {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
  }

  // Uniform in [0, 1), from the top 53 bits.
  double Uniform() noexcept { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Uniform(double lo, double hi) noexcept { return lo + (hi - lo) * Uniform(); }

  // Uniform integer in [0, n), n > 0 (multiply-shift: the bias is below 2^-32 for our n).
  std::uint32_t Below(std::uint32_t n) noexcept {
    return static_cast<std::uint32_t>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
  }
  // Uniform integer in [lo, hi].
  int Between(int lo, int hi) noexcept {
    return lo + static_cast<int>(Below(static_cast<std::uint32_t>(hi - lo + 1)));
  }
  bool Chance(double p) noexcept { return Uniform() < p; }

  // Standard normal deviate (Box-Muller; one of the pair is thrown away to keep no state).
  double Normal() noexcept {
    const double u1 = 1.0 - Uniform();  // (0, 1], so the logarithm is finite
    const double u2 = Uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
  }
  double Normal(double mean, double sigma) noexcept { return mean + sigma * Normal(); }

  // One of the choices, each with its relative weight.
  template <typename T>
  T Pick(std::initializer_list<std::pair<T, double>> choices) noexcept {
    double total = 0;
    for (const auto& c : choices) total += c.second;
    double x = Uniform() * total;
    for (const auto& c : choices) {
      if (x < c.second) return c.first;
      x -= c.second;
    }
    return (choices.end() - 1)->first;
  }

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) noexcept { return (x << k) | (x >> (64 - k)); }
  static std::uint64_t SplitMix(std::uint64_t& s) noexcept {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  std::uint64_t state_[4];
};

}  // namespace kaldo::sample
