// JPEG decoding through our loader against djpeg of the same libjpeg-turbo,
// on one 12-megapixel photograph-like file, at full size and at 1/8 scale.
//   bench_jpeg [runs]
// djpeg's times are shown as measured and less the cost of starting it
// (djpeg on an 8 x 8 file); the ratio uses the latter, the stricter one.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <jpeglib.h>

#include "media/jpeg.h"

using namespace ostrivane::media;

namespace {

// Smooth light and colour with a little grain, like a photograph, so that the
// entropy decoder has realistic work.
QByteArray makeJpeg(int w, int h) {
  QRandomGenerator random(7);
  std::vector<unsigned char> row(size_t(w) * 3);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = JDIMENSION(w);
  cinfo.image_height = JDIMENSION(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = int(cinfo.next_scanline);
    for (int x = 0; x < w; ++x) {
      const int grain = int(random.bounded(24)) - 12;
      const int r = (x * 255 / w + (y / 7) % 40 + grain);
      const int g = (y * 255 / h + grain);
      const int b = ((x + y) % 511 / 2 + grain);
      row[size_t(3 * x)] = (unsigned char)std::clamp(r, 0, 255);
      row[size_t(3 * x + 1)] = (unsigned char)std::clamp(g, 0, 255);
      row[size_t(3 * x + 2)] = (unsigned char)std::clamp(b, 0, 255);
    }
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&cinfo, &p, 1);
  }
  jpeg_finish_compress(&cinfo);
  QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
  free(out);
  jpeg_destroy_compress(&cinfo);
  return bytes;
}

double medianMs(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    work();
    times.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}

void djpeg(const QStringList& arguments) {
  if (QProcess::execute("djpeg", arguments) != 0) {
    std::fprintf(stderr, "djpeg failed (is libjpeg-turbo-progs installed?)\n");
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
  QTemporaryDir dir;
  const QString big = dir.path() + "/photo.jpg", tiny = dir.path() + "/tiny.jpg";
  writeFile(big, makeJpeg(4000, 3000));
  writeFile(tiny, makeJpeg(8, 8));
  std::printf("file: 4000 x 3000, %lld bytes; median of %d runs\n", (long long)QFile(big).size(), runs);

  const double start = medianMs(runs, [&] { djpeg({"-outfile", "/dev/null", tiny}); });
  struct Case {
    const char* name;
    QSize target;
    QStringList djpegArgs;
  };
  const Case cases[] = {
      {"full size", QSize(), {"-outfile", "/dev/null", big}},
      {"1/8 scale", QSize(500, 375), {"-scale", "1/8", "-outfile", "/dev/null", big}},
  };
  std::printf("%-10s %12s %14s %18s %8s\n", "case", "ours (ms)", "djpeg (ms)", "djpeg-start (ms)", "ratio");
  bool ok = true;
  QString worst;
  for (const Case& c : cases) {
    const QSize expected = c.target.isValid() ? c.target : QSize(4000, 3000);
    const double ours = medianMs(runs, [&] {
      const JpegResult r = decodeJpeg(readFile(big), c.target);
      if (r.image.size() != expected) {
        std::fprintf(stderr, "decoding failed: %s\n", qPrintable(r.error));
        std::exit(1);
      }
    });
    const double theirs = medianMs(runs, [&] { djpeg(c.djpegArgs); });
    const double net = std::max(theirs - start, 0.001);
    const double ratio = ours / net;
    if (ratio > 1.2) {
      ok = false;
      if (!worst.isEmpty()) worst += ", ";
      worst += QStringLiteral("%1 at %2 x").arg(c.name).arg(ratio, 0, 'f', 2);
    }
    std::printf("%-10s %12.2f %14.2f %18.2f %8.2f\n", c.name, ours, theirs, net, ratio);
  }
  std::printf("djpeg start-up: %.2f ms\n", start);
  std::printf("target: every case within 1.20 x djpeg less its start-up: %s%s%s%s\n", ok ? "met" : "MISSED",
              ok ? "" : " (", qPrintable(worst), ok ? "" : ")");
  return ok ? 0 : 1;
}
