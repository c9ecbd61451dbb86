#include "media/picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <bit>
#include <optional>

#include "media/bmp.h"
#include "media/emf.h"
#include "media/filter.h"
#include "media/gif.h"
#include "media/jpeg.h"
#include "media/wmf.h"
#include "model/genres.h"
#include "model/langue.h"
#include "model/messageboxes.h"
#include "platform/bitmapbudget.h"
#include "platform/errors.h"
#include "platform/numeric.h"
#include "platform/winfs.h"

namespace ostrivane::media {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

enum class Loaded { Ok, Undecodable, UnknownFormat };

QRect areaOf(const ImageControl& image) { return QRect(0, 0, std::max(image.width(), 0), std::max(image.height(), 0)); }

// Draws picture over the image's whole area, as the control's canvas stretched it.
void stretchOver(ImageControl& image, const QImage& picture, bool smooth) {
  QImage& canvas = image.canvas();
  if (canvas.isNull()) return;  // a control of no size shows nothing
  QPainter p(&canvas);
  p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  p.drawImage(areaOf(image), picture);
}

template <class Metafile>
void playOver(ImageControl& image, const Metafile& m) {
  QImage& canvas = image.canvas();
  if (canvas.isNull()) return;
  QPainter p(&canvas);
  m.play(p, QRectF(areaOf(image)));
}

// The branches both programs share; cells is null in the player.  An
// animated GIF goes to later, undecoded, when it is given.
Loaded loadBytes(ImageControl& image, const QString& ext, const QByteArray& bytes, PictureCells* cells,
                 GifLater* later = nullptr) {
  auto natural = [cells](QSize s) {
    if (!cells) return;
    cells->LargeurImage = s.width();
    cells->HauteurImage = s.height();
  };

  if (ext == ".JPG" || ext == ".JPEG") {
    // Decoded only as large as it is shown: DCT scaling makes big photos cheap.
    const JpegResult jpeg = decodeJpeg(bytes, areaOf(image).size());
    if (jpeg.image.isNull()) return Loaded::Undecodable;
    natural(jpeg.naturalSize);
    stretchOver(image, jpeg.image, true);
    return Loaded::Ok;
  }
  if (ext == ".BMP") {
    QImage bmp = firstImage(bytes, "bmp");
    if (bmp.isNull()) return Loaded::Undecodable;
    image.setPicture(bmp);
    natural(bmp.size());
    return Loaded::Ok;
  }
  if (ext == ".ICO") {
    const QImage icon = firstImage(bytes, "ico");
    if (icon.isNull()) return Loaded::Undecodable;
    natural(icon.size());
    QImage work(icon.size(), QImage::Format_RGB32);
    work.fill(Qt::white);
    QPainter(&work).drawImage(0, 0, icon);
    stretchOver(image, work, false);
    return Loaded::Ok;
  }
  if (ext == ".WMF" || ext == ".EMF") {
    // The content decides which kind of metafile it is, whatever the extension says.
    if (auto wmf = WmfPicture::parse(bytes)) {
      natural(wmf->size());
      playOver(image, *wmf);
      return Loaded::Ok;
    }
    if (auto emf = EmfPicture::parse(bytes)) {
      natural(emf->size());
      playOver(image, *emf);
      return Loaded::Ok;
    }
    return Loaded::Undecodable;
  }
  if (ext == ".GIF" || ext == ".GIFF") {
    QImage& canvas = image.canvas();
    // The painter stretches by another road past these sizes.
    if (canvas.isNull() || canvas.width() > 0x7fff || canvas.height() > 0x7fff) {
      const GifStrip gif = decodeGifStrip(bytes);
      if (gif.strip.isNull()) return Loaded::Undecodable;
      if (cells && gif.frames > 1) cells->NbImagesGif = gif.frames;
      natural(gif.strip.size());
      stretchOver(image, gif.strip, false);
      return Loaded::Ok;
    }
    if (later) {
      const GifBlocks blocks = scanGifBlocks(bytes);
      if (blocks.whole && blocks.frames > 1 && blocks.pixels <= kBitmapBudgetPixels) {
        later->bytes = bytes;
        later->size = canvas.size();
        later->taken = true;
        return Loaded::Ok;
      }
    }
    // Each frame only as large as it is shown.
    const GifStrip gif = decodeGifStripOver(bytes, canvas.size());
    if (gif.strip.isNull()) return Loaded::Undecodable;
    if (cells && gif.frames > 1) cells->NbImagesGif = gif.frames;
    natural(QSize(gif.frames * gif.frameSize.width(), gif.frameSize.height()));
    canvas = gif.strip;
    return Loaded::Ok;
  }
  QImage other;
  if (!bytes.isEmpty()) other = firstImage(bytes, nullptr);  // the reader tells the format from the bytes
  if (other.isNull()) return Loaded::UnknownFormat;
  image.setPicture(other);
  natural(other.size());
  return Loaded::Ok;
}

Loaded loadByExtension(ImageControl& image, const QString& file, PictureCells* cells, GifLater* later = nullptr) {
  if (cells) cells->NbImagesGif = 1;
  const QString ext = winfs::extension(file).toUpper();
  const QByteArray bytes = winfs::readAll(file);  // IoError when it cannot be read
  return loadBytes(image, ext, bytes, cells, later);
}

// The entry of an icon file that shows best: the largest, then the one of
// most colours; the first among equals.
int bestIconEntry(const QByteArray& bytes) {
  const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
  if (bytes.size() < 6) return 0;
  const int count = d[4] | (d[5] << 8);
  int best = 0;
  qint64 bestArea = -1;
  int bestBits = -1;
  for (int i = 0; i < count && 6 + 16 * qint64(i + 1) <= bytes.size(); ++i) {
    const uchar* e = d + 6 + 16 * i;
    const qint64 area = qint64(e[0] ? e[0] : 256) * (e[1] ? e[1] : 256);
    int bits = e[6] | (e[7] << 8);
    if (bits == 0) bits = e[2] ? std::bit_width(unsigned(e[2]) - 1) : 32;  // a PNG entry tells no depth
    if (area > bestArea || (area == bestArea && bits > bestBits)) best = i, bestArea = area, bestBits = bits;
  }
  return best;
}

}  // namespace

