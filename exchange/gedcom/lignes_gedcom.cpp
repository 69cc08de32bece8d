#include "exchange/gedcom/lignes_gedcom.h"

#include <unicode/translit.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "base/chemins.h"
#include "base/settings_general.h"
#include "common/message.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace {

constexpr size_t kOctetsDecisifs = 1000;

// UTF-16 bytes (little-endian when `le`) as UTF-8.
std::string Utf16_VersUtf8(std::string_view o, bool le) {
  std::string sortie;
  sortie.reserve(o.size());
  auto unite = [&](size_t i) -> uint32_t {
    const auto a = static_cast<unsigned char>(o[i]), b = static_cast<unsigned char>(o[i + 1]);
    return le ? (a | (b << 8)) : ((a << 8) | b);
  };
  auto ecrire = [&](uint32_t c) {
    if (c < 0x80) {
      sortie += static_cast<char>(c);
    } else if (c < 0x800) {
      sortie += static_cast<char>(0xC0 | (c >> 6));
      sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      sortie += static_cast<char>(0xE0 | (c >> 12));
      sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      sortie += static_cast<char>(0xF0 | (c >> 18));
      sortie += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      sortie += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  for (size_t i = 0; i + 1 < o.size(); i += 2) {
    uint32_t c = unite(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < o.size()) {
      const uint32_t d = unite(i + 2);
      if (d >= 0xDC00 && d < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
        i += 2;
      }
    }
    ecrire(c);
  }
  return sortie;
}

// 0: not UTF-16; 1: little-endian; 2: big-endian. `marque` is the length of
// its byte-order mark.
int Sorte_Utf16(std::string_view debut, size_t& marque) {
  marque = 0;
  if (debut.size() >= 2) {
    const auto a = static_cast<unsigned char>(debut[0]), b = static_cast<unsigned char>(debut[1]);
    if (a == 0xFF && b == 0xFE) return marque = 2, 1;
    if (a == 0xFE && b == 0xFF) return marque = 2, 2;
    // "0 HEAD" without a mark: a NUL after or before each ASCII byte.
    if (debut.size() >= 4 && a != 0 && b == 0 && debut[2] != 0 && debut[3] == 0) return 1;
    if (debut.size() >= 4 && a == 0 && b != 0 && debut[2] == 0 && debut[3] != 0) return 2;
  }
  return 0;
}

}  // namespace

bool Preparer_FichierGedcom(std::string& octets) {
  octets = vb::ReadAll(CheminGedcom);
  size_t marque = 0;
  bool utf16 = false;
  if (int sorte = Sorte_Utf16(std::string_view(octets).substr(0, kOctetsDecisifs), marque)) {
    octets = Utf16_VersUtf8(std::string_view(octets).substr(marque), sorte == 1);
    utf16 = true;
  }
  const std::string_view debut = std::string_view(octets).substr(0, kOctetsDecisifs);
  if (!utf16 && debut.find("\r\n") != std::string_view::npos) return false;
  std::string separateur;
  if (debut.find("\r\n") != std::string_view::npos) separateur = "\r\n";
  else if (debut.find("\n\r") != std::string_view::npos) separateur = "\n\r";
  else if (debut.find('\n') != std::string_view::npos) separateur = "\n";
  else if (debut.find('\r') != std::string_view::npos) separateur = "\r";
  if (separateur.empty() && !utf16) {
    vb::MsgBox("Fichier GEDCOM inexploitable", vb::vbOKOnly);
    return false;
  }
  const std::string copie = vb::JoinPath(DossierTravail, "Gedc" + NomBase + ".tmp");
  // Lines ended by LF alone, with no CR anywhere, read the same as their
  // copy: the bytes read stay those of the file, and the copy only goes to
  // the disk. Otherwise the copy is also kept in memory to be read.
  const bool lireEnPlace = !utf16 && separateur == "\n" && octets.find('\r') == std::string::npos;
  std::string sortie;
  if (!lireEnPlace) sortie.reserve(octets.size() + octets.size() / 16);
  vb::BinaryFile f;
  f.Open(copie);
  // A copy that fails on the way (a full disk) is not left behind.
  struct Entamee {
    vb::BinaryFile& f;
    const std::string& chemin;
    bool complete = false;
    ~Entamee() {
      if (complete) return;
      try {
        f.Close();
      } catch (const vb::RuntimeError&) {
      }
      try {
        vb::Kill(chemin);
      } catch (const vb::RuntimeError&) {
      }
    }
  } entamee{f, copie};
  // A copy left by an earlier run is cut; a file just made is not: cutting
  // an empty file to nothing would make the file system write it out as it
  // closes, which a copy deleted at the end of the import does not need.
  if (f.Lof() != 0) f.Truncate(0);
  int64_t position = 1;
  // Written a piece at a time: one write of the whole is much slower.
  constexpr size_t kMorceau = 1 << 18;
  // Its room: a piece and the margin the walk by eight bytes may pass it by.
  size_t place = kMorceau + 64, rempli = 0;
  auto morceau = std::make_unique_for_overwrite<char[]>(place);
  auto ecrire = [&] {
    const std::string_view m(morceau.get(), rempli);
    f.Put(position, m);
    position += static_cast<int64_t>(rempli);
    if (!lireEnPlace) sortie += m;
    rempli = 0;
  };
  auto ajouter = [&](const char* ligne, size_t taille) {
    if (rempli + taille + 2 > place) {
      // A line longer than a piece.
      place = rempli + taille + 2;
      auto plus = std::make_unique_for_overwrite<char[]>(place);
      std::memcpy(plus.get(), morceau.get(), rempli);
      morceau = std::move(plus);
    }
    char* m = morceau.get() + rempli;
    std::memcpy(m, ligne, taille);
    m[taille] = '\r';
    m[taille + 1] = '\n';
    rempli += taille + 2;
    if (rempli >= kMorceau) ecrire();
  };
  const char* const premier = octets.data();
  const char* const finOctets = premier + octets.size();
  const char* ligne = premier;
  if (separateur.size() == 1) {
    // Eight bytes at a time: each eight go to the piece as they are, and
    // where they hold the separator, the bytes after it give way to CR LF.
    // A piece is written once it is full at the end of a line, or past its
    // room within a long line.
    constexpr uint64_t kUns = 0x0101010101010101ull, kHauts = 0x8080808080808080ull;
    const char c = separateur[0];
    const uint64_t motif = kUns * static_cast<unsigned char>(c);
    char* o = morceau.get() + rempli;
    const auto plein = [&](size_t seuil) {
      rempli = static_cast<size_t>(o - morceau.get());
      if (rempli >= seuil) ecrire();
      o = morceau.get() + rempli;
    };
    while (ligne + 8 <= finOctets) {
      uint64_t x;
      std::memcpy(&x, ligne, 8);
      std::memcpy(o, &x, 8);
      const uint64_t y = x ^ motif;
      const uint64_t z = (y - kUns) & ~y & kHauts;
      if (z == 0) {
        ligne += 8;
        o += 8;
        plein(kMorceau + 32);
        continue;
      }
      const auto k = static_cast<size_t>(std::countr_zero(z) / 8);
      o[k] = '\r';
      o[k + 1] = '\n';
      o += k + 2;
      ligne += k + 1;
      plein(kMorceau);
    }
    for (; ligne < finOctets; ++ligne) {
      if (*ligne == c) {
        *o++ = '\r';
        *o++ = '\n';
      } else {
        *o++ = *ligne;
      }
    }
    plein(kMorceau);
  } else if (!separateur.empty()) {
    const std::string_view o = octets;
    for (size_t fin; (fin = o.find(separateur, static_cast<size_t>(ligne - premier))) != std::string::npos;) {
      ajouter(ligne, fin - static_cast<size_t>(ligne - premier));
      ligne = premier + fin + separateur.size();
    }
  }
  ajouter(ligne, static_cast<size_t>(finOctets - ligne));
  if (rempli > 0) ecrire();
  f.Close();
  entamee.complete = true;
  CheminGedcom = copie;
  if (!lireEnPlace) octets = std::move(sortie);
  return utf16;
}

void Decouper_LigneGedcom(std::string_view ligne, std::string& niveau, std::string& balise, std::string& valeur) {
  std::string_view n, b, v;
  Decouper_LigneGedcom(ligne, n, b, v);
  niveau.assign(n);
  balise.assign(b);
  valeur.assign(v);
}

int Niveau_Ligne(std::string_view niveau) {
  int n = 0;
  size_t i = 0;
  while (i < niveau.size() && niveau[i] >= '0' && niveau[i] <= '9') {
    n = n * 10 + (niveau[i] - '0');
    if (n > 1000000) n = 1000000;
    ++i;
  }
  return n;
}

namespace {

std::string_view Cle_Vue(std::string_view renvoi) {
  std::string_view t = Sans_BlancsLigne(renvoi);
  if (!t.empty() && t.front() == '@') t.remove_prefix(1);
  if (!t.empty() && t.back() == '@') t.remove_suffix(1);
  return t;
}

// Tables for at most so many letters, numbers below the bound (4 bytes each).
constexpr size_t kSeries = 4;
constexpr size_t kNumeroMax = size_t{1} << 21;

}  // namespace

std::string Cle_Renvoi(std::string_view renvoi) { return std::string(Cle_Vue(renvoi)); }

bool Renvois::Place(std::string_view cle, size_t& serie, size_t& numero) const {
  size_t i = 0;
  while (i < cle.size() && (cle[i] < '0' || cle[i] > '9')) ++i;
  const std::string_view lettres = cle.substr(0, i), chiffres = cle.substr(i);
  if (chiffres.empty() || chiffres.size() > 7 || (chiffres[0] == '0' && chiffres.size() > 1)) return false;
  numero = 0;
  for (char c : chiffres) {
    if (c < '0' || c > '9') return false;
    numero = numero * 10 + static_cast<size_t>(c - '0');
  }
  if (numero >= kNumeroMax) return false;
  for (serie = 0; serie < series_.size(); ++serie)
    if (series_[serie].lettres == lettres) return true;
  return series_.size() < kSeries;
}

void Renvois::Placer(std::string_view renvoi, int32_t numero) {
  const std::string_view cle = Cle_Vue(renvoi);
  size_t serie = 0, n = 0;
  if (!Place(cle, serie, n)) {
    autres_[std::string(cle)] = numero;
    return;
  }
  if (serie == series_.size()) series_.push_back({std::string(cle.substr(0, cle.find_first_of("0123456789"))), {}});
  std::vector<int32_t>& numeros = series_[serie].numeros;
  if (numeros.size() <= n) numeros.resize(n + 1);
  numeros[n] = numero;
}

int32_t Renvois::Trouver(std::string_view renvoi) const {
  const std::string_view cle = Cle_Vue(renvoi);
  size_t serie = 0, n = 0;
  if (!Place(cle, serie, n)) {
    auto it = autres_.find(std::string(cle));
    return it == autres_.end() ? 0 : it->second;
  }
  if (serie == series_.size()) return 0;
  const std::vector<int32_t>& numeros = series_[serie].numeros;
  return n < numeros.size() ? numeros[n] : 0;
}

std::string Traduire_Age(std::string_view age) {
  if (age == "CHILD") return Lire_Message(750);
  if (age == "INFANT") return Lire_Message(872);
  if (age == "STILLBORN") return Lire_Message(873);
  std::string t(age);
  const std::pair<char, int32_t> unites[] = {{'y', 874}, {'m', 866}, {'d', 875}};
  for (const auto& [lettre, message] : unites) {
    const size_t p = t.find(lettre);
    if (p != std::string::npos) t.replace(p, 1, Lire_Message(message));
  }
  return t;
}

std::string Sans_Parentheses(std::string_view valeur) {
  if (valeur.empty() || valeur[0] != '(') return std::string(valeur);
  return valeur.size() < 2 ? std::string() : std::string(valeur.substr(1, valeur.size() - 2));
}

std::string Jeu_DeLaValeur(std::string_view valeur) {
  const std::string v = vb::UCase(vb::Trim(valeur));
  if (v == "ANSEL") return "2";
  if (v == "ANSI") return "1";
  if (v == "ASCII" || v == "IBMPC" || v == "IBM PC") return "0";
  if (v == "HTML") return "3";
  if (v == "UTF-8" || v == "UTF8" || v == "UNICODE" || v == "UTF-16") return "U";
  return "";
}

namespace {

// Characters that Windows-1252 cannot hold, in Latin letters: other scripts
// transliterated ("Зыков" gives "Zykov"), other Latin letters without
// their marks ("Ł" gives "L"). Only those characters are touched, so that
// the letters Windows-1252 holds keep their accents.
const icu::Transliterator* Translitterateur() {
  static const icu::Transliterator* t = [] {
    UErrorCode erreur = U_ZERO_ERROR;
    icu::Transliterator* tr =
        icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, erreur);
    if (U_FAILURE(erreur) || tr == nullptr) return static_cast<icu::Transliterator*>(nullptr);
    auto* hors = new icu::UnicodeSet(0, 0x10FFFF);
    hors->remove(0, 0x7F);
    hors->remove(0xA0, 0xFF);
    for (int b = 0x80; b <= 0x9F; ++b) hors->remove(static_cast<UChar32>(cp1252::ToUnicode(static_cast<unsigned char>(b))));
    hors->freeze();
    tr->adoptFilter(hors);
    return tr;
  }();
  return t;
}

// Appends a run of characters that Windows-1252 cannot hold, transliterated;
// what is still outside it becomes "?". The run is made only for a value
// that has one.
void Ajouter_Translittere(std::optional<icu::UnicodeString>& suite, std::string& sortie) {
  if (!suite || suite->isEmpty()) return;
  if (const icu::Transliterator* t = Translitterateur()) t->transliterate(*suite);
  for (int32_t i = 0; i < suite->length();) {
    const UChar32 c = suite->char32At(i);
    sortie += cp1252::FromUnicode(static_cast<char32_t>(c));
    i += U16_LENGTH(c);
  }
  suite->remove();
}

// The end of the run of ASCII that begins at `i`: eight bytes at a time
// while eight remain.
size_t Fin_Ascii(std::string_view s, size_t i) {
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= s.size(); i += 8) {
      uint64_t x;
      std::memcpy(&x, s.data() + i, 8);
      if (const uint64_t hauts = x & 0x8080808080808080ull) return i + (std::countr_zero(hauts) >> 3);
    }
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

}  // namespace

