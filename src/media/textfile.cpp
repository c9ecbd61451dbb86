#include "media/textfile.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTextEdit>

#include "media/rtfreader.h"
#include "model/langue.h"
#include "model/messageboxes.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/winfs.h"

namespace ostrivane::media {

using namespace ostrivane::platform;
using namespace ostrivane::model;

bool ChargeFichierTexte(QTextEdit& edit, DriveCells drives, const TableLangue& langue, const QString& path) {
  if (!ChercheFichier(drives, path)) {
    MessageOk(langue.Traduction(49) + ' ' + path + ' ' + langue.Traduction(44));
    return false;
  }
  const QString file = drives.LecteurCourant + path;
  if (winfs::fileSize(file) > kTexteLongMax)
    throw IoError(QStringLiteral("Cannot show file \"%1\": it is larger than %2 bytes.").arg(file).arg(kTexteLongMax));
  const QByteArray bytes = winfs::readAll(file);
  // The rich edit told the two kinds apart by the content, not the name.
  if (looksLikeRtf(bytes))
    readRtf(bytes, *edit.document());
  else
    edit.setPlainText(splitLines(bytes).join('\n'));
  // The box's own cursor followed the insertion to the end: the reader starts at the top.
  edit.moveCursor(QTextCursor::Start);
  return true;
}

void giveClassicScrollBar(QTextEdit& edit) {
  // Fusion draws its thumb lighter than the track: a long thumb at the top
  // read as a short one at the bottom.
  QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"));
  if (!classic) return;
  QScrollBar* bar = edit.verticalScrollBar();
  classic->setParent(&edit);
  bar->setStyle(classic);
  QPalette pal = bar->palette();
  pal.setColor(QPalette::Button, QColor(192, 192, 192));
  pal.setColor(QPalette::Light, Qt::white);
  bar->setPalette(pal);
}

}  // namespace ostrivane::media
