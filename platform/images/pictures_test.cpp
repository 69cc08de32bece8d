/*
 * Checks the picture decoders and LoadPicture against small files whose pixels are known
 * beforehand. The older formats are mostly built byte by byte with Octets, the others written by
 * Qt or Magick++ from one reference picture. Fichier puts the bytes in a test folder and returns
 * the path, the reader under test opens it, and Pixels flattens the result for comparison with the
 * expected list. The table in Fixtures drives both the test of good files and the test of
 * shortened ones, so a new row there must suit both.
 */
#include "platform/images/pictures.h"

#include <Magick++.h>

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "testing/test_folder.h"

namespace {

using testing_support::TestFolder;
using testing_support::WriteFile;

// ---- fixtures made by hand -------------------------------------------------------

struct Octets {
  // Each method below appends to this string and returns the object, so that a header reads as one
  // chain in file order.
  std::string s;
  // The cast keeps the low 8 bits, so bytes above 7F such as 0xB9 can be given as plain ints.
  Octets& u8(int v) { s += static_cast<char>(v); return *this; }
  Octets& le16(int v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
  Octets& be16(int v) { return u8(v >> 8 & 0xFF).u8(v & 0xFF); }
  Octets& le32(uint32_t v) { return le16(static_cast<int>(v & 0xFFFF)).le16(static_cast<int>(v >> 16)); }
  Octets& be32(uint32_t v) { return be16(static_cast<int>(v >> 16)).be16(static_cast<int>(v & 0xFFFF)); }
  Octets& text(std::string_view t) { s += t; return *this; }
  Octets& bytes(std::initializer_list<int> v) { for (int b : v) u8(b); return *this; }
  Octets& zeros(size_t n) { s.append(n, '\0'); return *this; }
};

// qRgb sets alpha to FF, which is why the pixels compared with these have their alpha forced to FF
// too.
const QRgb kBlanc = qRgb(255, 255, 255), kNoir = qRgb(0, 0, 0);

// The 8 x 2 picture of one-bit rows AA and 0F, in the colours of a set and
// of a clear bit.
std::vector<QRgb> Rangees(QRgb set, QRgb clear) {
  // Bit 80 is the leftmost pixel: AA gives set, clear, set, clear and so on, 0F gives four clear
  // pixels and then four set ones. The rows differ, so a picture read upside down fails the
  // comparison.
  std::vector<QRgb> p;
  for (int bits : {0xAA, 0x0F})
    for (int x = 0; x < 8; ++x) p.push_back(bits & (0x80 >> x) ? set : clear);
  return p;
}

// The pixels from the top row down, left to right, the order of the expected lists. Alpha is
// forced to opaque, so the image's format does not matter to the comparison.
std::vector<QRgb> Pixels(const QImage& image) {
  std::vector<QRgb> p;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) p.push_back(image.pixel(x, y) | 0xFF000000u);
  return p;
}

std::string MspV1() {
  Octets o;
  // Four words and 24 zero bytes make a header of 32 bytes; version 1 then has its rows unpacked,
  // here one byte each.
  o.le16(0x6144).le16(0x4D6E).le16(8).le16(2).zeros(24);
  return o.u8(0xAA).u8(0x0F).s;
}

std::string MspV2() {
  Octets o;
  o.le16(0x694C).le16(0x536E).le16(8).le16(2).zeros(24);
  // These lengths must match the packed bytes below: 2 for row 0 (1, AA) and 3 for row 1 (0, 1,
  // 0F).
  o.le16(2).le16(3);             // the packed length of each row
  o.bytes({1, 0xAA});            // one byte as it is
  return o.bytes({0, 1, 0x0F}).s;  // 0x0F once
}

// PC Paint, one plane of one bit, one block with the run marker FE; the
// rows from the bottom up.
std::string Pic() {
  Octets o;
  // The plane byte 01 means one plane of one bit. Palette type 0 with length 0 makes DecodePic
  // choose its black and white, so a set bit is white.
  o.le16(0x1234).le16(8).le16(2).le16(0).le16(0).u8(0x01).u8(0xFF).u8(0).le16(0).le16(0);
  o.le16(1);                                   // blocks
  // The block's length counts its own 5 header bytes besides the 4 packed ones. A change to the
  // packed bytes must be carried over here.
  o.le16(5 + 4).le16(2).u8(0xFE);              // length, unpacked, marker
  // Unpacked this is 0F, AA. The first row goes to the bottom, so the picture has AA above 0F like
  // the other fixtures.
  return o.bytes({0xFE, 1, 0x0F, 0xAA}).s;     // 0F once (a run), then AA
}

// GEM raster of 8 x 4: a pattern run, a line standing for two, a literal
// run and a solid run.
std::string Img() {
  Octets o;
  // Version 1, a header of 8 words, one plane, a pattern of one byte, the pixel size, then width 8
  // and height 4. Without an XIMG palette colour 0 is white and 1 is black, so here a set bit is
  // black.
  o.be16(1).be16(8).be16(1).be16(1).be16(85).be16(85).be16(8).be16(4);
  o.bytes({0x00, 0x01, 0xAA});               // line 0: the pattern AA once
  o.bytes({0x00, 0x00, 0xFF, 0x02});         // the next line twice
  o.bytes({0x80, 0x01, 0x0F});               // lines 1 and 2: 0F as it is
  return o.bytes({0x81}).s;                  // line 3: one byte of FF
}

// Packs one row. For example 55 00 33 00 0F 00 00 00 00 00 becomes 04 55 00 33 00 0F, five bytes
// as they are, then FC 00, five zeros.
std::string ByteRun1(const std::string& row) {
  std::string out;
  for (size_t i = 0; i < row.size();) {
    size_t run = 1;
    while (i + run < row.size() && row[i + run] == row[i] && run < 128) ++run;
    if (run >= 2) {
      // A run of n is coded 1 - n: 2 gives -1 and the longest, 128, gives -127. The code -128 is
      // thus not produced; DecodeIff skips it.
      out += static_cast<char>(1 - static_cast<int>(run));
      out += row[i];
      i += run;
    } else {
      // The literal stretch ends just before two equal bytes, which the next turn packs as a run,
      // or at 128 bytes, whose code is 127.
      size_t j = i + 1;
      while (j < row.size() && !(j + 1 < row.size() && row[j] == row[j + 1]) && j - i < 128) ++j;
      out += static_cast<char>(j - i - 1);
      out.append(row, i, j - i);
      i = j;
    }
  }
  return out;
}

// For i from 0 to 31 each channel stays within 0 to 255 and each colour is distinct, so a wrong
// index or swapped channels show up.
QRgb CouleurIlbm(int i) { return qRgb(i * 8, 255 - i * 8, i); }
// Row 1 counts down from 31 to 24 so that planes 3 and 4, empty in row 0, have bits set.
int IndiceIlbm(int x, int y) { return y == 0 ? x : 31 - x; }

// ILBM of 8 x 2 in 5 planes packed with ByteRun1 and 32 colours; pixel x of
// row 0 has colour x, of row 1 colour 31 - x.
std::string Ilbm(int largeur = 8, int hauteur = 2) {
  std::string cmap, body;
  for (int i = 0; i < 32; ++i) cmap += std::string{static_cast<char>(qRed(CouleurIlbm(i))), static_cast<char>(qGreen(CouleurIlbm(i))), static_cast<char>(qBlue(CouleurIlbm(i)))};
  // The body is that of 8 x 2 whatever size is asked for. Other arguments change the header alone,
  // which is how the huge header is made.
  for (int y = 0; y < 2; ++y) {
    std::string row;
    for (int p = 0; p < 5; ++p) {
      int bits = 0;
      for (int x = 0; x < 8; ++x)
        if (IndiceIlbm(x, y) >> p & 1) bits |= 0x80 >> x;
      row += static_cast<char>(bits);
      // A plane's row takes a whole number of words: 8 pixels fill one byte and this one completes
      // the word.
      row += '\0';
    }
    body += ByteRun1(row);
  }
  Octets bmhd;
  // After the size and position: 5 planes, no mask, compression 1 (ByteRun1).
  bmhd.be16(largeur).be16(hauteur).be16(0).be16(0).u8(5).u8(0).u8(1).u8(0).be16(0).u8(10).u8(11).be16(320).be16(200);
  Octets chunks;
  chunks.text("BMHD").be32(static_cast<uint32_t>(bmhd.s.size())).text(bmhd.s);
  chunks.text("CMAP").be32(static_cast<uint32_t>(cmap.size())).text(cmap);
  chunks.text("BODY").be32(static_cast<uint32_t>(body.size())).text(body);
  // A chunk of odd length is followed by a byte its length does not count. The 8 x 2 body needs
  // it: its rows pack to 8 and 11 bytes, 19 in all.
  if (body.size() % 2) chunks.u8(0);
  Octets o;
  // The FORM length covers the type "ILBM" as well, hence the 4.
  return o.text("FORM").be32(static_cast<uint32_t>(chunks.s.size() + 4)).text("ILBM").text(chunks.s).s;
}

QRgb CouleurCut(int i) { return qRgb(i * 30, 255 - i * 30, i); }

std::string Cut() {
  Octets o;
  o.le16(8).le16(2).le16(0);
  // The word before a row counts its packed bytes: the count 8, eight values and the closing 0
  // make 10.
  o.le16(10).bytes({8, 0, 1, 2, 3, 4, 5, 6, 7, 0});  // row 0: 0 to 7 as they are
  // The high bit of 88 marks a run and the low bits give its length, 8.
  return o.le16(3).bytes({0x88, 3, 0}).s;             // row 1: eight 3s
}

std::string PaletteCut() {
  Octets o;
  // The 7 is the highest colour index, for 8 colours; the three 255s are the channels' maxima, so
  // the values below need no scaling.
  o.text("AH").le16(0xA).le16(0).u8('A').u8(0).le16(0).le16(0).le16(7).le16(255).le16(255).le16(255);
  o.text("Dr. Halo").zeros(12);
  for (int i = 0; i < 8; ++i) o.le16(qRed(CouleurCut(i))).le16(qGreen(CouleurCut(i))).le16(qBlue(CouleurCut(i)));
  return o.s;
}

// MacPaint: the header, then row 0 with its first pixel black, then white rows.
std::string MacPaint() {
  Octets o;
  o.zeros(512);
  // A row is 576 / 8 = 72 bytes. BA is -70 as a signed byte, a run of 71, which with the one
  // literal byte fills the row.
  o.bytes({0, 0x80, 0xBA, 0});  // one byte as it is, then 71 zero bytes
  // B9 is -71, a run of 72 zeros: one white row.
  for (int y = 1; y < 720; ++y) o.bytes({0xB9, 0});
  return o.s;
}

std::string Wpg(bool bitmap) {
  Octets o;
  // The header is 16 bytes long, and the 16 in it is the offset of the first record.
  o.u8(0xFF).text("WPC").le32(16).u8(1).u8(0x16).u8(1).u8(0).le16(0).le16(0);
  o.u8(0x0F).u8(6).u8(1).u8(0).le16(100).le16(100);  // start of the graphics
  if (bitmap) {
    o.u8(0x0E).u8(10).le16(0).le16(2).bytes({0, 0, 0, 255, 255, 255});  // black and white
    // Each record has its type, its length and its body. Here five words and four packed bytes
    // make 14; 01 AA is one byte as it is.
    o.u8(0x0B).u8(14).le16(8).le16(2).le16(1).le16(75).le16(75).bytes({0x01, 0xAA, 0x01, 0x0F});
  }
  else
    o.u8(0x05).u8(8).le16(0).le16(0).le16(100).le16(100);  // a line, nothing else
  return o.u8(0x10).u8(0).s;
}

// A placeable metafile of a red rectangle.
std::string Wmf() {
  Octets records;
  // A record starts with its size in 16-bit words, counting the size itself: 2 for it, 1 for the
  // function and 2 parameters make 5. Coordinates are stored y before x.
  records.le32(5).le16(0x020B).le16(0).le16(0);                            // window origin
  records.le32(5).le16(0x020C).le16(50).le16(100);                         // window extent
  records.le32(7).le16(0x02FC).le16(0).le32(0x000000FF).le16(0);           // a red solid brush
  records.le32(4).le16(0x012D).le16(0);                                    // selected
  records.le32(7).le16(0x041B).le16(50).le16(100).le16(0).le16(0);         // the rectangle
  records.le32(3).le16(0);                                                 // end
  Octets header;
  // The total size is in words too, these 9 included; the 7 is the size of the longest record and
  // must follow any longer one added above.
  header.le16(1).le16(9).le16(0x0300).le32(static_cast<uint32_t>(9 + records.s.size() / 2)).le16(1).le32(7).le16(0);
  Octets placeable;
  placeable.le32(0x9AC6CDD7).le16(0).le16(0).le16(0).le16(100).le16(50).le16(96).le32(0);
  // The placeable header ends with the exclusive or of the ten words before it.
  int sum = 0;
  for (size_t i = 0; i + 1 < placeable.s.size(); i += 2)
    sum ^= static_cast<unsigned char>(placeable.s[i]) | static_cast<unsigned char>(placeable.s[i + 1]) << 8;
  placeable.le16(sum);
  return placeable.s + header.s + records.s;
}

// ---- fixtures written by Qt and Magick++ ---------------------------------------------

QImage Reference() {
  QImage image(8, 2, QImage::Format_RGB32);
  // Three colours in all, few enough for the palette formats to keep exactly. Even columns change
  // between the rows and the two end columns differ, so a flip either way is noticed.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) image.setPixel(x, y, x % 2 ? qRgb(200, 30, 40) : qRgb(20, 60 + 20 * y, 220));
  return image;
}

std::string WrittenByQt(const char* format) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  EXPECT_TRUE(writer.write(Reference())) << format;
  return std::string(data.constData(), static_cast<size_t>(data.size()));
}

