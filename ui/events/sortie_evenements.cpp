/*
 * Fills a SortieListe with callbacks, one presetting the options window and one per output, then
 * hands it to Sortie_Liste, which decides which of them run. The writers hold references to the
 * parameters, so they are valid only during this call.
 */
#include "ui/events/sortie_evenements.h"

#include "common/message.h"
#include "common/report_options.h"
#include "platform/jobs.h"
#include "reports/html_rtf/htm_rapports.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/rtf_rapports.h"
#include "reports/print/r1fiche.h"
#include "ui/reports/frm_printer1.h"
#include "ui/reports/sortie_liste.h"

namespace {

constexpr int32_t kMsgEvenements = 643;

}  // namespace

void Sortie_Evenements(const std::string& liste, int32_t legendeFiches, const std::optional<std::string>& police) {
  // Evaluated when a list is written, not on entry, so a NomPolice changed in the options window
  // counts. A given `police` wins, even an empty one.
  const auto policeListe = [police] { return police ? *police : NomPolice; };
  SortieListe sortie;
  sortie.preReglages = [legendeFiches](FrmPrinter1& f) {
    f.Chx_Conjoint.SetVisible(false);
    f.Chx_Evt.SetCaption(Lire_Message(legendeFiches));
    f.Chx_Evt.SetValue(vb::vbChecked);
    f.Chx_Doc.SetValue(vb::vbChecked);
  };
  sortie.Imprimer = [&] { Impression_ListeEvenements(liste, policeListe()); };
  // The RTF list offers its document itself.
  sortie.EcrireRtf = [&] { RTF_ListeEvenements(liste, policeListe()); };
  sortie.EcrireHtml = [&] {
    TitreRapport = Lire_Message(kMsgEvenements);
    vb::Jobs().SetLine1(TitreRapport);
    HTM_EnteteIndex(TitreRapport);
    HTM_ListeEvenements(liste);
    HTM_PiedPage();
  };
  Sortie_Liste(sortie);
}
