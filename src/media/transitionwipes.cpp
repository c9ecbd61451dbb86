#include "media/transitionwipes.h"

#include <algorithm>

namespace ostrivane::media {

using namespace transitiondraw;

bool EstEffetBalayage(int numero) {
  return (numero >= 2 && numero <= 4) || (numero >= 6 && numero <= 16) || (numero >= 28 && numero <= 31);
}

namespace {

// The four edge bands of 248 (full width bh, full height bw) and of 249/250
// (quarter speed).  The side bands are copied only on the rows between the
// top and bottom bands: the rest of them is the same pixels again.
void edgeBands(const TransitionFrame& f, int W, int H, int bandW, int bandH) {
  copyRegion(f, 0, 0, W, bandH);
  copyRegion(f, 0, H - bandH, W, H);
  const int top = std::max(bandH, 0), bottom = std::min(H - bandH, H);
  copyRegion(f, 0, top, bandW, bottom);
  copyRegion(f, W - bandW, top, W, bottom);
}

}  // namespace

void EffetBalayage(int numero, TransitionContext& ctx, const TransitionFrame& f) {
  EtatTransition& etat = ctx.etat;
  const bool stepFirst = numero >= 28;
  const std::optional<int> progress = EtapeCalendrier(stepFirst ? Calendrier::StepFirst : Calendrier::TestFirst, etat);
  if (!progress) {
    // 237's last partial frame already covers the whole rectangle.
    if (numero == 15) etat.FinEffet = true;
    else finalFrame(f, etat);
    return;
  }
  const int p = *progress;
  const int W = f.rect.width(), H = f.rect.height();
  const bool s = f.ParamEffet != 0;  // stretch variant (221 to 224, 229 to 236)
  const int bw = partDe(p, W, 100.0), bh = partDe(p, H, 100.0);
  const int hw = arrondi(bw / 2.0), hh = arrondi(bh / 2.0);
  const int cw = arrondi(W / 2.0), ch = arrondi(H / 2.0);
  const int qw = partDe(p, W, 400.0), qh = partDe(p, H, 400.0);
  const int zw = partDe(p, W, 200.0), zh = partDe(p, H, 200.0);

  switch (numero) {
    case 2: region(f, s, 0, H - bh, W, H); break;
    case 3: region(f, s, 0, 0, bw, H); break;
    case 4: region(f, s, 0, 0, W, bh); break;
    case 6: region(f, s, W - bw, 0, W, H); break;
    case 7: region(f, s, W - bw, H - bh, W, H); break;
    case 8: region(f, s, 0, 0, bw, bh); break;
    case 9: region(f, s, 0, H - bh, bw, H); break;
    case 10: region(f, s, W - bw, 0, W, bh); break;
    case 11:
      region(f, s, W - hw, 0, W, H);
      region(f, s, 0, 0, hw, H);
      break;
    case 12:
      region(f, s, arrondi((W - bw) / 2.0), 0, cw, H);
      region(f, s, cw, 0, arrondi((W + bw) / 2.0), H);
      break;
    case 13:
      region(f, s, 0, H - hh, W, H);
      region(f, s, 0, 0, W, hh);
      break;
    case 14:
      region(f, s, 0, ch - hh, W, ch);
      region(f, s, 0, ch, W, ch + hh);
      break;
    case 15:
      copyRegion(f, arrondi((W - bw) / 2.0), arrondi((H - bh) / 2.0), arrondi((W + bw) / 2.0),
                 arrondi((H + bh) / 2.0));
      break;
    case 16: {
      // W minus half of bw, rounded once (not W - hw).
      const int left = arrondi(W - bw / 2.0), top = arrondi(H - bh / 2.0);
      copyRegion(f, left, top, W, H);
      copyRegion(f, 0, top, hw, H);
      copyRegion(f, left, 0, W, hh);
      copyRegion(f, 0, 0, hw, hh);
      break;
    }
    case 28: scaledRegion(f, cw - zw, ch - zh, cw + zw, ch + zh); break;
    case 29: edgeBands(f, W, H, bw, bh); break;
    case 30:
      edgeBands(f, W, H, qw, qh);
      copyRegion(f, cw - qw, ch - qh, cw + qw, ch + qh);
      break;
    case 31:
      edgeBands(f, W, H, qw, qh);
      scaledRegion(f, cw - qw, ch - qh, cw + qw, ch + qh);
      break;
    default: break;
  }
}

}  // namespace ostrivane::media