std::string WrittenByMagick(const char* format, bool rle = false) {
  Magick::InitializeMagick(nullptr);
  // Magick++ takes the pixels packed without gaps. QImage pads RGB888 lines to 4 bytes, but 8
  // pixels are 24 bytes and need no padding; another width could break this.
  QImage ref = Reference().convertToFormat(QImage::Format_RGB888);
  Magick::Image image(8, 2, "RGB", Magick::CharPixel, ref.constBits());
  if (rle) {
    // Run-length bitmaps hold palette indices, so the picture is made a palette one before the
    // compression is asked for.
    image.type(Magick::PaletteType);
    image.compressType(Magick::RLECompression);
  }
  // A blob has no file name to tell the format, so the coder is named.
  image.magick(format);
  Magick::Blob blob;
  image.write(&blob);
  return std::string(static_cast<const char*>(blob.data()), blob.length());
}

std::string Fichier(const TestFolder& dir, const std::string& nom, const std::string& octets) {
  const std::string chemin = dir.File(nom);
  WriteFile(chemin, octets);
  return chemin;
}

// ---- tests ------------------------------------------------------------------------

struct Cas {
  const char* nom;
  // A function rather than the bytes, so that the file is made when a test asks for it.
  std::function<std::string()> fichier;
  vb::Decoder decodeur;
  int largeur, hauteur;
  std::function<std::vector<QRgb>()> pixels;  // all of them; empty: only the size
};

