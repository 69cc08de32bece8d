// Our decoders of bit-plane rasters: PC Paint (Pictor), GEM raster and IFF.
#include <array>
#include <cstring>

#include "platform/images/decoding.h"

namespace vb::images {
namespace {

// The 16 colours of the EGA and VGA text palette.
const std::vector<QRgb>& Ega16() {
  static const std::vector<QRgb> p = {
      qRgb(0, 0, 0),       qRgb(0, 0, 170),     qRgb(0, 170, 0),     qRgb(0, 170, 170),
      qRgb(170, 0, 0),     qRgb(170, 0, 170),   qRgb(170, 85, 0),    qRgb(170, 170, 170),
      qRgb(85, 85, 85),    qRgb(85, 85, 255),   qRgb(85, 255, 85),   qRgb(85, 255, 255),
      qRgb(255, 85, 85),   qRgb(255, 85, 255),  qRgb(255, 255, 85),  qRgb(255, 255, 255)};
  return p;
}

// An EGA colour number (bits: blue, green, red at two thirds, then at one third).
QRgb EgaColour(uint8_t v) {
  auto level = [v](int high, int low) { return ((v >> high) & 1) * 0xAA + ((v >> low) & 1) * 0x55; };
  return qRgb(level(2, 5), level(1, 4), level(0, 3));
}

}  // namespace

// ---- PC Paint / Pictor -------------------------------------------------------------
//
// Little-endian header: 0x1234, width, height, x and y offsets, the plane
// byte (high nibble the planes less one, low nibble the bits a pixel in a
// plane), 0xFF, the video mode, the palette type and length, the palette;
// then the number of blocks, each with its length (header included), its
// unpacked length and its run marker: the marker, a count (0: a word count
// follows) and a byte repeated; any other byte as it is. The rows come from
// the bottom up; with several planes each plane comes whole after the other.
// An Apple PICT file named .pic goes to Magick++'s reader of that format.
DecodedPicture DecodePic(std::string_view data) {
  Bytes b(data);
  if (b.le16() != 0x1234 || !b.ok()) {
    const bool pict = data.size() >= 528 &&
                      (data.substr(522, 4) == std::string_view("\x00\x11\x02\xFF", 4) || data.substr(522, 2) == "\x11\x01");
    return pict ? DecodeWithMagick(std::string(data), "PICT") : Failed(kDecodeHeader);
  }
  const int w = b.le16(), h = b.le16();
  b.skip(4);
  const uint8_t planeByte = b.u8();
  b.skip(2);
  const uint16_t paletteType = b.le16(), paletteLength = b.le16();
  const uint8_t* paletteBytes = b.take(paletteLength);
  const uint16_t blocks = b.le16();
  if (!b.ok()) return Failed(kDecodeRead);
  const int bits = planeByte & 0x0F, planes = (planeByte >> 4) + 1;
  if (!(bits == 1 || bits == 2 || bits == 4 || bits == 8) || bits * planes > 8) return Failed(kDecodeHeader);
  if (int32_t c = CheckSize(w, h)) return Failed(c);
  const size_t rowBytes = (static_cast<size_t>(w) * static_cast<size_t>(bits) + 7) / 8;
  const size_t total = rowBytes * static_cast<size_t>(h) * static_cast<size_t>(planes);

  std::vector<uint8_t> raw;
  raw.reserve(total);
  for (int k = 0; k < blocks && raw.size() < total; ++k) {
    const uint16_t length = b.le16();
    b.skip(2);
    const uint8_t marker = b.u8();
    if (!b.ok() || length < 5) return Failed(kDecodeRead);
    const uint8_t* packed = b.take(length - 5u);
    if (!packed) return Failed(kDecodeRead);
    const size_t blockLength = length - 5u;
    Bytes block(std::string_view(reinterpret_cast<const char*>(packed), blockLength));
    while (block.left() > 0 && raw.size() < total) {
      // The bytes up to the next marker as they are, then the run.
      const uint8_t* from = packed + block.pos();
      const void* next = std::memchr(from, marker, block.left());
      const size_t plain = next ? static_cast<size_t>(static_cast<const uint8_t*>(next) - from) : block.left();
      raw.insert(raw.end(), from, from + std::min(plain, total - raw.size()));
      block.skip(plain);
      if (!next || raw.size() >= total) break;
      block.skip(1);
      size_t count = block.u8();
      if (count == 0) count = block.le16();
      const uint8_t value = block.u8();
      if (!block.ok()) return Failed(kDecodeRead);
      count = std::min(count, total - raw.size());
      raw.insert(raw.end(), count, value);
    }
  }
  if (blocks == 0) {
    // Not packed: the planes follow as they are.
    const uint8_t* plain = b.take(total);
    if (!plain) return Failed(kDecodeRead);
    raw.assign(plain, plain + total);
  }
  if (raw.size() < total) return Failed(kDecodeRead);

  const int depth = bits * planes;
  std::vector<QRgb> palette;
  if (paletteType == 4 && paletteLength >= 3) {
    // VGA: red, green and blue of 0 to 63 (0 to 255 when some value passes 63).
    int highest = 0;
    for (int i = 0; i < paletteLength; ++i) highest = std::max<int>(highest, paletteBytes[i]);
    const int scale = highest > 63 ? 255 : 63;
    for (int i = 0; i + 2 < paletteLength; i += 3)
      palette.push_back(qRgb(paletteBytes[i] * 255 / scale, paletteBytes[i + 1] * 255 / scale, paletteBytes[i + 2] * 255 / scale));
  } else if (paletteType == 3 && paletteLength >= 1) {
    for (int i = 0; i < paletteLength && i < 16; ++i) palette.push_back(EgaColour(paletteBytes[i]));
  } else if (depth == 1) {
    palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
  } else if (depth == 2) {
    palette = {qRgb(0, 0, 0), qRgb(85, 255, 255), qRgb(255, 85, 255), qRgb(255, 255, 255)};
  } else if (depth <= 4) {
    palette = Ega16();
  } else {
    palette = GreyPalette(depth);
  }
  QImage image = NewIndexed(w, h, palette);
  if (image.isNull()) return Failed(kDecodeMemory);
  for (int y = 0; y < h; ++y) std::memset(image.scanLine(y), 0, static_cast<size_t>(w));
  for (int p = 0; p < planes; ++p) {
    for (int r = 0; r < h; ++r) {
      const uint8_t* from = raw.data() + (static_cast<size_t>(p) * static_cast<size_t>(h) + static_cast<size_t>(r)) * rowBytes;
      uint8_t* out = image.scanLine(h - 1 - r);
      if (bits == 8) {
        std::memcpy(out, from, static_cast<size_t>(w));
      } else if (bits == 1) {
        AddPlane(from, w, p, out);
      } else {
        for (int x = 0; x < w; ++x) {
          const size_t bit = static_cast<size_t>(x) * static_cast<size_t>(bits);
          const int v = (from[bit / 8] >> (8 - bits - static_cast<int>(bit % 8))) & ((1 << bits) - 1);
          out[x] = static_cast<uint8_t>(out[x] | v << (p * bits));
        }
      }
    }
  }
  return {0, image};
}

// ---- GEM raster --------------------------------------------------------------------
//
// Big-endian words: version, header length in words, planes, pattern
// length, pixel width and height in microns, width, height; perhaps "XIMG",
// a colour model of 0 and 3 words of 0 to 1000 a colour. Each scan line is
// the row of each plane in turn, made of records: 0 0 FF n (the next line
// stands for n lines), 0 n and a pattern (repeated n times), 80 n and n bytes
// as they are, and otherwise a solid run (high bit: of FF bytes, else of 0
// bytes; low bits: how many).
DecodedPicture DecodeGemImg(std::string_view data) {
  Bytes b(data);
  const uint16_t version = b.be16(), headerWords = b.be16(), planes = b.be16(), patternLength = b.be16();
  b.skip(4);
  const int w = b.be16(), h = b.be16();
  if (!b.ok()) return Failed(kDecodeRead);
  if (version < 1 || version > 3 || headerWords < 8 || planes < 1 || planes > 8 || patternLength < 1 ||
      patternLength > 8)
    return Failed(kDecodeHeader);
  if (int32_t c = CheckSize(w, h)) return Failed(c);

  const size_t colours = size_t{1} << planes;
  std::vector<QRgb> palette;
  if (data.size() >= 22 && data.substr(16, 4) == "XIMG" && headerWords >= 11 + 3 * colours) {
    Bytes p(data, 20);
    if (p.be16() == 0)
      for (size_t i = 0; i < colours; ++i) {
        const int r = std::min<int>(p.be16(), 1000), g = std::min<int>(p.be16(), 1000), bl = std::min<int>(p.be16(), 1000);
        palette.push_back(qRgb(r * 255 / 1000, g * 255 / 1000, bl * 255 / 1000));
      }
  }
  if (palette.empty()) {
    // The desktop's colours: white, black, red, green, blue, cyan, yellow,
    // magenta, then their light and dark variants; grey levels past 16.
    palette = {qRgb(255, 255, 255), qRgb(0, 0, 0),       qRgb(255, 0, 0),     qRgb(0, 255, 0),
               qRgb(0, 0, 255),     qRgb(0, 255, 255),   qRgb(255, 255, 0),   qRgb(255, 0, 255),
               qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(128, 0, 0),     qRgb(0, 128, 0),
               qRgb(0, 0, 128),     qRgb(0, 128, 128),   qRgb(128, 128, 0),   qRgb(128, 0, 128)};
    for (size_t i = 16; i < colours; ++i) palette.push_back(qRgb(static_cast<int>(i), static_cast<int>(i), static_cast<int>(i)));
  }

  b.seek(static_cast<size_t>(headerWords) * 2);
  if (!b.ok()) return Failed(kDecodeRead);
  const size_t rowBytes = (static_cast<size_t>(w) + 7) / 8, lineBytes = rowBytes * planes;
  QImage image = planes == 1 ? NewMono(w, h, palette[0], palette[1]) : NewIndexed(w, h, palette);
  if (image.isNull()) return Failed(kDecodeMemory);
  std::vector<uint8_t> line(lineBytes);
  int y = 0;
  while (y < h) {
    int repeat = 1;
    size_t at = 0;
    while (at < lineBytes) {
      const uint8_t c = b.u8();
      if (!b.ok()) return Failed(kDecodeRead);
      if (c == 0) {
        const uint8_t n = b.u8();
        if (n == 0) {
          // 0 0 FF n: how many times the coming line stands.
          b.u8();
          repeat = std::max<int>(1, b.u8());
          continue;
        }
        const uint8_t* pattern = b.take(patternLength);
        if (!pattern) return Failed(kDecodeRead);
        for (int k = 0; k < n; ++k)
          for (int i = 0; i < patternLength && at < lineBytes; ++i) line[at++] = pattern[i];
      } else if (c == 0x80) {
        const uint8_t n = b.u8();
        const uint8_t* literal = b.take(n);
        if (!literal) return Failed(kDecodeRead);
        const size_t k = std::min<size_t>(n, lineBytes - at);
        std::memcpy(line.data() + at, literal, k);
        at += k;
      } else {
        const size_t k = std::min<size_t>(c & 0x7F, lineBytes - at);
        std::memset(line.data() + at, (c & 0x80) ? 0xFF : 0x00, k);
        at += k;
      }
    }
    for (int k = 0; k < repeat && y < h; ++k, ++y) {
      uint8_t* out = image.scanLine(y);
      if (planes == 1) {
        std::memcpy(out, line.data(), rowBytes);
        continue;
      }
      std::memset(out, 0, static_cast<size_t>(w));
      for (int p = 0; p < planes; ++p) AddPlane(line.data() + static_cast<size_t>(p) * rowBytes, w, p, out);
    }
  }
  return {0, image};
}

// ---- IFF ILBM and PBM ----------------------------------------------------------------
//
// "FORM", its length and "ILBM" (bit planes) or "PBM " (a byte a pixel),
// then chunks: BMHD (width, height, position, planes, masking, compression
// 0 or 1 for ByteRun1, ...), CMAP (red, green, blue a colour), CAMG (the
// display mode: extra half-brite, hold-and-modify) and BODY. An ILBM row is
// each plane's row of a whole number of words, then the mask's when there is
// one; 24 planes hold red, green and blue, the lowest bit first.
DecodedPicture DecodeIff(std::string_view data) {
  Bytes b(data);
  const uint32_t form = b.be32();
  b.skip(4);
  const uint32_t type = b.be32();
  if (!b.ok()) return Failed(data.size() >= 4 && data.substr(0, 4) == "FORM" ? kDecodeRead : kDecodeHeader);
  const bool pbm = type == 0x50424D20;  // "PBM "
  if (form != 0x464F524D || (type != 0x494C424D && !pbm)) return Failed(kDecodeHeader);

  int w = 0, h = 0, planes = 0, masking = 0, compression = 0;
  uint32_t mode = 0;
  bool header = false;
  std::vector<QRgb> cmap;
  std::string_view body;
  bool haveBody = false;
  while (b.left() >= 8 && !haveBody) {
    const uint32_t id = b.be32(), length = b.be32();
    const uint8_t* chunk = b.take(length);
    if (!chunk) return Failed(kDecodeRead);
    if (length & 1) b.skip(1);
    Bytes c(std::string_view(reinterpret_cast<const char*>(chunk), length));
    if (id == 0x424D4844) {  // BMHD
      w = c.be16();
      h = c.be16();
      c.skip(4);
      planes = c.u8();
      masking = c.u8();
      compression = c.u8();
      header = c.ok();
    } else if (id == 0x434D4150) {  // CMAP
      for (uint32_t i = 0; i + 2 < length && cmap.size() < 256; i += 3) cmap.push_back(qRgb(chunk[i], chunk[i + 1], chunk[i + 2]));
    } else if (id == 0x43414D47) {  // CAMG
      mode = c.be32();
    } else if (id == 0x424F4459) {  // BODY
      body = std::string_view(reinterpret_cast<const char*>(chunk), length);
      haveBody = true;
    }
  }
  if (!header || !haveBody) return Failed(header || !b.ok() ? kDecodeRead : kDecodeNoBitmap);
  if (compression > 1 || (pbm ? planes != 8 : !(planes >= 1 && (planes <= 8 || planes == 24 || planes == 32))))
    return Failed(kDecodeHeader);
  if (int32_t c = CheckSize(w, h)) return Failed(c);

  const size_t planeBytes = pbm ? (static_cast<size_t>(w) + 1) / 2 * 2 : (static_cast<size_t>(w) + 15) / 16 * 2;
  const size_t rowBytes = pbm ? planeBytes : planeBytes * static_cast<size_t>(planes + (masking == 1 ? 1 : 0));
  const bool ham = !pbm && (mode & 0x800) && (planes == 6 || planes == 8);
  const bool ehb = !pbm && !ham && planes == 6 && ((mode & 0x80) || cmap.size() == 32);
  if (cmap.empty()) cmap = GreyPalette(std::min(planes, 8));
  if (ehb) {
    cmap.resize(32, qRgb(0, 0, 0));
    for (int i = 0; i < 32; ++i) cmap.push_back(qRgb(qRed(cmap[i]) / 2, qGreen(cmap[i]) / 2, qBlue(cmap[i]) / 2));
  }

  const bool indexed = pbm || (!ham && planes <= 8);
  QImage image = indexed ? NewIndexed(w, h, cmap) : QImage(w, h, QImage::Format_RGB32);
  if (image.isNull()) return Failed(kDecodeMemory);
  Bytes in(body);
  std::vector<uint8_t> row(rowBytes), indices(static_cast<size_t>(w));
  std::vector<uint32_t> wide(planes > 8 ? static_cast<size_t>(w) : 0);
  for (int y = 0; y < h; ++y) {
    if (compression == 0) {
      const uint8_t* r = in.take(rowBytes);
      if (!r) return Failed(kDecodeRead);
      std::copy(r, r + rowBytes, row.begin());
    } else {
      // ByteRun1: n from 0 to 127, n + 1 bytes as they are; -1 to -127, the
      // next byte 1 - n times; -128, nothing.
      size_t at = 0;
      while (at < rowBytes) {
        const int8_t n = static_cast<int8_t>(in.u8());
        if (!in.ok()) return Failed(kDecodeRead);
        if (n >= 0) {
          const uint8_t* literal = in.take(static_cast<size_t>(n) + 1);
          if (!literal) return Failed(kDecodeRead);
          const size_t k = std::min<size_t>(static_cast<size_t>(n) + 1, rowBytes - at);
          std::memcpy(row.data() + at, literal, k);
          at += k;
        } else if (n != -128) {
          const uint8_t value = in.u8();
          if (!in.ok()) return Failed(kDecodeRead);
          const size_t k = std::min<size_t>(static_cast<size_t>(1 - n), rowBytes - at);
          std::memset(row.data() + at, value, k);
          at += k;
        }
      }
    }
    if (pbm) {
      std::memcpy(image.scanLine(y), row.data(), static_cast<size_t>(w));
      continue;
    }
    if (indexed) {
      uint8_t* out = image.scanLine(y);
      std::memset(out, 0, static_cast<size_t>(w));
      for (int p = 0; p < planes; ++p) AddPlane(row.data() + static_cast<size_t>(p) * planeBytes, w, p, out);
      continue;
    }
    QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    if (planes > 8) {
      std::fill(wide.begin(), wide.end(), 0u);
      for (int p = 0; p < 24; ++p)
        for (int x = 0; x < w; ++x)
          if (row[static_cast<size_t>(p) * planeBytes + static_cast<size_t>(x >> 3)] & (0x80 >> (x & 7))) wide[static_cast<size_t>(x)] |= 1u << p;
      for (int x = 0; x < w; ++x) out[x] = qRgb(wide[static_cast<size_t>(x)] & 0xFF, wide[static_cast<size_t>(x)] >> 8 & 0xFF, wide[static_cast<size_t>(x)] >> 16 & 0xFF);
      continue;
    }
    std::fill(indices.begin(), indices.end(), 0);
    for (int p = 0; p < planes; ++p) AddPlane(row.data() + static_cast<size_t>(p) * planeBytes, w, p, indices.data());
    if (ham) {
      // Hold and modify: the two high bits say whether the value is a colour
      // of the palette or changes the blue, red or green of the last pixel.
      const int valueBits = planes - 2, shift = 8 - valueBits;
      QRgb last = cmap[0];
      for (int x = 0; x < w; ++x) {
        const int v = indices[static_cast<size_t>(x)], control = v >> valueBits, value = (v & ((1 << valueBits) - 1)) << shift;
        const int full = value | value >> valueBits;
        switch (control) {
          case 0: last = static_cast<size_t>(v) < cmap.size() ? cmap[static_cast<size_t>(v)] : qRgb(0, 0, 0); break;
          case 1: last = qRgb(qRed(last), qGreen(last), full); break;
          case 2: last = qRgb(full, qGreen(last), qBlue(last)); break;
          default: last = qRgb(qRed(last), full, qBlue(last)); break;
        }
        out[x] = last;
      }
      continue;
    }
  }
  return {0, image};
}

}  // namespace vb::images