void Decoder_Utf8(std::string_view s, bool& perte, std::string& sortie) {
  sortie.clear();
  std::optional<icu::UnicodeString> suite;
  for (size_t i = 0; i < s.size();) {
    // A run of ASCII goes as it is.
    const size_t fin = Fin_Ascii(s, i);
    if (fin > i) {
      Ajouter_Translittere(suite, sortie);
      sortie.append(s, i, fin - i);
      i = fin;
      continue;
    }
    const auto c = static_cast<unsigned char>(s[i]);
    int longueur = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
    if (c >= 0xF8) longueur = 0;
    char32_t point = longueur == 3 ? c & 0x07 : longueur == 2 ? c & 0x0F : c & 0x1F;
    bool valide = longueur > 0;
    for (int k = 1; valide && k <= longueur; ++k) {
      if (i + k >= s.size()) {
        valide = false;
        break;
      }
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) valide = false;
      else point = (point << 6) | (d & 0x3F);
    }
    if (!valide) {
      // Not UTF-8: the byte is taken as a Windows-1252 character.
      Ajouter_Translittere(suite, sortie);
      sortie += static_cast<char>(c);
      ++i;
      continue;
    }
    const char octet = cp1252::FromUnicode(point);
    if (octet == '?') {
      perte = true;
      if (!suite) suite.emplace();
      suite->append(static_cast<UChar32>(point));
    } else {
      Ajouter_Translittere(suite, sortie);
      sortie += octet;
    }
    i += static_cast<size_t>(longueur) + 1;
  }
  Ajouter_Translittere(suite, sortie);
}

std::string Decoder_Utf8(std::string_view s, bool& perte) {
  std::string sortie;
  Decoder_Utf8(s, perte, sortie);
  return sortie;
}