std::vector<QRgb> PixelsIlbm() {
  std::vector<QRgb> p;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) p.push_back(CouleurIlbm(IndiceIlbm(x, y)));
  return p;
}

std::vector<QRgb> PixelsCut() {
  std::vector<QRgb> p;
  for (int x = 0; x < 8; ++x) p.push_back(CouleurCut(x));
  for (int x = 0; x < 8; ++x) p.push_back(CouleurCut(3));
  return p;
}

std::vector<QRgb> PixelsImg() {
  std::vector<QRgb> p = Rangees(kNoir, kBlanc);
  std::vector<QRgb> ligne(p.begin() + 8, p.end());
  p.insert(p.end(), ligne.begin(), ligne.end());
  p.insert(p.end(), 8, kNoir);
  return p;
}

const std::vector<Cas>& Fixtures() {
  // Built at the first call and shared by the tests. Ilbm is wrapped in a lambda because a
  // function pointer does not carry its default arguments.
  static const std::vector<Cas> cas = {
      {"a.msp", MspV1, vb::ReadMSP, 8, 2, [] { return Rangees(kBlanc, kNoir); }},
      {"b.msp", MspV2, vb::ReadMSP, 8, 2, [] { return Rangees(kBlanc, kNoir); }},
      {"a.pic", Pic, vb::ReadPIC, 8, 2, [] { return Rangees(kBlanc, kNoir); }},
      {"a.img", Img, vb::ReadIMG, 8, 4, PixelsImg},
      {"a.lbm", [] { return Ilbm(); }, vb::ReadIFF, 8, 2, PixelsIlbm},
      {"a.cut", Cut, vb::ReadCUT, 8, 2, PixelsCut},
      {"a.mac", MacPaint, vb::ReadMAC, 576, 720, {}},
      {"a.wpg", [] { return Wpg(true); }, vb::ReadWPG, 8, 2, [] { return Rangees(kBlanc, kNoir); }},
      {"a.tif", [] { return WrittenByQt("tiff"); }, vb::ReadTIF, 8, 2, [] { return Pixels(Reference()); }},
      {"a.tga", [] { return WrittenByMagick("TGA"); }, vb::ReadTGA, 8, 2, [] { return Pixels(Reference()); }},
      {"a.rle", [] { return WrittenByMagick("BMP3", true); }, vb::ReadBMP, 8, 2, [] { return Pixels(Reference()); }},
  };
  return cas;
}

