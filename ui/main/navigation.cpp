// The Edit menu's moves of the displayed person: previous and next in the
// person order, a person chosen from the list, the two reference persons.
#include "base/base_file.h"
#include "base/orders.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "platform/ui/form_ways.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"

namespace {

// The displayed person's position in the person order, NbPersonnesTriees + 1
// when it is not in it: the rank's search, checked, or else the walk from
// the first position.
int32_t Position_Affichee() {
  const int32_t rang = Chercher_RangPersonne(PersonneAffichee);
  if (rang >= 1 && Personne_Triee(rang) == PersonneAffichee) return rang;
  int32_t position = 1;
  while (position <= NbPersonnesTriees && Personne_Triee(position) != PersonneAffichee) ++position;
  return position;
}

// The chooser's answer, opened at `depart` (0: the top).
int32_t Choisir(int32_t depart) {
  PersonneChoisie = depart;
  vb::ShowModal("FrmNom");
  return PersonneChoisie;
}

}  // namespace

void MDIForm1::Dessiner_Famille() {
  if (Afficher_Famille) Afficher_Famille();
}

void MDIForm1::MnuPrécédent_Click() {
  const int32_t position = Position_Affichee();
  if (position < 2) return;
  PersonneAffichee = Personne_Triee(position - 1);
  Dessiner_Famille();
}

void MDIForm1::MnuSuivant_Click() {
  const int32_t position = Position_Affichee();
  if (position >= NbPersonnesTriees) return;
  PersonneAffichee = Personne_Triee(position + 1);
  Dessiner_Famille();
}

void MDIForm1::MnuListe_Click() {
  if (Choisir(PersonneAffichee) == 0) return;
  PersonneAffichee = PersonneChoisie;
  DonneesModifiees = "1";
  Dessiner_Famille();
}

void MDIForm1::MnuDeCujus1_Click() {
  if (Choisir(DeCujus1 != 0 ? DeCujus1 : PersonneAffichee) == 0) return;
  DeCujus1 = PersonneChoisie;
  Numeroter_DeCujus();
  DonneesModifiees = "1";
  Dessiner_Famille();
}

void MDIForm1::MnuDeCujus2_Click() {
  if (Choisir(DeCujus2 != 0 ? DeCujus2 : PersonneAffichee) == 0) return;
  DeCujus2 = PersonneChoisie;
  Numeroter_DeCujus2();
  DonneesModifiees = "1";
  Dessiner_Famille();
}

void MDIForm1::MnuAller1_1_Click() {
  if (DeCujus1 == 0) MnuDeCujus1_Click();
  if (DeCujus1 == 0) return;
  PersonneAffichee = DeCujus1;
  Dessiner_Famille();
}

void MDIForm1::MnuAller1_2_Click() {
  if (DeCujus2 == 0) MnuDeCujus2_Click();
  if (DeCujus2 == 0) return;
  PersonneAffichee = DeCujus2;
  Dessiner_Famille();
}
