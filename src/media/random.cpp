#include "media/random.h"

#include <chrono>

namespace ostrivane::media {

RandomGenerator::RandomGenerator() {
  clock_ = [] {
    return quint32(std::chrono::steady_clock::now().time_since_epoch().count() & 0xFFFFFFFFu);
  };
  Randomize();
}

namespace {

// Linear congruential step; the high bits scaled into [0, n) are uniform
// enough for scattering blocks.
constexpr quint32 kMultiplier = 134775813u;
constexpr quint32 kIncrement = 1u;
constexpr int kLanes = 8;

// The step taken kLanes times at once: s -> a s + c.
struct Jump {
  quint32 a = 1, c = 0;
};
constexpr Jump laneJump() {
  Jump j;
  for (int i = 0; i < kLanes; ++i) j = {j.a * kMultiplier, j.c * kMultiplier + kIncrement};
  return j;
}

}  // namespace

int RandomGenerator::Random(int n) {
  seed_ = seed_ * kMultiplier + kIncrement;
  return Scaled(seed_, n);
}

void RandomGenerator::NextStates(quint32* out, int count) {
  constexpr Jump jump = laneJump();
  int i = 0;
  for (; i < count && i < kLanes; ++i) out[i] = seed_ = seed_ * kMultiplier + kIncrement;
  for (; i < count; ++i) out[i] = out[i - kLanes] * jump.a + jump.c;
  if (count > kLanes) seed_ = out[count - 1];
}

}  // namespace ostrivane::media
