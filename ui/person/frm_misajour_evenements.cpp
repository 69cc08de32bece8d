// The events tab of the person window: opening an event of the grid,
// starting a new event of the person, detaching one, the event list; the
// event buttons of the birth, death and union fields and of the dated
// keyword rows; and, after a save, bringing the person's own events into
// line with what the window holds.
#include <QWidget>

#include <string>

#include "base/base_file.h"
#include "base/event_creation.h"
#include "base/events.h"
#include "base/marriages.h"
#include "base/person_lists.h"
#include "base/person_texts.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "common/date_display.h"
#include "common/dates.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/events/frm_desevt.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/person/frm_misajour.h"

namespace {

// The reconciliation looks at this many events of the person.
constexpr int32_t kEvenementsConsideres = 200;

// The date of event e as the event window shows it, its year for an event
// known by its year only; "" for another undated event or a day outside the
// calendar.
std::string Date_Evenement(int32_t e) { return Date_VueEvenement(e, Texte_DateEvenement); }

// True when the window's date `date` says what event e's date says: the
// same date, or a year alone that is the year of the event's day (the
// window knows less of it, and bringing the event into line would lose its
// day).
bool Date_Concorde(const std::string& date, int32_t e) {
  if (Traduire_DateTexte(date) == Date_Evenement(e)) return true;
  const int annee = Annee_Seule(date);
  const int32_t jour = Lire_DateEvenement(e);
  if (annee == 0 || !Jour_Connu(jour)) return false;
  int an = 0, mois = 0, quantieme = 0;
  vb::YmdOfDay(jour, an, mois, quantieme);
  return an == annee;
}

}  // namespace

void FrmMisajour::Brancher_Evenements() {
  CmdCréEvt.Click = [] {
    // The window keeps the person of its "F" Tag when it activates.
    if (vb::Form* f = vb::NewInstance("FrmDesEvt")) {
      f->SetTag("F" + std::to_string(PersonneCourante));
      vb::BringForward(f);
    }
  };
  CmdEditEvt.Click = [this] { CmdEditEvt_Click(); };
  GrdEvts.Click = [this] { GrdEvts_Click(); };
  CmdSupEvt.Click = [this] { CmdSupEvt_Click(); };
  // The event list, once there is one.
  CmdRechEvt.SetEnabled(vb::FormRegistered("FrmLstEvt"));
  CmdRechEvt.Click = [] {
    if (vb::FormRegistered("FrmLstEvt")) vb::BringForward("FrmLstEvt");
  };
  CmdEvNaiss.Click = [this] { Creer_EvenementDate(TxtJNaiss, T_Naiss, TxtLieuNaiss, "BIRT", false, CmdEvNaiss); };
  CmdEvDécès.Click = [this] { Creer_EvenementDate(TxtJDécès, T_Décès, TxtLieuDécès, "DEAT", false, CmdEvDécès); };
  CmdEvMar.Click = [this] { Creer_EvenementDate(TxtJMar, T_Dmar, TxtLieuMar, "MARR", true, CmdEvMar); };
  CmdIndEvt.Wire([this](vb::CommandButton& b) {
    b.Click = [this, &b] {
      const int k = b.Index();
      Creer_EvenementDate(TxtIndJ(k), TxtIndA(k), TxtIndL(k), LibellesDonneesIndividu[k + 1], false, b);
    };
  });
  CmdMarEvt.Wire([this](vb::CommandButton& b) {
    b.Click = [this, &b] {
      const int k = b.Index();
      Creer_EvenementDate(TxtMarJ(k), TxtMarA(k), TxtMarL(k), LibellesDonneesMariage[k + 1], true, b);
    };
  });
}

void FrmMisajour::CmdEditEvt_Click() {
  if (GrdEvts.Rows() == 0) return;
  GrdEvts.SetCol(0);
  const std::string cellule = GrdEvts.Text();
  if (cellule.empty()) return;
  if (vb::Form* f = Afficher_FenetreEvenement(static_cast<int32_t>(vb::Val(cellule)))) FenetreEvenement = f;
}

void FrmMisajour::GrdEvts_Click() {
  if (GrdEvts.Rows() == 0) return;
  GrdEvts.SetCol(0);
  const std::string cellule = GrdEvts.Text();
  if (!cellule.empty()) {
    const int32_t n = static_cast<int32_t>(vb::Val(cellule));
    const bool ouverte = vb::FindFormByTag("FrmDesEvt", "E" + vb::Str(n).substr(1)) != nullptr;
    Afficher_FenetreEvenement(n);
    if (ouverte) return;
  }
  GrdEvts.SetCol(0);
  GrdEvts.SetColSel(3);
}

void FrmMisajour::CmdSupEvt_Click() {
  if (vb::MsgBox(Lire_Message(617), vb::vbYesNo) != vb::vbYes) return;
  if (GrdEvts.Rows() == 0) return;
  GrdEvts.SetCol(0);
  const std::string cellule = GrdEvts.Text();
  if (cellule.empty()) return;
  const auto e = static_cast<int32_t>(vb::Val(cellule));
  // Only the tie between the person and the event goes.
  Maj_EvenementsPersonne(PersonneCourante, e, "", "S");
  Maj_LiensEvenement(e, PersonneCourante, "S");
  Remplir_GrilleEvenements();
}

