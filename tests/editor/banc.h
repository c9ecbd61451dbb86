#pragma once
// The main window over a temporary program folder (drive T:, program folder
// T:\prog, language texts "t<n>"), started on a saved project whose pages
// the test gives, with scripted dialogs and a recording launcher.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "common/projet.h"
#include "common/recordinglauncher.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "editor/sommaire.h"
#include "model/recordfile.h"
#include "platform/drives.h"
#include "platform/winfs.h"

namespace ostrivane::testing {

struct BancEditeur {
  QTemporaryDir tmp;
  QString host;
  ScriptedUi ui;
  RecordingLauncher launcher;
  model::EtatEditeur etat;
  std::unique_ptr<editor::TSommaire> w;

  BancEditeur() {
    host = tmp.path();
    for (const char* d : {"data", "config", "run", "shows"}) QDir(host).mkpath(d);
    qputenv("XDG_DATA_HOME", (host + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (host + "/config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (host + "/run").toLocal8Bit());
    platform::setDriveTable(platform::DriveTable::fromSetting(QStringLiteral("C=/;T=%1;D=%1/cd:cd").arg(host)));
    QDir(host).mkpath("cd");
    platform::setProgramFolder(QStringLiteral("T:\\prog"));
    writeEditorProgramFolder(host + "/prog", "TEST", "t");
  }

  // Starts the window, on a saved project of these pages when there are any.
  editor::TSommaire& demarre(const std::vector<Page>& pages = {}) {
    editor::TSommaire::Demarrage d;
    d.largeurEcran = 800;
    d.montreIntroEtAccueil = false;
    if (!pages.empty()) d.arguments = {writeSavedProject(QStringLiteral("T:\\shows"), "demo", pages)};
    w = std::make_unique<editor::TSommaire>(etat, d);
    return *w;
  }

  QString base(const QString& name) const { return etat.Base() + QLatin1Char('\\') + name; }
  QByteArray bytes(const QString& winPath) const {
    QFile f(platform::winfs::toHost(winPath));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool exists(const QString& winPath) const { return platform::winfs::fileExists(winPath); }
  std::vector<model::TEnregElement> act(int page) const {
    return model::readRecords<model::TEnregElement>(base(QString::number(page) + ".ACT"));
  }
  std::vector<model::TEnregElement> jou(int page) const {
    return model::readRecords<model::TEnregElement>(base(QString::number(page) + ".Jou"));
  }
  // "column,row:name" of each record, in file order.
  static QStringList cells(const std::vector<model::TEnregElement>& records) {
    QStringList out;
    for (const model::TEnregElement& e : records)
      out << QStringLiteral("%1,%2:%3").arg(e.Colonne()).arg(e.Ligne()).arg(e.Nom());
    return out;
  }
  QStringList actCells(int page) const { return cells(act(page)); }
  QStringList jouCells(int page) const { return cells(jou(page)); }
};

inline model::TEnregElement el(int ligne, int colonne, const QString& nom, QRect r = QRect(10, 20, 30, 40)) {
  return element(ligne, colonne, nom, r);
}

}  // namespace ostrivane::testing