TEST(Decoders, EachReadsItsFormatPixelByPixel) {
  TestFolder dir;
  // Must share the folder and base name of a.cut, and be there before the loop reads it.
  Fichier(dir, "a.pal", PaletteCut());
  for (const Cas& c : Fixtures()) {
    vb::DecodedPicture d = c.decodeur(Fichier(dir, c.nom, c.fichier()), 1);
    ASSERT_EQ(d.code, 0) << c.nom;
    ASSERT_EQ(d.image.size(), QSize(c.largeur, c.hauteur)) << c.nom;
    if (c.pixels) {
      EXPECT_EQ(Pixels(d.image), c.pixels()) << c.nom;
    }
  }
  // Reads again the file the loop left behind; its table row checks the size alone.
  vb::DecodedPicture mac = vb::ReadMAC(dir.File("a.mac"), 1);
  EXPECT_EQ(mac.image.pixel(0, 0) | 0xFF000000u, kNoir);
  EXPECT_EQ(mac.image.pixel(1, 0) | 0xFF000000u, kBlanc);
  EXPECT_EQ(mac.image.pixel(0, 719) | 0xFF000000u, kBlanc);
}

TEST(Decoders, ACutWithoutItsPaletteIsInGreys) {
  TestFolder dir;
  vb::DecodedPicture d = vb::ReadCUT(Fichier(dir, "seul.cut", Cut()), 1);
  ASSERT_EQ(d.code, 0);
  EXPECT_EQ(d.image.pixel(0, 0) | 0xFF000000u, kNoir);
  // Index 7 is the highest in the file and must come out white, not as the near-black level 7 of
  // 255.
  EXPECT_EQ(d.image.pixel(7, 0) | 0xFF000000u, kBlanc);
}

