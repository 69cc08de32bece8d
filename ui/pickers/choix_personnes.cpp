/*
 * Holds the numbers shared by the choosers and their callers, and derives a person's list marks
 * from the recorded parents, unions and children.
 */
#include "ui/pickers/choix_personnes.h"

#include "base/record_layer.h"

int32_t PersonneParents = 0, PersonneConjoints = 0, PersonneEnfants = 0, PersonneLiens = 0;
int32_t ConjointChoisi = 0, EnfantChoisi = 0, LienChoisi = 0;

std::string Marque_ParentsManquants(int32_t p) {
  const bool pere = Lire_Pere(p) != 0, mere = Lire_Mere(p) != 0;
  if (!pere && !mere) return "xx";
  if (pere && !mere) return "ox";
  // Only the father is missing here, since the case with neither has already returned.
  if (!pere) return "xo";
  return {};
}

int Image_Famille(int32_t p) {
  const bool u = Union_Personne(p, 1) != 0, e = Enfant_Personne(p, 1) != 0;
  if (u && e) return 111;
  if (u) return 127;
  if (e) return 110;
  return 0;
}
