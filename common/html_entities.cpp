#include "common/html_entities.h"

#include <array>
#include <cctype>
#include <cstring>

#include "platform/cp1252.h"

namespace {

struct Entite {
  const char* nom;
  unsigned char caractere;
};

// Rows 1 to 64 are exactly what Cnvt_Html writes, so the two are inverse on
// them. "&otilde;" stands for "ö"; "&nbsp;" reads as an ordinary blank.
constexpr Entite kEntites[] = {
    {"&copy;", 0xA9},   {"&amp;", '&'},     {"&lt;", '<'},      {"&gt;", '>'},
    {"&Agrave;", 0xC0}, {"&Aacute;", 0xC1}, {"&Acirc;", 0xC2},  {"&Atilde;", 0xC3},
    {"&Auml;", 0xC4},   {"&Aring;", 0xC5},  {"&AElig;", 0xC6},  {"&Ccedil;", 0xC7},
    {"&Egrave;", 0xC8}, {"&Eacute;", 0xC9}, {"&Ecirc;", 0xCA},  {"&Euml;", 0xCB},
    {"&Igrave;", 0xCC}, {"&Iacute;", 0xCD}, {"&Icirc;", 0xCE},  {"&ETH;", 0xD0},
    {"&Ntilde;", 0xD1}, {"&Ograve;", 0xD2}, {"&Oacute;", 0xD3}, {"&Ocirc;", 0xD4},
    {"&Otilde;", 0xD5}, {"&Ouml;", 0xD6},   {"&Oslash;", 0xD8}, {"&Ugrave;", 0xD9},
    {"&Uacute;", 0xDA}, {"&Ucirc;", 0xDB},  {"&Uuml;", 0xDC},   {"&Yacute;", 0xDD},
    {"&THORN;", 0xDE},  {"&szlig;", 0xDF},  {"&agrave;", 0xE0}, {"&aacute;", 0xE1},
    {"&acirc;", 0xE2},  {"&atilde;", 0xE3}, {"&auml;", 0xE4},   {"&aring;", 0xE5},
    {"&aelig;", 0xE6},  {"&ccedil;", 0xE7}, {"&egrave;", 0xE8}, {"&eacute;", 0xE9},
    {"&ecirc;", 0xEA},  {"&euml;", 0xEB},   {"&igrave;", 0xEC}, {"&iacute;", 0xED},
    {"&icirc;", 0xEE},  {"&iuml;", 0xEF},   {"&eth;", 0xF0},    {"&ntilde;", 0xF1},
    {"&ograve;", 0xF2}, {"&oacute;", 0xF3}, {"&ocirc;", 0xF4},  {"&otilde;", 0xF6},
    {"&oslash;", 0xF8}, {"&ugrave;", 0xF9}, {"&uacute;", 0xFA}, {"&ucirc;", 0xFB},
    {"&uuml;", 0xFC},   {"&yacute;", 0xFD}, {"&thorn;", 0xFE},  {"&yuml;", 0xFF},
    // Read only.
    {"&deg;", 0xB0},    {"&dollar;", '$'},  {"&excl;", '!'},    {"&iexcl;", 0xA1},
    {"&iquest;", 0xBF}, {"&laquo;", 0xAB},  {"&micro;", 0xB5},  {"&not;", 0xAC},
    {"&para;", 0xB6},   {"&percent;", '%'}, {"&plus;", '+'},    {"&plusmn;", 0xB1},
    {"&pound;", 0xA3},  {"&quest;", '?'},   {"&quot;", '"'},    {"&raquo;", 0xBB},
    {"&reg;", 0xAE},    {"&sect;", 0xA7},   {"&trade;", 0x99},  {"&yen;", 0xA5},
    {"&nbsp;", ' '},
};
static_assert(std::size(kEntites) == 85);
constexpr size_t kEcrites = 64;

// Entity written for each byte, with its length; null when the byte is
// copied.
struct Ecriture {
  const char* nom = nullptr;
  size_t longueur = 0;
};
const std::array<Ecriture, 256>& TableEcriture() {
  static const std::array<Ecriture, 256> t = [] {
    std::array<Ecriture, 256> r{};
    for (size_t i = 0; i < kEcrites; ++i) r[kEntites[i].caractere] = {kEntites[i].nom, std::strlen(kEntites[i].nom)};
    return r;
  }();
  return t;
}

// The pages' table: a control character other than TAB, LF and CR (a NUL or
// a code typed elsewhere), which no page may hold, is written as a blank.
const std::array<Ecriture, 256>& TablePage() {
  static const std::array<Ecriture, 256> t = [] {
    std::array<Ecriture, 256> r = TableEcriture();
    for (unsigned c = 0; c < 32; ++c)
      if (c != '\t' && c != '\n' && c != '\r') r[c] = {" ", 1};
    r[127] = {" ", 1};
    return r;
  }();
  return t;
}

// Appends the text with its entities written to `r`. The bytes between two
// written entities are copied in one piece; a text without a byte to write
// as an entity is copied as it is. "ö" has an entity in the table, `oTrema`
// in its place.
void Ajouter_Entites(std::string& r, std::string_view texte, std::string_view oTrema,
                     const std::array<Ecriture, 256>& t = TableEcriture()) {
  size_t i = 0;
  while (i < texte.size() && t[static_cast<unsigned char>(texte[i])].nom == nullptr) ++i;
  if (i == texte.size()) {
    r.append(texte);
    return;
  }
  r.reserve(r.size() + texte.size() + 16);
  size_t copie = 0;  // the first byte not yet copied
  for (; i < texte.size(); ++i) {
    const auto c = static_cast<unsigned char>(texte[i]);
    if (t[c].nom == nullptr) continue;
    const Ecriture e = c == 0xF6 ? Ecriture{oTrema.data(), oTrema.size()} : t[c];
    r.append(texte.data() + copie, i - copie).append(e.nom, e.longueur);
    copie = i + 1;
  }
  r.append(texte.data() + copie, texte.size() - copie);
}

std::string Ecrire_Entites(std::string_view texte, std::string_view oTrema,
                           const std::array<Ecriture, 256>& t = TableEcriture()) {
  std::string r;
  Ajouter_Entites(r, texte, oTrema, t);
  return r;
}

}  // namespace

