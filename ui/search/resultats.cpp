/*
 * Carries out what the search windows have in common around their result grids: showing a person,
 * opening the viewers, dragging, tidying typed text and keeping a long search interruptible.
 * Requests to other windows travel through shared variables such as PersonneAffichee,
 * DonneesModifiees and EnsembleVisu, written before the window is called. A long search runs
 * inside Executer, whose callback lets events run; a close asked meanwhile goes through
 * Refuser_Fermeture and shows in Executer's result.
 */
#include "ui/search/resultats.h"

#include <QApplication>
#include <chrono>
#include <cmath>

#include "base/personne.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"

namespace recherche {

namespace {

constexpr int32_t kNoir = 0, kBlanc = 0xFFFFFF;
constexpr auto kIntervalleEvenements = std::chrono::milliseconds(40);

}  // namespace

bool Refuser_PendantTache() {
  // A job that has hidden its frame to ask a question is still running.
  if (!vb::Jobs().Visible() && !vb::Jobs().Running()) return false;
  vb::MsgBox(Lire_Message(503), vb::vbOKOnly);
  return true;
}

void Centrer_Graphique(int32_t p) {
  if (p == 0) return;
  PersonneAffichee = p;
  // The drawing answers through this same flag: "2" after Afficher_Famille calls for the second
  // pass.
  DonneesModifiees = "1";
  if (FrmDébut* graphique = Graphique()) {
    graphique->Afficher_Famille();
    if (DonneesModifiees == "2") graphique->Rafraichir_Affichage();
  } else if (MDIForm1* principale = FenetrePrincipale()) {
    principale->Dessiner_Famille();
  }
}

void Ouvrir_Fiche(int32_t p) {
  if (p != 0) Ouvrir_FichePersonne(p);
}

bool Arbre_Disponible() { return vb::FormRegistered("FrmParentéVisu"); }
bool Stats_Disponible() { return vb::FormRegistered("FrmStats"); }

void Ouvrir_Arbre(const std::string& ensemble, const std::string& mode) {
  if (Refuser_PendantTache()) return;
  EnsembleVisu = ensemble;
  ModeVisu = mode;
  GenerationsRecherche = MaximumRechercheParente;
  if (vb::Form* arbre = vb::NewInstance("FrmParentéVisu")) vb::BringForward(arbre);
}

void Ouvrir_Stats(const std::string& ensemble) {
  if (Refuser_PendantTache()) return;
  // Tested before EnsembleVisu is written, so a refused request leaves the shared set as it is.
  if (vb::FindForm("FrmStats")) {
    vb::MsgBox(Lire_Message(556), vb::vbOKOnly, Lire_Message(557));
    return;
  }
  EnsembleVisu = ensemble;
  vb::BringForward("FrmStats");
}

std::string Ensemble_Distinct(const std::vector<int32_t>& personnes) {
  std::string liste;
  // The persons 7, 3, 7 give the codes of 7 and 3: insert reports true only for a number not seen
  // yet.
  std::unordered_set<int32_t> vues;
  for (int32_t p : personnes)
    if (vues.insert(p).second) liste += Coder_NumeroListe(p);
  return liste;
}

void GlisserPersonne::Appuyer(vb::MSFlexGrid& grille, int32_t personne, double x, double y) {
  // Str puts a blank before a non-negative number; it is cut and one put back, so 12 gives " 12",
  // whose first character Source_Acceptee lets through.
  grille.SetTag(" " + vb::Str(personne).substr(1));
  attente_ = personne != 0;
  x_ = x;
  y_ = y;
}

void GlisserPersonne::Deplacer(vb::MSFlexGrid& grille, int boutons, double x, double y) {
  if (!attente_) return;
  if (boutons == 0) {
    attente_ = false;
    return;
  }
  // Qt gives this distance in pixels, while the comparison is made in twips.
  const double seuil = vb::ToTwips(QApplication::startDragDistance());
  if (std::hypot(x - x_, y - y_) < seuil) return;
  // Cleared before the drag starts, so that later moves do not start another.
  attente_ = false;
  grille.Drag(vb::vbBeginDrag);
}

bool Source_Acceptee(const vb::MSFlexGrid& grille, const std::string& tag, const vb::Control* source) {
  if (source == &grille) return false;
  return tag.empty() || (tag[0] != 'I' && tag[0] != 'E');
}

void Survol_Grille(vb::MSFlexGrid& grille, const std::string& tag, const vb::Control* source, int etat) {
  if (!Source_Acceptee(grille, tag, source)) return;
  if (etat == vb::vbEnter) grille.SetBackColor(kNoir);
  else if (etat == vb::vbLeave) grille.SetBackColor(kBlanc);
}

void Replier_Saisie(vb::TextBox& boite) {
  const std::string texte = boite.Text();
  if (texte.empty()) return;
  const std::string replie = Normaliser_Majuscules(texte);
  // A text already folded is not written again, which keeps a change handler that calls this from
  // going round forever.
  if (replie == texte) return;
  const long curseur = boite.SelStart();
  boite.SetText(replie);
  boite.SetSelStart(curseur);
}

void Selectionner_Texte(vb::TextBox& boite) {
  const long longueur = static_cast<long>(boite.Text().size());
  if (boite.SelStart() == 0 || boite.SelStart() >= longueur) {
    boite.SetSelStart(0);
    boite.SetSelLength(longueur);
  }
}

void Completer_Annee(vb::TextBox& boite) {
  const std::string texte = boite.Text();
  if (texte.empty() || texte.size() >= 4) return;
  // "950" becomes "0950", while "95" becomes only "095".
  if (vb::Val(texte) < 1000) boite.SetText("0" + texte);
}

bool RechercheArretable::Executer(const std::function<void(const std::function<bool()>&)>& recherche) {
  enCours_ = true;
  arret_ = false;
  // The first turn lets events run at once.
  std::chrono::steady_clock::time_point dernier{};
  recherche([&] {
    const auto maintenant = std::chrono::steady_clock::now();
    if (maintenant - dernier >= kIntervalleEvenements) {
      vb::DoEvents();
      // Read again after the events, so that the time they took does not count in the interval.
      // The stop flag is read after them too, since a close handled there sets it.
      dernier = std::chrono::steady_clock::now();
    }
    return !arret_;
  });
  enCours_ = false;
  if (!fermerApres_) return true;
  // Reset so that a later search is not taken for one ended by a close.
  fermerApres_ = false;
  return false;
}

void RechercheArretable::Refuser_Fermeture(int& Cancel) {
  if (!enCours_) return;
  arret_ = true;
  fermerApres_ = true;
  Cancel = 1;
}

bool Ligne_Choisie(const vb::MSFlexGrid& grille) {
  if (grille.Rows() > 0) return true;
  vb::MsgBox(Lire_Message(558), vb::vbOKOnly);
  return false;
}

void Ecarter_Ligne(vb::MSFlexGrid& grille, vb::Label& nombre) {
  if (grille.Rows() == 0) return;
  if (grille.Rows() == 1) {
    grille.SetRows(0);
    nombre.SetCaption("");
    return;
  }
  grille.SetCol(0);
  grille.RemoveItem(grille.Row());
  // Str's leading blank is cut, so the caption starts with the digits.
  nombre.SetCaption(vb::Str(grille.Rows()).substr(1) + Lire_Message(565));
}

}  // namespace recherche
