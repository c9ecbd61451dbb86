#include "media/filter.h"

#include "model/langue.h"
#include "platform/imagelist.h"

namespace ostrivane::media {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

struct Blend {
  int text;
  QRgb colour;
  DrawingStyle style;
};

constexpr Blend kBlends[] = {
    {204, qRgb(255, 0, 0), DrawingStyle::Selected},     {205, qRgb(0, 255, 0), DrawingStyle::Selected},
    {206, qRgb(0, 128, 0), DrawingStyle::Selected},     {207, qRgb(0, 255, 255), DrawingStyle::Selected},
    {208, qRgb(0, 0, 255), DrawingStyle::Selected},     {209, qRgb(128, 0, 0), DrawingStyle::Selected},
    {210, qRgb(255, 255, 0), DrawingStyle::Selected},   {211, qRgb(128, 0, 128), DrawingStyle::Selected},
    {212, qRgb(255, 255, 255), DrawingStyle::Selected}, {213, qRgb(255, 255, 255), DrawingStyle::Focus},
    {214, qRgb(0, 0, 0), DrawingStyle::Selected},       {215, qRgb(0, 0, 0), DrawingStyle::Focus},
};

}  // namespace

bool changesPixels(const QString& filter, const TableLangue& texts) {
  for (int n = 200; n <= 203; ++n)
    if (filter == texts.Traduction(n)) return false;
  return true;
}

void EffetImage(const QString& filter, ImageControl& image, const TableLangue& texts) {
  if (filter == texts.Traduction(216)) {
    image.canvas().invertPixels(QImage::InvertRgb);
    image.update();
    return;
  }
  for (const Blend& b : kBlends) {
    if (filter != texts.Traduction(b.text)) continue;
    QImage& picture = image.canvas();
    if (picture.width() == 0 || picture.height() == 0) return;
    ImageList list(picture.width(), picture.height());
    if (list.add(picture) < 0) return;
    list.setBlendColour(b.colour);
    list.setDrawingStyle(b.style);
    list.draw(picture, 0, 0, 0);
    image.update();
    return;
  }
}

void AppliqueTransparence(ImageControl& image, const QString& filter, const TableLangue& texts,
                          WinColour& CouleurTransparente) {
  std::optional<WinColour> colour;
  if (filter == texts.Traduction(201)) {
    colour = kWhite;
  } else if (filter == texts.Traduction(202)) {
    colour = kBlack;
  } else if (filter == texts.Traduction(203)) {
    const QImage& picture = image.canvas();
    // An empty picture has no bottom-left pixel, hence no transparent colour.
    colour = picture.width() > 0 && picture.height() > 0 ? fromQRgb(picture.pixel(0, picture.height() - 1))
                                                         : kColourNone;
  }
  if (!colour) {
    CouleurTransparente = kColourNone;
    image.setTransparent(false);
    return;
  }
  image.setTransparentColour(*colour);
  CouleurTransparente = *colour;
  image.setTransparent(true);
}

}  // namespace ostrivane::media
