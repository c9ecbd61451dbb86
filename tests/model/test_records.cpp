#include <QtTest>
#include <cstring>

#include "model/commatext.h"
#include "model/records.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

// Writes a little-endian int32 into a raw image, independently of the record code.
void putInt(QByteArray& img, int off, qint32 v) {
  for (int i = 0; i < 4; ++i) img[off + i] = char((quint32(v) >> (8 * i)) & 0xFF);
}
void putStr(QByteArray& img, int off, const QByteArray& s) {
  img[off] = char(s.size());
  for (int i = 0; i < s.size(); ++i) img[off + 1 + i] = s[i];
}
void putDouble(QByteArray& img, int off, double d) {
  quint64 v;
  std::memcpy(&v, &d, 8);
  for (int i = 0; i < 8; ++i) img[off + i] = char((v >> (8 * i)) & 0xFF);
}

struct Field {
  const char* name;
  int off952, off949;
  char kind;  // 'i' int32, 's' string, 'd' double
  int capacity;
};

// Offsets as the file format fixes them.
const Field kFields[] = {
    {"Ligne", 0, 0, 'i', 0},          {"Colonne", 4, 4, 'i', 0},
    {"Effet", 8, 8, 's', 100},        {"Nom", 109, 109, 's', 249},
    {"Filtre", 359, 359, 's', 30},    {"Gauche", 392, 390, 'i', 0},
    {"Haut", 396, 394, 'i', 0},       {"Largeur", 400, 398, 'i', 0},
    {"Hauteur", 404, 402, 'i', 0},    {"NomAction", 408, 406, 's', 100},
    {"Parametre1", 509, 507, 's', 100}, {"Parametre2", 610, 608, 's', 100},
    {"Vitesse", 712, 709, 'i', 0},    {"Pause", 720, 713, 'd', 0},
    {"Valeur1", 728, 721, 'i', 0},    {"ApresClic", 732, 725, 's', 4},
    {"DisparitionAuto", 737, 730, 's', 4}, {"TransitionInverse", 742, 735, 's', 4},
    {"InsereFond", 747, 740, 's', 4}, {"Valeur2", 752, 745, 'i', 0},
    {"Texte1", 756, 749, 's', 150},   {"Texte2", 907, 900, 's', 40},
    {"ParamEffet", 948, 941, 'i', 0},
};

// Distinct values per field, so that a field read at a wrong offset shows.
qint32 intValue(int i) { return 0x01020304 * (i + 1) - 77 * i; }
QByteArray strValue(int i, int cap) { return QByteArray("f") + QByteArray::number(i) + QByteArray(std::min(cap, 20) - 3, char('a' + i)); }

QByteArray fieldImage(int size, bool packed) {
  QByteArray img(size, '\xCC');  // gaps hold junk the code must not touch
  for (int i = 0; i < int(std::size(kFields)); ++i) {
    const Field& f = kFields[i];
    const int off = packed ? f.off949 : f.off952;
    if (f.kind == 'i') putInt(img, off, intValue(i));
    else if (f.kind == 'd') putDouble(img, off, 1.25 + i);
    else putStr(img, off, strValue(i, f.capacity));
  }
  if (packed) putInt(img, 945, 4242);
  return img;
}

template <class R>
QVariant readField(const R& r, const char* name) {
#define F(n) if (!strcmp(name, #n)) return QVariant::fromValue(r.n());
  F(Ligne) F(Colonne) F(Effet) F(Nom) F(Filtre) F(Gauche) F(Haut) F(Largeur) F(Hauteur) F(NomAction)
  F(Parametre1) F(Parametre2) F(Vitesse) F(Pause) F(Valeur1) F(ApresClic) F(DisparitionAuto)
  F(TransitionInverse) F(InsereFond) F(Valeur2) F(Texte1) F(Texte2) F(ParamEffet)
#undef F
  return {};
}

template <class R>
void checkAllFields(const R& r) {
  for (int i = 0; i < int(std::size(kFields)); ++i) {
    const Field& f = kFields[i];
    QVariant v = readField(r, f.name);
    if (f.kind == 'i') QCOMPARE(v.toInt(), intValue(i));
    else if (f.kind == 'd') QCOMPARE(v.toDouble(), 1.25 + i);
    else QCOMPARE(v.toString(), QString::fromLatin1(strValue(i, f.capacity)));
  }
}

}  // namespace

class TestRecords : public QObject {
  Q_OBJECT
 private slots:
  void elementOffsets() {
    TEnregElement e;
    const QByteArray img = fieldImage(952, false);
    std::memcpy(e.data(), img.constData(), 952);
    checkAllFields(e);
  }

  void packedOffsets() {
    TEnregElementPaque p;
    const QByteArray img = fieldImage(949, true);
    std::memcpy(p.data(), img.constData(), 949);
    checkAllFields(p);
    QCOMPARE(p.Page(), 4242);
  }

