// Feeds arbitrary bytes to the rich-text reader: it must neither crash,
// read out of bounds, nor grow without bound.
#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

#include "media/rtfreader.h"

using namespace ostrivane::media;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_rtf";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);  // documents need the font database
  QTextDocument document;
  readRtf(QByteArray(reinterpret_cast<const char*>(data), int(size)), document);
  return 0;
}