void FrmMisajour::Creer_EvenementDate(vb::TextBox& jour, vb::TextBox& annee, vb::TextBox& lieu,
                                      const std::string& type, bool mariage, vb::CommandButton& bouton) {
  if (PersonneCourante == 0) return;
  const int32_t m = mariage ? Union_Grille(L_Conjoint.Row() + 1) : 0;
  if (mariage && m == 0) return;
  const std::string stocke = Coder_Date(jour.Text() + " " + annee.Text());
  if (!Tester_Date(stocke)) {
    vb::MsgBox(Lire_Message(931), vb::vbOKOnly);
    jour.SetFocus();
    return;
  }
  const int32_t numeroJour = Calculer_NumeroJour(stocke);
  {
    vb::Hourglass sablier;
    if (mariage)
      Creer_EvenementMariage(m, type, numeroJour, vb::Trim(lieu.Text()));
    else
      Creer_EvenementPersonne(PersonneCourante, type, numeroJour, vb::Trim(lieu.Text()));
    bouton.SetEnabled(false);
    // The keyword rows window reads a row's state in its button's Tag.
    if (bouton.Index() >= 0) bouton.SetTag("0");
    Remplir_GrilleEvenements();
  }
  Afficher_FenetreEvenement(NumeroMaxEvenement);
}

// ---- bringing the person's events into line after a save ---------------------------

void FrmMisajour::Reconcilier_Evenements() {
  const int32_t PC = PersonneCourante;
  if (PC == 0) return;
  // The event windows are driven while the event loop runs: the user's
  // actions on this window wait until the events are in line.
  reconciliation_ = true;
  client()->setEnabled(false);
  struct Retablir {
    FrmMisajour& f;
    ~Retablir() {
      f.reconciliation_ = false;
      f.client()->setEnabled(true);
    }
  } retablir{*this};
  // What the window holds for an event of one kind: the date and place to
  // compare and to type into the event window, and the title of the question.
  struct Ligne {
    const char* type;
    const char* role1;
    const char* role2;
    bool retenue;
    std::string date, lieu;
    int titre;
  };
  // The person's baptism (burial) keyword row, when one is shown: its date
  // as typed and its place.
  auto rangee = [this](const char* code, std::string& date, std::string& lieu) {
    for (int j = 1; j <= 10; ++j) {
      if (LibellesDonneesIndividu[j] != code) continue;
      const int k = j - 1;
      if (!TxtIndJ.Exists(k)) return false;
      date = Traduire_Date(vb::Trim(TxtIndJ(k).Text())) + " " + vb::Trim(TxtIndA(k).Text());
      lieu = TxtIndL(k).Text();
      // An empty row says nothing of the event.
      return TxtIndJ(k).Text() + " " + TxtIndA(k).Text() != " " || !lieu.empty();
    }
    return false;
  };
  auto date = [](const std::string& jourMois, const std::string& an) { return vb::Trim(jourMois) + " " + an; };
  Ligne lignes[5] = {
      {"BIRT", "CHIL", "", true, date(Lire_JourNaissance(PC), Lire_AnneeNaissance(PC)), Lire_LieuNaissance(PC), 474},
      {"CHR", "CHIL", "", false, "", "", 470},
      {"DEAT", "DEAD", "", true, date(Lire_JourDeces(PC), Lire_AnneeDeces(PC)), Lire_LieuDeces(PC), 472},
      {"BURI", "DEAD", "", false, "", "", 469},
      {"MARR", "WIFE", "HUSB", false, "", "", 471},
  };
  lignes[1].retenue = rangee("CHR", lignes[1].date, lignes[1].lieu);
  lignes[3].retenue = rangee("BURI", lignes[3].date, lignes[3].lieu);
  const int32_t m = Union_Personne(PC, 1);
  if (m != 0 && Union_Personne(PC, 2) == 0) {
    lignes[4].retenue = true;
    lignes[4].date = date(Lire_JourMariage(m), Lire_AnneeDebutMariage(m));
    lignes[4].lieu = Lire_LieuMariage(m);
  }

  for (int32_t k = 1; k <= kEvenementsConsideres; ++k) {
    const int32_t e = Evenement_Personne(PC, k);
    if (e == 0) break;
    const std::string type = Lire_TypeEvenement(e);
    const std::string role = Lire_RoleEvenement(PC, k);
    for (const Ligne& l : lignes) {
      if (!l.retenue || type != l.type || (role != l.role1 && role != l.role2)) continue;
      if (!Date_Concorde(vb::Trim(l.date), e) || l.lieu != Lire_LieuEvenement(e)) {
        if (vb::MsgBox(Lire_Message(473), vb::vbYesNo + vb::vbQuestion, Lire_Message(l.titre)) == vb::vbYes)
          Mettre_AJourEvenement(e, l.lieu, l.date);
      }
      break;
    }
  }
}

void FrmMisajour::Mettre_AJourEvenement(int32_t e, const std::string& lieu, const std::string& date) {
  // The window of event e itself: the grid rows need not follow the list.
  vb::Form* fenetre = Afficher_FenetreEvenement(e);
  if (!fenetre) return;
  FenetreEvenement = fenetre;
  const std::string tag = fenetre->Tag();
  auto encore = [&tag]() -> FrmDesEvt* {
    return dynamic_cast<FrmDesEvt*>(vb::FindFormByTag("FrmDesEvt", tag));
  };
  vb::DoEvents();
  FrmDesEvt* f = encore();
  if (!f) return;
  f->TxtLieu.SetText(lieu);
  f->TxtDate.SetText(date);
  f->CmdMaj.SetValue(true);
  vb::DoEvents();
  if ((f = encore())) f->Unload();
  FenetreEvenement = nullptr;
}
