/*
 * Locates the definition behind a marker, searches its index list for a folded key, and turns that
 * key back into the spelling a person's record uses. Valeur_Ecrite chains these lookups:
 * definition, index entry, first person of the entry, then a name, a union's place or a walk
 * through the text. The walk alternates Valeur_Suivante and Reprise_Apres, and compares through
 * Forme_Comparee.
 */
#include "base/keyword_values.h"

#include "base/base_file.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/rtf_text.h"
#include "platform/strings.h"

std::string TexteDepart;
std::string ValeurChoisie;

int16_t Definition_Marqueur(std::string_view marqueur) {
  // Every string starts with the empty string, so without this test an empty marker would match
  // definition 1.
  if (marqueur.empty()) return 0;
  for (int16_t n = 1; n <= NombreMotsCles; ++n)
    if (Lire_Indice(n).starts_with(marqueur)) return n;
  return 0;
}

int16_t Definition_Indexee(std::string_view marqueur) {
  if (marqueur.empty()) return 0;
  for (int16_t n = 1; n <= NombreMotsCles; ++n)
    if (Lire_Indice(n).starts_with(marqueur.substr(0, 1)) && Lire_PositionIndice(n) != 0) return n;
  return 0;
}

int32_t Chercher_EntreeIndex(int16_t d, std::string_view cle) {
  const std::string liste = Lire_ListeIndice(d);
  const std::string cherchee = vb::RTrim(cle);
  // The bisection relies on the list being in ascending byte order of its keys. With four entries
  // the first probe is (1 + 4 + 1) / 2 = 3; a count of 0 skips the loop.
  int32_t lo = 1, hi = Nombre_NumerosListe(liste);
  while (lo <= hi) {
    const int32_t mid = (lo + hi + 1) / 2;
    const int32_t k = Lire_NumeroListe(liste, mid);
    const std::string t = Lire_CleIndex(k);
    if (t == cherchee) return k;
    if (t < cherchee) lo = mid + 1;
    else hi = mid - 1;
  }
  return 0;
}

std::optional<ValeurBrute> Valeur_Suivante(std::string_view texte, char marqueur, size_t depuis) {
  const size_t p = texte.find(marqueur, depuis);
  if (p == std::string_view::npos) return std::nullopt;
  size_t fin = texte.find_first_of(" \r", p + 1);
  if (fin == std::string_view::npos) fin = texte.size();
  return ValeurBrute{p, p + 1, fin};
}

// In "$Paris$ x" the value ends at 7, so the search resumes at 6 and finds the second "$". The
// result is past the marker in both cases, so a walk advances.
size_t Reprise_Apres(const ValeurBrute& v) { return v.fin > v.debut ? v.fin - 1 : v.debut; }

std::string Forme_Comparee(std::string_view brut) { return vb::RTrim(Normaliser_Majuscules(Decoder_Cle(brut))); }

std::optional<std::string> Valeur_Ecrite(std::string_view marqueur, std::string_view cle, LectureValeur lecture) {
  const int16_t d = Definition_Indexee(marqueur);
  if (d == 0) return std::nullopt;
  const int32_t k = Chercher_EntreeIndex(d, cle);
  if (k == 0) return std::nullopt;
  const std::string personnes = Lire_ListeIndex(k);
  if (Nombre_NumerosListe(personnes) < 1) return std::nullopt;
  const int32_t n = Lire_NumeroListe(personnes, 1);
  if (n < 1 || n > NumeroMaxPersonne) return std::nullopt;
  const std::string cherchee = vb::RTrim(cle);
  switch (lecture) {
    case LectureValeur::Nom: return Lire_Nom(n);
    case LectureValeur::Prenom: return Lire_Prenom(n);
    case LectureValeur::LieuMariage:
      for (int k = 1; k <= 200; ++k) {
        const int32_t m = Union_Personne(n, k);
        if (m == 0) break;
        // A zero ends the union list, whereas an out-of-range number is merely skipped.
        if (m < 0 || m > NumeroMaxMariage) continue;
        const std::string lieu = Lire_LieuMariage(m);
        if (vb::RTrim(Normaliser_Majuscules(lieu)) == cherchee) return lieu;
      }
      return std::nullopt;
    case LectureValeur::Texte: break;
  }
  // Read as the index reads it: the words of a rich-text note, not its codes.
  const std::string texte = Convertir_RtfTexte(Lire_TexteComplet(n));
  for (size_t s = 0;;) {
    // Reading marqueur[0] is valid because an empty marker has already returned through d == 0.
    const auto v = Valeur_Suivante(texte, marqueur[0], s);
    if (!v) return std::nullopt;
    if (Forme_Comparee(v->Texte(texte)) == cherchee) return Decoder_Cle(v->Texte(texte));
    s = Reprise_Apres(*v);
  }
}