TEST(Decoders, AFileCutShortIsAReadError) {
  TestFolder dir;
  for (const Cas& c : Fixtures()) {
    std::string octets = c.fichier();
    // Into the picture's last bytes (a graphics file ends with a record of
    // 2 bytes after them).
    octets.erase(octets.size() - (c.decodeur == vb::ReadWPG ? 3 : 2));
    vb::DecodedPicture d = c.decodeur(Fichier(dir, c.nom, octets), 1);
    EXPECT_EQ(d.code, vb::kDecodeRead) << c.nom;
    EXPECT_TRUE(d.image.isNull()) << c.nom;
  }
  EXPECT_EQ(vb::ReadMSP(dir.File("absent.msp"), 1).code, vb::kDecodeOpen);
}

TEST(Decoders, AHugeHeaderMakesNoPicture) {
  TestFolder dir;
  Octets msp;
  msp.le16(0x6144).le16(0x4D6E).le16(65535).le16(65535).zeros(24).zeros(64);
  Octets pic;
  // One plane of 8 bits at 30000 x 30000 would unpack to 900,000,000 bytes. DecodePic checks the
  // size before it reserves that buffer.
  pic.le16(0x1234).le16(30000).le16(30000).le16(0).le16(0).u8(0x08).u8(0xFF).u8(0).le16(0).le16(0).le16(1).le16(8).le16(60000).u8(0xFE).bytes({0xFE, 0, 0xFF, 0xFF, 1});
  struct { const char* nom; std::string octets; vb::Decoder decodeur; } cas[] = {
      {"g.msp", msp.s, vb::ReadMSP},
      {"g.pic", pic.s, vb::ReadPIC},
      {"g.lbm", Ilbm(30000, 30000), vb::ReadIFF},
  };
  for (const auto& c : cas) {
    vb::DecodedPicture d = c.decodeur(Fichier(dir, c.nom, c.octets), 1);
    // Either refusal will do, but not kDecodeRead: that would mean the decoder accepted the size
    // and went on to the data.
    EXPECT_TRUE(d.code == vb::kDecodeHeader || d.code == vb::kDecodeMemory) << c.nom << " " << d.code;
    EXPECT_TRUE(d.image.isNull()) << c.nom;
  }
}

