#pragma once
// The program's pseudo-random generator, one per program, passed to whatever
// draws random numbers.  Random(n) gives 0 <= r < n (0 for n <= 0);
// Randomize() reseeds from the clock, or from the clock a test installs.
#include <QtGlobal>
#include <functional>

namespace ostrivane::media {

class RandomGenerator {
 public:
  RandomGenerator();

  int Random(int n);
  // The states of the next count draws, as count calls of Random step
  // through them; Random(n) of a state is Scaled(state, n).  Independent
  // lanes let many draws run at once.
  void NextStates(quint32* out, int count);
  static int Scaled(quint32 state, int n) { return n <= 0 ? 0 : int((quint64(state) * quint64(n)) >> 32); }
  void Randomize() { seed_ = clock_(); }
  // Steps over count draws, as count calls of Random would.
  void Skip(quint64 count);

  void setSeed(quint32 seed) { seed_ = seed; }
  quint32 seed() const { return seed_; }
  // Where Randomize() takes its seed from; tests install a fixed one.
  void setClock(std::function<quint32()> clock) { clock_ = std::move(clock); }

 private:
  quint32 seed_ = 0;
  std::function<quint32()> clock_;
};

}  // namespace ostrivane::media
