/*
 * Turns picture files into QImages and gives the decoders shared helpers for size checks, palettes
 * and bit planes. There are two ways in. LoadPicture picks a reader by extension and raises a
 * runtime error on failure. DecoderFor instead hands out a reader that returns a code, which
 * DecoderErrorText puts into words. Those readers go through FromFile, which loads the whole file
 * under the size limit before passing its bytes to Qt, Magick++ or one of our own decoders, in
 * several cases after a header check.
 */
#include "platform/images/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "platform/files.h"
#include "platform/images/decoding.h"
#include "platform/runtime.h"

namespace vb {
namespace images {

// The sides are tested before the product, so the multiplication cannot overflow. 8192 x 8192 is
// exactly kMaxPixels and passes; 8193 x 8192 gives kDecodeMemory although both sides are within
// kMaxSide.
int32_t CheckSize(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return kDecodeHeader;
  if (width * height > kMaxPixels) return kDecodeMemory;
  return 0;
}

FileBytes ReadPictureFile(std::string_view path) {
  FileBytes f;
  try {
    if (!FileExists(path)) return {kDecodeOpen, {}};
    // The length is tested before anything is read, so an oversized file never costs its memory.
    if (FileLen(path) > kMaxFileBytes) return {kDecodeMemory, {}};
    // Read in one piece of the file's own length.
    BinaryFile file;
    file.Open(path, BinaryFile::Mode::ReadOnly, false);
    f.bytes = file.GetAvailable(1, static_cast<size_t>(file.Lof()));
  } catch (const RuntimeError&) {
    // A RuntimeError from any step above, reading included, ends as kDecodeOpen.
    return {kDecodeOpen, {}};
  }
  return f;
}

// The picture is null when it cannot be allocated, so callers must test it. Its pixels start out
// uninitialised: a decoder has to write or clear each row itself.
QImage NewIndexed(int width, int height, std::vector<QRgb> palette) {
  QImage image(width, height, QImage::Format_Indexed8);
  if (image.isNull()) return image;
  // This also cuts a palette longer than 256 entries, and gives every possible index byte a
  // colour.
  palette.resize(256, qRgb(0, 0, 0));
  image.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
  return image;
}

QImage NewMono(int width, int height, QRgb clear, QRgb set) {
  QImage image(width, height, QImage::Format_Mono);
  if (image.isNull()) return image;
  image.setColorTable({clear, set});
  return image;
}

// Bits are only ever ORed into the row, so it must be zeroed before the first plane, and planes
// may then come in any order. The plane must be 0 to 7, or its bit would leave the pixel's byte.
void AddPlane(const uint8_t* bits, int width, int plane, uint8_t* row) {
  // Each byte of the plane gives eight pixels at once.
  static const auto spread = [] {
    // Entry b holds eight pixel bytes of 0 or 1, with the highest bit of b in the lowest byte. For
    // 0xA0, bits 7 and 5 give pixels 0 and 2, so the entry is 0x10001; shifted by plane 3 it adds
    // 8 to both. Copied to memory, the lowest byte is the leftmost pixel on a little-endian
    // machine.
    std::array<uint64_t, 256> t{};
    for (int b = 0; b < 256; ++b)
      for (int i = 0; i < 8; ++i)
        if (b & (0x80 >> i)) t[static_cast<size_t>(b)] |= uint64_t{1} << (8 * i);
    return t;
  }();
  const int whole = width / 8;
  for (int k = 0; k < whole; ++k) {
    uint64_t pixels;
    // memcpy because the row carries no promise of 8-byte alignment.
    std::memcpy(&pixels, row + 8 * k, 8);
    pixels |= spread[bits[k]] << plane;
    std::memcpy(row + 8 * k, &pixels, 8);
  }
  // The last width % 8 pixels go one at a time, so nothing is written past the row's width. With
  // width 10, pixels 8 and 9 come from the top two bits of bits[1].
  for (int x = whole * 8; x < width; ++x)
    if (bits[x >> 3] & (0x80 >> (x & 7))) row[x] = static_cast<uint8_t>(row[x] | 1 << plane);
}

// Needs bits of at least 1, since the step divides by levels - 1. Two bits give 0, 85, 170 and
// 255, so the ramp always ends on full white.
std::vector<QRgb> GreyPalette(int bits) {
  const int levels = 1 << bits;
  std::vector<QRgb> p;
  for (int i = 0; i < levels; ++i) {
    int v = i * 255 / (levels - 1);
    p.push_back(qRgb(v, v, v));
  }
  return p;
}

}  // namespace images

namespace {

using images::Failed;

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Lower case and without the dot. A dot before the last separator belongs to a folder, so
// "a.b/file" has no extension; "x.tar.GZ" gives "gz".
std::string ExtensionOf(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return Lower(path.substr(dot + 1));
}

bool StartsWith(const std::string& data, std::string_view prefix) {
  return data.size() >= prefix.size() && std::string_view(data).substr(0, prefix.size()) == prefix;
}

// Reads bytes with the Qt reader of one format; -3 when it fails on them.
DecodedPicture DecodeWithQt(const std::string& bytes, const char* format) {
  // The bytes are not copied: the caller's string must stay alive and unchanged until the read is
  // done.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  // With both detections off, only the named format is tried, whatever the content looks like.
  reader.setAutoDetectImageFormat(false);
  reader.setDecideFormatFromContent(false);
  // The limit is in megabytes: 64M pixels of 4 bytes make 256. It also bounds formats that report
  // no size before being read.
  reader.setAllocationLimit(static_cast<int>(images::kMaxPixels * 4 >> 20));
  if (!reader.canRead()) return Failed(kDecodeHeader);
  const QSize size = reader.size();
  if (size.isValid())
    if (int32_t c = images::CheckSize(size.width(), size.height())) return Failed(c);
  QImage image = reader.read();
  if (image.isNull()) return Failed(kDecodeRead);
  return {0, std::move(image)};
}

// A file read, then handed to a decoder of its bytes.
template <class Decode>
DecodedPicture FromFile(std::string_view path, Decode decode) {
  images::FileBytes f = images::ReadPictureFile(path);
  if (f.code != 0) return Failed(f.code);
  return decode(f.bytes);
}

// The lengths are spelled out because the signatures contain a zero byte, where a plain literal
// would be cut.
bool IsTiff(const std::string& d) { return StartsWith(d, std::string_view("II*\0", 4)) || StartsWith(d, std::string_view("MM\0*", 4)); }

// A Targa header: a colour map type of 0 or 1, a known image type, a size
// and a pixel depth it can have.
bool IsTarga(const std::string& d) {
  // All fields read below lie within these 18 bytes, so the reader's ok() needs no test.
  if (d.size() < 18) return false;
  images::Bytes b(d);
  b.skip(1);
  const uint8_t mapType = b.u8(), type = b.u8();
  b.seek(12);
  const uint16_t w = b.le16(), h = b.le16();
  const uint8_t depth = b.u8();
  const bool typeOk = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
  const bool depthOk = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
  return mapType <= 1 && typeOk && depthOk && w > 0 && h > 0;
}

}  // namespace

QImage LoadPicture(std::string_view path) {
  if (!FileExists(path)) Raise(ErrFileNotFound, ErrorDescription(ErrFileNotFound) + " : " + std::string(path));
  const std::string ext = ExtensionOf(path);
  images::FileBytes f = images::ReadPictureFile(path);
  // Starts as a failure, so an unreadable file, "emf" and unrecognised bytes all reach the raise
  // below.
  DecodedPicture d{kDecodeHeader, {}};
  if (f.code == 0) {
    if (ext == "bmp" || ext == "dib") d = DecodeWithQt(f.bytes, "bmp");
    else if (ext == "gif") d = DecodeWithQt(f.bytes, "gif");
    else if (ext == "jpg" || ext == "jpeg") d = DecodeWithQt(f.bytes, "jpeg");
    else if (ext == "pcx") d = images::DecodeWithMagick(f.bytes, "PCX");
    else if (ext == "wmf") d = images::DecodeWithMagick(f.bytes, "WMF");
    else if (ext != "emf") {
      // Another extension: what Qt's own readers recognise in the bytes.
      QImage image = QImage::fromData(reinterpret_cast<const uchar*>(f.bytes.data()), static_cast<int>(f.bytes.size()));
      if (!image.isNull() && images::CheckSize(image.width(), image.height()) == 0) d = {0, std::move(image)};
    }
  }
  if (d.code != 0 || d.image.isNull())
    Raise(ErrInvalidPicture, "Image incorrecte : " + std::string(path));
  return d.image;
}

DecodedPicture ReadBMP(std::string_view path, int) {
  return FromFile(path, [](const std::string& d) {
    if (StartsWith(d, "BM")) {
      // Qt's reader gives what it has of a packed bitmap cut short: the
      // file's length in its header says whether it is all there.
      images::Bytes b(d, 2);
      // Bytes 2 to 5 hold the length. Zero is accepted as not stated, and extra bytes after the
      // stated length do no harm.
      const uint32_t length = b.le32();
      if (!b.ok() || (length != 0 && d.size() < length)) return Failed(kDecodeRead);
      return DecodeWithQt(d, "bmp");
    }
    if (StartsWith(d, "\x52\xCC")) return images::DecodeWithMagick(d, "RLE");  // Utah RLE
    return Failed(kDecodeHeader);
  });
}

DecodedPicture ReadCUT(std::string_view path, int) {
  return FromFile(path, [path](const std::string& d) {
    // The palette is the file of the same name with the extension .pal.
    std::string palette;
    // Without a dot, rfind gives npos and the whole path is kept. When no spelling is found the
    // palette stays empty and decoding still goes ahead.
    std::string base(path.substr(0, path.rfind('.')));
    for (const char* ext : {".pal", ".PAL", ".Pal"}) {
      images::FileBytes p = images::ReadPictureFile(base + ext);
      if (p.code == 0) {
        palette = std::move(p.bytes);
        break;
      }
    }
    return images::DecodeCut(d, palette);
  });
}

DecodedPicture ReadIFF(std::string_view path, int) { return FromFile(path, [](const std::string& d) { return images::DecodeIff(d); }); }
DecodedPicture ReadIMG(std::string_view path, int) { return FromFile(path, [](const std::string& d) { return images::DecodeGemImg(d); }); }
DecodedPicture ReadMAC(std::string_view path, int) { return FromFile(path, [](const std::string& d) { return images::DecodeMacPaint(d); }); }
DecodedPicture ReadMSP(std::string_view path, int) { return FromFile(path, [](const std::string& d) { return images::DecodeMsp(d); }); }
DecodedPicture ReadPIC(std::string_view path, int) { return FromFile(path, [](const std::string& d) { return images::DecodePic(d); }); }

DecodedPicture ReadTGA(std::string_view path, int) {
  return FromFile(path, [](const std::string& d) {
    if (!IsTarga(d)) return Failed(kDecodeHeader);
    DecodedPicture r = DecodeWithQt(d, "tga");
    // Magick++ is the second try after any Qt failure, and its code is then the one reported.
    return r.code == 0 ? r : images::DecodeWithMagick(d, "TGA");
  });
}

DecodedPicture ReadTIF(std::string_view path, int) {
  return FromFile(path, [](const std::string& d) {
    if (!IsTiff(d)) return Failed(kDecodeHeader);
    DecodedPicture r = DecodeWithQt(d, "tiff");
    return r.code == 0 ? r : images::DecodeWithMagick(d, "TIFF");
  });
}

// Whether the records of a first-version graphics file hold a bitmap; its
// reader would make an empty picture of the drawing's size otherwise.
bool WpgHasBitmap(const std::string& d) {
  images::Bytes b(d);
  b.seek(4);
  // A start beyond the end clears ok(), so the loop never runs and the answer is false.
  b.seek(b.le32());
  while (b.ok() && b.left() > 0) {
    const uint8_t type = b.u8();
    uint32_t length = b.u8();
    if (length == 0xFF) {
      // Lengths take one byte, or 0xFF and 16 bits, or with the top bit set 31 bits, high half
      // first. FF 01 80 00 10 gives 0x8001, then 1 << 16 | 0x1000, which is 69632.
      length = b.le16();
      if (length & 0x8000) length = (length & 0x7FFF) << 16 | b.le16();
    }
    if (type == 0x0B || type == 0x14) return true;  // bitmaps of type 1 and 2
    if (type == 0x10) break;                        // the end
    // A length running past the end clears ok() and stops the loop.
    b.skip(length);
  }
  return false;
}

DecodedPicture ReadWPG(std::string_view path, int) {
  return FromFile(path, [](const std::string& d) {
    // FF "WPC", the start of the records, then the product (1) and the file
    // type (22, a graphics file), the major version (1 or 2).
    if (d.size() < 16 || !StartsWith(d, "\xFFWPC") || d[8] != 1 || d[9] != 0x16) return Failed(kDecodeHeader);
    if (d[10] == 1 && !WpgHasBitmap(d)) return Failed(kDecodeNoBitmap);
    return images::DecodeWithMagick(d, "WPG");
  });
}

// The extension comes without its dot, in any case. Null means no decoder here, so test the result
// before calling it.
Decoder DecoderFor(std::string_view extension) {
  struct Entry { const char* ext; Decoder decoder; };
  static const Entry table[] = {
      {"rle", ReadBMP}, {"cut", ReadCUT}, {"iff", ReadIFF}, {"lbm", ReadIFF}, {"gem", ReadIMG},
      {"img", ReadIMG}, {"mac", ReadMAC}, {"msp", ReadMSP}, {"pic", ReadPIC}, {"tga", ReadTGA},
      {"tif", ReadTIF}, {"wpg", ReadWPG},
  };
  const std::string ext = Lower(extension);
  for (const Entry& e : table)
    if (ext == e.ext) return e.decoder;
  return nullptr;
}

std::string DecoderErrorText(int32_t code) {
  static const char* const texts[] = {
      "Ouverture impossible",
      "Erreur d'allocation memoire",
      "Erreur lecture fichier",
      "Erreur creation DIB",
      "Création bitmap impossible",
      "Allocation memoire impossible pour DIB",
      "Fichier GIF erroné",
      "Premier code erroné dans le fichier GIF",
      "Mauvais compteur de bits dans le fichier GIF",
      "Entête de fichier erroné",
      "Pas de bitmap dans le fichier",
      "Création de palette impossible",
  };
  // Codes -1 to -12 map to entries 0 to 11, so the order of the texts is fixed by the codes: -10
  // gives entry 9. Anything else, 0 included, gives an empty string.
  if (code > -1 || code < -12) return {};
  return texts[-code - 1];
}

}  // namespace vb
