#include "media/transitioneffects.h"

#include <utility>

#include "media/transitionshapes.h"
#include "media/transitionstrips.h"
#include "media/transitionwipes.h"
#include "model/langue.h"
#include "model/messageboxes.h"
#include "platform/windowtimer.h"

namespace ostrivane::media {

using namespace ostrivane::platform;
using namespace ostrivane::model;

int TexteEffet(int numero) {
  if (numero == 1) return 220;
  if (numero >= 2 && numero <= 4) return 219 + numero;  // 221 to 223
  if (numero == 5) return 225;
  if (numero == 6) return 224;
  if (numero >= 7 && numero <= 24) return 222 + numero;  // 229 to 246
  if (numero >= 25 && numero <= 27) return 201 + numero;  // 226 to 228
  if (numero >= 28 && numero <= 42) return 219 + numero;  // 247 to 261
  return 0;
}

int NumeroTexte(int texte) {
  for (int n = 1; n <= kDernierEffet; ++n)
    if (TexteEffet(n) == texte) return n;
  return kEffetInconnu;
}

void DessineTransition(int numero, TransitionContext& ctx, const TransitionFrame& f) {
  if (EstEffetBalayage(numero)) EffetBalayage(numero, ctx, f);
  else if (EstEffetBandes(numero)) EffetBandes(numero, ctx, f);
  else if (EstEffetForme(numero)) EffetForme(numero, ctx, f);
}

namespace {

// Names are compared in effect-number order, which is the order of the
// texts 220, 221, 222, 223, 225, 224, 229 to 246, 226 to 228, 247 to 261.
int findEffect(const QString& nom, const TableLangue& langue, bool withText125) {
  for (int n = 1; n <= kDernierEffet; ++n) {
    if (nom == langue.Traduction(TexteEffet(n))) return n;
    if (n == kSansEffet && withText125 && nom == langue.Traduction(125)) return n;
  }
  return kEffetInconnu;
}

// Effects 1 to 39, the same in both programs; false for the animations,
// which each program draws its own way (and ends at once without frames).
bool drawCommon(int n, TransitionContext& ctx, const TransitionFrame& f, bool haveAnimation) {
  if (n == kSansEffet) transitiondraw::finalFrame(f, ctx.etat);
  else if (n < 40) DessineTransition(n, ctx, f);
  else if (!haveAnimation) ctx.etat.FinEffet = true;
  else return false;
  return true;
}

}  // namespace

void EffetTransition(const QString& nom, const TableLangue& langue, TransitionContext& given,
                     const TransitionFrame& f, EditorAnimation* animation) {
  TransitionContext ctx{given.etat, given.random, given.timer, Flavour::Editor, given.buffers};
  const int n = findEffect(nom, langue, false);
  if (n == kEffetInconnu) {
    if (ctx.timer) ctx.timer->setEnabled(false);
    ctx.etat.FinEffet = true;
    MessageOk(langue.Traduction(40));
    CurseurSablier(ctx.etat, false);
    return;
  }
  if (drawCommon(n, ctx, f, animation != nullptr)) return;
  const AnimationFrame frame{f.page, f.rect, ctx.timer, f.ParamEffet};
  if (n == 40) {
    SonPersonnage silent;
    EffetPersoSon(ctx.etat, animation->anim, frame, animation->son ? *animation->son : silent,
                  animation->elementPicture);
  } else if (n == 41) {
    EffetPersoRepete(ctx.etat, animation->anim, frame, animation->elementPicture);
  } else {
    EffetAnimation(ctx.etat, animation->anim, frame);
  }
}

int NumeroEffet(const QString& nom, const TableLangue& langue, TransitionContext& ctx) {
  CurseurSablier(ctx.etat, true);
  const int n = findEffect(nom, langue, true);
  if (n != kEffetInconnu) {
    ctx.etat.Message40Affiche = false;
    return n;
  }
  // The box is modal: no tick may run the element on meanwhile.
  const bool running = ctx.timer && ctx.timer->enabled();
  if (ctx.timer) ctx.timer->setEnabled(false);
  ctx.etat.FinEffet = true;
  ctx.etat.Message40Affiche = true;
  MessageOk(langue.Traduction(40));
  CurseurSablier(ctx.etat, false);
  if (running) ctx.timer->setEnabled(true);
  return kEffetInconnu;
}

void EffectTick(const TableLangue& langue, TransitionContext& given, const TransitionFrame& f,
                PlayerAnimationTick* animation) {
  TransitionContext ctx{given.etat, given.random, given.timer, Flavour::Player, given.buffers};
  CurseurSablier(ctx.etat, true);
  const int n = ctx.etat.EffetCourant;
  if (n == kEffetInconnu) {
    // Timer off and the end set before the box, and one box per element.
    const bool running = ctx.timer && ctx.timer->enabled();
    if (ctx.timer) ctx.timer->setEnabled(false);
    ctx.etat.FinEffet = true;
    if (!ctx.etat.Message40Affiche) {
      ctx.etat.Message40Affiche = true;
      MessageOk(langue.Traduction(40));
    }
    CurseurSablier(ctx.etat, false);
    if (running) ctx.timer->setEnabled(true);
    return;
  }
  if (n > kDernierEffet || drawCommon(n, ctx, f, animation != nullptr)) return;
  const AnimationFrame frame{f.page, f.rect, ctx.timer, f.ParamEffet};
  if (n == 40) EffetPersoSonJoueur(ctx.etat, animation->anim, frame, animation->player);
  else if (n == 41) EffetPersoRepeteJoueur(ctx.etat, animation->anim, frame, animation->player);
  else EffetAnimationJoueur(ctx.etat, animation->anim, frame, animation->player);
}

QString EffetInverse(const QString& nom, const TableLangue& langue) {
  static constexpr std::pair<int, int> kInverses[] = {
      {221, 223}, {223, 221}, {222, 224}, {224, 222}, {225, 226}, {226, 225}, {227, 228}, {228, 227},
      {229, 230}, {230, 229}, {231, 232}, {232, 231}, {233, 234}, {234, 233}, {235, 236}, {236, 235},
      {237, 238}, {238, 237}, {239, 240}, {240, 239}, {241, 242}, {242, 241}, {243, 244}, {244, 243},
      {246, 245}, {245, 246}, {247, 248}, {248, 247}, {249, 250}, {250, 249}};
  for (const auto& [texte, inverse] : kInverses)
    if (nom == langue.Traduction(texte)) return langue.Traduction(inverse);
  return langue.Traduction(225);
}

}  // namespace ostrivane::media
