// The save of the event window (CmdMaj) and the additions it makes to the
// event-type table.
#include <algorithm>

#include "base/base_file.h"
#include "base/event_creation.h"
#include "base/event_types.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/stored_text.h"
#include "common/code_table.h"
#include "common/dates.h"
#include "common/message.h"
#include "common/edition.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "ui/events/frm_desevt.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/r_affich.h"

namespace {

// The longest text the base's reader takes back before its "#".
constexpr size_t kCommentaireMax = 32000 - 1;
// A type or a role holding "#" (it would end the stored text early).
constexpr int kMessageDiese = 2966;
// A comment too long to be read back.
constexpr int kMessageCommentaireLong = 2967;

std::string Code(const std::string& libelle) { return Convertir_LibelleCode(vb::Trim(libelle)); }

// The position of the event in the date order, 0 when it is not there.
int32_t Rang_DansOrdre(int32_t e) {
  const int32_t compte = std::min(NombreEvenements, Nombre_NumerosListe(TriEvenements));
  for (int32_t k = 1; k <= compte; ++k)
    if (Lire_NumeroListe(TriEvenements, k) == e) return k;
  return 0;
}

}  // namespace

void FrmDesEvt::Rafraichir_Fiche(int32_t personne) {
  if (personne != 0 && personne == PersonneCourante && Remplir_GrilleEvenementsFiche) Remplir_GrilleEvenementsFiche();
}

void FrmDesEvt::Rafraichir_FicheFamille(int32_t personne) {
  // The family rules may have changed the person shown, whoever joined.
  if (Reafficher_Fiche && !SaisieEnCours) Reafficher_Fiche();
  else Rafraichir_Fiche(personne);
}

void FrmDesEvt::Ajouter_TypeRole(const std::string& type, const std::string& role) {
  TableTypes& t = TableTypesEvenements;
  int r = 0;
  for (int i = 1; i <= t.Derniere(); ++i)
    if (t(0, i) == type) r = i;
  if (r == 0) {
    r = t.Derniere() + 1;
    t.Redimensionner(r);
    t(0, r) = type;
  }
  for (int k = 1; k <= TableTypes::kDerniereColonne; ++k) {
    std::string& slot = t(k, r);
    if (slot.size() > 2 && slot.substr(2) == role) return;
    if (slot.empty()) {
      slot = "  " + role;
      return;
    }
  }
}

std::string FrmDesEvt::Commentaire() const {
  return TxtComment.Text().empty() ? std::string() : vb::Trim(TxtComment.TextRTF());
}

bool FrmDesEvt::Valider(int32_t& jour) {
  // An undated event shows an empty date, or the year it is known by, and
  // keeps it (the year stays where it is kept, in the comment); a new or
  // dated event needs a day.
  const int32_t n = Tag().size() > 1 ? static_cast<int32_t>(vb::Val(Tag().substr(1))) : 0;
  const std::string date = vb::Trim(TxtDate.Text());
  const int annee = n != 0 ? Annee_EvenementSansJour(n) : 0;
  // A year typed alone, another than the one the event is known by, makes
  // an event known by that year only.
  int anneeSeule = 0;
  if (n != 0 && !Jour_Connu(Lire_DateEvenement(n)) && (date.empty() || (annee != 0 && date == std::to_string(annee)))) {
    jour = kJourSansDate;
  } else if (TxtDate.Text().empty()) {
    vb::MsgBox(Lire_Message(930), vb::vbOKOnly);
    return false;
  } else if (!Jour_DateSaisie(TxtDate.Text(), jour)) {
    anneeSeule = Annee_Seule(date);
    if (anneeSeule == 0) {
      vb::MsgBox(Lire_Message(931), vb::vbOKOnly);
      return false;
    }
    jour = kJourSansDate;
  }
  if (CboTypeEvt.Text().empty()) {
    vb::MsgBox(Lire_Message(932), vb::vbOKOnly);
    return false;
  }
  if (Code(CboTypeEvt.Text()).find('#') != std::string::npos || Code(CboRole.Text()).find('#') != std::string::npos) {
    vb::MsgBox(Lire_Message(kMessageDiese), vb::vbOKOnly);
    return false;
  }
  if (anneeSeule != 0) Porter_AnneeCommentaire(anneeSeule);
  if (Commentaire().size() > kCommentaireMax) {
    vb::MsgBox(Lire_Message(kMessageCommentaireLong), vb::vbOKOnly);
    return false;
  }
  return true;
}

void FrmDesEvt::Porter_AnneeCommentaire(int annee) {
  // The year goes where the event's year is read: on the comment's first
  // line that is a date, in place of it when it is a year alone, ahead of
  // it otherwise (a date of the source, "vers 1865", stays as it is).
  const std::string texte = TxtComment.Text();
  const std::string an = std::to_string(annee);
  size_t debut = 0;
  while (debut < texte.size()) {
    const size_t fin = std::min(texte.find_first_of("\r\n", debut), texte.size());
    const std::string ligne = texte.substr(debut, fin - debut);
    if (Annee_LigneDate(ligne) != 0) {
      if (Annee_Seule(ligne) == 0) break;
      TxtComment.SetSelStart(static_cast<long>(debut));
      TxtComment.SetSelLength(static_cast<long>(ligne.size()));
      TxtComment.SetSelText(an);
      return;
    }
    debut = fin + 1;
  }
  TxtComment.SetSelStart(0);
  TxtComment.SetSelLength(0);
  TxtComment.SetSelText(texte.empty() ? an : an + "\r\n");
}