std::string Cnvt_Html(std::string_view texte) { return Ecrire_Entites(texte, "&otilde;"); }

std::string Cnvt_HtmlPage(std::string_view texte) { return Ecrire_Entites(texte, "&ouml;", TablePage()); }

void Ajouter_HtmlPage(std::string& sortie, std::string_view texte) {
  Ajouter_Entites(sortie, texte, "&ouml;", TablePage());
}

std::string Cnvt_HtmlAttribut(std::string_view texte) {
  std::string r;
  for (char c : Cnvt_HtmlPage(texte)) {
    if (c == '"') r += "&quot;";
    else r += c;
  }
  return r;
}

namespace {

std::string Encoder_Url(std::string_view texte, std::string_view gardes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string r;
  for (char c : cp1252::ToUtf8(texte)) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) && u < 128) r += c;
    else if (gardes.find(c) != std::string_view::npos) r += c;
    else {
      r += '%';
      r += kHex[u >> 4];
      r += kHex[u & 15];
    }
  }
  return r;
}

}  // namespace

std::string Url_Fichier(std::string_view chemin) { return Encoder_Url(chemin, "-._~/"); }
std::string Url_Mail(std::string_view adresse) { return Encoder_Url(adresse, "-._~/@"); }

std::string Decoder_EntitesHtml(std::string_view texte) {
  // Each row in turn replaces its entity; `produit` marks the characters that
  // came out of a replacement, which no later entity may start on or cover.
  std::string s(texte);
  if (s.find('&') == std::string::npos) return s;
  std::string produit(s.size(), '\0');
  for (const Entite& e : kEntites) {
    const size_t L = std::strlen(e.nom);
    std::string r, rp;
    size_t p = 0, fin = 0;
    bool change = false;
    while ((p = s.find(e.nom, p)) != std::string::npos) {
      if (produit.find('\1', p) < p + L) {  // would read a produced character
        ++p;
        continue;
      }
      r.append(s, fin, p - fin);
      rp.append(produit, fin, p - fin);
      r += static_cast<char>(e.caractere);
      rp += '\1';
      fin = p + L;
      p = fin;
      change = true;
    }
    if (!change) continue;
    r.append(s, fin, std::string::npos);
    rp.append(produit, fin, std::string::npos);
    s = std::move(r);
    produit = std::move(rp);
  }
  return s;
}
