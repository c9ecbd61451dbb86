#include "media/random.h"

#include <chrono>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The step taken n times at once: s -> a s + c.
struct Jump {
  quint32 a = 1, c = 0;
};
constexpr Jump jumpOf(int n) {
  Jump j;
  for (int i = 0; i < n; ++i) j = {j.a * kMultiplier, j.c * kMultiplier + kIncrement};
  return j;
}

#if defined(__SSE2__)
// Low 32 bits of each lane's product (SSE2 has only the even lanes' 64-bit products).
inline __m128i multiplyLanes(__m128i a, __m128i b) {
  const __m128i even = _mm_mul_epu32(a, b);
  const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
  return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                            _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}
#endif

}  // namespace

int RandomGenerator::Random(int n) {
  seed_ = seed_ * kMultiplier + kIncrement;
  return Scaled(seed_, n);
}

void RandomGenerator::Skip(quint64 count) {
  // The step composed with itself by squaring: s -> a s + c, twice, is a^2 s + (a c + c).
  Jump step{kMultiplier, kIncrement};
  for (; count; count >>= 1) {
    if (count & 1) seed_ = seed_ * step.a + step.c;
    step = {step.a * step.a, step.a * step.c + step.c};
  }
}

void RandomGenerator::NextStates(quint32* out, int count) {
  constexpr Jump jump = jumpOf(kLanes);
  int i = 0;
  for (; i < count && i < kLanes; ++i) out[i] = seed_ = seed_ * kMultiplier + kIncrement;
#if defined(__SSE2__)
  // Four vectors of four lanes, each 16 steps ahead of itself: four chains
  // whose multiplications overlap.
  constexpr int kWide = 16;
  if (count >= 2 * kWide) {
    for (; i < kWide; ++i) out[i] = out[i - kLanes] * jump.a + jump.c;
    constexpr Jump wide = jumpOf(kWide);
    const __m128i a = _mm_set1_epi32(int(wide.a)), c = _mm_set1_epi32(int(wide.c));
    __m128i v[4];
    for (int k = 0; k < 4; ++k) v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + 4 * k));
    for (; i + kWide <= count; i += kWide)
      for (int k = 0; k < 4; ++k) {
        v[k] = _mm_add_epi32(multiplyLanes(v[k], a), c);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4 * k), v[k]);
      }
  }
#endif
  for (; i < count; ++i) out[i] = out[i - kLanes] * jump.a + jump.c;
  if (count > kLanes) seed_ = out[count - 1];
}

}  // namespace ostrivane::media
