// Pictures from files: the run time's picture loader and the decoders of the
// older formats, each called by its name with the file name and the zoom.
//
// Picture files come from the user's documents and from imported files:
// every reader checks its format's signature, checks sizes against the data
// and against a pixel limit before it allocates, and never reads past what
// the file holds. Files for Magick++ are handed over as bytes with the coder
// named, under resource limits; nothing is ever run.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>

namespace vb {

// The run-time error of a picture file the loader cannot read.
constexpr int ErrInvalidPicture = 481;

// The picture of a bmp, dib, gif, jpg, pcx or wmf file, by its extension
// without regard to case (another extension: the formats Qt reads by
// themselves). A missing file raises error 53; a file it cannot read, an
// .emf among them, error 481.
QImage LoadPicture(std::string_view path);

// Result codes of the decoders.
enum DecoderCode : int32_t {
  kDecodeOpen = -1,        // the file cannot be opened
  kDecodeMemory = -2,      // the picture is too large
  kDecodeRead = -3,        // the file ends before the picture
  kDecodeHeader = -10,     // not a file of the decoder's format
  kDecodeNoBitmap = -11,   // a file of the format without a picture in it
};

// What a decoder gives: the picture with code 0, or no picture and a
// negative code (-1 to -12).
struct DecodedPicture {
  int32_t code = 0;
  QImage image;
};

// The decoders. The zoom is the viewer's, applied when it copies the
// picture: a decoder gives the picture at its own size.
DecodedPicture ReadBMP(std::string_view path, int zoom);  // Windows bitmaps (RLE4, RLE8), Utah RLE
DecodedPicture ReadCUT(std::string_view path, int zoom);  // Dr. Halo, with its .pal beside it
DecodedPicture ReadIFF(std::string_view path, int zoom);  // IFF ILBM and PBM
DecodedPicture ReadIMG(std::string_view path, int zoom);  // GEM raster
DecodedPicture ReadMAC(std::string_view path, int zoom);  // MacPaint
DecodedPicture ReadMSP(std::string_view path, int zoom);  // Microsoft Paint 1 and 2
DecodedPicture ReadPIC(std::string_view path, int zoom);  // PC Paint / Pictor, Apple PICT
DecodedPicture ReadTGA(std::string_view path, int zoom);  // Targa
DecodedPicture ReadTIF(std::string_view path, int zoom);  // TIFF
DecodedPicture ReadWPG(std::string_view path, int zoom);  // the bitmaps of WordPerfect graphics

using Decoder = DecodedPicture (*)(std::string_view path, int zoom);
// The decoder of an extension without its dot, without regard to case
// ("lbm" gives ReadIFF); null for an extension no decoder takes.
Decoder DecoderFor(std::string_view extension);
// The text of a decoder's result code -1 to -12; "" for any other code.
std::string DecoderErrorText(int32_t code);

}  // namespace vb
