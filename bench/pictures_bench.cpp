// Decoding a 4000 x 3000 picture in each format our own decoders read,
// beside a plain read of the same file (the reference of the ratio).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/dossier_temporaire.h"
#include "platform/files.h"
#include "platform/images/pictures.h"

namespace {

// The width is a multiple of 8 so that a row of one bit plane fills whole bytes: 4000 / 8 = 500 in
// Msp, Img and Ilbm. Pic and Cut store a byte per pixel, 12,000,000 in all.
constexpr int kLargeur = 4000, kHauteur = 3000;

// Appends integers to a growing byte string, the byte order chosen at each call. The methods
// return the object, so a header is one chain in file order: le16(0x1234) appends 34 then 12
// (hex), be16 appends 12 then 34.
struct Ecrire {
  std::string s;
  Ecrire& u8(int v) { s += static_cast<char>(v); return *this; }
  Ecrire& le16(int v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
  Ecrire& be16(int v) { return u8(v >> 8 & 0xFF).u8(v & 0xFF); }
  Ecrire& be32(uint32_t v) { return be16(static_cast<int>(v >> 16)).be16(static_cast<int>(v & 0xFFFF)); }
};

// A byte of the picture, never 0xFF (the run marker of the PC Paint file).
char Octet(int x, int y) { return static_cast<char>((x * 7 + y * 3) % 200); }

std::string Msp() {
  Ecrire e;
  e.le16(0x694C).le16(0x536E).le16(kLargeur).le16(kHauteur);
  e.s.append(24, '\0');
  const int rangee = kLargeur / 8;
  // The table of row lengths precedes all the rows, so the rows gather here while e takes the
  // lengths. A row is two runs of 250 bytes, each after its count: 2 x 251 = 502.
  std::string lignes;
  for (int y = 0; y < kHauteur; ++y) {
    std::string ligne;
    for (int x = 0; x < rangee; x += 250) {
      const int n = std::min(250, rangee - x);
      ligne += static_cast<char>(n);
      for (int i = 0; i < n; ++i) ligne += Octet(x + i, y);
    }
    e.le16(static_cast<int>(ligne.size()));
    lignes += ligne;
  }
  return e.s + lignes;
}

std::string Pic() {
  Ecrire e;
  e.le16(0x1234).le16(kLargeur).le16(kHauteur).le16(0).le16(0).u8(0x08).u8(0xFF).u8(0).le16(0).le16(0);
  const size_t total = static_cast<size_t>(kLargeur) * kHauteur, parBloc = 60000;
  e.le16(static_cast<int>((total + parBloc - 1) / parBloc));
  for (size_t debut = 0; debut < total; debut += parBloc) {
    const size_t n = std::min(parBloc, total - debut);
    // The first length covers its own two bytes, the two of n and the marker byte: 60,000 + 5 =
    // 60,005. It must fit in 16 bits, which bounds parBloc.
    e.le16(static_cast<int>(n + 5)).le16(static_cast<int>(n)).u8(0xFF);
    for (size_t i = debut; i < debut + n; ++i) e.s += Octet(static_cast<int>(i % kLargeur), static_cast<int>(i / kLargeur));
  }
  return e.s;
}

std::string Img() {
  Ecrire e;
  e.be16(1).be16(8).be16(1).be16(1).be16(85).be16(85).be16(kLargeur).be16(kHauteur);
  const int rangee = kLargeur / 8;
  for (int y = 0; y < kHauteur; ++y)
    for (int x = 0; x < rangee; x += 250) {
      const int n = std::min(250, rangee - x);
      // The count is a single byte, hence runs of 250 at most; a row takes two, 504 bytes with
      // their codes.
      e.u8(0x80).u8(n);
      for (int i = 0; i < n; ++i) e.s += Octet(x + i, y);
    }
  return e.s;
}

std::string Ilbm() {
  const int rangee = kLargeur / 8;
  Ecrire body;
  for (int y = 0; y < kHauteur; ++y)
    for (int p = 0; p < 8; ++p)
      for (int x = 0; x < rangee; x += 125) {
        const int n = std::min(125, rangee - x);
        // ByteRun1 stores a literal run's length less one, up to 127: 125 bytes give 124. Each
        // plane's row is packed separately, as 4 x 126 = 504 bytes.
        body.u8(n - 1);
        for (int i = 0; i < n; ++i) body.s += Octet(x + i, y + p);
      }
  Ecrire bmhd;
  bmhd.be16(kLargeur).be16(kHauteur).be16(0).be16(0).u8(8).u8(0).u8(1).u8(0).be16(0).u8(1).u8(1).be16(kLargeur).be16(kHauteur);
  std::string cmap;
  for (int i = 0; i < 256; ++i) cmap += std::string{static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>(i / 2)};
  Ecrire chunks;
  chunks.s += "BMHD";
  chunks.be32(static_cast<uint32_t>(bmhd.s.size())).s += bmhd.s;
  chunks.s += "CMAP";
  chunks.be32(static_cast<uint32_t>(cmap.size())).s += cmap;
  chunks.s += "BODY";
  chunks.be32(static_cast<uint32_t>(body.s.size())).s += body.s;
  Ecrire e;
  e.s = "FORM";
  // The FORM size includes the four bytes of "ILBM". The chunk sizes (20, 768 and 12,096,000) are
  // even, so no IFF pad byte is needed; an odd one would require it.
  e.be32(static_cast<uint32_t>(chunks.s.size() + 4)).s += "ILBM" + chunks.s;
  return e.s;
}

std::string Cut() {
  Ecrire e;
  e.le16(kLargeur).le16(kHauteur).le16(0);
  for (int y = 0; y < kHauteur; ++y) {
    std::string ligne;
    for (int x = 0; x < kLargeur; x += 120) {
      const int n = std::min(120, kLargeur - x);
      ligne += static_cast<char>(n);
      for (int i = 0; i < n; ++i) ligne += Octet(x + i, y);
    }
    // The closing zero counts in the row's length: 33 runs of 120 and one of 40 give 34 counts +
    // 4,000 pixels + 1 = 4,035.
    ligne += '\0';
    e.le16(static_cast<int>(ligne.size())).s += ligne;
  }
  return e.s;
}

std::string Fichier(const char* nom, const std::function<std::string()>& faire) {
  static const DossierTemporaire temporaire("telvora-bench-images");
  const std::string& dossier = temporaire.chemin;
  if (!*nom) return dossier;
  const std::string chemin = dossier + "/" + nom;
  // The benchmark library may call a function several times to settle its iteration count; the
  // picture is generated on the first call and reused by name, so each format needs its own name.
  if (!vb::FileExists(chemin)) vb::AtomicReplace(chemin, faire());
  return chemin;
}

void Decoder(benchmark::State& state, const char* nom, std::string (*faire)(), vb::Decoder decodeur) {
  const std::string chemin = Fichier(nom, faire);
  for (auto _ : state) {
    vb::DecodedPicture d = decodeur(chemin, 1);
    if (d.code != 0) state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(d.image.constBits());
  }
  // The reference: reading the same file, the best of a few.
  double lecture = 1e9;
  // These reads follow the timed loop and stay out of its time. The fastest is kept, in seconds;
  // the starting 1e9 gives way to the first read.
  for (int i = 0; i < 5; ++i) {
    const auto debut = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(vb::ReadAll(chemin).size());
    lecture = std::min(lecture, std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
  }
  state.counters["lecture_ms"] = lecture * 1000;
  state.counters["Mo"] = static_cast<double>(vb::FileLen(chemin)) / 1e6;
}

void BM_DecoderMSP(benchmark::State& s) { Decoder(s, "grande.msp", Msp, vb::ReadMSP); }
void BM_DecoderPIC(benchmark::State& s) { Decoder(s, "grande.pic", Pic, vb::ReadPIC); }
void BM_DecoderIMG(benchmark::State& s) { Decoder(s, "grande.img", Img, vb::ReadIMG); }
void BM_DecoderIFF(benchmark::State& s) { Decoder(s, "grande.lbm", Ilbm, vb::ReadIFF); }
void BM_DecoderCUT(benchmark::State& s) { Decoder(s, "grande.cut", Cut, vb::ReadCUT); }

}  // namespace

BENCHMARK(BM_DecoderMSP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecoderPIC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecoderIMG)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecoderIFF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecoderCUT)->Unit(benchmark::kMillisecond);
