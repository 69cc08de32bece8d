#include "ui/main/commandes_maintenance.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/base_file.h"
#include "base/personne.h"
#include "common/message.h"
#include "maintenance/depannage.h"
#include "maintenance/messages_reorg.h"
#include "maintenance/reorganisation.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/ui/form.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/historiques.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"

namespace {

constexpr int32_t kMsgAutresFenetres = 544;

}  // namespace

bool Reorganisation_Absente() { return R_REORG::Edition_Reorg() == nullptr; }

void MnuRéorganiser_Click(MDIForm1& principale) {
  if (BaseOuverte != "1" || Reorganisation_Absente()) return;
  if (principale.Refuser_PendantTravail()) return;
  // Every record number changes: no other window may hold one.
  FrmDébut* graphique = Graphique();
  for (vb::Form* f : vb::Forms()) {
    if (f == &principale || f == graphique) continue;
    vb::MsgBox(Lire_Message(kMsgAutresFenetres), vb::vbOKOnly, Lire_Message(kMsgTitreReorganisation));
    return;
  }
  {
    vb::Hourglass sablier;
    // The opening of the fresh base empties the recent persons; an edition
    // that keeps them gets them back under their new numbers.
    int32_t historique[11];
    std::copy(std::begin(HistoriquePersonnes), std::end(HistoriquePersonnes), historique);
    std::vector<int32_t> nouveaux;
    if (R_REORG::Reorganiser_Base(&nouveaux) && R_REORG::Edition_Reorg()->Renumeroter_Historique()) {
      // In their order; a person not copied leaves no gap.
      Vider_HistoriquePersonnes();
      int i = 0;
      for (int32_t ancien : historique)
        if (const int32_t p = R_REORG::Nouveau_Numero(nouveaux, ancien)) HistoriquePersonnes[i++] = p;
    }
  }
  Vider_HistoriqueGraphique();
  if (graphique) {
    DonneesModifiees.assign(1, '1');
    graphique->Afficher_Famille();
    if (DonneesModifiees == "2") graphique->Rafraichir_Affichage();
  }
}

void MnuDépannage_Click(MDIForm1& principale) {
  if (BaseOuverte != "1") return;
  // Run inside another job's event-loop turn, it would close and reopen the
  // base under that job.
  if (principale.Refuser_PendantTravail()) return;
  // A person window left with an edit would later write its old links back
  // over the repair.
  if (SaisieEnCours && !Valider_FicheEnCours()) return;
  if (!R_REORG::Depanner_Base()) return;
  if (Reafficher_Fiche) Reafficher_Fiche();
}
