/*
 * Runs the name search and the text search over the persons of the base. For a text search,
 * Ligne_Principale picks the leading row, Preparer stores its marker and keyword code, then
 * Par_Index (indexed type) or Par_Parcours (another type, or -1) does the work; both read what
 * Preparer stored, so it must run first, with the same row. Persons pass Admise and
 * Toutes_Presentes, then Extraire_Ligne cuts the found lines out of the text one at a time for the
 * caller's function, which may stop the search.
 */
#include "ui/search/recherche_texte.h"

#include <algorithm>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/rtf_text.h"
#include "platform/strings.h"

namespace recherche {

namespace {

std::string Joindre(const std::string& jour, const std::string& annee, const std::string& lieu) {
  return vb::Trim(vb::Trim(jour) + " " + vb::Trim(annee) + " " + vb::Trim(lieu));
}

// An empty marker would be found at every position and erase nothing, so the loop would not end
// without the first test.
void Oter(std::string& ligne, const std::string& marque) {
  if (marque.empty()) return;
  for (size_t i = ligne.find(marque); i != std::string::npos; i = ligne.find(marque, i)) ligne.erase(i, marque.size());
}

}  // namespace

std::vector<int32_t> Chercher_Noms(const std::string& texte, const std::function<bool()>& ceder) {
  std::vector<int32_t> trouvees;
  const int32_t nombre = NbPersonnesTriees;
  for (int32_t i = 1; i <= nombre; ++i) {
    if (!ceder()) break;
    const int32_t p = Personne_Triee(i);
    if (p != 0 && Normaliser_Majuscules(Nom_Personne(p)).find(texte) != std::string::npos) trouvees.push_back(p);
  }
  // Visited in the person order, listed in number order.
  std::sort(trouvees.begin(), trouvees.end());
  trouvees.erase(std::unique(trouvees.begin(), trouvees.end()), trouvees.end());
  return trouvees;
}

std::string Texte_Personne(int32_t p) { return Convertir_RtfTexte(Lire_TexteComplet(p)); }

// With row 0 filled, row 2 filled and indexed and row 3 filled, the result is 2; were no row
// indexed, it would be 3.
int RechercheTexte::Ligne_Principale() const {
  int derniere = -1;
  for (int i = 0; i < 4; ++i) {
    const CritereTexte& c = criteres[static_cast<size_t>(i)];
    if (c.marque.empty() || c.valeur.empty()) continue;
    if (c.indexe) return i;
    derniere = i;
  }
  return derniere;
}

std::string RechercheTexte::Code_MotCle(int principale) const {
  if (principale < 0) return {};
  const CritereTexte& c = criteres[static_cast<size_t>(principale)];
  if (c.indexe) return Lire_Indice(c.definition).substr(1);
  // For a type without an index, the first definition that starts with the marker gives the code,
  // which is the rest of its entry.
  for (int16_t n = 1; n <= NombreMotsCles; ++n) {
    const std::string indice = Lire_Indice(n);
    if (!indice.empty() && indice.substr(0, 1) == c.marque) return indice.substr(1);
  }
  return {};
}

void RechercheTexte::Preparer(int principale) {
  marqueDonnee = principale < 0 ? std::string() : criteres[static_cast<size_t>(principale)].marque;
  code = Code_MotCle(principale);
}

bool RechercheTexte::Admise(int32_t p) const {
  // Years compare as text, so the bounds need the width of the keys: "0950" sorts before "1200",
  // "950" after it. An empty `debut` excludes nobody.
  const std::string cle = Cle_AnneeNaissance(p);
  if (cle < debut) return false;
  if (cle > (fin.empty() ? std::string(4, '\xFF') : fin)) return false;
  // Only a person with both parents known is dropped; one with a single known parent stays.
  if (orphelins && Lire_Pere(p) != 0 && Lire_Mere(p) != 0) return false;
  return true;
}

// The value must follow its marker directly. A row with a marker and no value asks for the marker
// alone, and the rows may match on different lines.
bool RechercheTexte::Toutes_Presentes(const std::string& replie) const {
  for (const CritereTexte& c : criteres)
    if (!c.marque.empty() && replie.find(c.marque + c.valeur) == std::string::npos) return false;
  return true;
}

std::string RechercheTexte::Extraire_Ligne(int32_t p, std::string& texte, std::string& replie, size_t pos) const {
  // Lines before the one that holds the position are dropped.
  for (size_t f = texte.find('\n'); f != std::string::npos && f + 1 < pos; f = texte.find('\n')) {
    // With "ab\r\ncd\r\nef" and `pos` 5, the first four characters go and `pos` becomes 1. Both
    // copies are cut at the same offsets, so the folding must keep the length.
    texte.erase(0, f + 1);
    replie.erase(0, f + 1);
    pos -= f + 1;
  }
  std::string ligne;
  const size_t f = texte.find('\n');
  if (f != std::string::npos) {
    ligne = texte.substr(0, f > 0 ? f - 1 : 0);
    texte.erase(0, f + 1);
    replie.erase(0, f + 1);
  } else {
    ligne = std::move(texte);
    texte.clear();
    replie.clear();
  }
  // The line is cut before this return, so that the callers move on in the text even when the line
  // shown is empty.
  if (marqueDonnee.empty() || marqueDonnee == "|" || marqueDonnee == "\xB6") return {};
  if (marqueDonnee == "$") return Joindre(Lire_JourNaissance(p), Lire_AnneeNaissance(p), Lire_LieuNaissance(p));
  if (marqueDonnee == "~") return Joindre(Lire_JourDeces(p), Lire_AnneeDeces(p), Lire_LieuDeces(p));
  Oter(ligne, marqueDonnee);
  if (!code.empty() && ligne.compare(0, code.size(), code) == 0) ligne = vb::Trim(ligne.substr(code.size()));
  return ligne;
}

void RechercheTexte::Par_Index(int principale, const Ligne& sortie) const {
  const CritereTexte& c = criteres[static_cast<size_t>(principale)];
  const std::string& s = c.valeur;
  const std::string liste = Lire_ListeIndice(c.definition);
  const int32_t nombre = Nombre_NumerosListe(liste);
  auto entree = [&](int32_t k) { return Lire_NumeroListe(liste, k); };
  int32_t bas = 1, haut = nombre, position = 1;
  while (bas <= haut) {
    position = (bas + haut + 1) / 2;
    const std::string cle = vb::UCase(Lire_CleIndex(entree(position)));
    if (cle == s) break;
    if (cle < s) bas = position + 1;
    else haut = position - 1;
  }
  // For the value "DUP" this sorts after "DUPONT" and before "DUR", so the scan stops at the first
  // key past the prefix.
  const std::string borne = s + '\xFF';
  const std::string cherche = marqueDonnee + s;
  // After a miss, `position` is the place where the value would stand or the entry just before it;
  // the prefix test skips that one.
  for (; position <= nombre; ++position) {
    const int32_t e = entree(position);
    const std::string cle = Lire_CleIndex(e);
    if (cle > borne) break;
    if (cle.compare(0, s.size(), s) != 0) continue;
    const std::string personnes = Lire_ListeIndex(e);
    int32_t precedente = 0;
    std::string texte, replie, complet;
    for (int32_t k = 1; k <= Nombre_NumerosListe(personnes); ++k) {
      const int32_t p = Lire_NumeroListe(personnes, k);
      if (p == 0 || !Admise(p)) continue;
      // A person listed again under the same key goes on after its last line.
      if (p != precedente) {
        texte = Texte_Personne(p);
        complet = Normaliser_Majuscules(texte);
        replie = complet;
        precedente = p;
      }
      // Tested on the whole text, since lines already cut out may hold the matches of the other
      // rows.
      if (!Toutes_Presentes(complet)) continue;
      const size_t trouve = replie.find(cherche);
      const std::string ligne = Extraire_Ligne(p, texte, replie, trouve == std::string::npos ? 0 : trouve + 1);
      if (!sortie(p, ligne)) return;
    }
  }
}

void RechercheTexte::Par_Parcours(int principale, const Ligne& sortie, const std::function<bool()>& ceder) const {
  const std::string cherche = principale < 0 ? std::string() : marqueDonnee + criteres[static_cast<size_t>(principale)].valeur;
  const int32_t nombre = NbPersonnesTriees;
  for (int32_t i = 1; i <= nombre; ++i) {
    if (!ceder()) return;
    const int32_t p = Personne_Triee(i);
    if (p == 0 || !Admise(p)) continue;
    if (principale < 0) {
      if (!sortie(p, {})) return;
      continue;
    }
    std::string texte = Texte_Personne(p);
    std::string replie = Normaliser_Majuscules(texte);
    for (;;) {
      // Each pass cuts the text up to the end of the line found, so the loop ends; two matches on
      // one line give one row.
      const size_t trouve = replie.find(cherche);
      if (trouve == std::string::npos || !Toutes_Presentes(replie)) break;
      const std::string ligne = Extraire_Ligne(p, texte, replie, trouve + 1);
      if (!sortie(p, ligne)) return;
    }
  }
}

}  // namespace recherche
