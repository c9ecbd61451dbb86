// The help pages as the build stages them into the program folder: every
// page a window opens exists in both languages, is well-formed, and every
// link and picture it holds resolves to a file inside the help folder.
#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>

namespace {

struct Paire {
  const char* francaise;
  const char* anglaise;
};

// The pages the windows open.
const Paire kPages[] = {
    {"sommaire.htm", "homeqlv.htm"},           {"parametrage.htm", "general_properties.htm"},
    {"ouverture.htm", "openningqlv.htm"},      {"demarrage.htm", "quickstart.htm"},
    {"nouvelle_page.htm", "new_page.htm"},     {"motscles.htm", "keywords.htm"},
    {"fichier_projet.htm", "project_files.htm"}, {"parametre_projet.htm", "project_properties.htm"},
    {"appli.htm", "export_presentation.htm"},  {"image.htm", "image.htm"},
    {"disparition.htm", "background.htm"},     {"personnage.htm", "characters.htm"},
    {"animation.htm", "animation.htm"},        {"panorama.htm", "panorama.htm"},
    {"zoneclic.htm", "hot_zone.htm"},          {"texte.htm", "text.htm"},
    {"longtexte.htm", "long_text.htm"},        {"video.htm", "video.htm"},
    {"son.htm", "sound.htm"},
};

QString aide() { return QDir::cleanPath(QStringLiteral(PROGRAM_DIR) + "/aide"); }

}  // namespace

class TestHelpPages : public QObject {
  Q_OBJECT
 private slots:
  void everyPageInBothLanguages_data() {
    QTest::addColumn<QString>("page");
    for (const Paire& p : kPages) {
      QTest::newRow(p.francaise) << QStringLiteral("aide_france/aideosv/") + p.francaise;
      QTest::newRow(p.anglaise) << QStringLiteral("aide_us/aideqlv/") + p.anglaise;
    }
  }
  void everyPageInBothLanguages() {
    QFETCH(QString, page);
    QVERIFY2(QFile::exists(aide() + '/' + page), qPrintable(page));
  }

  // Every page under aide/, the index pages included.
  void wellFormedWithLinksInside_data() {
    QTest::addColumn<QString>("page");
    QDirIterator it(aide(), {"*.htm"}, QDir::Files, QDirIterator::Subdirectories);
    int n = 0;
    while (it.hasNext()) {
      const QString f = it.next();
      QTest::newRow(qPrintable(f.mid(aide().size() + 1))) << f;
      ++n;
    }
    QVERIFY(n >= 2 * int(std::size(kPages)) + 3);
  }
  void wellFormedWithLinksInside() {
    QFETCH(QString, page);
    QFile f(page);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    int liens = 0;
    bool titre = false, h1 = false;
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement()) continue;
      if (xml.name() == QLatin1String("title")) titre = !xml.readElementText().trimmed().isEmpty();
      if (xml.name() == QLatin1String("h1")) h1 = true;
      for (const char* attribut : {"href", "src"}) {
        const QString cible = xml.attributes().value(QLatin1String(attribut)).toString();
        if (cible.isEmpty()) continue;
        ++liens;
        QVERIFY2(!cible.contains(':'), qPrintable(cible));  // no other site, no absolute path
        const QString chemin = QDir::cleanPath(QFileInfo(page).path() + '/' + cible.section('#', 0, 0));
        QVERIFY2(chemin.startsWith(aide() + '/'), qPrintable(cible));
        QVERIFY2(QFile::exists(chemin), qPrintable(page + ": " + cible));
      }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber())));
    QVERIFY(titre);
    QVERIFY(h1);
    QVERIFY(liens > 0);
  }
};

QTEST_MAIN(TestHelpPages)
#include "test_helppages.moc"
