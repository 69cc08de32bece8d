// The three outputs of the branch outlines: the printed branch, the RTF
// document and the HTML page, each a walk of the outline from the selected
// node down to what is unfolded on screen.
#include <algorithm>
#include <exception>
#include <string>

#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/surface.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/r_rtf.h"
#include "reports/html_rtf/rtf_rapports.h"
#include "reports/print/r1fiche.h"
#include "ui/genealogy/frm_branche.h"
#include "ui/reports/sortie_liste.h"
#include "ui/search/resultats.h"

namespace {

constexpr int32_t kMsgTitreRtf = 567, kMsgTitreHtml = 568, kMsgEchec = 701, kMsgSansPersonne = 2891;
constexpr int32_t kMsgLigneAChoisir = 558;
constexpr double kTailleLignes = 10;

// A person's key ends with a digit; a union's or a group's does not.
bool Noeud_Personne(const vb::Node& n) {
  const std::string& cle = n.Key();
  return !cle.empty() && cle.back() >= '0' && cle.back() <= '9';
}

// The node's key without its leading "I".
std::string Libelle(const vb::Node& n) { return n.Key().empty() ? std::string() : n.Key().substr(1); }

// A new printed page of the branch: its header, an empty line, size 10.
void Entete_Branche(const std::string& titre) {
  vb::Surface& s = SurfaceImpression();
  Impression_EntetePage(titre);
  s.SetCurrentX(0);
  s.SetCurrentY(PositionLigne);
  s.Print("");
  s.SetFontSize(kTailleLignes);
}

// An output file left open by a failure is closed, its error forgotten.
void Fermer_Sorties() {
  if (Htm88().IsOpen()) Htm88().Abandonner();
  if (Htm87().IsOpen()) Htm87().Abandonner();
  try {
    if (Rtf88().IsOpen()) Rtf88().Close();
  } catch (const std::exception&) {
  }
}

void Echec_Sortie() {
  Fermer_Sorties();
  vb::MsgBox(Lire_Message(kMsgEchec), vb::vbOKOnly);
}

}  // namespace

std::string FrmBranche::Ligne_Noeud(const vb::Node& n, int16_t niveau) const {
  if (ascendants_ || Noeud_Personne(n))
    return std::string(static_cast<size_t>(std::max<int16_t>(niveau, 0)), '.').append(Libelle(n)).append(" - ").append(n.Text());
  // A union or a group the output starts on has no indent.
  return std::string(static_cast<size_t>(std::max(niveau - 1, 0)), ' ').append(n.Text());
}

bool FrmBranche::Commencer_Sortie() {
  // The outputs never show the execution frame: a running job keeps its own.
  if (recherche::Refuser_PendantTache()) return false;
  vb::Node* n = OutBranche.SelectedItem();
  if (!n) {
    vb::MsgBox(Lire_Message(kMsgLigneAChoisir), vb::vbOKOnly);
    return false;
  }
  // The outline of no person (opened on an empty base) has nobody to write.
  if (vb::Val(OutBranche.Nodes("I1").Tag()) == 0) {
    vb::MsgBox(Lire_Message(kMsgSansPersonne), vb::vbOKOnly);
    return false;
  }
  NoeudCourant = n;
  TitreArbre = Remplacer_Param1(Lire_Message(ascendants_ ? 575 : 702), n->Text());
  return true;
}

// ---- the walks ----

void FrmBranche::Impression_Arbre(int32_t position, int16_t niveau) {
  vb::Node& N = OutBranche.Nodes(position);
  if (!N.Visible()) return;
  OutBranche.SetSelectedItem(&N);
  vb::Surface& s = SurfaceImpression();
  if (s.CurrentY() > s.ScaleHeight() - s.ScaleHeight() / 32) {
    s.NewPage();
    Entete_Branche(TitreArbre);
  }
  s.Print(Ligne_Noeud(N, niveau));
  for (vb::Node* c = N.Child(); c; c = c->Next()) Impression_Arbre(c->Index(), static_cast<int16_t>(niveau + 1));
}