TEST(Decoders, AFileOfAnotherFormatHasABadHeader) {
  TestFolder dir;
  const std::string tiff = WrittenByQt("tiff");
  // GEM raster has no signature in its first word, just a version from 1 to 3; a TIFF's opening II
  // or MM reads as 4949 or 4D4D and is refused.
  for (const char* ext : {"rle", "cut", "iff", "lbm", "gem", "img", "mac", "msp", "pic", "tga", "wpg"}) {
    vb::Decoder decodeur = vb::DecoderFor(ext);
    ASSERT_NE(decodeur, nullptr) << ext;
    EXPECT_EQ(decodeur(Fichier(dir, std::string("tiff.") + ext, tiff), 1).code, vb::kDecodeHeader) << ext;
  }
  EXPECT_EQ(vb::ReadTIF(Fichier(dir, "ilbm.tif", Ilbm()), 1).code, vb::kDecodeHeader);
}

TEST(Decoders, AVectorOnlyGraphicHasNoBitmap) {
  TestFolder dir;
  // The file is sound and holds one line, so the answer must differ from that for a bad header.
  EXPECT_EQ(vb::ReadWPG(Fichier(dir, "traits.wpg", Wpg(false)), 1).code, vb::kDecodeNoBitmap);
}

TEST(Decoders, ExtensionsWhateverTheirCase) {
  struct { const char* ext; vb::Decoder decodeur; } cas[] = {
      {"RLE", vb::ReadBMP}, {"Lbm", vb::ReadIFF}, {"iff", vb::ReadIFF}, {"GEM", vb::ReadIMG}, {"img", vb::ReadIMG},
      {"cut", vb::ReadCUT}, {"mac", vb::ReadMAC}, {"msp", vb::ReadMSP}, {"pic", vb::ReadPIC}, {"TGA", vb::ReadTGA},
      {"tif", vb::ReadTIF}, {"wpg", vb::ReadWPG}, {"bmp", nullptr}, {"pcx", nullptr}, {"tiff", nullptr},
  };
  for (const auto& c : cas) EXPECT_EQ(vb::DecoderFor(c.ext), c.decodeur) << c.ext;
}

