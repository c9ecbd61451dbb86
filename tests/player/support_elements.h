#pragma once
// Bench of the element tests: one player on a presentation written by the
// test, picture files written beside it, and the page picture read back.
#include <QImage>
#include <QString>
#include <memory>

#include "platform/singleinstance.h"
#include "common/scriptedui.h"
#include "player/tform1.h"
#include "support_player.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

struct LecteurElements {
  Banc banc;
  ScriptedUi ui;
  BouclePas boucle;
  EtatLecteur etat;
  std::unique_ptr<SingleInstance> instance;
  std::unique_ptr<TForm1> form;
  QString doc;    // host folder of the presentation
  QString media;  // host folder of its media files

  LecteurElements();
  // Writes the presentation (settings lines 1..6 as given after the title) and makes the form.
  void ouvre(const std::vector<Page>& pages, const QStringList& ini = {"x", "640", "480", "1", ""});
  // Shows the form: the first page starts.
  void start();
  // Steps until the walk is over (or nothing more is timed).
  void finit();
  // A picture file in the media folder; its drive-less name for the records.
  QString image(const QString& file, const QImage& picture, const char* format = nullptr);
  QString fichier(const QString& file, const QByteArray& bytes);
  QString nom(const QString& hostPath) const;
  quint32 at(int x, int y) { return pixel(form->Im1->picture(), x, y); }
  QImage page() { return form->Im1->picture(); }
};

// A solid picture of a Windows-free colour (0xRRGGBB).
QImage uni(QSize size, quint32 rgb);
// A panorama of 1600 x 480 whose pixels tell where they come from: red = x div 8, green = y div 2.
QImage panoramaDegrade();
// Windows colour (red low) of 0xRRGGBB.
quint32 win(quint32 rgb);
