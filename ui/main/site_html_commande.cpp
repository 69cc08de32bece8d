// The Générer HTML command of Outils > Internet: the whole base written as an
// HTML site into its folder beside the bases, then offered in the web viewer.
#include "ui/main/sorties_web.h"

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/documents.h"
#include "common/fichier_ecrit.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/messages.h"
#include "reports/html_rtf/htm_site.h"
#include "ui/main/mdi_form1.h"

std::function<bool(const std::string& chemin)> Voir_FichierWeb;

namespace {

constexpr int32_t kMsgEchecAffichage = 701;

}  // namespace

void MnuHTML_Click(MDIForm1& principale) {
  if (principale.Refuser_PendantTravail()) return;
  // The home page is titled with the base's title document, or its name: the
  // site is put on line, where the base's folder on this computer says nothing.
  std::string titre = DocumentTitre != 0 ? Lire_TitreDocument(DocumentTitre) : std::string();
  if (titre.empty()) titre = NomBase;
  if (HTM_Site(titre) != FinSite::Ecrit) return;
  if (!Demander_Affichage(CheminSortie)) return;
  if (!Voir_FichierWeb || !Voir_FichierWeb(CheminSortie)) vb::MsgBox(Lire_Message(kMsgEchecAffichage), vb::vbOKOnly);
}
