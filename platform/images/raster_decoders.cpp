// Our decoders of one-layer rasters: Microsoft Paint, MacPaint and Dr. Halo.
#include <cstring>

#include "platform/images/decoding.h"

namespace vb::images {

// ---- Microsoft Paint ----------------------------------------------------------
//
// A 32-byte header of little-endian words: two keys ("DanM" for version 1,
// "LinS" for version 2), width, height, then aspect and printer fields and a
// checksum. Version 1: the rows as they are, one bit a pixel. Version 2: one
// word a row giving its packed length, then the rows, each a run of records:
// 0, count, value (the value repeated), or n and n bytes as they are. A set
// bit is white.
DecodedPicture DecodeMsp(std::string_view data) {
  Bytes b(data);
  const uint16_t key1 = b.le16(), key2 = b.le16();
  const bool v1 = key1 == 0x6144 && key2 == 0x4D6E, v2 = key1 == 0x694C && key2 == 0x536E;
  if (!b.ok() || !(v1 || v2)) return Failed(kDecodeHeader);
  const int w = b.le16(), h = b.le16();
  if (!b.ok()) return Failed(kDecodeRead);
  if (int32_t c = CheckSize(w, h)) return Failed(c);
  const size_t rowBytes = (static_cast<size_t>(w) + 7) / 8;
  b.seek(32);
  std::vector<uint16_t> lengths;
  if (v2) {
    if (b.left() < static_cast<size_t>(h) * 2) return Failed(kDecodeRead);
    for (int y = 0; y < h; ++y) lengths.push_back(b.le16());
  } else if (b.left() < rowBytes * static_cast<size_t>(h)) {
    return Failed(kDecodeRead);
  }
  QImage image = NewMono(w, h, qRgb(0, 0, 0), qRgb(255, 255, 255));
  if (image.isNull()) return Failed(kDecodeMemory);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = image.scanLine(y);
    if (v1) {
      std::memcpy(row, b.take(rowBytes), rowBytes);
      continue;
    }
    std::memset(row, 0xFF, rowBytes);  // a row of length 0 is white
    const uint16_t length = lengths[static_cast<size_t>(y)];
    const uint8_t* packed = b.take(length);
    if (!packed) return Failed(kDecodeRead);
    Bytes line(std::string_view(reinterpret_cast<const char*>(packed), length));
    size_t at = 0;
    while (line.left() > 0 && at < rowBytes) {
      const uint8_t type = line.u8();
      if (type == 0) {
        const uint8_t count = line.u8(), value = line.u8();
        if (!line.ok()) return Failed(kDecodeRead);
        const size_t n = std::min<size_t>(count, rowBytes - at);
        std::memset(row + at, value, n);
        at += n;
      } else {
        const uint8_t* literal = line.take(type);
        if (!literal) return Failed(kDecodeRead);
        const size_t n = std::min<size_t>(type, rowBytes - at);
        std::memcpy(row + at, literal, n);
        at += n;
      }
    }
  }
  return {0, image};
}

// ---- MacPaint ------------------------------------------------------------------
//
// Perhaps a 128-byte MacBinary header (type "PNTG"), then a 512-byte header
// whose first long is the version (0, 2 or 3), then 720 rows of 72 bytes
// (576 pixels) packed as PackBits runs. A set bit is black.
DecodedPicture DecodeMacPaint(std::string_view data) {
  size_t start = 0;
  if (data.size() >= 128 && data[0] == 0 && data.substr(65, 4) == "PNTG") start = 128;
  Bytes b(data, start);
  const uint32_t version = b.be32();
  if (!b.ok()) return Failed(kDecodeRead);
  if (version != 0 && version != 2 && version != 3) return Failed(kDecodeHeader);
  constexpr int w = 576, h = 720;
  constexpr size_t rowBytes = 72;
  b.seek(start + 512);
  if (!b.ok()) return Failed(kDecodeRead);
  QImage image = NewMono(w, h, qRgb(255, 255, 255), qRgb(0, 0, 0));
  if (image.isNull()) return Failed(kDecodeMemory);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = image.scanLine(y);
    size_t at = 0;
    while (at < rowBytes) {
      const int8_t n = static_cast<int8_t>(b.u8());
      if (!b.ok()) return Failed(kDecodeRead);
      if (n >= 0) {
        const uint8_t* literal = b.take(static_cast<size_t>(n) + 1);
        if (!literal) return Failed(kDecodeRead);
        const size_t k = std::min<size_t>(static_cast<size_t>(n) + 1, rowBytes - at);
        std::memcpy(row + at, literal, k);
        at += k;
      } else if (n != -128) {
        const uint8_t value = b.u8();
        if (!b.ok()) return Failed(kDecodeRead);
        const size_t k = std::min<size_t>(static_cast<size_t>(1 - n), rowBytes - at);
        std::memset(row + at, value, k);
        at += k;
      }
    }
  }
  return {0, image};
}