QString cannotOpen(const TableLangue& t, const QString& file) {
  return t.Traduction(43) + ' ' + file + ' ' + t.Traduction(45);
}

QImage firstImage(const QByteArray& bytes, const char* format) {
  const QByteArray kind(format ? format : "");
  if (kind == "bmp" || (kind.isEmpty() && bytes.startsWith("BM"))) return decodeBmp(bytes);
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  if (kind == "ico") {
    const int best = bestIconEntry(bytes);
    if (best > 0 && !reader.jumpToImage(best)) return QImage();
  }
  return platform::readWithinBudget(reader);
}

bool ChargeImage(ImageControl& image, const QString& file, PictureCells& cells, const TableLangue& texts) {
  switch (loadByExtension(image, file, &cells)) {
    case Loaded::Ok: return true;
    case Loaded::UnknownFormat: MessageOk(texts.Traduction(42)); return false;
    case Loaded::Undecodable:
      MessageOk(QStringLiteral("Error 6: ") + media::cannotOpen(texts, file));
      return false;
  }
  return false;
}

bool LoadPicture(ImageControl& image, const QString& file, const TableLangue& texts, GifLater* later) {
  switch (loadByExtension(image, file, nullptr, later)) {
    case Loaded::Ok: return true;
    case Loaded::UnknownFormat: MessageOk(texts.Traduction(42)); return false;
    case Loaded::Undecodable: throw IoError(media::cannotOpen(texts, file));
  }
  return false;
}

bool LoadPictureData(ImageControl& image, const QByteArray& bytes, const QString& name, const TableLangue& texts) {
  switch (loadBytes(image, winfs::extension(name).toUpper(), bytes, nullptr)) {
    case Loaded::Ok: return true;
    case Loaded::UnknownFormat:
    case Loaded::Undecodable: MessageOk(texts.Traduction(42)); return false;
  }
  return false;
}

void fillColour(QImage& bitmap, WinColour colour) { bitmap.fill(toQColor(colour)); }

void fillGradient(QImage& bitmap, WinColour colour1, WinColour colour2, int kindText) {
  const int W = bitmap.width(), H = bitmap.height();
  const int r1 = winRed(colour1), g1 = winGreen(colour1), b1 = winBlue(colour1);
  const double dR = (winRed(colour2) - r1) / 100.0;
  const double dG = (winGreen(colour2) - g1) / 100.0;
  const double dB = (winBlue(colour2) - b1) / 100.0;
  auto step = [&](int i) {
    return QColor(r1 + roundHalfEven(i * dR), g1 + roundHalfEven(i * dG), b1 + roundHalfEven(i * dB));
  };
  QPainter p(&bitmap);
  p.setPen(Qt::NoPen);
  if (kindText == 180 || kindText == 181) {
    const int length = kindText == 180 ? W : H;
    for (int i = 0; i <= 100; ++i) {
      const int from = roundHalfEven(i / 100.0 * length);
      const int to = roundHalfEven((i + 1) / 100.0 * length);
      if (to <= from) continue;  // most bands of a small picture are empty
      const QRect band = kindText == 180 ? QRect(from, 0, to - from, H) : QRect(0, from, W, to - from);
      p.fillRect(band, step(i));
    }
    return;
  }
  p.fillRect(QRect(0, 0, W, H), toQColor(colour1));
  for (int i = 1; i <= 100; ++i) {
    const double e = (101 - i) / 100.0 * W / 2;
    const int left = roundHalfEven(W / 2.0 - e), top = roundHalfEven(H / 2.0 - e);
    const int right = roundHalfEven(W / 2.0 + e), bottom = roundHalfEven(H / 2.0 + e);
    const QColor colour = step(i);
    // Pen and brush of one colour: the ellipse covers its box's left and top
    // edges, not its right and bottom ones, as the canvas drew it.
    if (right - left <= 2 || bottom - top <= 2) {
      p.fillRect(QRect(left, top, right - left, bottom - top), colour);
      continue;
    }
    p.setPen(colour);
    p.setBrush(colour);
    p.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
  }
}