void FrmDesEvt::CmdMaj_Click() {
  int32_t jour = 0;
  if (!Valider(jour)) return;
  vb::Hourglass sablier;
  NumeroEvenement = Tag().size() > 1 ? static_cast<int32_t>(vb::Val(Tag().substr(1))) : 0;
  if (NumeroEvenement != 0) {
    Maj_EvenementExistant(jour);
  } else {
    Creer_Evenement(jour);
  }
  if (!Maj_RoleParticipant()) return;
  Afficher_JourSemaine(jour);
  SetCaption(Titre_Evenement(NumeroEvenement));
  EvenementModifie = false;
}

void FrmDesEvt::Maj_EvenementExistant(int32_t jour) {
  const int32_t n = NumeroEvenement;
  const int32_t ancien = Lire_DateEvenement(n);
  // The comment of an undated event may give it its year, and its place.
  const int64_t cleAncienne = Cle_OrdreEvenement(n);
  bool change = false;
  const std::string commentaire = Commentaire();
  if (commentaire != Lire_CommentaireEvenement(n)) {
    Ecrire_CommentaireEvenement(n, commentaire);
    change = true;
  }
  if (Libelle_TypeEvenement(n) != CboTypeEvt.Text() || Lire_LibelleEvenement(n) != TxtLib.Text() ||
      Lire_LieuEvenement(n) != TxtLieu.Text()) {
    Ecrire_TexteEvenement(n, vb::Trim(TxtLieu.Text()) + '\0' + vb::Trim(TxtLib.Text()) + '\0' + Code(CboTypeEvt.Text()));
    change = true;
  }
  if (jour != ancien) change = true;
  if (change)
    Ecrire_EnteteEvenement(n, Construire_EnteteEvenement(jour, Lire_PositionCommentaireEvenement(n),
                                                         Lire_PositionLiensEvenement(n),
                                                         Lire_PositionDocumentsEvenement(n),
                                                         Lire_PositionTexteEvenement(n)));
  const int64_t cle = Cle_OrdreEvenement(n);
  if (cle == cleAncienne) return;
  // The rest of the order is sorted: the pass can start where the event stands.
  if (const int32_t rang = Rang_DansOrdre(n); rang != 0)
    Maj_TriEvenements(rang, cle < cleAncienne ? 1 : NombreEvenements);
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t p = Lien_Evenement(n, k);
    if (p == 0) break;
    Trier_EvenementsPersonne(p);
  }
}

void FrmDesEvt::Creer_Evenement(int32_t jour) {
  const std::string commentaire = Commentaire();
  const int32_t positionCommentaire = commentaire.empty() ? 0 : Ajouter_Base(Texte_SansDiese(commentaire) + "#");
  const int32_t m = ++NumeroMaxEvenement;
  const int32_t positionTexte = Ajouter_Base(
      Texte_SansDiese(vb::Trim(TxtLieu.Text()) + '\0' + vb::Trim(TxtLib.Text()) + '\0' + Code(CboTypeEvt.Text())) +
      "#");
  Ecrire_EnteteEvenement(m, Construire_EnteteEvenement(jour, positionCommentaire, 0, 0, positionTexte));
  NumeroEvenement = m;
  Inserer_Evenement(m);
  TriEvenementsModifie = "1";
  SetTag("E" + vb::Str(m).substr(1));
  if (PersonneEvenement != 0) Lier_PersonneEvenement();
  PersonneEvenement = 0;
}

void FrmDesEvt::Lier_PersonneEvenement() {
  const int32_t p = PersonneEvenement, m = NumeroEvenement;
  if (!vb::Trim(CboRole.Text()).empty()) {
    Maj_EvenementsPersonne(p, m, Code(CboRole.Text()), "A");
    Maj_LiensEvenement(m, p, "A");
  } else if (!Lier_RolesSujet(p, m, Code(CboTypeEvt.Text()))) {
    return;
  }
  Afficher_LiensEvenement();
  Selectionner_DerniereLigne();
  Rafraichir_Fiche(p);
}

bool FrmDesEvt::Maj_RoleParticipant() {
  if (GrdLien.Rows() == 0) return true;
  const int r = GrdLien.Row();
  const std::string cellule = GrdLien.TextMatrix(r, 0);
  if (cellule.empty()) return true;
  const int32_t p = static_cast<int32_t>(vb::Val(cellule));
  int32_t j = 0;
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t e = Evenement_Personne(p, k);
    if (e == 0) break;
    if (e == NumeroEvenement) {
      j = k;
      break;
    }
  }
  if (j == 0 || CboRole.Text() == Libelle_RoleEvenement(p, j)) return true;
  const std::string sexe = Lire_Sexe(p);
  for (int i = 1; i <= TableTypesEvenements.Derniere(); ++i) {
    if (Convertir_CodeLibelle(TableTypesEvenements(0, i)) != CboTypeEvt.Text()) continue;
    for (int k = 1; k <= TableTypes::kDerniereColonne; ++k) {
      const std::string& role = TableTypesEvenements(k, i);
      if (role.empty()) break;
      if (role.size() < 2 || Convertir_CodeLibelle(role.substr(2)) != CboRole.Text()) continue;
      if (role[1] != ' ' && (sexe.empty() || role[1] != sexe[0])) {
        vb::MsgBox(Lire_Message(936), vb::vbOKOnly);
        return false;
      }
    }
  }
  Maj_EvenementsPersonne(p, j, Code(CboRole.Text()), "M");
  Ajouter_TypeRole(Code(CboTypeEvt.Text()), Code(CboRole.Text()));
  Afficher_LiensEvenement();
  if (r < GrdLien.Rows()) {
    GrdLien.SetRow(r);
    GrdLien_Click();
  }
  Rafraichir_Fiche(p);
  return true;
}
