#include "dialogs/transitions.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>

#include "media/picture.h"
#include "model/langue.h"
#include "platform/errors.h"
#include "platform/winfs.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;

void ImagesTransitions::ChargeTransitions(const QString& dossierProg) {
  LibereTransitions();
  std::vector<QImage> loaded;
  loaded.reserve(Nombre);
  for (int i = 0; i < Nombre; ++i) {
    const QString file = winfs::join(dossierProg, QStringLiteral("transitions\\%1.bmp").arg(i));
    QImage picture = media::firstImage(winfs::readAll(file), "bmp");  // IoError names a missing file
    if (picture.isNull()) throw IoError(QStringLiteral("Cannot read the picture \"%1\".").arg(file));
    loaded.push_back(std::move(picture));
  }
  images_ = std::move(loaded);
}

void ImagesTransitions::LibereTransitions() { images_.clear(); }

const QImage& ImagesTransitions::image(int i) const {
  static const QImage none;
  return i >= 0 && i < int(images_.size()) ? images_[size_t(i)] : none;
}

void RemplitTransitions(QComboBox& liste, const TableLangue& langue, const ImagesTransitions& images) {
  liste.clear();
  if (images.chargees()) liste.setIconSize(images.image(0).size());
  for (int i = 0; i < ImagesTransitions::Nombre; ++i) {
    const QImage& picture = images.image(i);
    const QIcon icon = picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
    liste.addItem(icon, langue.Traduction(ImagesTransitions::PremierTexte + i));
  }
}

void RemplitTransitionsTexte(QComboBox& liste, const TableLangue& langue) {
  liste.clear();
  for (int i = 0; i < ImagesTransitions::Nombre; ++i) liste.addItem(langue.Traduction(ImagesTransitions::PremierTexte + i));
}

}  // namespace ostrivane::dialogs