  void writersHitTheSameOffsets() {
    // Writing every field through the accessors gives the independent image (outside the gaps).
    TEnregElement e;
    std::memset(e.data(), 0xCC, 952);
    const QByteArray img = fieldImage(952, false);
    TEnregElement fromImg;
    std::memcpy(fromImg.data(), img.constData(), 952);
#define C(n) e.set##n(fromImg.n());
    C(Ligne) C(Colonne) C(Effet) C(Nom) C(Filtre) C(Gauche) C(Haut) C(Largeur) C(Hauteur) C(NomAction)
    C(Parametre1) C(Parametre2) C(Vitesse) C(Pause) C(Valeur1) C(ApresClic) C(DisparitionAuto)
    C(TransitionInverse) C(InsereFond) C(Valeur2) C(Texte1) C(Texte2) C(ParamEffet)
#undef C
    QCOMPARE(QByteArray(e.data(), 952), img);
  }

  void packAndUnpackKeepEveryField() {
    TEnregElement e;
    const QByteArray img = fieldImage(952, false);
    std::memcpy(e.data(), img.constData(), 952);
    TEnregElementPaque p;
    paqueteElement(e, 17, p);
    checkAllFields(p);
    QCOMPARE(p.Page(), 17);
    // The packed form has no gaps: its bytes are exactly the fields in order.
    const QByteArray packed = fieldImage(949, true);
    QByteArray got(p.data(), 949);
    putInt(got, 945, 4242);
    QCOMPARE(got, packed);

    TEnregElement back;
    std::memset(back.data(), 0x5A, 952);
    depaqueteElement(p, back);
    checkAllFields(back);
    // Gaps come back as whatever the target held.
    for (int gap : {390, 391, 711, 716, 717, 718, 719}) QCOMPARE(quint8(back.bytes[gap]), quint8(0x5A));
  }

  void stringsRespectCapacity() {
    TEnregElement e;
    e.setNom(QString(300, 'x'));
    QCOMPARE(e.Nom().size(), 249);
    QCOMPARE(int(e.bytes[109]), 249);
    TEnregMotCle k;
    k.setMotCle(QString(160, 'k'));
    QCOMPARE(k.MotCle().size(), 150);
    // A length byte above the capacity reads as the capacity, never beyond the field.
    e.bytes[359] = 200;
    QCOMPARE(e.Filtre().size(), 30);
    // The tail after a shorter text keeps what was there.
    e.setNom("ab");
    QCOMPARE(e.Nom(), QString("ab"));
    QCOMPARE(char(e.bytes[109 + 3]), 'x');
    e.setNom(QString::fromUtf8("é"));
    QCOMPARE(quint8(e.bytes[110]), quint8(0xE9));
  }

  void liveness() {
    TEnregElement e;
    QVERIFY(!e.estVivant());
    e.setLigne(3);
    QVERIFY(!e.estVivant());
    e.setNom("\\a.jpg");
    QVERIFY(e.estVivant());
    e.setLigne(0);
    QVERIFY(!e.estVivant());
    TEnregPage p;
    p.setNumeroPage(3);
    p.setTitrePage(" ");
    QVERIFY(!p.estVivant());
    p.setTitrePage("  ");
    QVERIFY(p.estVivant());
    QCOMPARE(int(p.bytes[4]), 2);
    TEnregMotCle k;
    QVERIFY(!k.estVivant());
    k.setMotCle("mot");
    k.setPageCible("2");
    k.setColonneCible("");
    QVERIFY(k.estVivant());
    QCOMPARE(int(k.bytes[151]), 1);
    QCOMPARE(char(k.bytes[152]), '2');
    QCOMPARE(int(k.bytes[252]), 0);
  }

  void genres() {
    QCOMPARE(genreOfRow(1), geSon);
    QCOMPARE(genreOfRow(3), geFond);
    QCOMPARE(genreOfRow(23), geImage);
    QCOMPARE(genreOfRow(24), gePersonnage);
    QCOMPARE(genreOfRow(29), geAnimation);
    QCOMPARE(genreOfRow(49), geTexte);
    QCOMPARE(genreOfRow(55), geZone);
    QCOMPARE(genreOfRow(61), geTexteLong);
  }

  void commaTexts_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("text");
    QTest::newRow("two lines") << QStringList{"a", "b"} << "a,b";
    QTest::newRow("comma inside") << QStringList{"Hello, world"} << "\"Hello, world\"";
    QTest::newRow("blank inside") << QStringList{"two words", "x"} << "\"two words\",x";
    QTest::newRow("quote inside") << QStringList{"say \"hi\""} << "\"say \"\"hi\"\"\"";
    QTest::newRow("one empty") << QStringList{""} << "\"\"";
    QTest::newRow("empty in list") << QStringList{"a", "", "b"} << "a,,b";
    QTest::newRow("font") << QStringList{"Times New Roman", "gras", "12"} << "\"Times New Roman\",gras,12";
  }
  void commaTexts() {
    QFETCH(QStringList, values);
    QFETCH(QString, text);
    QCOMPARE(joinCommaText(values), text);
    QCOMPARE(splitCommaText(text), values);
  }

  void commaTextReading() {
    QCOMPARE(splitCommaText(""), QStringList());
    QCOMPARE(splitCommaText("a b"), QStringList({"a", "b"}));  // unquoted values end at blanks
    QCOMPARE(splitCommaText("a,"), QStringList({"a", ""}));
    QCOMPARE(splitCommaText("\"cut inside, quotes"), QStringList({"cut inside, quotes"}));
    QCOMPARE(splitCommaText("x,\"un, fini"), QStringList({"x", "un, fini"}));
  }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
