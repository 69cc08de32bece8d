// What the picture decoders share: the file's bytes, a reader that never
// passes their end, the size limits, pictures made from palette indices and
// the readers of Magick++.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/images/pictures.h"

namespace vb::images {

// The largest picture a decoder makes, in pixels and along a side.
constexpr int64_t kMaxPixels = int64_t{64} << 20;
constexpr int64_t kMaxSide = 32767;
// The largest picture file read.
constexpr int64_t kMaxFileBytes = int64_t{512} << 20;

// 0 when a picture of that size may be made; -10 for an empty or negative
// size or a side past the limit, -2 for too many pixels.
int32_t CheckSize(int64_t width, int64_t height);

// The bytes of a picture file: code -1 when it cannot be opened or read,
// -2 when it is past the file limit.
struct FileBytes {
  int32_t code = 0;
  std::string bytes;
};
FileBytes ReadPictureFile(std::string_view path);

// Reads numbers from bytes; past the end every read gives 0 and ok()
// becomes false.
class Bytes {
 public:
  explicit Bytes(std::string_view data, size_t start = 0) : data_(data), pos_(start) {}
  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }
  size_t size() const { return data_.size(); }
  size_t left() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
  void seek(size_t pos) {
    if (pos > data_.size()) ok_ = false;
    pos_ = pos;
  }
  void skip(size_t n) { seek(pos_ + n); }
  uint8_t u8() {
    if (pos_ >= data_.size()) return fail();
    return static_cast<uint8_t>(data_[pos_++]);
  }
  uint16_t le16() { uint16_t a = u8(); return static_cast<uint16_t>(a | u8() << 8); }
  uint16_t be16() { uint16_t a = u8(); return static_cast<uint16_t>(a << 8 | u8()); }
  uint32_t le32() { uint32_t a = le16(); return a | static_cast<uint32_t>(le16()) << 16; }
  uint32_t be32() { uint32_t a = be16(); return a << 16 | be16(); }
  // The next n bytes, or null (and not ok) when fewer are left.
  const uint8_t* take(size_t n) {
    if (n > left()) {
      ok_ = false;
      pos_ = data_.size();
      return nullptr;
    }
    const uint8_t* p = reinterpret_cast<const uint8_t*>(data_.data()) + pos_;
    pos_ += n;
    return p;
  }

 private:
  uint8_t fail() {
    ok_ = false;
    return 0;
  }
  std::string_view data_;
  size_t pos_;
  bool ok_ = true;
};

// A picture of one byte a pixel, an index into the palette (padded with
// black to 256 colours), for the decoders to fill row by row.
QImage NewIndexed(int width, int height, std::vector<QRgb> palette);
// A picture of one bit a pixel, the highest bit first, of the colours of a
// clear and of a set bit.
QImage NewMono(int width, int height, QRgb clear, QRgb set);
// Spreads the bits of a row of bit planes into the indices of `row`: plane
// p gives bit p of each pixel (plane 0 the lowest bit).
void AddPlane(const uint8_t* bits, int width, int plane, uint8_t* row);
// Black and white, and a grey ramp of 2^bits levels.
std::vector<QRgb> GreyPalette(int bits);

// Decodes bytes with the Magick++ coder named (never sniffed from the
// content), under resource limits; the result codes come from its
// exceptions.
DecodedPicture DecodeWithMagick(const std::string& bytes, const char* coder);

// The decoders of our own, over a file's bytes.
DecodedPicture DecodeMsp(std::string_view data);
DecodedPicture DecodePic(std::string_view data);
DecodedPicture DecodeGemImg(std::string_view data);
DecodedPicture DecodeIff(std::string_view data);
DecodedPicture DecodeCut(std::string_view data, std::string_view palette);
DecodedPicture DecodeMacPaint(std::string_view data);

inline DecodedPicture Failed(int32_t code) { return DecodedPicture{code, QImage()}; }

}  // namespace vb::images
