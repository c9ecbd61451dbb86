#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;

// Files under a temporary folder mapped to drive T:, so paths are Windows-form.
class TestWinfs : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

  QString host(const QString& rel) const { return dir.path() + "/" + rel; }
  static void touch(const QString& path, const QByteArray& bytes = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

 private slots:
  void init() {
    setDriveTable(DriveTable::fromSetting("C=/;T=" + dir.path() + ";E=" + dir.path() + "/cd:cd"));
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
  }

  // A named pipe would wait for a writer and a device never ends: a file
  // read whole is refused at once when it is no regular file.
  void readingWholeRefusesWhatIsNoFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("endless device") << "device";
    QTest::newRow("folder") << "folder";
  }
  void readingWholeRefusesWhatIsNoFile() {
    QFETCH(QString, kind);
    const QString path = host("media/x.txt");
    QDir().mkpath(host("media"));
    if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (kind == "device") QVERIFY(QFile::link("/dev/zero", path));
    if (kind == "folder") QVERIFY(QDir().mkpath(path));
    QElapsedTimer t;
    t.start();
    QVERIFY_THROWS_EXCEPTION(IoError, winfs::readAll("T:\\media\\x.txt"));
    QVERIFY_THROWS_EXCEPTION(IoError, winfs::readLines("T:\\media\\x.txt"));
    QVERIFY(t.elapsed() < 1000);
  }

  void caseInsensitiveLookup() {
    touch(host("Images/Photo.JPG"), "jpeg");
    QCOMPARE(winfs::toHost("T:\\IMAGES\\photo.jpg"), host("Images/Photo.JPG"));
    QCOMPARE(winfs::toHost("t:/images/PHOTO.jpg"), host("Images/Photo.JPG"));
    QVERIFY(winfs::fileExists("T:\\images\\photo.jpg"));
    QCOMPARE(winfs::readAll("T:\\IMAGES\\PHOTO.JPG"), QByteArray("jpeg"));
    // The exact spelling wins when both exist.
    touch(host("Images/photo.jpg"), "other");
    QCOMPARE(winfs::readAll("T:\\images\\photo.jpg"), QByteArray("other"));
  }

  void newFileKeepsItsSpellingAndExistingFileIsReused() {
    QDir().mkpath(host("Base"));
    winfs::writeAll("T:\\BASE\\Pages.TAE", "1");
    QVERIFY(QFileInfo::exists(host("Base/Pages.TAE")));
    winfs::writeAllAtomic("T:\\base\\PAGES.tae", "22");
    QCOMPARE(QDir(host("Base")).entryList(QDir::Files), QStringList({"Pages.TAE"}));
    QCOMPARE(winfs::readAll("T:\\base\\pages.tae"), QByteArray("22"));
  }

  void dotsAndMissingDrive() {
    touch(host("a/b.txt"));
    QCOMPARE(winfs::toHost("T:\\a\\x\\..\\.\\B.TXT"), host("a/b.txt"));
    QCOMPARE(winfs::toHost("T:\\..\\..\\a\\b.txt"), host("a/b.txt"));  // never above the root
    QVERIFY(winfs::toHost("Q:\\a").isEmpty());
    QVERIFY(!winfs::exists("Q:\\a"));
    QVERIFY_THROWS_EXCEPTION(IoError, winfs::readAll("Q:\\a"));
    QVERIFY_THROWS_EXCEPTION(IoError, winfs::readAll("T:\\missing.txt"));
  }

  void hostToWindowsByLongestRoot() {
    QCOMPARE(winfs::fromHost(host("cd/x/y.avi")), QString("E:\\x\\y.avi"));
    QCOMPARE(winfs::fromHost(host("a/b.txt")), QString("T:\\a\\b.txt"));
    QCOMPARE(winfs::fromHost("/usr/share"), QString("C:\\usr\\share"));
  }

  void pathHelpers() {
    QCOMPARE(winfs::fileName("C:\\dir\\file.ext"), QString("file.ext"));
    QCOMPARE(winfs::folderOf("C:\\dir\\file.ext"), QString("C:\\dir"));
    QCOMPARE(winfs::extension("C:\\dir.d\\file"), QString());
    QCOMPARE(winfs::extension("\\x\\a.b.JPG"), QString(".JPG"));
    QCOMPARE(winfs::join("C:\\dir\\", "f"), QString("C:\\dir\\f"));
    QCOMPARE(winfs::absolute("T:\\a\\..\\b\\.\\c"), QString("T:\\b\\c"));
    QCOMPARE(programBaseName("Voyage.exe"), QString("Voyage"));
    QCOMPARE(programBaseName("Voyage.SCR"), QString("Voyage"));
    QCOMPARE(programBaseName("tovique"), QString("tovique"));
  }

  void listingAndCopies() {
    touch(host("m/One.JPG"));
    touch(host("m/two.jpg"));
    touch(host("m/three.bmp"));
    QDir().mkpath(host("m/sub"));
    QCOMPARE(winfs::list("T:\\M", "*.jpg"), QStringList({"One.JPG", "two.jpg"}));
    QCOMPARE(winfs::list("T:\\m", "*.*").size(), 3);
    QCOMPARE(winfs::list("T:\\m", "*", winfs::ListKind::Folders), QStringList({"sub"}));
    winfs::copyFile("T:\\m\\one.jpg", "T:\\m\\copy.jpg");
    QVERIFY(QFileInfo::exists(host("m/copy.jpg")));
    QVERIFY(!winfs::tryCopyFile("T:\\m\\one.jpg", "T:\\m\\copy.jpg", true));
    winfs::renameFile("T:\\m\\copy.jpg", "T:\\m\\Moved.jpg");
    QVERIFY(winfs::fileExists("T:\\m\\moved.JPG"));
    winfs::removeFile("T:\\M\\MOVED.JPG");
    QVERIFY(!winfs::fileExists("T:\\m\\moved.jpg"));
    QVERIFY(winfs::freeSpace("T:\\m") > 0);
  }

  void spellingsDifferingInCaseOnlyTakeTheFirstInNameOrder() {
    touch(host("c/ab.txt"), "ab");
    touch(host("c/aB.txt"), "aB");
    touch(host("c/Ab.txt"), "Ab");
    QCOMPARE(winfs::toHost("T:\\C\\AB.TXT"), host("c/Ab.txt"));
    QCOMPARE(winfs::toHost("T:\\c\\aB.txt"), host("c/aB.txt"));
    QCOMPARE(winfs::toHost("T:\\c\\new\\Ab.txt"), host("c/new/Ab.txt"));
  }

  // What the layer knows of a folder's names follows every change to it, made
  // through the layer or behind its back, from one look-up to the next.
  void folderNamesFollowChanges() {
    QDir().mkpath(host("f"));
    QCOMPARE(winfs::toHost("T:\\f\\MADE.TXT"), host("f/MADE.TXT"));  // the folder is known, the name not yet
    winfs::writeAll("T:\\f\\Made.txt", "1");
    QCOMPARE(winfs::toHost("T:\\F\\MADE.TXT"), host("f/Made.txt"));
    winfs::copyFile("T:\\f\\made.txt", "T:\\f\\Copy.JPG");
    QCOMPARE(winfs::toHost("T:\\f\\copy.jpg"), host("f/Copy.JPG"));
    winfs::renameFile("T:\\f\\made.txt", "T:\\f\\Renamed.TXT");
    QCOMPARE(winfs::toHost("T:\\f\\MADE.txt"), host("f/MADE.txt"));
    QCOMPARE(winfs::toHost("T:\\f\\renamed.txt"), host("f/Renamed.TXT"));
    winfs::removeFile("T:\\f\\RENAMED.txt");
    QVERIFY(!winfs::exists("T:\\f\\renamed.txt"));
    QCOMPARE(winfs::toHost("T:\\f\\renamed.txt"), host("f/renamed.txt"));

    touch(host("f/Outside.JPG"));
    QCOMPARE(winfs::toHost("T:\\f\\outside.jpg"), host("f/Outside.JPG"));
    QVERIFY(QFile::rename(host("f/Outside.JPG"), host("f/Moved.Jpg")));
    QCOMPARE(winfs::toHost("T:\\f\\OUTSIDE.jpg"), host("f/OUTSIDE.jpg"));
    QCOMPARE(winfs::readAll("T:\\f\\moved.jpg"), QByteArray("x"));
    QVERIFY(QFile::remove(host("f/Moved.Jpg")));
    QVERIFY(!winfs::fileExists("T:\\f\\moved.jpg"));
    // A new file under a spelling of a name removed behind the layer's back keeps the spelling given.
    winfs::writeAll("T:\\f\\MOVED.jpg", "2");
    QCOMPARE(QDir(host("f")).entryList(QDir::Files), QStringList({"Copy.JPG", "MOVED.jpg"}));
    // A folder removed and made again behind the layer's back.
    QVERIFY(QDir(host("f")).removeRecursively());
    touch(host("f/Again.txt"), "again");
    QCOMPARE(winfs::readAll("T:\\F\\AGAIN.TXT"), QByteArray("again"));
    QVERIFY(!winfs::exists("T:\\f\\copy.jpg"));
  }

  // Two names differing only in case: the first in name order answers, and
  // when it goes the other takes its place.
  void twoSpellingsFollowChanges() {
    touch(host("d/aB.txt"), "aB");
    QCOMPARE(winfs::readAll("T:\\D\\AB.TXT"), QByteArray("aB"));
    touch(host("d/Ab.txt"), "Ab");
    QCOMPARE(winfs::readAll("T:\\D\\AB.TXT"), QByteArray("Ab"));
    winfs::removeFile("T:\\d\\Ab.txt");
    QCOMPARE(winfs::readAll("T:\\D\\AB.TXT"), QByteArray("aB"));
    touch(host("d/AB.txt"), "AB");
    winfs::renameFile("T:\\d\\aB.txt", "T:\\d\\other.txt");
    QCOMPARE(winfs::readAll("T:\\d\\ab.TXT"), QByteArray("AB"));
    winfs::replaceFile("T:\\d\\other.txt", "T:\\d\\ab.TXT");
    QCOMPARE(QDir(host("d")).entryList(QDir::Files), QStringList({"AB.txt"}));
    QCOMPARE(winfs::readAll("T:\\d\\Ab.txt"), QByteArray("aB"));
  }

  void copyOverAnExistingFileKeepsItsPermissionsAndLinks() {
    touch(host("k/from.txt"), "new");
    touch(host("k/to.txt"), "old");
    QVERIFY(QFile::setPermissions(host("k/to.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QFile::link(host("k/to.txt"), host("k/link.txt"));
    winfs::copyFile("T:\\k\\from.txt", "T:\\k\\LINK.txt");
    QVERIFY(QFileInfo(host("k/link.txt")).isSymLink());
    QCOMPARE(winfs::readAll("T:\\k\\to.txt"), QByteArray("new"));
    const QFile::Permissions kept = QFile::permissions(host("k/to.txt"));
    QVERIFY(kept.testFlag(QFile::ReadGroup) && !kept.testFlag(QFile::WriteGroup) && !kept.testFlag(QFile::ReadOther));
    // A target that may not be written stays as it was, with nothing left
    // beside it; its mode says so, also to a process with every right.
    QVERIFY(QFile::setPermissions(host("k/to.txt"), QFile::ReadOwner));
    QVERIFY(!winfs::tryCopyFile("T:\\k\\from.txt", "T:\\k\\to.txt"));
    QCOMPARE(QDir(host("k")).entryList(QDir::Files | QDir::System), QStringList({"from.txt", "link.txt", "to.txt"}));
  }

  // Once the layer has made a change of its own in a folder it answers from
  // the names it holds; the answers stay those of the folder itself.
  void namesHeldAnswerAsTheFolderWould() {
    touch(host("h/aB.txt"), "aB");
    touch(host("h/Ab.txt"), "Ab");
    QVERIFY(QFile::link(host("nowhere"), host("h/Link")));
    QCOMPARE(winfs::toHost("T:\\H\\AB.TXT"), host("h/Ab.txt"));
    winfs::writeAll("T:\\h\\Own.txt", "own");
    QCOMPARE(winfs::toHost("T:\\h\\aB.txt"), host("h/aB.txt"));  // the exact spelling first
    QCOMPARE(winfs::toHost("T:\\h\\ab.TXT"), host("h/Ab.txt"));  // else the first in name order
    QCOMPARE(winfs::toHost("T:\\h\\OWN.TXT"), host("h/Own.txt"));
    QCOMPARE(winfs::toHost("T:\\h\\Missing\\A.TXT"), host("h/Missing/A.TXT"));
    // Below a link to nowhere nothing is matched: the parts stay as given.
    QCOMPARE(winfs::toHost("T:\\h\\LINK\\X.TXT"), host("h/Link/X.TXT"));
    QVERIFY(!winfs::exists("T:\\h\\link\\x.txt"));
    QVERIFY(QFile::remove(host("h/Ab.txt")));
    QCOMPARE(winfs::readAll("T:\\h\\AB.txt"), QByteArray("aB"));
  }

  // Copies and whole reads of files whose size the system does not give
  // beforehand (its own status files say 0 bytes) still take every byte.
  void filesOfUntoldSizeAreTakenWhole() {
    QFile status("/proc/self/mounts");
    QVERIFY(status.open(QIODevice::ReadOnly));
    QVERIFY(QFileInfo(status).size() == 0 && !status.readAll().isEmpty());
    QVERIFY(winfs::readAll("C:\\proc\\self\\MOUNTS").contains(" / "));
    winfs::copyFile("C:\\proc\\version", "T:\\Version.txt");
    QFile version("/proc/version");
    QVERIFY(version.open(QIODevice::ReadOnly));
    QCOMPARE(winfs::readAll("T:\\version.TXT"), version.readAll());
  }

  // A copy appears whole under its name or not at all, with nothing left beside it.
  void copiesLeaveNothingBeside() {
    const QByteArray big(3 << 20, 'b');
    touch(host("s/Big.bin"), big);
    touch(host("s/small.txt"), "small");
    winfs::copyFile("T:\\s\\big.BIN", "T:\\s\\Copy.bin");
    winfs::copyFile("T:\\s\\small.txt", "T:\\s\\COPY.BIN");  // over the first copy
    QCOMPARE(winfs::readAll("T:\\s\\copy.bin"), QByteArray("small"));
    winfs::copyFile("T:\\s\\big.bin", "T:\\s\\copy.bin");
    QCOMPARE(winfs::readAll("T:\\s\\Copy.bin"), big);
    QVERIFY(!winfs::tryCopyFile("T:\\s\\missing.bin", "T:\\s\\Other.bin"));
    QCOMPARE(QDir(host("s")).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList({"Big.bin", "Copy.bin", "small.txt"}));
  }

  // A copy of many buffers and of a size no block divides lands byte for
  // byte, at that size, also over a larger file.  One the disk cannot hold
  // (writes past a size fail, as on a full disk) is an error, whether it takes
  // its room at once or as it goes, and leaves the target as it was with
  // nothing beside it.
  void largeCopiesWholeOrRefused() {
    QByteArray big((3 << 20) + 123, Qt::Uninitialized);
    for (qsizetype i = 0; i < big.size(); ++i) big[i] = char(i * 7 + i / 4099);
    touch(host("l/big.bin"), big);
    touch(host("l/mid.bin"), QByteArray(600 << 10, 'm'));
    touch(host("l/old.bin"), QByteArray(4 << 20, 'o'));
    winfs::copyFile("T:\\l\\big.bin", "T:\\l\\old.bin");
    QCOMPARE(winfs::readAll("T:\\l\\old.bin"), big);
    winfs::copyFile("T:\\l\\big.bin", "T:\\l\\new.bin");
    QCOMPARE(QFileInfo(host("l/new.bin")).size(), big.size());
    QCOMPARE(winfs::readAll("T:\\l\\new.bin"), big);
    QVERIFY(QFile::remove(host("l/new.bin")));
    touch(host("l/old.bin"), "old");

    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit unlimited{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    rlimit small = unlimited;
    small.rlim_cur = 512 << 10;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool refused = true;
    for (const QString from : {"T:\\l\\big.bin", "T:\\l\\mid.bin"})
      for (const QString to : {"T:\\l\\old.bin", "T:\\l\\new.bin"}) refused = refused && !winfs::tryCopyFile(from, to);
    bool thrown = false;
    try {
      winfs::copyFile("T:\\l\\big.bin", "T:\\l\\new.bin");
    } catch (const IoError&) {
      thrown = true;
    }
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, previous);
    QVERIFY(refused);
    QVERIFY(thrown);
    QCOMPARE(winfs::readAll("T:\\l\\old.bin"), QByteArray("old"));
    QCOMPARE(QDir(host("l")).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList({"big.bin", "mid.bin", "old.bin"}));
  }

  void listingWithSeveralWildcards() {
    touch(host("w/Photo.JPG"));
    touch(host("w/clip.avi"));
    touch(host("w/notes.txt"));
    touch(host("w/picture.jpeg"));
    QDir().mkpath(host("w/pics"));
    // A name matching several wildcards comes once, in the folder's order.
    QCOMPARE(winfs::list("T:\\W", QStringList{"*.jpg", "P*", "*.AVI"}),
             QStringList({"clip.avi", "Photo.JPG", "picture.jpeg"}));
    QCOMPARE(winfs::list("T:\\w", QStringList{"p*"}, winfs::ListKind::Both),
             QStringList({"Photo.JPG", "pics", "picture.jpeg"}));
    QVERIFY(winfs::list("T:\\w", QStringList{}).isEmpty());
  }

  void samePathAndInside() {
    QDir().mkpath(host("prog/base"));
    QVERIFY(winfs::samePath("T:\\PROG\\Base", "T:\\prog\\x\\..\\base"));
    QVERIFY(winfs::isInside("T:\\prog\\base\\new", "T:\\Prog"));
    QVERIFY(!winfs::isInside("T:\\program", "T:\\prog"));
    QFile::link(host("prog/base"), host("link"));
    QVERIFY(winfs::samePath("T:\\link", "T:\\prog\\base"));
  }

  // Writes handed to several threads land as they would one by one: every
  // file whole, a name's writes in their order, an existing file under its
  // own spelling, and the layer's names following.
  void writesAtOnceLandAsOneByOne() {
    touch(host("w/Keep.ACT"), "old");
    winfs::FolderFiles folder("T:\\w");
    QHash<QString, QByteArray> expected;
    {
      winfs::FolderWrites writes(folder);
      for (int i = 1; i <= 400; ++i) {
        const QString name = QStringLiteral("%1.Jou").arg(i);
        const QByteArray first(100 + i, char('a' + i % 26));
        writes.writeAll(name, first);
        expected[name] = first;
        if (i % 3 == 0) {
          writes.append(name, QByteArray::number(i));
          writes.append(name, "+");
          expected[name] += QByteArray::number(i) + "+";
        }
      }
      writes.writeAll("keep.act", "new");
      // Larger than what may wait to be written at once: handed over all the same.
      const QByteArray big(40 << 20, 'z');
      writes.writeAll("big.bin", big);
      writes.append("big.bin", "end");
      writes.finish();
    }
    QCOMPARE(QFile(host("w/big.bin")).size(), qint64((40 << 20) + 3));
    QFile::remove(host("w/big.bin"));
    QCOMPARE(winfs::list("T:\\w", "*.jou").size(), 400);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
      QVERIFY2(winfs::fileExists("T:\\w\\" + it.key()), qPrintable(it.key()));
      QCOMPARE(winfs::readAll("T:\\w\\" + it.key()), it.value());
    }
    QCOMPARE(winfs::list("T:\\w", "*.act"), QStringList{"Keep.ACT"});
    QCOMPARE(winfs::readAll("T:\\w\\Keep.ACT"), QByteArray("new"));
  }

  void aWriteThatFailsIsRaisedByFinish() {
    QDir().mkpath(host("w/3.Jou"));  // a folder where a file must go
    winfs::FolderFiles folder("T:\\w");
    winfs::FolderWrites writes(folder);
    writes.writeAll("1.Jou", "one");
    writes.writeAll("3.Jou", "three");
    QVERIFY_THROWS_EXCEPTION(IoError, writes.finish());
    // Raised once: the writes are all over.
    writes.finish();
  }

  void removingManyFiles() {
    for (int i = 1; i <= 300; ++i) touch(host(QStringLiteral("r/%1.ACT").arg(i)));
    touch(host("r/Other.txt"));
    QDir().mkpath(host("r/sub"));
    QVERIFY(winfs::fileExists("T:\\r\\150.act"));
    QStringList names = winfs::list("T:\\r", "*.act");
    names << "gone.act";  // vanished since it was listed
    winfs::tryRemoveFiles("T:\\r", names);
    QCOMPARE(winfs::list("T:\\r"), QStringList{"Other.txt"});
    QVERIFY(!winfs::fileExists("T:\\r\\150.act"));
    QVERIFY(winfs::folderExists("T:\\r\\sub"));
  }

  void driveSettingAndMounts() {
    DriveTable t = DriveTable::fromSetting("C=/;D=/srv/cdcopy:cd;N=/mnt/share:net;z=/x:unknown;bad;Q:/x");
    QCOMPARE(t.drives().size(), 4);
    QCOMPARE(t.rootOf('d'), QString("/srv/cdcopy"));
    QCOMPARE(t.kindOf('D'), DriveKind::CdRom);
    QCOMPARE(t.kindOf('N'), DriveKind::Network);
    QCOMPARE(t.kindOf('Z'), DriveKind::Unknown);
    QCOMPARE(t.kindOf('C'), DriveKind::Fixed);

    const QString mounts =
        "/dev/vda1 / ext4 rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sr0 /media/cdrom0 iso9660 ro 0 0\n"
        "server:/export /mnt/nfs nfs4 rw 0 0\n"
        "/dev/sdb1 /media/user/USB\\040KEY vfat rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n";
    DriveTable m = DriveTable::fromMounts(mounts);
    QCOMPARE(m.rootOf('C'), QString("/"));
    QCOMPARE(m.rootOf('D'), QString("/media/cdrom0"));
    QCOMPARE(m.kindOf('D'), DriveKind::CdRom);
    QCOMPARE(m.kindOf('E'), DriveKind::Network);
    QCOMPARE(m.rootOf('F'), QString("/media/user/USB KEY"));
    QCOMPARE(m.kindOf('F'), DriveKind::Unknown);
    QVERIFY(!m.find('G'));
  }
};

QTEST_GUILESS_MAIN(TestWinfs)
#include "test_winfs.moc"
