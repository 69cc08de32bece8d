// Pictures read through Magick++: the bytes are handed over with the coder
// named, so that neither a file name (which it could take for a format
// prefix, a frame index or a "|" command) nor the content chooses a coder,
// under limits of memory, size and threads.
#include <Magick++.h>

#include <QImage>

#include <mutex>

#include "platform/images/decoding.h"

namespace vb::images {
namespace {

void Initialise() {
  static std::once_flag once;
  std::call_once(once, [] {
    Magick::InitializeMagick(nullptr);
    Magick::ResourceLimits::memory(MagickCore::MagickSizeType{256} << 20);
    Magick::ResourceLimits::map(MagickCore::MagickSizeType{512} << 20);
    Magick::ResourceLimits::disk(MagickCore::MagickSizeType{1} << 30);
    Magick::ResourceLimits::area(static_cast<MagickCore::MagickSizeType>(kMaxPixels));
    Magick::ResourceLimits::width(static_cast<MagickCore::MagickSizeType>(kMaxSide));
    Magick::ResourceLimits::height(static_cast<MagickCore::MagickSizeType>(kMaxSide));
    Magick::ResourceLimits::listLength(16);
    Magick::ResourceLimits::thread(1);
  });
}

bool Says(const std::string& what, const char* words) { return what.find(words) != std::string::npos; }

// The result code of what Magick++ reported.
int32_t CodeOf(const Magick::Exception& e) {
  const std::string what = e.what();
  if (dynamic_cast<const Magick::ErrorResourceLimit*>(&e) || dynamic_cast<const Magick::WarningResourceLimit*>(&e) ||
      Says(what, "limit") || Says(what, "MemoryAllocationFailed"))
    return kDecodeMemory;
  if (Says(what, "NoImage") || Says(what, "no image") || Says(what, "does not contain") || Says(what, "NotAnImage"))
    return kDecodeNoBitmap;
  if (Says(what, "ImproperImageHeader") || Says(what, "improper image header") || Says(what, "NotA") ||
      Says(what, "not a ") || Says(what, "WidthOrHeightExceedsLimit") || Says(what, "NegativeOrZeroImageSize"))
    return kDecodeHeader;
  if (dynamic_cast<const Magick::ErrorFileOpen*>(&e)) return kDecodeOpen;
  return kDecodeRead;
}

}  // namespace

DecodedPicture DecodeWithMagick(const std::string& bytes, const char* coder) {
  Initialise();
  try {
    Magick::Blob blob(bytes.data(), bytes.size());
    Magick::Image image;
    image.quiet(false);  // a warning (a file cut short) is a failure too
    image.read(blob, Magick::Geometry(), coder);
    if (image.columns() == 0 || image.rows() == 0) return Failed(kDecodeNoBitmap);
    if (int32_t c = CheckSize(static_cast<int64_t>(image.columns()), static_cast<int64_t>(image.rows())))
      return Failed(c);
    image.type(Magick::TrueColorType);
    QImage out(static_cast<int>(image.columns()), static_cast<int>(image.rows()), QImage::Format_ARGB32);
    if (out.isNull()) return Failed(kDecodeMemory);
    for (int y = 0; y < out.height(); ++y)
      image.write(0, y, image.columns(), 1, "BGRA", Magick::CharPixel, out.scanLine(y));
    return {0, std::move(out)};
  } catch (const Magick::Exception& e) {
    return Failed(CodeOf(e));
  } catch (const std::exception&) {
    return Failed(kDecodeRead);
  }
}

}  // namespace vb::images
