#include "common/records.h"

#include <QFile>

#include "model/recordfile.h"
#include "model/settings.h"
#include "platform/codepage.h"
#include "platform/winfs.h"

namespace ostrivane::testing {

using namespace ostrivane::platform;
using namespace ostrivane::model;

QStringList numberedLanguageLines(int last) {
  QStringList lines;
  for (int n = 0; n <= last; ++n) lines << QStringLiteral("%1,T%1").arg(n);
  return lines;
}

QString writeLangue(const QString& hostFolder) {
  const QString path = hostFolder + "/rlang.asc";
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(cp1252::encode(numberedLanguageLines(450).join("\r\n") + "\r\n"));
  return path;
}

TEnregElement element(int ligne, int colonne, const QString& nom, QRect rect, const Texts& texts) {
  TEnregElement e;
  e.setLigne(ligne);
  e.setColonne(colonne);
  e.setNom(nom);
  e.setEffet(texts(220));
  e.setFiltre(texts(200));
  e.setGauche(rect.x());
  e.setHaut(rect.y());
  e.setLargeur(rect.width());
  e.setHauteur(rect.height());
  e.setNomAction(texts(280));
  e.setVitesse(100);
  e.setPause(0);
  e.setApresClic(kOui);
  e.setDisparitionAuto(kNon);
  e.setTransitionInverse(kNon);
  e.setInsereFond(kNon);
  return e;
}

TEnregElement colourElement(int ligne, int colonne, quint32 colour, QRect rect, const Texts& texts) {
  TEnregElement e = element(ligne, colonne, texts(120), rect, texts);
  e.setValeur1(qint32(colour));
  return e;
}

TEnregElement elementRecord(int ligne, int colonne, const QString& nom) {
  TEnregElement e;
  const int k = ligne * 100 + colonne;
  e.setLigne(ligne);
  e.setColonne(colonne);
  e.setEffet(QStringLiteral("effet %1").arg(k));
  e.setNom(nom);
  e.setFiltre(QStringLiteral("f%1").arg(k));
  e.setGauche(k);
  e.setHaut(k + 1);
  e.setLargeur(k + 2);
  e.setHauteur(k + 3);
  e.setNomAction(QStringLiteral("action %1").arg(k));
  e.setParametre1(QStringLiteral("p1 %1").arg(k));
  e.setParametre2(QStringLiteral("p2 %1").arg(k));
  e.setVitesse(k % 100);
  e.setPause(k / 8.0);
  e.setValeur1(k * 3);
  e.setApresClic(kOui);
  e.setDisparitionAuto(kNon);
  e.setTransitionInverse(kNon);
  e.setInsereFond(kOui);
  e.setValeur2(-k);
  e.setTexte1(QStringLiteral("texte un %1").arg(k));
  e.setTexte2(QStringLiteral("t2 %1").arg(k));
  e.setParamEffet(k % 7);
  return e;
}

TEnregPage pageRecord(int numero, const QString& titre) {
  TEnregPage p;
  p.setNumeroPage(numero);
  p.setTitrePage(titre);
  return p;
}

TEnregMotCle motCleRecord(const QString& mot, const QString& page, const QString& colonne) {
  TEnregMotCle m;
  m.setMotCle(mot);
  m.setPageCible(page);
  m.setColonneCible(colonne);
  return m;
}

std::vector<TEnregElementPaque> packPages(const std::vector<Page>& pages) {
  std::vector<TEnregElementPaque> recs;
  for (const Page& p : pages)
    for (const TEnregElement& e : p.elements) {
      TEnregElementPaque q;
      paqueteElement(e, p.numero, q);
      recs.push_back(q);
    }
  return recs;
}

void writePresentation(const QString& hostFolder, const QString& name, const std::vector<Page>& pages,
                       const QStringList& iniLines) {
  const QString folder = winfs::fromHost(hostFolder);
  writeRecords(winfs::join(folder, name + ".OSV"), packPages(pages));
  if (!iniLines.isEmpty()) {
    LineSettings s;
    s.setLines(iniLines);
    s.save(winfs::join(folder, name + ".INI"));
  }
}

}  // namespace ostrivane::testing
