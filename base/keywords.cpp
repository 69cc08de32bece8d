#include "base/keywords.h"

#include <bitset>

#include "base/base_file.h"
#include "base/store_geometry.h"
#include "common/code_table.h"
#include "common/edition.h"
#include "common/packed.h"
#include "platform/strings.h"

namespace {

constexpr char kMarquePosition = '\xFF';

int16_t g_numeroCache = 0;     // IndiceCourant: the definition held, 0 = none
std::string g_texteCache;      // its text up to, not including, the first "#"
std::string TamponIndice;      // the record last read or written
std::string g_ficheCache;      // the whole record read, over several 40-byte pieces when damaged

// The markers of the definitions, and the directory and count they were
// taken from (a count of -1: to be taken again).
std::bitset<256> g_marqueurs;
std::string g_repertoireMarqueurs;
int16_t g_nombreMarqueurs = -1;

void Charger_Indice(int16_t n) {
  if (g_numeroCache == n && n != 0) return;
  // No definition outside the directory, nor at a position outside the base.
  int32_t p = 0;
  if (n >= 1 && n <= kMaxMotsCles && RepertoireMotsCles.size() >= static_cast<size_t>(n) * 4)
    p = Decoder_Long(std::string_view(RepertoireMotsCles).substr(static_cast<size_t>(n - 1) * 4, 4));
  g_numeroCache = n;
  if (p < 1 || p > FinBase) {
    g_texteCache.clear();
    g_ficheCache.clear();
    return;
  }
  TamponIndice = Lire_Base(p, kTailleFicheIndice);
  std::string texte = TamponIndice;
  g_ficheCache.clear();
  // A record always holds its "#"; a damaged one is read on until one does,
  // up to the end of the base.
  while (TamponIndice.find('#') == std::string::npos && p + static_cast<int32_t>(texte.size()) <= FinBase) {
    TamponIndice = Lire_Base(p + static_cast<int32_t>(texte.size()), kTailleFicheIndice);
    texte += TamponIndice;
  }
  g_texteCache = texte.substr(0, texte.find('#'));
  g_ficheCache = std::move(texte);
}

}  // namespace

void Effacer_CacheIndice() {
  g_numeroCache = 0;
  g_texteCache.clear();
  g_nombreMarqueurs = -1;
}

bool Marqueur_Definition(char c) {
  // A definition changed is a new record the directory points at.
  if (g_nombreMarqueurs != NombreMotsCles || g_repertoireMarqueurs != RepertoireMotsCles) {
    g_marqueurs.reset();
    for (int16_t i = 1; i <= NombreMotsCles && i <= kMaxMotsCles; ++i) {
      const std::string d = Lire_Indice(i);
      if (!d.empty()) g_marqueurs.set(static_cast<unsigned char>(d[0]));
    }
    g_repertoireMarqueurs = RepertoireMotsCles;
    g_nombreMarqueurs = NombreMotsCles;
  }
  return g_marqueurs.test(static_cast<unsigned char>(c));
}

std::string Lire_Indice(const int16_t& n) {
  Charger_Indice(n);
  size_t ff = g_texteCache.find(kMarquePosition);
  return ff == std::string::npos ? g_texteCache : g_texteCache.substr(0, ff);
}

std::string Lire_LibelleIndice(const int16_t& n) {
  std::string t = Lire_Indice(n);
  if (t.empty()) return t;
  return t.substr(0, 1) + Convertir_CodeLibelle(std::string_view(t).substr(1));
}

int32_t Lire_PositionIndice(const int16_t& n) {
  Charger_Indice(n);
  size_t ff = g_texteCache.find(kMarquePosition);
  if (ff == std::string::npos) return 0;
  // The position is taken from the whole record: its bytes may hold a "#".
  if (ff + 5 > g_ficheCache.size()) return 0;
  return Decoder_Long(std::string_view(g_ficheCache).substr(ff + 1, 4));
}

std::string Lire_ListeIndice(const int16_t& n) {
  int32_t p = Lire_PositionIndice(n);
  if (p < 1 || p > FinBase) return {};  // none, or a position outside the base
  // A count of the layout's width (a LongCode, or 2 bytes in a .tvd base),
  // then the entry numbers.
  const GeometrieMagasins& geometrie = Geometrie_Magasins();
  const auto compte = static_cast<size_t>(geometrie.Taille_Compte());
  std::string tranche = Lire_Base(p, 100);
  int32_t c = geometrie.Decoder_Compte(std::string_view(tranche).substr(0, compte));
  if (c <= 0) return {};
  std::string liste = tranche.substr(compte);
  int32_t suivante = p + 100;
  const int64_t taille = Taille_NumeroListe();
  while (static_cast<int64_t>(liste.size()) < taille * c && suivante <= FinBase) {
    liste += Lire_Base(suivante, 100);
    suivante += 100;
  }
  if (static_cast<int64_t>(liste.size()) > taille * c) liste.resize(static_cast<size_t>(c * taille));
  return liste;
}

void Ecrire_Indice(const int16_t& n, const std::string& marqueur, std::string& texte, const int32_t& position) {
  if (texte.size() > 34) texte.resize(34);
  std::string code = Convertir_LibelleCode(texte);
  std::string fiche = marqueur.substr(0, 1);
  if (position != 0)
    fiche += vb::Left(code, 33) + kMarquePosition + Coder_Long(position) + "#";
  else
    fiche += code + "#";
  TamponIndice = vb::LSet(fiche, kTailleFicheIndice);
  int32_t p = Ajouter_Base(TamponIndice);
  vb::MidAssign(RepertoireMotsCles, static_cast<long>(n - 1) * 4 + 1, Coder_Long(p));
  g_numeroCache = n;
  g_texteCache = TamponIndice.substr(0, TamponIndice.find('#'));
  g_ficheCache = TamponIndice;
  BaseModifiee = "1";
}
