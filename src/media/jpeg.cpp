#include "media/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/bitmapbudget.h"
#include "platform/imagecontrol.h"

namespace ostrivane::media {

using namespace ostrivane::platform;

namespace {

// A progressive file with more scans than this is hostile: each scan costs a full pass.
constexpr int kMaxScans = 500;

struct ErrorManager {
  jpeg_error_mgr pub;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
};

[[noreturn]] void onError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  longjmp(err->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
  // A truncated file is a failure, not a picture with a grey bottom.
  if (level < 0 && (cinfo->err->msg_code == JWRN_JPEG_EOF || cinfo->err->msg_code == JWRN_HIT_MARKER)) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    err->truncated = true;
  }
}

struct ScanLimit {
  jpeg_progress_mgr pub;
  bool exceeded = false;
};

void onProgress(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxScans) {
    reinterpret_cast<ScanLimit*>(cinfo->progress)->exceeded = true;
    ERREXIT(cinfo, JERR_NOT_COMPILED);  // any fatal code: the message is replaced below
  }
}

inline QRgb fromCmyk(const JSAMPLE* p, bool inverted) {
  int c = p[0], m = p[1], y = p[2], k = p[3];
  if (!inverted) {
    c = 255 - c;
    m = 255 - m;
    y = 255 - y;
    k = 255 - k;
  }
  // Adobe files store CMYK inverted: each byte is already 255 - ink.
  return qRgb(c * k / 255, m * k / 255, y * k / 255);
}

// Everything the decoder touches lives in one job outside the function that
// calls setjmp, so that nothing it changes is lost by the jump back.
struct DecodeJob {
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  ScanLimit limit{};
  const QByteArray* bytes = nullptr;
  QSize target;
  bool headerOnly = false;
  JpegResult result;
};

bool runDecode(DecodeJob& job) {
  jpeg_decompress_struct& cinfo = job.cinfo;
  cinfo.err = jpeg_std_error(&job.err.pub);
  job.err.pub.error_exit = onError;
  job.err.pub.emit_message = onMessage;
  if (setjmp(job.err.jump)) {
    job.result.error = job.limit.exceeded ? QStringLiteral("Too many scans in JPEG file")
                                          : QString::fromLocal8Bit(job.err.message);
    job.result.image = QImage();
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  job.limit.pub.progress_monitor = onProgress;
  cinfo.progress = &job.limit.pub;
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(job.bytes->constData()),
               (unsigned long)job.bytes->size());
  jpeg_read_header(&cinfo, TRUE);
  job.result.naturalSize = QSize(int(cinfo.image_width), int(cinfo.image_height));
  if (job.headerOnly) {
    jpeg_destroy_decompress(&cinfo);
    return true;
  }

  unsigned denom = 1;
  const QSize target = job.target;
  if (target.isValid() && target.width() > 0 && target.height() > 0) {
    while (denom < 8) {
      const unsigned next = denom * 2;
      const qint64 w = (qint64(cinfo.image_width) + next - 1) / next;
      const qint64 h = (qint64(cinfo.image_height) + next - 1) / next;
      if (w < target.width() || h < target.height()) break;
      denom = next;
    }
  }
  cinfo.scale_num = 1;
  cinfo.scale_denom = denom;

  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  jpeg_calc_output_dimensions(&cinfo);
  // A decoded picture above the bitmap budget is refused (a hostile header can claim 65535 x 65535).
  if (cinfo.output_width == 0 || cinfo.output_height == 0 ||
      !platform::withinBudget(cinfo.output_width, cinfo.output_height))
    ERREXIT(&cinfo, JERR_IMAGE_TOO_BIG);

  QImage& image = job.result.image;
  image = newBitmap(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
  if (image.isNull()) ERREXIT(&cinfo, JERR_OUT_OF_MEMORY);
  jpeg_start_decompress(&cinfo);
  JSAMPARRAY cmykRow = nullptr;
  if (cmyk)  // freed with the decompressor
    cmykRow = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                         cinfo.output_width * 4, 1);
  const bool adobeInverted = cinfo.saw_Adobe_marker;
  while (cinfo.output_scanline < cinfo.output_height && !job.err.truncated) {
    const int y = int(cinfo.output_scanline);
    if (cmyk) {
      jpeg_read_scanlines(&cinfo, cmykRow, 1);
      auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (unsigned x = 0; x < cinfo.output_width; ++x) out[x] = fromCmyk(cmykRow[0] + 4 * x, adobeInverted);
    } else {
      JSAMPROW row = image.scanLine(y);
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
  }
  if (job.err.truncated) {
    job.result.error = QStringLiteral("Premature end of JPEG file");
    job.result.image = QImage();
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

QSize jpegSize(const QByteArray& bytes) {
  auto job = std::make_unique<DecodeJob>();
  job->bytes = &bytes;
  job->headerOnly = true;
  if (bytes.isEmpty() || !runDecode(*job)) return QSize();
  return job->result.naturalSize;
}

JpegResult decodeJpeg(const QByteArray& bytes, QSize target) {
  if (bytes.isEmpty()) return JpegResult{QImage(), QSize(), QStringLiteral("Empty JPEG file")};
  auto job = std::make_unique<DecodeJob>();
  job->bytes = &bytes;
  job->target = target;
  runDecode(*job);
  return job->result;
}

}  // namespace ostrivane::media