// ---- Dr. Halo --------------------------------------------------------------------
//
// The picture: width, height and a reserved word of 0 (little-endian), then
// per row a word giving its packed length and the row in runs: a count with
// its high bit set and one byte repeated, a count and as many bytes, 0 at
// the end of the row. One byte a pixel, an index into the palette file.
//
// The palette: "AH", version, size, type, subtype, board, mode, the highest
// index, the highest red, green and blue values and a 20-byte name (40
// bytes), then red, green and blue words per index, an entry never
// straddling a 512-byte block.
namespace {

std::vector<QRgb> HaloPalette(std::string_view file) {
  std::vector<QRgb> palette;
  if (file.size() < 40 || file.substr(0, 2) != "AH") return palette;
  Bytes b(file, 12);
  const int highest = std::min<int>(b.le16(), 255);
  const int maxRed = std::max<int>(b.le16(), 1), maxGreen = std::max<int>(b.le16(), 1), maxBlue = std::max<int>(b.le16(), 1);
  b.seek(40);
  for (int i = 0; i <= highest; ++i) {
    if (b.pos() % 512 > 512 - 6) b.seek((b.pos() / 512 + 1) * 512);
    const int r = b.le16(), g = b.le16(), bl = b.le16();
    if (!b.ok()) break;
    palette.push_back(qRgb(std::min(255, r * 255 / maxRed), std::min(255, g * 255 / maxGreen), std::min(255, bl * 255 / maxBlue)));
  }
  return palette;
}

}  // namespace

DecodedPicture DecodeCut(std::string_view data, std::string_view paletteFile) {
  Bytes b(data);
  const int w = b.le16(), h = b.le16(), reserved = b.le16();
  if (!b.ok()) return Failed(kDecodeRead);
  if (reserved != 0) return Failed(kDecodeHeader);
  if (int32_t c = CheckSize(w, h)) return Failed(c);
  QImage image = NewIndexed(w, h, {});
  if (image.isNull()) return Failed(kDecodeMemory);
  uint8_t highest = 0;
  for (int y = 0; y < h; ++y) {
    const uint16_t length = b.le16();
    const uint8_t* packed = b.take(length);
    if (!packed) return Failed(kDecodeRead);
    Bytes line(std::string_view(reinterpret_cast<const char*>(packed), length));
    uint8_t* out = image.scanLine(y);
    std::memset(out, 0, static_cast<size_t>(w));
    size_t x = 0;
    const size_t width = static_cast<size_t>(w);
    for (;;) {
      const uint8_t count = line.u8();
      if (!line.ok() || count == 0) break;
      if (count & 0x80) {
        const uint8_t value = line.u8();
        const size_t n = std::min<size_t>(count & 0x7F, width - x);
        std::memset(out + x, value, n);
        x += n;
      } else {
        const uint8_t* literal = line.take(count);
        if (!literal) break;
        const size_t n = std::min<size_t>(count, width - x);
        std::memcpy(out + x, literal, n);
        x += n;
      }
    }
    for (size_t i = 0; i < width; ++i) highest = std::max(highest, out[i]);
  }
  std::vector<QRgb> palette = HaloPalette(paletteFile);
  if (palette.empty()) {
    // Without its palette: grey levels up to the highest index.
    for (int i = 0; i <= highest; ++i) {
      const int v = highest == 0 ? 0 : i * 255 / highest;
      palette.push_back(qRgb(v, v, v));
    }
  }
  palette.resize(256, qRgb(0, 0, 0));
  image.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
  return {0, image};
}

}  // namespace vb::images
