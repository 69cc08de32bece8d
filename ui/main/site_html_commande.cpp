// The Générer HTML command of Outils > Internet: the whole base written as an
// HTML site into its folder beside the bases, then offered in the web viewer.
#include "ui/main/sorties_web.h"

#include "common/message.h"
#include "common/report_options.h"
#include "platform/messages.h"
#include "reports/html_rtf/htm_site.h"
#include "ui/main/mdi_form1.h"

std::function<bool(const std::string& chemin)> Voir_FichierWeb;

namespace {

constexpr int32_t kMsgAfficherHtml = 569;
constexpr int32_t kMsgEchecAffichage = 701;

}  // namespace

void MnuHTML_Click(MDIForm1& principale) {
  if (principale.Refuser_PendantTravail()) return;
  if (HTM_Site(principale.Caption()) != FinSite::Ecrit) return;
  if (vb::MsgBox(Lire_Message(kMsgAfficherHtml), vb::vbYesNo + vb::vbQuestion) != vb::vbYes) return;
  if (!Voir_FichierWeb || !Voir_FichierWeb(CheminSortie)) vb::MsgBox(Lire_Message(kMsgEchecAffichage), vb::vbOKOnly);
}