TEST(Decoders, EachCodeHasItsText) {
  EXPECT_EQ(vb::DecoderErrorText(-1), "Ouverture impossible");
  EXPECT_EQ(vb::DecoderErrorText(-3), "Erreur lecture fichier");
  EXPECT_EQ(vb::DecoderErrorText(-7), "Fichier GIF erroné");
  EXPECT_EQ(vb::DecoderErrorText(-10), "Entête de fichier erroné");
  EXPECT_EQ(vb::DecoderErrorText(-11), "Pas de bitmap dans le fichier");
  EXPECT_EQ(vb::DecoderErrorText(-12), "Création de palette impossible");
  // Codes without a name in DecoderCode, such as -7, must have a text as well; 0 and -13 below are
  // the neighbours just outside the range.
  for (int code = -12; code <= -1; ++code) EXPECT_FALSE(vb::DecoderErrorText(code).empty()) << code;
  EXPECT_EQ(vb::DecoderErrorText(0), "");
  EXPECT_EQ(vb::DecoderErrorText(-13), "");
}

// Gives the number of the run-time error f raises, or 0 if it raises none. Other exceptions pass
// through and fail the test.
int ErreurDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(LoadPicture, ReadsItsFormatsByTheirExtension) {
  TestFolder dir;
  struct { const char* nom; std::string octets; } cas[] = {
      {"A.PCX", WrittenByMagick("PCX")},
      {"a.bmp", WrittenByQt("bmp")},
      {"a.DIB", WrittenByQt("bmp")},
      {"a.gif", WrittenByMagick("GIF")},
  };
  for (const auto& c : cas) {
    QImage image = vb::LoadPicture(Fichier(dir, c.nom, c.octets));
    ASSERT_EQ(image.size(), QSize(8, 2)) << c.nom;
    // Pixel (1, 0) is the reddish one, 200, 30, 40, so swapped red and blue would be caught.
    EXPECT_EQ(image.pixel(1, 0) | 0xFF000000u, Reference().pixel(1, 0)) << c.nom;
  }
  QImage wmf = vb::LoadPicture(Fichier(dir, "rectangle.wmf", Wmf()));
  ASSERT_FALSE(wmf.isNull());
  // The middle is well inside the rectangle, away from its outline. The bounds below ask for red
  // without fixing the exact shade.
  const QRgb milieu = wmf.pixel(wmf.width() / 2, wmf.height() / 2);
  EXPECT_GT(qRed(milieu), 200);
  EXPECT_LT(qGreen(milieu), 80);
}

TEST(LoadPicture, FailsOnWhatItCannotRead) {
  TestFolder dir;
  EXPECT_EQ(ErreurDe([&] { vb::LoadPicture(dir.File("absent.bmp")); }), vb::ErrFileNotFound);
  // An enhanced metafile has no renderer here.
  EXPECT_EQ(ErreurDe([&] { vb::LoadPicture(Fichier(dir, "dessin.emf", std::string(" EMF") + std::string(100, '\0'))); }),
            vb::ErrInvalidPicture);
  EXPECT_EQ(ErreurDe([&] { vb::LoadPicture(Fichier(dir, "faux.bmp", "pas une image")); }), vb::ErrInvalidPicture);
  // A readable picture under the wrong extension still fails: the extension decides the format,
  // not the content.
  EXPECT_EQ(ErreurDe([&] { vb::LoadPicture(Fichier(dir, "tiff.pcx", WrittenByQt("tiff"))); }), vb::ErrInvalidPicture);
}

}  // namespace
