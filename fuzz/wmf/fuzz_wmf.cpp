// Feeds arbitrary bytes to the WMF record player: parse, then play into a
// small picture, as loading a metafile into an image does.
#include "media/wmf.h"
#include "metafile.h"

using namespace ostrivane::media;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return playMetafile<WmfPicture>(data, size); }
