#pragma once
// A browser made the way the program makes it, over a state of the test's own.
#include <QTest>
#include <memory>

#include "browser/browserwindow.h"
#include "browser/etatnavigateur.h"
#include "browser/loadingwindow.h"

using namespace ostrivane::platform;
using namespace ostrivane::browser;

namespace browsertest {

struct Browser {
  EtatNavigateur etat;
  std::unique_ptr<TForm2> loading;
  std::unique_ptr<TForm1> form;

  Browser(const QString& programFolder, bool picker = false, const QString& startFolder = QString()) {
    etat.DossierNavigateur = programFolder;
    etat.picker = picker;
    etat.startFolder = startFolder;
    loading = std::make_unique<TForm2>(etat);
    form = std::make_unique<TForm1>(etat, *loading);
  }
  // Shows the window and waits for its first thumbnails.
  bool showAndBuild() {
    form->show();
    return QTest::qWaitFor([this] { return form->buildsDone() >= 1; }, 30000);
  }
  QStringList captions() const;
};

}  // namespace browsertest
