/*
 * Finds, offers and writes family links, with persons and unions given as numbers and 0 meaning
 * none. The offering functions walk a list, drop unsuitable candidates with Parent_Acceptable, ask
 * a Yes/No question and write through Donner_Parent as soon as the answer is Yes. Lists are read
 * by rank from 1 up to the first 0.
 */
#include "ui/pickers/liens_parents.h"

#include <string>
#include <unordered_set>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "common/message.h"
#include "platform/messages.h"
#include "ui/main/frm_debut.h"

namespace {

// Upper limit on the ranks read from one list, so that a list without a closing 0 still ends the
// loop.
constexpr int32_t kMax = 200;

bool Oui(int message, int32_t enfant, int32_t parent) {
  const std::string texte = Remplacer_Param2(Remplacer_Param1(Lire_Message(message), Nom_Personne(enfant)),
                                             Nom_Personne(parent));
  return vb::MsgBox(texte, vb::vbYesNo) == vb::vbYes;
}

int32_t Parent_DuCote(int32_t enfant, bool pere) { return pere ? Lire_Pere(enfant) : Lire_Mere(enfant); }

}  // namespace

// Makes no check of its own: the callers here test Parent_Acceptable first. A former parent's
// children list is not touched.
void Donner_Parent(int32_t enfant, int32_t parent, bool pere) {
  if (pere) Ecrire_Pere(enfant, parent);
  else Ecrire_Mere(enfant, parent);
  Maj_EnfantsPersonne(parent, enfant, "A");
}

std::vector<int32_t> Proposer_Parent(int32_t g, int32_t p, bool pere, const std::function<void(int32_t)>& apres) {
  std::vector<int32_t> donnes;
  if (g == 0 || p == 0) return donnes;
  for (int32_t k = 1; k <= kMax; ++k) {
    const int32_t c = Enfant_Personne(g, k);
    if (c == 0) break;
    // Checked before asking, so no question is put for a child who has this parent already or who
    // descends from p.
    if (Parent_DuCote(c, pere) != 0 || !Parent_Acceptable(c, p)) continue;
    if (!Oui(pere ? 609 : 608, c, p)) continue;
    Donner_Parent(c, p, pere);
    donnes.push_back(c);
    if (apres) apres(c);
  }
  return donnes;
}

bool Offrir_AutreParent(int32_t enfant, int32_t parent, bool parentPere) {
  for (int32_t k = 1; k <= kMax; ++k) {
    const int32_t u = Union_Personne(parent, k);
    if (u == 0) break;
    const int32_t conjoint = parentPere ? Lire_Epouse(u) : Lire_Epoux(u);
    if (conjoint == 0 || !Parent_Acceptable(enfant, conjoint)) continue;
    if (!Oui(parentPere ? 608 : 609, enfant, conjoint)) continue;
    // The spouse takes the side opposite to the known parent.
    Donner_Parent(enfant, conjoint, !parentPere);
    return true;
  }
  return false;
}

int32_t Union_Couple(int32_t p, int32_t o, bool pEpoux) {
  for (int32_t k = 1; k <= kMax; ++k) {
    const int32_t u = Union_Personne(p, k);
    if (u == 0) return 0;
    // Passing 0 for o finds a union whose other spouse is not filled in.
    if ((pEpoux ? Lire_Epouse(u) : Lire_Epoux(u)) == o) return u;
  }
  return -1;
}

int32_t Creer_Union(int32_t epoux, int32_t epouse, int32_t premier) {
  // The counter is raised first, so the new union gets the number after the highest one.
  const int32_t m = ++NumeroMaxMariage;
  Ecrire_Epoux(m, epoux);
  Ecrire_Epouse(m, epouse);
  Ecrire_AnneeDebutMariage(m, "");
  Ecrire_AnneeFinMariage(m, "");
  Ecrire_TexteMariage(m, "");
  Maj_UnionsPersonne(premier, m, "A");
  Maj_UnionsPersonne(premier == epoux ? epouse : epoux, m, "A");
  return m;
}

bool Est_Descendant(int32_t personne, int32_t descendant) {
  if (personne == descendant) return true;
  // Persons already met are not queued again, so the walk ends even if the links form a loop.
  std::unordered_set<int32_t> vus{personne};
  std::vector<int32_t> a_voir{personne};
  while (!a_voir.empty()) {
    const int32_t n = a_voir.back();
    a_voir.pop_back();
    for (int32_t k = 1; k <= kMax; ++k) {
      const int32_t c = Enfant_Personne(n, k);
      if (c == 0) break;
      if (c == descendant) return true;
      if (vus.insert(c).second) a_voir.push_back(c);
    }
  }
  return false;
}

bool Est_Ancetre(int32_t personne, int32_t ancetre) {
  if (personne == ancetre) return true;
  std::unordered_set<int32_t> vus{personne};
  std::vector<int32_t> a_voir{personne};
  while (!a_voir.empty()) {
    const int32_t n = a_voir.back();
    a_voir.pop_back();
    // Climbs by the two parent fields, so no limit on ranks is needed.
    for (const int32_t parent : {Lire_Pere(n), Lire_Mere(n)}) {
      if (parent == 0) continue;
      if (parent == ancetre) return true;
      if (vus.insert(parent).second) a_voir.push_back(parent);
    }
  }
  return false;
}

bool Parent_Acceptable(int32_t enfant, int32_t parent) {
  return Personne_Valide(parent) != 0 && !Est_Descendant(enfant, parent);
}
