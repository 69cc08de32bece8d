// The person window's sheet of the person shown: on the printer, as an RTF
// document, or as an HTML page or site.

#include "common/message.h"
#include "common/report_options.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "reports/html_rtf/htm_rapports.h"
#include "reports/html_rtf/rtf_rapports.h"
#include "reports/print/rapports_personnes.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/person/frm_misajour.h"
#include "ui/reports/sortie_liste.h"

namespace {

constexpr int32_t kMsgTraitementEnCours = 503, kMsgSansPersonne = 2891;

}  // namespace

void FrmMisajour::Produire_FicheIndividuelle() {
  if (vb::Jobs().Visible()) {
    vb::MsgBox(Lire_Message(kMsgTraitementEnCours), vb::vbOKOnly);
    return;
  }
  const int32_t personne = PersonneCourante;
  SortieListe sortie;
  // A person being created has no record yet: its sheet has nothing to show.
  if (personne == 0) sortie.messageSansContenu = kMsgSansPersonne;
  sortie.Imprimer = [personne] { Impression_FicheIndividuelle(personne, NomPolice); };
  // The RTF writer offers its document itself.
  sortie.EcrireRtf = [personne] { RTF_FicheIndividuelle(personne, NomPolice); };
  sortie.EcrireHtml = [personne] { HTM_FicheIndividuelle(personne); };
  sortie.filtreHtml = "HTML (*.htm) |*.htm";
  sortie.pageSansFeuilleAbandonnee = true;
  // HTM_FicheIndividuelle opens and closes its page itself.
  sortie.pageParEcrivain = true;
  Sortie_Liste(sortie);
  Marquer_Onglets();
}
