/*
 * Holds the variables by which one window hands its input to another, and opens the person window
 * on a given person once any edit in progress has been accepted.
 */
#include "ui/main/entrees_fenetres.h"

#include "platform/ui/form.h"
#include "ui/main/r_affich.h"

int32_t PersonneCourante = 0;
int32_t RacineAscendants = 0;
int32_t RacineDescendants = 0;
bool RecalculAscendants = false;
bool RecalculDescendants = false;
int32_t PersonneChoisie = 0;
std::string EnsembleVisu;
std::string ModeVisu;
int32_t GenerationsRecherche = 0;
std::function<vb::Form*()> FenetreFiche;
std::function<void()> Remplir_GrilleEvenementsFiche, Remplir_GrilleDocumentsFiche, Reafficher_Fiche;
std::function<void(int32_t premiere, int32_t derniere)> Ouvrir_FusionUnions;

void Ouvrir_FichePersonne(int32_t n) {
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  vb::Form* fiche = FenetreFiche ? FenetreFiche() : vb::FindForm("FrmMisajour");
  if (!fiche) return;
  fiche->ZOrder(1);
  PersonneCourante = n;
  // A window already visible only needs raising; otherwise it has to be shown.
  if (fiche->Visible()) fiche->ZOrder(0);
  else fiche->Show();
}
