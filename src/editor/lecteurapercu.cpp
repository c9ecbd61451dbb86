#include "editor/lecteurapercu.h"

#include <QProcess>

#include "platform/launcher.h"
#include "platform/winfs.h"

namespace ostrivane::editor {

LecteurApercu::LecteurApercu() = default;

LecteurApercu::~LecteurApercu() { FermetureLecteur(); }

bool LecteurApercu::lance(const QString& hostProgram, const QStringList& arguments,
                          const QString& hostWorkingFolder) {
  FermetureLecteur();
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::ForwardedChannels);
  if (!hostWorkingFolder.isEmpty()) process_->setWorkingDirectory(hostWorkingFolder);
  process_->start(hostProgram, arguments);
  if (!process_->waitForStarted(5000)) {
    process_.reset();
    return false;
  }
  return true;
}

bool LecteurApercu::LancementApercu(const QString& dossierProg, int page, bool suivant) {
  QStringList arguments{QStringLiteral("somm"), QString::number(page)};
  if (suivant) {
    FermetureLecteur();
    arguments << dossierProg;
  }
  const QString programme =
      platform::programHostPath(platform::winfs::join(dossierProg, QStringLiteral("tovique.exe")));
  return !programme.isEmpty() && lance(programme, arguments, QString());
}

bool LecteurApercu::enCours() const { return process_ && process_->state() != QProcess::NotRunning; }

void LecteurApercu::FermetureLecteur(int delaiMs) {
  if (!enCours()) {
    process_.reset();
    return;
  }
  process_->terminate();
  if (!process_->waitForFinished(delaiMs)) {
    process_->kill();
    process_->waitForFinished(1000);
  }
  process_.reset();
}

}  // namespace ostrivane::editor
