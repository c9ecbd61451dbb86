#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include "model/recordfile.h"
#include "model/records.h"
#include "platform/errors.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {
TEnregPage page(int n, const QString& title) {
  TEnregPage p;
  p.setNumeroPage(n);
  p.setTitrePage(title);
  return p;
}
}  // namespace

class TestRecordFile : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QString win(const QString& name) const { return winfs::fromHost(dir.path() + "/" + name); }
  QByteArray bytes(const QString& name) const {
    QFile f(dir.path() + "/" + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  // A write the disk refuses fails at once, and nothing of it reaches the
  // file later (when the file is closed): the caller was told it failed.
  void aRefusedWriteNeverLandsLater() {
    RecordFile<TEnregPage> f;
    f.create(win("full.tae"));
    f.append(page(1, "Un"));
    const QByteArray before = bytes("full.tae");
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = rlim_t(before.size());
    setrlimit(RLIMIT_FSIZE, &small);
    bool refused = false;
    try {
      f.append(page(2, "Deux"));
    } catch (const IoError&) {
      refused = true;
    }
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SIG_DFL);
    f.close();  // the disk has room again
    QVERIFY(refused);
    QCOMPARE(bytes("full.tae"), before);
  }

  void firstAppendToEmptyFileWritesIndexOne() {
    RecordFile<TEnregPage> f;
    f.create(win("a.tae"));
    QCOMPARE(f.slotCount(), 0);
    QCOMPARE(f.append(page(1, "Un")), 1);
    QCOMPARE(f.index(), 1);
    QCOMPARE(f.append(page(2, "Deux")), 2);
    f.close();
    const QByteArray b = bytes("a.tae");
    QCOMPARE(b.size(), 3 * 208);
    QCOMPARE(b.left(208), QByteArray(208, '\0'));
    QCOMPARE(readRecords<TEnregPage>(win("a.tae")).size(), size_t(2));
  }

  void zeroByteAndRecordZeroOnlyFilesHoldNothing() {
    QFile(dir.path() + "/empty.tae").open(QIODevice::WriteOnly);
    QVERIFY(readRecords<TEnregPage>(win("empty.tae")).empty());
    {
      QFile z(dir.path() + "/zero.tae");
      z.open(QIODevice::WriteOnly);
      z.write(QByteArray(208, '\0'));
    }
    RecordFile<TEnregPage> f;
    f.open(win("zero.tae"));
    QCOMPARE(f.slotCount(), 1);
    QVERIFY(f.readAll().empty());
    QCOMPARE(f.append(page(5, "x")), 1);  // appends after record 0
    QCOMPARE(f.slotCount(), 2);
  }

  void rewriteInPlaceAndDeletedSlotsAreNotReused() {
    RecordFile<TEnregPage> f;
    f.create(win("b.tae"));
    f.append(page(1, "a"));
    f.append(page(2, "b"));
    f.append(page(3, "c"));
    f.write(2, page(2, " "));  // delete in place
    QCOMPARE(f.index(), 2);
    QCOMPARE(f.read(2).TitrePage(), QString(" "));
    QCOMPARE(f.append(page(4, "d")), 4);
    QCOMPARE(f.read(4).NumeroPage(), 4);
    QVERIFY_THROWS_EXCEPTION(IoError, f.write(0, page(9, "no")));
    QVERIFY_THROWS_EXCEPTION(IoError, f.read(9));
  }

  void partialTrailingRecordIsIgnored() {
    {
      QFile z(dir.path() + "/partial.tae");
      z.open(QIODevice::WriteOnly);
      QByteArray img(208 * 2 + 50, '\0');
      img[208] = 7;
      z.write(img);
    }
    auto recs = readRecords<TEnregPage>(win("partial.tae"));
    QCOMPARE(recs.size(), size_t(1));
    QCOMPARE(recs[0].NumeroPage(), 7);
  }

  void compactionKeepsLiveRecordsInOrder() {
    std::vector<TEnregElement> recs(4);
    for (int i = 0; i < 4; ++i) {
      recs[i].setLigne(i == 1 ? 0 : 4 + i);
      recs[i].setColonne(i + 1);
      recs[i].setNom(i == 2 ? QString() : QString("\\p%1.jpg").arg(i));
    }
    writeRecords(win("3.ACT"), recs);
    compactRecords<TEnregElement>(win("3.ACT"), win("3.bis"),
                                  [](const TEnregElement& e) { return e.estVivant(); });
    auto kept = readRecords<TEnregElement>(win("3.act"));
    QCOMPARE(kept.size(), size_t(2));
    QCOMPARE(kept[0].Colonne(), 1);
    QCOMPARE(kept[1].Colonne(), 4);
    QCOMPARE(bytes("3.ACT").size(), 3 * 952);
    QVERIFY(QFile::exists(dir.path() + "/3.bis"));
  }

  void bulkAppendMatchesSingleAppends() {
    RecordFile<TEnregMotCle> a, b;
    a.create(win("a.pmg"));
    b.create(win("b.pmg"));
    std::vector<TEnregMotCle> ks(3);
    for (int i = 0; i < 3; ++i) ks[i].setMotCle(QString("k%1").arg(i));
    for (auto& k : ks) a.append(k);
    b.appendAll(ks);
    a.close();
    b.close();
    QCOMPARE(bytes("a.pmg"), bytes("b.pmg"));
  }

  void missingFolderRaises() {
    RecordFile<TEnregPage> f;
    QVERIFY_THROWS_EXCEPTION(IoError, f.open(win("nofolder/x.tae")));
    QVERIFY(!f.isOpen());
  }
};

QTEST_GUILESS_MAIN(TestRecordFile)
#include "test_recordfile.moc"
