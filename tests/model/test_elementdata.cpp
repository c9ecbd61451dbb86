// The one reader of the element-data file, as the editor's unpacking and the
// player's import use it: each case is a file, and the page files it must
// give, read back field by field.
#include <QtTest>
#include <functional>

#include "model/elementdata.h"
#include "model/recordfile.h"
#include "platform/winfs.h"
#include "common/projet.h"

namespace {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

// Records of each page as they must read back from its page files.
using Pages = QMap<int, QList<TEnregElementPaque>>;

TEnregElementPaque packed(int page, int ligne, int colonne, const QString& nom) {
  TEnregElementPaque r;
  paqueteElement(elementRecord(ligne, colonne, nom), page, r);
  return r;
}

// The file: record 0, then the records; cut drops that many bytes at its end.
QByteArray osv(const QList<TEnregElementPaque>& records, int cut = 0) {
  QByteArray bytes(TEnregElementPaque::Size, '\0');
  for (const TEnregElementPaque& r : records) bytes.append(r.data(), TEnregElementPaque::Size);
  bytes.chop(cut);
  return bytes;
}

// Every field of either form by name, each text with its length byte, so that
// a record read back that differs says where.
template <class R>
QStringList fields(const R& r, const ElementLayout& L) {
  auto text = [&](const char* name, int at, const QString& value) {
    return QStringLiteral("%1=%2:%3").arg(QLatin1String(name)).arg(r.bytes[at]).arg(value);
  };
  auto number = [](const char* name, double value) {
    return QStringLiteral("%1=%2").arg(QLatin1String(name), QString::number(value, 'g', 17));
  };
  return {number("Ligne", r.Ligne()),
          number("Colonne", r.Colonne()),
          text("Effet", L.Effet, r.Effet()),
          text("Nom", L.Nom, r.Nom()),
          text("Filtre", L.Filtre, r.Filtre()),
          number("Gauche", r.Gauche()),
          number("Haut", r.Haut()),
          number("Largeur", r.Largeur()),
          number("Hauteur", r.Hauteur()),
          text("NomAction", L.NomAction, r.NomAction()),
          text("Parametre1", L.Parametre1, r.Parametre1()),
          text("Parametre2", L.Parametre2, r.Parametre2()),
          number("Vitesse", r.Vitesse()),
          number("Pause", r.Pause()),
          number("Valeur1", r.Valeur1()),
          text("ApresClic", L.ApresClic, r.ApresClic()),
          text("DisparitionAuto", L.DisparitionAuto, r.DisparitionAuto()),
          text("TransitionInverse", L.TransitionInverse, r.TransitionInverse()),
          text("InsereFond", L.InsereFond, r.InsereFond()),
          number("Valeur2", r.Valeur2()),
          text("Texte1", L.Texte1, r.Texte1()),
          text("Texte2", L.Texte2, r.Texte2()),
          number("ParamEffet", r.ParamEffet())};
}

}  // namespace

Q_DECLARE_METATYPE(Pages)

class TestElementData : public QObject {
  Q_OBJECT

 private slots:
  void splitsIntoPageFiles_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("records");  // what the reader counts beyond record 0
    QTest::addColumn<Pages>("pages");

