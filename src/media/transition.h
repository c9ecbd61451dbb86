#pragma once
// The transition frame protocol shared by every effect: the progress cells,
// the three frame schedules and the drawing of regions onto the page.
//
// An effect draws one frame per call into the page picture from the element's
// picture; the driver (editor stage or player page engine) starts the protocol,
// calls the effect on every timer tick and ends the transition once FinEffet
// is set.  Effects are plain functions of the state, the pictures and the
// element's rectangle, so a test steps ticks by hand.
#include <QImage>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace ostrivane::platform {
class WindowTimer;
}  // namespace ostrivane::platform

namespace ostrivane::media {

class RandomGenerator;

// The editor and the player differ only in the second phase of effect 256
// and in the animation effects.
enum class Flavour { Editor, Player };

struct EtatTransition {
  int ProgresEffet = 0;  // percent, not clamped
  int PasEffet = 1;      // Vitesse div 10, at least 1
  bool FinEffet = false;
  int EffetCourant = 0;  // player: effect number from NumeroEffet
  // Player: message 40 was already shown for the element being started.
  bool Message40Affiche = false;
  // The hourglass this protocol turned on (set once, however many ticks ask).
  bool Sablier = false;
};

// Step for a speed: Vitesse div 10, 1 when that is 0 or less.
int PasEffetPourVitesse(int vitesse);
// What the driver does before enabling its timer: ProgresEffet 0, the step, FinEffet off.
void DebutTransition(EtatTransition& etat, int vitesse);
// The driver's timer interval for transitions (it is raised to the system's resolution).
constexpr int kIntervalleTransitionMs = 2;

// Hourglass on or off for the running protocol; repeated calls change nothing.
void CurseurSablier(EtatTransition& etat, bool on);

// Reusable work pictures of a running transition, so that effects that compose
// the whole rectangle do not allocate on every tick.  Owned by the driver;
// optional (effects allocate their own when none is given).
struct TransitionBuffers {
  QImage mask;                 // shape effects: where the shape lies
  quint32 maskSerial = 0;      // colour of the last shape painted into it
  // Rows of the picture holding the mask's red (1), not holding it (0), not looked at yet (-1).
  std::vector<signed char> redRows;
  qint64 redRowsFrom = 0;      // cache key of the picture they were found in
  std::vector<std::uint64_t> coverage;  // effects of many blocks: where this tick's blocks land
  // What the earlier ticks of a running effect left showing of the picture.
  // It holds while the page and the picture are untouched since that tick
  // (their cache keys are those noted then) and the progress goes on from
  // where it stopped; a tick then draws only what is still to show, which is
  // all that changes on the page.
  struct Shown {
    std::vector<std::uint64_t> bits;  // random block effects: the pixels copied, one bit a pixel
    std::vector<int> inside;          // shape effects: per row, columns [left, right) inside earlier shapes
    int effect = 0, progress = 0, width = 0, height = 0;
    qint64 pageKey = 0, sourceKey = 0;
    QRect rect;
    bool valid = false;
    bool complete = false;  // every pixel shown: the ticks left have nothing to copy
  } shown;
};

// Everything an effect tick works with besides its pictures.
struct TransitionContext {
  EtatTransition& etat;
  RandomGenerator& random;
  platform::WindowTimer* timer = nullptr;  // the driving timer; effects that draw long switch it off meanwhile
  Flavour flavour = Flavour::Editor;
  TransitionBuffers* buffers = nullptr;
};

// The pictures and rectangle of one frame.  source is the element's picture at
// its display size (SW x SH, equal to W x H in every caller); page receives the
// frame at rect = (X, Y, W, H).  Both are best given as 32-bit pictures.
struct TransitionFrame {
  QImage& page;
  const QImage& source;
  QRect rect;
  QSize sourceSize;
  int ParamEffet = 0;
};

// Whether the page and picture of f are as the tick of effect that ended at
// progress progressBefore, working on W x H, left them (see
// TransitionBuffers::Shown).  Either way the record stops holding until noteShown.
bool continuesShown(TransitionBuffers::Shown& shown, int effect, int progressBefore, const TransitionFrame& f, int W,
                    int H);
// After a tick's drawing: the page and picture as they are now.
void noteShown(TransitionBuffers::Shown& shown, int effect, int progress, const TransitionFrame& f, int W, int H);

// The frame schedules: when a tick is the final one and when the step is added.
enum class Calendrier {
  TestFirst,        // if P > 99 final, else P += step and a partial frame
  TestFirstAt99,    // if P >= 99 final, else P += step and a partial frame
  StepFirst,        // P += step; final when P > 99
  StepFirstTo100,   // P += step; final when P > 100
};
// One tick of a schedule: the progress of the partial frame to draw, or
// nothing when the tick is the final one.
std::optional<int> EtapeCalendrier(Calendrier calendrier, EtatTransition& etat);

// Arithmetic of the effects: 32-bit products, quotients rounded halves to even.
int arrondi(double value);
int partDe(int p, int size, double divisor);  // Round(p x size / divisor)

// Drawing onto the page, every region clipped to the element's rectangle
// (and to the page).  Regions are in element coordinates.
namespace transitiondraw {
// Copies many regions of one frame in place: the pictures are checked once,
// each region is only clipped.
class RegionCopier {
 public:
  explicit RegionCopier(const TransitionFrame& f);
  void copy(int x1, int y1, int x2, int y2);
  // One row's run, x2 excluded: the common case of effects that copy many short runs.
  void copyRow(int y, int x1, int x2) {
    if (y < top_ || y >= bottom_) return;
    x1 = std::max(x1, left_);
    x2 = std::min(x2, right_);
    if (x2 <= x1) return;
    if (!out_) out_ = page_.bits();  // detached once, on the first copy
    const auto* from = reinterpret_cast<const quint32*>(in_ + y * inStride_) + x1;
    auto* to = reinterpret_cast<quint32*>(out_ + (Y_ + y) * outStride_) + X_ + x1;
    if (!addAlpha_) {
      std::memcpy(to, from, size_t(x2 - x1) * sizeof(quint32));
    } else {
      for (int x = 0; x < x2 - x1; ++x) to[x] = from[x] | 0xFF000000u;
    }
  }

 private:
  QImage& page_;
  QImage holder_;
  const QImage* source_;
  int X_, Y_;
  int left_, top_, right_, bottom_;  // where copies may land, element coordinates, right and bottom excluded
  bool addAlpha_;
  const uchar* in_ = nullptr;
  uchar* out_ = nullptr;
  qsizetype inStride_ = 0, outStride_ = 0;
};

// Copy the region of the source in place.
void copyRegion(const TransitionFrame& f, int x1, int y1, int x2, int y2);
// The whole source drawn scaled into the region.
void scaledRegion(const TransitionFrame& f, int x1, int y1, int x2, int y2);
// The source rectangle sx1..sx2 x sy1..sy2 onto the element rectangle x1..x2 x y1..y2,
// stretched when the sizes differ.
void stretchRegion(const TransitionFrame& f, QRect sourceRect, QRect elementRect);
// Copy in place or scaled, as the stretch flag says.
void region(const TransitionFrame& f, bool scaled, int x1, int y1, int x2, int y2);
// The whole picture onto the element's rectangle, and FinEffet.
void finalFrame(const TransitionFrame& f, EtatTransition& etat);
}  // namespace transitiondraw

}  // namespace ostrivane::media
