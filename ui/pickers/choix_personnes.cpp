#include "ui/pickers/choix_personnes.h"

int32_t PersonneParents = 0, PersonneConjoints = 0, PersonneEnfants = 0, PersonneLiens = 0;
int32_t ConjointChoisi = 0, EnfantChoisi = 0, LienChoisi = 0;
