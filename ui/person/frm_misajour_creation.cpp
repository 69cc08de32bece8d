// The buttons of the parents block that create a new person, through the
// quick creation window, as the father or the mother of the person shown.
#include <cstdint>
#include <string>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/marriages.h"
#include "base/person_lists.h"
#include "base/person_texts.h"
#include "base/personne.h"
#include "base/record_layer.h"
#include "base/reference_numbering.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/r_affich.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/frm_creation.h"
#include "ui/pickers/liens_parents.h"

void FrmMisajour::Brancher_Creation() {
  CmdCréPère.Click = [this] { Creer_Parent(true); };
  CmdCréMère.Click = [this] { Creer_Parent(false); };
}

void FrmMisajour::Reafficher() {
  if (SaisieEnCours) C_Maj_Click();
  else Afficher_Personne();
}

void FrmMisajour::Avertir_DecesAvantNaissance(int32_t enfant, int32_t parent, int message) {
  if (!vb::Trim(Lire_AnneeDeces(parent)).empty() && Cle_AnneeNaissance(enfant) > Cle_AnneeDeces(parent))
    vb::MsgBox(Lire_Message(message), vb::vbExclamation);
}

void FrmMisajour::Creer_Parent(bool pere) {
  const int32_t PC = PersonneCourante;
  if (PC == 0) return;
  FrmCréation& creation = vb::NewForm<FrmCréation>();
  creation.SetTag(pere ? "Homme/" + Lire_Nom(PC) : "Femme");
  const int32_t avant = NumeroMaxPersonne;
  creation.Show(vb::vbModal);
  if (NumeroMaxPersonne == avant) return;
  const int32_t p = NumeroMaxPersonne;
  if (pere) Ecrire_Pere(PC, p);
  else Ecrire_Mere(PC, p);
  Maj_EnfantsPersonne(p, PC, "A");

  // With the other parent known, the two parents' union on request: listed
  // in the known parent's unions, then in the new one's.
  const int32_t autre = pere ? Lire_Mere(PC) : Lire_Pere(PC);
  if (autre != 0 && vb::MsgBox(Remplacer_Param1(Lire_Message(639), Nom_Personne(autre)),
                               vb::vbYesNo + vb::vbQuestion) == vb::vbYes) {
    const int32_t m = ++NumeroMaxMariage;
    Ecrire_Epoux(m, pere ? p : autre);
    Ecrire_Epouse(m, pere ? autre : p);
    Maj_UnionsPersonne(autre, m, "A");
    Maj_UnionsPersonne(p, m, "A");
    Ecrire_AnneeDebutMariage(m, "");
    Ecrire_AnneeFinMariage(m, "");
    Ecrire_TexteMariage(m, "");
  }
  Avertir_DecesAvantNaissance(PC, p);
  // The known parent's other children who lack this side are offered the
  // new parent, each warned about when it was born after his death.
  if (autre != 0) Proposer_Parent(autre, p, pere, [p](int32_t c) { Avertir_DecesAvantNaissance(c, p); });

  auto numerote = [PC](const std::vector<int32_t>& numeros) {
    return static_cast<size_t>(PC) < numeros.size() && numeros[static_cast<size_t>(PC)] != 0;
  };
  if (numerote(NumerosDeCujus1)) Numeroter_DeCujus();
  if (numerote(NumerosDeCujus2)) Numeroter_DeCujus2();
  Reafficher();
}