void RemplitCouleur(ImageControl& image, WinColour colour) {
  // Filled once, with the colour: a new canvas would first be made white.
  QImage bitmap = newBitmap(image.width(), image.height(), QImage::Format_RGB32);
  fillColour(bitmap, colour);
  image.setPicture(bitmap);
}

void RemplitDegrade(ImageControl& image, WinColour colour1, WinColour colour2, const QString& kind,
                    const TableLangue& texts) {
  image.clearPicture();
  const int kindText = kind == texts.Traduction(180) ? 180 : kind == texts.Traduction(181) ? 181 : 182;
  fillGradient(image.canvas(), colour1, colour2, kindText);
}

namespace {

// The special names; false when name is a media path.
bool showSpecial(const QString& name, ImageControl& image, WinColour colour1, WinColour colour2, const QString& kind,
                 const TableLangue& t) {
  if (name == t.Traduction(120)) RemplitCouleur(image, colour1);
  else if (name == t.Traduction(121)) RemplitDegrade(image, colour1, colour2, kind, t);
  else if (name == t.Traduction(kTexteDisparition)) RemplitCouleur(image, kBlack);
  else if (name != t.Traduction(kTexteDisparitionFond)) return false;
  return true;
}

bool isOneOf(const QString& s, const TableLangue& t, int first, int last) {
  for (int n = first; n <= last; ++n)
    if (s == t.Traduction(n)) return true;
  return false;
}

}  // namespace

bool AfficheImage(PictureContext& c, const QString& name, ImageControl& image, const QString& tag1,
                  const QString& tag2, WinColour colour1, WinColour colour2, const QString& kind,
                  const QString& filter) {
  const TableLangue& t = c.texts;
  const bool transparent = isOneOf(filter, t, 201, 203);
  image.setTransparent(transparent);
  const bool effect = !transparent && filter != t.Traduction(200);
  if (!showSpecial(name, image, colour1, colour2, kind, t)) {
    if (!ChercheFichier(c.drives, name)) {
      MessageOk(tag1 + ' ' + t.Traduction(43) + ' ' + name + ' ' + t.Traduction(44));
      return false;
    }
    const QString path = c.drives.LecteurCourant + name;
    try {
      if (!ChargeImage(image, path, c.cells, t)) return false;
    } catch (const IoError&) {
      MessageOk(tag2 + ' ' + media::cannotOpen(t, path));
      return false;
    }
  }
  if (effect) EffetImage(filter, image, t);
  return true;
}

bool playerside::AfficheImage(PictureContext& c, const QString& name, ImageControl& image, const QString& tag1,
                          const QString& tag2, WinColour colour1, WinColour colour2, const QString& kind,
                          const QString& filter) {
  const TableLangue& t = c.texts;
  // Transparency comes later, through the element's mask colour.
  image.setTransparent(false);
  const bool effect = !isOneOf(filter, t, 200, 203);
  if (!showSpecial(name, image, colour1, colour2, kind, t)) {
    if (!playerside::ChercheFichier(c.drives, name, t)) {
      MessageOk(tag1 + t.Traduction(43) + ' ' + name + ' ' + t.Traduction(44));
      if (c.closeMainWindow) c.closeMainWindow();
      return false;
    }
    const QString path = c.drives.LecteurCourant + name;
    try {
      if (!LoadPicture(image, path, t, c.later)) return false;
    } catch (const IoError&) {
      // Unreadable or undecodable: the presentation goes on without it.
      MessageOk(tag2 + media::cannotOpen(t, path));
      return false;
    }
    if (c.later && c.later->taken) {
      c.later->path = path;
      return true;  // the filter goes with the picture, once it is made
    }
  }
  if (effect) EffetImage(filter, image, t);
  return true;
}

}  // namespace ostrivane::media
