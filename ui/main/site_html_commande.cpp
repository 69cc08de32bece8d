// The Générer HTML command of Outils > Internet: the whole base written as an
// HTML site into its folder beside the bases, then offered in the web viewer.
#include "common/message.h"
#include "common/report_options.h"
#include "platform/messages.h"
#include "reports/html_rtf/htm_site.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"

namespace {

constexpr int32_t kMsgAfficherHtml = 569;
constexpr int32_t kMsgEchecAffichage = 701;

}  // namespace

void MDIForm1::MnuHTML_Click() {
  if (Refuser_PendantTravail()) return;
  if (HTM_Site(Caption()) != FinSite::Ecrit) return;
  if (vb::MsgBox(Lire_Message(kMsgAfficherHtml), vb::vbYesNo + vb::vbQuestion) != vb::vbYes) return;
  if (!Voir_FichierWeb || !Voir_FichierWeb(CheminSortie)) vb::MsgBox(Lire_Message(kMsgEchecAffichage), vb::vbOKOnly);
}
