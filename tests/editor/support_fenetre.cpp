#include "support_fenetre.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "common/projet.h"
#include "platform/drives.h"
#include "platform/winfs.h"

namespace ostrivane::testing {

using namespace ostrivane::platform;

BancFenetre::BancFenetre(const QStringList& config) {
  host = tmp.path();
  for (const char* d : {"data", "config", "run", "shows"}) QDir(host).mkpath(d);
  qputenv("XDG_DATA_HOME", (host + "/data").toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (host + "/config").toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", (host + "/run").toLocal8Bit());
  setDriveTable(DriveTable::fromSetting(QStringLiteral("C=/;T=%1").arg(host)));
  setProgramFolder(QStringLiteral("T:\\prog"));
  writeEditorProgramFolder(host + "/prog", "TEST", "T", config);
}

BancFenetre::~BancFenetre() { fenetre.reset(); }

editor::TSommaire& BancFenetre::ouvre(const std::vector<Page>& pages) {
  const QString path = writeSavedProject(QStringLiteral("T:\\shows"), "demo", pages);
  editor::TSommaire::Demarrage d;
  d.arguments = QStringList{path};
  d.largeurEcran = 800;
  d.montreIntroEtAccueil = false;
  fenetre = std::make_unique<editor::TSommaire>(etat, d);
  return *fenetre;
}

void BancFenetre::image(const QString& relative, QSize taille, const QList<QColor>& couleurs, const char* format) {
  const QString path = host + '/' + relative;
  QDir().mkpath(QFileInfo(path).path());
  const int n = std::max<int>(1, int(couleurs.size()));
  QImage picture(taille.width() * n, taille.height(), QImage::Format_RGB32);
  QPainter p(&picture);
  for (int i = 0; i < n; ++i) p.fillRect(QRect(i * taille.width(), 0, taille.width(), taille.height()), couleurs.value(i));
  p.end();
  picture.save(path, format);
}

void BancFenetre::texte(const QString& relative, const QByteArray& contenu) {
  const QString path = host + '/' + relative;
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(contenu);
}

QMap<QString, QByteArray> BancFenetre::sommesBase() const {
  QMap<QString, QByteArray> out;
  for (const QString& name : QDir(host + "/prog/base").entryList(QDir::Files)) {
    QFile f(host + "/prog/base/" + name);
    f.open(QIODevice::ReadOnly);
    out[name] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
  }
  return out;
}

}  // namespace ostrivane::testing
