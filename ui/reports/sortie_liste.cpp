#include "ui/reports/sortie_liste.h"

#include "base/chemins.h"
#include "base/settings_general.h"
#include "common/fichier_ecrit.h"
#include "common/message.h"
#include "common/report_options.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/r_rtf.h"
#include "reports/html_rtf/rtf_rapports.h"
#include "reports/print/r1fiche.h"
#include "ui/documents/affichage_web.h"
#include "ui/reports/frm_printer1.h"

namespace {

constexpr int32_t kMsgTraitementEnCours = 503, kMsgEchecAffichage = 701, kMsgRtfIncomplet = 2604;

// A frame that a writer left shown outside a job of its own is hidden; true
// when the user stopped the writer.
bool Fin_Ecriture() {
  if (vb::Jobs().Visible() && !vb::Jobs().Running()) vb::Jobs().End();
  return DemandeArret;
}

// The file of an RTF or single-page output; "" when the dialog was cancelled
// (after the caller's message, when it has one).
std::string Fichier_Choisi(const SortieListe& s, int32_t titre, const std::string& filtre, const std::string& extension) {
  const std::string chemin = Choisir_FichierSortie(Lire_Message(titre), filtre, extension);
  if (chemin.empty() && s.messageAbandon != 0) vb::MsgBox(Lire_Message(s.messageAbandon), vb::vbOKOnly);
  return chemin;
}

void Sortie_Rtf(const SortieListe& s) {
  const std::string chemin = Fichier_Choisi(s, s.titreRtf, s.filtreRtf, s.extensionRtf);
  if (chemin.empty() || !s.EcrireRtf) return;
  CheminSortie = chemin;
  try {
    Ecrire_Sortie(s.EcrireRtf);
  } catch (const vb::RuntimeError& e) {
    // A document that could not be created or written whole (a full disk):
    // said, with the file it concerns, and not offered.
    Fin_Ecriture();
    vb::MsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(kMsgRtfIncomplet), CheminSortie), e.description()),
               vb::vbExclamation);
    return;
  }
  if (Fin_Ecriture()) return;
  if (s.offrirRtf) RTF_OffrirDocument();
}

void Sortie_Html(const SortieListe& s) {
  if (ModeSite != 0) {
    // A folder or style sheet that cannot be made shows when the page is opened.
    Preparer_SortieHtml("");
  } else {
    const std::string chemin = Fichier_Choisi(s, s.titreHtml, s.filtreHtml, s.extensionHtml);
    if (chemin.empty()) return;
    // Telvora.css only beside a page whose path names its folder.
    if (s.feuilleStylePage && chemin.find('/') != std::string::npos) {
      if (Preparer_SortieHtml(chemin) != PreparationHtml::Prete && s.pageSansFeuilleAbandonnee) return;
    } else {
      CheminSortie = chemin;
    }
  }
  if (!s.EcrireHtml) return;
  if (s.pageParEcrivain) {
    if (!s.offrirHtml) {
      Ecrire_Sortie(s.EcrireHtml);
      Fin_Ecriture();
      return;
    }
    Ecrire_PageHtml(s.EcrireHtml);
    return;
  }
  try {
    Ecrire_Sortie([&s] {
      Htm88().Open(CheminSortie);
      s.EcrireHtml();
      Htm88().Close();
    });
  } catch (const ErreurSortieHtml& erreur) {
    Abandonner_SortieHtml(erreur);
    return;
  }
  if (Fin_Ecriture()) return;
  if (s.offrirHtml) Offrir_PageHtml();
}

}  // namespace

std::string Choisir_FichierSortie(const std::string& titre, const std::string& filtre, const std::string& extension) {
  vb::FileDialogRequest demande;
  demande.title = titre;
  demande.filter = filtre;
  demande.initialFolder = DossierTravail;
  demande.fileName = std::string(NomBase).append(".").append(extension);
  demande.defaultExt = extension;
  demande.overwritePrompt = true;
  return vb::Messages().GetSaveFileName(demande);
}

void Ecrire_PageHtml(const std::function<void()>& ecrire) {
  const int32_t abandons = Sorties_HtmlAbandonnees();
  Ecrire_Sortie(ecrire);
  if (Fin_Ecriture() || Sorties_HtmlAbandonnees() != abandons) return;
  // A writer with nothing to write (no person to report on) leaves no page:
  // none is said to be written.
  if (!vb::FileExists(CheminSortie)) return;
  Offrir_PageHtml();
}

void Offrir_PageHtml() {
  if (!Demander_Affichage(CheminSortie)) return;
  if (!Afficher_FichierWeb(CheminSortie)) vb::MsgBox(Lire_Message(kMsgEchecAffichage), vb::vbOKOnly);
}

void Sortie_Liste(const SortieListe& sortie) {
  if (vb::Jobs().Visible()) {
    vb::MsgBox(Lire_Message(kMsgTraitementEnCours), vb::vbOKOnly);
    return;
  }
  if (sortie.messageSansContenu != 0) {
    vb::MsgBox(Lire_Message(sortie.messageSansContenu), vb::vbOKOnly);
    return;
  }
  if (!Demander_OptionsImpression(sortie.preReglages)) return;
  if (SortieRtf != 0) {
    Sortie_Rtf(sortie);
  } else if (SortieHtml != 0) {
    Sortie_Html(sortie);
  } else if (sortie.Imprimer) {
    Imprimer_Sortie(sortie.Imprimer);
  }
}

void Ecrire_Sortie(const std::function<void()>& ecrire) {
  // The writers' own jobs show the frame and hide it however they end.
  struct Fermeture {
    ~Fermeture() {
      try {
        if (Rtf88().IsOpen()) Rtf88().Close();
        if (Htm88().IsOpen()) Htm88().Abandonner();
      } catch (...) {
        // The writer's own error, if any, is the one the user sees.
      }
    }
  } fermeture;
  ecrire();
}

void Imprimer_Sortie(const std::function<void()>& imprimer) {
  try {
    Ecrire_Sortie(imprimer);
    Fin_Ecriture();
  } catch (...) {
    // So that the next list starts a job of its own, on the printer chosen.
    try {
      Abandonner_Impression();
    } catch (...) {
    }
    throw;
  }
  Terminer_Impression();
}
