#pragma once
// The sound and video dialogs' media: real files of every format made once
// for the test program (sox, ffmpeg, a small MIDI file), a MIDI file without
// notes whose length the back end reports as 0, and the program's sound
// server: a private null sink, or none at all when OSTRIVANE_SANS_SERVEUR is
// set (the second run of the same tests).
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "common/scriptedui.h"
#include "elements/dialoguemedia.h"
#include "platform/test_mediadevice_files.h"
#include "platform/winfs.h"

namespace elementstest {

// Tempo and end of track only: a file that opens and lasts nothing.
inline QByteArray midiVide() {
  QByteArray track = mediatest::variableLength(0) + QByteArray("\xFF\x51\x03\x07\xA1\x20", 6);
  track += mediatest::variableLength(0) + QByteArray("\xFF\x2F\x00", 3);
  QByteArray file = QByteArray("MThd\0\0\0\x06\x00\x01\x00\x01\x01\xE0", 14);
  file += QByteArray("MTrk\0\0\0", 7) + char(track.size()) + track;
  return file;
}

class Medias {
 public:
  // Call from initTestCase, before anything uses the media framework; skips
  // the test program when the tools or the sound server are missing.
  void prepare() {
    QString why;
    if (!fabrique(why)) QSKIP(qPrintable(why));
  }
  bool avecServeur() const { return sink_ != nullptr; }
  // Windows path of a file (on drive C:, the root) and the same without drive.
  QString win(const QString& name) const { return ostrivane::platform::winfs::fromHost(dir_.filePath(name)); }
  QString sansLecteur(const QString& name) const { return win(name).mid(2); }
  // The dialog's file dialog answered with one of the files.
  void choisit(ostrivane::testing::ScriptedUi& ui, ostrivane::elements::DialogueMedia& f, const QString& name) const {
    ui.fileAnswers.push_back(win(name));
    f.BitBtn1->click();
  }

 private:
  bool fabrique(QString& why) {
    if (qEnvironmentVariableIsSet("OSTRIVANE_SANS_SERVEUR")) {
      qputenv("PULSE_SERVER", ("unix:" + dir_.filePath("nobody-here")).toUtf8());
    } else {
      sink_ = std::make_unique<mediatest::NullSink>(dir_.filePath("pulse"));
      if (!sink_->start()) {
        why = "no PulseAudio here";
        return false;
      }
      qputenv("PULSE_SERVER", sink_->server().toUtf8());
    }
    QFile vide(dir_.filePath("vide.mid"));
    QFile abime(dir_.filePath("abime.wav"));
    return mediatest::makeMediaFiles(dir_.path(), why) && vide.open(QIODevice::WriteOnly) &&
           vide.write(midiVide()) > 0 && abime.open(QIODevice::WriteOnly) && abime.write("not a sound at all") > 0;
  }
  QTemporaryDir dir_;
  std::unique_ptr<mediatest::NullSink> sink_;
};

// The player and the excerpt's controls all shown, or all put away.
inline bool extraitMontre(const ostrivane::elements::DialogueMedia& f) {
  for (const QWidget* w : std::initializer_list<const QWidget*>{f.SpinEdit1, f.SpinEdit2, f.SpinEdit3, f.BitBtn2, f.BitBtn3,
                                                                 f.MediaPlayer1, f.LabelDebut, f.LabelFin})
    if (w->isHidden()) return false;
  return true;
}
inline bool extraitCache(const ostrivane::elements::DialogueMedia& f) {
  for (const QWidget* w : std::initializer_list<const QWidget*>{f.SpinEdit1, f.SpinEdit2, f.SpinEdit3, f.BitBtn2, f.BitBtn3,
                                                                 f.MediaPlayer1, f.LabelDebut, f.LabelFin})
    if (!w->isHidden()) return false;
  return true;
}

// No two of the dialog's shown controls (its groups, its buttons) overlap.
inline bool sansChevauchement(const QWidget& dialogue) {
  const QList<QWidget*> controles = dialogue.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (int i = 0; i < controles.size(); ++i)
    for (int j = i + 1; j < controles.size(); ++j)
      if (!controles[i]->isHidden() && !controles[j]->isHidden() &&
          controles[i]->geometry().intersects(controles[j]->geometry()))
        return false;
  return true;
}

}  // namespace elementstest