    {
      const auto a = packed(1, 3, 1, "a"), b = packed(2, 4, 1, "b"), c = packed(1, 30, 2, "c");
      QTest::newRow("a page met again adds to it, pages below 1 are skipped")
          << osv({a, b, c, packed(-2, 3, 1, "neg"), packed(0, 4, 2, "nopage")}) << qint64(5)
          << Pages{{1, {a, c}}, {2, {b}}};
    }
    {
      const auto a = packed(3, 3, 1, "a"), b = packed(3, 30, 1, "b");
      TEnregElementPaque noLine = packed(5, 4, 1, "x");
      noLine.setLigne(0);
      const TEnregElementPaque noName = packed(5, 4, 2, QString());
      // The dead records between the two keep page 3 in one run and give page 5 no file.
      QTest::newRow("live: Ligne not 0 and Nom not empty") << osv({a, noLine, noName, b}) << qint64(4)
                                                           << Pages{{3, {a, b}}};
    }
    {
      TEnregElementPaque full = packed(1, 30, 1, "n");
      full.setTexte2(QString(Capacity::Texte2, 'w'));
      const TEnregElementPaque expected = full;
      TEnregElementPaque beyond = full;
      beyond.bytes[kPackedLayout.Texte2] = 200;
      TEnregElementPaque yesNo = packed(1, 4, 1, "o");
      yesNo.bytes[kPackedLayout.ApresClic] = 9;
      TEnregElementPaque yesNoRead = yesNo;
      yesNoRead.bytes[kPackedLayout.ApresClic] = Capacity::OuiNon;
      TEnregElementPaque name = packed(1, 4, 2, QString(Capacity::Nom, 'm'));
      TEnregElementPaque nameRead = name;
      name.bytes[kPackedLayout.Nom] = 255;
      QTest::newRow("a length byte beyond its field reads as the capacity")
          << osv({beyond, yesNo, name}) << qint64(3) << Pages{{1, {expected, yesNoRead, nameRead}}};
    }
    QTest::newRow("empty file") << QByteArray() << qint64(0) << Pages{};
    QTest::newRow("record 0 only") << osv({}) << qint64(0) << Pages{};
    {
      const auto a = packed(1, 3, 1, "a"), b = packed(2, 3, 1, "b");
      QTest::newRow("a last record cut short is not read")
          << osv({a, b, packed(1, 4, 1, "cut")}, 100) << qint64(2) << Pages{{1, {a}}, {2, {b}}};
    }
    {
      // Page 2 runs across several buffers of the reader, then comes back after page 1.
      QList<TEnregElementPaque> file, two;
      for (int i = 0; i < 9000; ++i) {
        two << packed(2, 1 + i % 61, 1 + i % 20, QStringLiteral("n%1").arg(i));
        file << two.last();
      }
      const auto one = packed(1, 3, 1, "one"), last = packed(2, 61, 20, "last");
      file << one << last;
      two << last;
      QTest::newRow("a page longer than a buffer") << osv(file) << qint64(9002) << Pages{{1, {one}}, {2, two}};
    }
  }
  void splitsIntoPageFiles() { split(PageFileWriter::Landing::AtOnce); }
  // The same files when they are written several at once.
  void splitsIntoPageFilesBatched_data() { splitsIntoPageFiles_data(); }
  void splitsIntoPageFilesBatched() { split(PageFileWriter::Landing::Batched); }

 private:
  void split(PageFileWriter::Landing landing) {
    QFETCH(QByteArray, file);
    QFETCH(qint64, records);
    QFETCH(Pages, pages);
    ProjetTemporaire p;
    const QString folder = p.win("pages");
    QDir().mkpath(p.dir.path() + "/pages");
    p.write(p.win("demo.OSV"), file);

    PageFileWriter writer(folder, {".Jou", ".ACT"}, landing);
    QCOMPARE(readElementData(p.win("demo.OSV"), std::ref(writer)), records);
    writer.finish();

    QStringList names;
    for (int page : pages.keys()) names << QStringLiteral("%1.ACT").arg(page) << QStringLiteral("%1.Jou").arg(page);
    names.sort(Qt::CaseInsensitive);
    QCOMPARE(winfs::list(folder), names);
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
      const QString jou = winfs::join(folder, QStringLiteral("%1.Jou").arg(it.key()));
      const QByteArray bytes = p.bytes(jou);
      QCOMPARE(bytes.left(TEnregElement::Size), QByteArray(TEnregElement::Size, '\0'));
      QCOMPARE(p.bytes(winfs::join(folder, QStringLiteral("%1.ACT").arg(it.key()))), bytes);
      QCOMPARE(bytes.size() % TEnregElement::Size, 0);
      const std::vector<TEnregElement> back = readRecords<TEnregElement>(jou);
      QCOMPARE(back.size(), size_t(it->size()));
      for (size_t i = 0; i < back.size(); ++i)
        QCOMPARE(fields(back[i], kElementLayout), fields(it->at(qsizetype(i)), kPackedLayout));
    }
  }
};

QTEST_MAIN(TestElementData)
#include "test_elementdata.moc"