void FrmBranche::RTF_Arbre(int32_t position, int16_t niveau) {
  vb::Node& N = OutBranche.Nodes(position);
  if (!N.Visible()) return;
  OutBranche.SetSelectedItem(&N);
  Rtf88().Print(std::string("{\\plain \\f0\\fs16 ").append(Cnvt_Rtf(Ligne_Noeud(N, niveau))).append("}{ \\plain \\f0\\fs16 \\par }"));
  for (vb::Node* c = N.Child(); c; c = c->Next()) RTF_Arbre(c->Index(), static_cast<int16_t>(niveau + 1));
}

void FrmBranche::HTM_Arbre(int32_t position, int16_t niveau) {
  vb::Node& N = OutBranche.Nodes(position);
  if (!N.Visible()) return;
  OutBranche.SetSelectedItem(&N);
  // Ancestors: every node's parents in a list of their own. Descendants: a
  // person's unions follow its item; a union's or group's children are
  // numbered.
  const bool personne = Noeud_Personne(N);
  std::string ouvre, ferme;
  if (ascendants_) {
    Htm88().Print(std::string("<LI>").append(Cnvt_HtmlPage(std::string(Libelle(N)).append(" - ").append(N.Text()))));
    ouvre = "<UL>";
    ferme = "</UL>";
  } else if (personne) {
    Htm88().Print(std::string("<LI>").append(Cnvt_HtmlPage(N.Text())));
  } else {
    Htm88().Print(std::string("<BR>").append(Cnvt_HtmlPage(N.Text())));
    ouvre = "<OL TYPE=1>";
    ferme = "</OL>";
  }
  if (N.Children() == 0) return;
  if (!ouvre.empty()) Htm88().Print(ouvre);
  for (vb::Node* c = N.Child(); c; c = c->Next()) HTM_Arbre(c->Index(), static_cast<int16_t>(niveau + 1));
  if (!ferme.empty()) Htm88().Print(ferme);
}

// ---- the commands ----

void FrmBranche::CmdImprimer_Click() {
  if (!Commencer_Sortie()) return;
  Entete_Branche(TitreArbre);
  Impression_Arbre(NoeudCourant->Index(), 0);
  OutBranche.SetSelectedItem(NoeudCourant);
  Terminer_Impression();
}

void FrmBranche::CmdRTF_Click() {
  if (!Commencer_Sortie()) return;
  try {
    const std::string chemin =
        Choisir_FichierSortie(Lire_Message(kMsgTitreRtf), "Rich Text Format (*.rtf) |*.rtf|", "rtf");
    if (chemin.empty()) return Echec_Sortie();
    CheminSortie = chemin;
    Rtf88().Open(CheminSortie);
    const size_t presentation = static_cast<size_t>(std::clamp<int16_t>(TypePresentation, 0, 4));
    RTF_EnteteDocument(PoliceNiveau[presentation]);
    RTF_EntetePage(TitreArbre);
    RTF_Arbre(NoeudCourant->Index(), 0);
    OutBranche.SetSelectedItem(NoeudCourant);
    RTF_FinDocument();
  } catch (const std::exception&) {
    OutBranche.SetSelectedItem(NoeudCourant);
    return Echec_Sortie();
  }
  RTF_OffrirDocument();
}

void FrmBranche::CmdHTML_Click() {
  if (!Commencer_Sortie()) return;
  try {
    const std::string chemin = Choisir_FichierSortie(Lire_Message(kMsgTitreHtml), "HTML (*.htm) |*.htm|", "htm");
    if (chemin.empty()) return Echec_Sortie();
    // The style sheet beside the page, in the chosen file's folder.
    const size_t barre = chemin.rfind('/');
    if (barre != std::string::npos) {
      CheminSortie = chemin.substr(0, barre + 1).append("Telvora.css");
      Htm87().Open(CheminSortie);
      HTM_FeuilleStyle();
    }
    CheminSortie = chemin;
    Htm88().Open(CheminSortie);
    HTM_Entete(TitreArbre, "");
    Htm88().Print("<UL>");
    HTM_Arbre(NoeudCourant->Index(), 0);
    OutBranche.SetSelectedItem(NoeudCourant);
    Htm88().Print("</UL>");
    Htm88().Close();
  } catch (const std::exception&) {
    OutBranche.SetSelectedItem(NoeudCourant);
    return Echec_Sortie();
  }
  Offrir_PageHtml();
}
