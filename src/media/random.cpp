#include "media/random.h"

#include <chrono>

namespace ostrivane::media {

RandomGenerator::RandomGenerator() {
  clock_ = [] {
    return quint32(std::chrono::steady_clock::now().time_since_epoch().count() & 0xFFFFFFFFu);
  };
  Randomize();
}

int RandomGenerator::Random(int n) {
  // Linear congruential step; the high bits scaled into [0, n) are uniform
  // enough for scattering blocks.
  seed_ = seed_ * 134775813u + 1u;
  if (n <= 0) return 0;
  return int((quint64(seed_) * quint64(n)) >> 32);
}

}  // namespace ostrivane::media
