// Feeds arbitrary bytes to the record files: the first byte says which file
// the rest is (element data .OSV, page table .PSV, keywords .PMG, a page file
// .ACT/.Jou); each goes through the checks and reads its open path runs,
// and every field of every record is read.
#include "fuzzing.h"
#include "model/elementdata.h"
#include "model/paquet.h"
#include "model/recordfile.h"
#include "model/records.h"
#include "platform/errors.h"
#include "player/fichierpage.h"

using namespace ostrivane::model;
using namespace ostrivane::platform;

namespace {

// Every field, as the grid and the player read them.
template <class R>
qint64 touch(const R& r) {
  qint64 sum = qint64(r.Ligne()) + r.Colonne() + r.Gauche() + r.Haut() + r.Largeur() + r.Hauteur() + r.Vitesse() +
               r.Valeur1() + r.Valeur2() + r.ParamEffet() + qint64(r.Pause() == r.Pause());
  for (const QString& s : {r.Effet(), r.Nom(), r.Filtre(), r.NomAction(), r.Parametre1(), r.Parametre2(), r.ApresClic(),
                           r.DisparitionAuto(), r.TransitionInverse(), r.InsereFond(), r.Texte1(), r.Texte2()})
    sum += s.size();
  return sum + r.estVivant();
}

void elementData(fuzzing::Scratch& s, const QByteArray& bytes) {
  s.write(QStringLiteral("D.OSV"), bytes);
  const QString path = fuzzing::Scratch::win(QStringLiteral("D.OSV"));
  if (!checkElementData(path, qint64(100) * kMaxElementsPerPage).isEmpty()) return;
  QDir().mkpath(s.host(QStringLiteral("base")));
  PageFileWriter writer(fuzzing::Scratch::win(QStringLiteral("base")), {QStringLiteral(".Jou"), QStringLiteral(".ACT")});
  readElementData(path, [&](int page, const QByteArray& records) { writer(page, records); });
  for (const QString& name : QDir(s.host(QStringLiteral("base"))).entryList({QStringLiteral("*.Jou")})) {
    ostrivane::player::FichierPage page;
    page.open(fuzzing::Scratch::win(QStringLiteral("base\\") + name));
    for (int i = 1; i <= page.lastIndex(); ++i) touch(*page.read(i));
  }
  // The packed records themselves, unpacked as the editor does.
  const qsizetype n = bytes.size() / TEnregElementPaque::Size;
  for (qsizetype i = 0; i < n && i < 64; ++i) {
    TEnregElementPaque p;
    std::memcpy(p.data(), bytes.constData() + i * TEnregElementPaque::Size, TEnregElementPaque::Size);
    TEnregElement e;
    depaqueteElement(p, e);
    touch(p);
    touch(e);
  }
}

void pageTable(fuzzing::Scratch& s, const QByteArray& bytes) {
  int live = 0;
  if (!checkPageTable(bytes, &live).isEmpty()) return;
  s.write(QStringLiteral("D.PSV"), bytes);
  for (const TEnregPage& p : readRecords<TEnregPage>(fuzzing::Scratch::win(QStringLiteral("D.PSV"))))
    (void)(p.NumeroPage() + p.TitrePage().size() + p.estVivant());
}

void keywords(fuzzing::Scratch& s, const QByteArray& bytes) {
  if (!checkKeywordFile(bytes).isEmpty()) return;
  s.write(QStringLiteral("D.PMG"), bytes);
  for (const TEnregMotCle& k : readRecords<TEnregMotCle>(fuzzing::Scratch::win(QStringLiteral("D.PMG"))))
    (void)(k.MotCle().size() + k.PageCible().size() + k.ColonneCible().size() + k.estVivant());
}

void pageFile(fuzzing::Scratch& s, const QByteArray& bytes) {
  s.write(QStringLiteral("1.ACT"), bytes);
  for (const TEnregElement& r : readRecords<TEnregElement>(fuzzing::Scratch::win(QStringLiteral("1.ACT")))) touch(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Scratch& s = fuzzing::scratch();
  s.clear();
  if (size == 0) return 0;
  const QByteArray bytes = fuzzing::bytesOf(data + 1, size - 1);
  try {
    switch (data[0] % 4) {
      case 0: elementData(s, bytes); break;
      case 1: pageTable(s, bytes); break;
      case 2: keywords(s, bytes); break;
      default: pageFile(s, bytes); break;
    }
  } catch (const AppError&) {
    // A refused file is an answer, not a finding.
  }
  return 0;
}
