#include "model/associations.h"

#include "platform/winfs.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

namespace {

struct DocumentType {
  QString mime;       // MIME type name
  QString pattern;    // extension pattern, without regard to case
  QString comment;
  QString program;    // program file name
  QString entryName;  // desktop entry file name
  QString entryTitle;
};

const DocumentType kProjet{QStringLiteral("application/x-ostrivane-project"), QStringLiteral("*.psv"),
                           QStringLiteral("Ostrivane project"), QStringLiteral("Ostrivane"),
                           QStringLiteral("ostrivane-project.desktop"), QStringLiteral("Ostrivane")};
const DocumentType kDonnees{QStringLiteral("application/x-ostrivane-presentation"), QStringLiteral("*.osv"),
                            QStringLiteral("Ostrivane presentation"), QStringLiteral("tovique"),
                            QStringLiteral("tovique-presentation.desktop"), QStringLiteral("tovique")};

QString mimeFile(const DocumentType& t) {
  QString name = t.mime.mid(t.mime.indexOf('/') + 1);
  return winfs::join(winfs::join(dataHomeFolder(), QStringLiteral("mime\\packages")), name + ".xml");
}

QString xmlEscaped(QString s) {
  s.replace('&', QLatin1String("&amp;")).replace('<', QLatin1String("&lt;")).replace('>', QLatin1String("&gt;"));
  return s.replace('"', QLatin1String("&quot;"));
}

// Desktop entry values escape backslashes and line breaks.
QString entryValue(QString s) {
  s.replace('\\', QLatin1String("\\\\"));
  s.replace('\n', QLatin1String("\\n")).replace('\r', QLatin1String("\\r")).replace('\t', QLatin1String("\\t"));
  return s;
}

QByteArray utf8Lines(const QStringList& lines) { return (lines.join('\n') + '\n').toUtf8(); }

void registerType(const DocumentType& t, const QString& programFolder) {
  const QString mime = mimeFile(t);
  winfs::makeFolder(winfs::folderOf(mime));
  // Both spellings of the extension: the pattern is matched with letter case.
  winfs::writeAllAtomic(mime, utf8Lines({
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
      QStringLiteral("<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"),
      QStringLiteral("  <mime-type type=\"%1\">").arg(xmlEscaped(t.mime)),
      QStringLiteral("    <comment>%1</comment>").arg(xmlEscaped(t.comment)),
      QStringLiteral("    <glob pattern=\"%1\"/>").arg(t.pattern),
      QStringLiteral("    <glob pattern=\"%1\"/>").arg(t.pattern.toUpper()),
      QStringLiteral("  </mime-type>"),
      QStringLiteral("</mime-info>"),
  }));

  const QString applications = winfs::join(dataHomeFolder(), QStringLiteral("applications"));
  winfs::makeFolder(applications);
  const QString program = winfs::toHost(winfs::join(programFolder, t.program));
  winfs::writeAllAtomic(winfs::join(applications, t.entryName), utf8Lines({
      QStringLiteral("[Desktop Entry]"),
      QStringLiteral("Type=Application"),
      QStringLiteral("Name=") + t.entryTitle,
      QStringLiteral("Exec=") + desktopExecLine(program),
      QStringLiteral("MimeType=") + t.mime + ';',
      QStringLiteral("NoDisplay=true"),
      QStringLiteral("Terminal=false"),
  }));
}

}  // namespace

QString desktopExecLine(const QString& programHostPath) {
  // Inside double quotes '"', '`', '$' and '\' take a backslash; '%' is doubled.
  QString quoted;
  for (QChar c : programHostPath) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return entryValue(QStringLiteral("\"%1\" %f").arg(quoted));
}

void AssocieFichiers(const QString& programFolder) {
  if (winfs::fileExists(mimeFile(kProjet))) return;
  registerType(kProjet, programFolder);
  if (!winfs::fileExists(mimeFile(kDonnees))) registerType(kDonnees, programFolder);
}

}  // namespace ostrivane::model
