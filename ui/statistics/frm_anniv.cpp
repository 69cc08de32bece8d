#include "ui/statistics/frm_anniv.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <exception>
#include <string_view>
#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/person_texts.h"
#include "base/personne.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "common/code_table.h"
#include "common/dates.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/centrage.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/menu.h"
#include "ui/events/fenetres_evenements.h"
#include "ui/main/anniversaires_commandes.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr int kMsgTitre = 953, kMsgTraitement = 505, kMsgPersonnesLues = 898, kMsgUnions = 642;
// The persons of an event that are looked at.
constexpr int32_t kMaxLiensEvenement = 200;
constexpr int kMsgNaissances = 754, kMsgDeces = 755, kMsgEvenements = 643, kMsgEvenement = 644;
constexpr int kMsgAnnee = 2410;
constexpr int kMsgAideTable = 1088, kMsgAideListes = 1300;
// The table's list columns of the three first pairs.
constexpr int kColNaissances = 2, kColDeces = 4, kColUnions = 6, kPremiereColMot = 8;
constexpr int kJours = 366;
constexpr int kAligneGauche = 2;
constexpr int kPasProgression = 100;

// A step of the pass that fails is skipped: the record is not counted for it.
template <class F>
void Sans_Erreur(F&& etape) {
  try {
    etape();
  } catch (const std::exception&) {
  }
}

// The day of the year of a day number (the run time's format "y").
int32_t Jour_DeLAnnee(int32_t numero) {
  int an = 0, mois = 0, jour = 0;
  vb::YmdOfDay(numero, an, mois, jour);
  return numero - vb::DayNumber(an, 1, 1) + 1;
}

// The person number of a grid reference (" 245"), 0 for any other text.
int32_t Numero(const std::string& texte) { return static_cast<int32_t>(vb::Val(texte)); }

// A keyword's field, empty when the table has no such keyword.
const std::string& Champ(int k, int champ) {
  static const std::string vide;
  if (k < 0 || static_cast<size_t>(k) >= DonneesMotsCles.size()) return vide;
  return DonneesMotsCles[static_cast<size_t>(k)][static_cast<size_t>(champ)];
}

// The row of a record in a list: its four cells separated by tabs.
std::string Ligne(const std::string& annee, const std::string& nom, const std::string& reference,
                  const std::string& lieu) {
  return std::string(annee).append("\t").append(nom).append("\t").append(reference).append("\t").append(lieu);
}

}  // namespace

namespace {

bool Chiffres(std::string_view t) {
  return !t.empty() && t.size() <= 4 &&
         std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

int32_t Rang_JourMois(const std::string& s) {
  if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return 0;
  // A day "/" month of digits, as dates are stored, under an order that
  // reads dates: the date reader takes its day and month as they stand.
  const size_t barre = s.find('/');
  if (barre != std::string::npos && (OrdreDate == "dd/mm/yyyy" || OrdreDate == "mm/dd/yyyy" ||
                                     OrdreDate == "yyyy/dd/mm" || OrdreDate == "yyyy/mm/dd")) {
    const std::string_view jour = std::string_view(s).substr(0, barre), mois = std::string_view(s).substr(barre + 1);
    if (Chiffres(jour) && Chiffres(mois)) {
      const int j = std::stoi(std::string(jour)), m = std::stoi(std::string(mois));
      if (!vb::IsValidYmd(2000, m, j)) return 0;
      return vb::DayNumber(2000, m, j) - vb::DayNumber(2000, 1, 1) + 1;
    }
  }
  const std::string date = std::string(s).append(s.find('/') != std::string::npos ? "/2000" : " 2000");
  if (!Tester_Date(date)) return 0;
  return Jour_DeLAnnee(Calculer_NumeroJour(date));
}

int32_t Rang_JourEvenement(int32_t jour) {
  // An undated event (no date key, no header) falls on no day.
  if (!Jour_Connu(jour)) return 0;
  // The date written as its day and month in words in the order of the short
  // date, with 2000 for its year, and read back: nothing is read back under
  // the fifth order.
  if (OrdreDate != "dd/mm/yyyy" && OrdreDate != "mm/dd/yyyy" && OrdreDate != "yyyy/dd/mm" &&
      OrdreDate != "yyyy/mm/dd")
    return 0;
  int an = 0, mois = 0, j = 0;
  vb::YmdOfDay(jour, an, mois, j);
  return Jour_DeLAnnee(vb::DayNumber(2000, mois, j));
}

FrmAnniv::FrmAnniv() : vb::Form("FrmAnniv", true) {
  // A fixed border without minimise and maximise buttons.
  SetBorderStyle(vb::vbFixedDialog);
  GrdCalendrier.Move(0, 0, 3885, 4635);
  GrdCalendrier.SetRows(kJours + 1);
  GrdCalendrier.SetCols(7);
  GrdCalendrier.SetFixedRows(1);
  GrdCalendrier.SetFixedCols(1);
  Panel3D2.Move(0, 4635, 3885, 405);
  Panel3D2.SetBorderStyle(1);
  CmdListe.Move(1335, 4665, 1215, 345);
  CmdDate.Move(2640, 4665, 1215, 345);
  // Enabled by the first day chosen.
  CmdDate.SetEnabled(false);
  PnlJour.Move(3885, 0, 4280, 300);
  PnlJour.SetBorderStyle(1);
  LblJour.SetContainer(&PnlJour);
  LblJour.Move(45, 15, 4125, 240);
  PnlListes.Move(3885, 285, 4280, 4740);
  PnlListes.SetBorderStyle(0);
  GrdNaissance.SetContainer(&PnlListes);
  GrdNaissance.Move(0, 0, 4280, 375);
  GrdDécès.SetContainer(&PnlListes);
  GrdDécès.Move(0, 360, 4280, 375);
  GrdMariage.SetContainer(&PnlListes);
  GrdMariage.Move(0, 720, 4280, 375);
  vb::MSFlexGrid& mot = GrdMot.Add(0);
  mot.SetContainer(&PnlListes);
  mot.Move(0, 1080, 4280, 375);
  for (vb::MSFlexGrid* g : {&GrdNaissance, &GrdDécès, &GrdMariage, &mot}) {
    g->SetCols(4);
    g->SetFixedCols(0);
    g->SetSelectionMode(vb::flexSelectionByRow);
    g->SetScrollBars(0);
    // Nothing is listed before a day is chosen.
    g->SetVisible(false);
  }
  VscMot.Move(8135, 0, 255, 5055);
  VscMot.SetVisible(false);

  GrdCalendrier.Click = [this] { GrdCalendrier_Click(); };
  GrdNaissance.Click = [this] { GrdNaissance_Click(); };
  GrdDécès.DblClick = [this] { GrdDécès_DblClick(); };
  GrdMariage.Click = [this] { GrdMariage_Click(); };
  GrdMot.Wire([this](vb::MSFlexGrid& g) {
    g.Click = [this, &g] { GrdMot_Click(g.Index()); };
    textes::Poser_LignesAide({{&g, kMsgAideListes}});
  });
  VscMot.Change = [this] { VscMot_Change(); };
  CmdListe.Click = [this] { CmdListe_Click(); };
  CmdDate.Click = [this] { CmdDate_Click(); };
  textes::Poser_LignesAide({{&GrdCalendrier, kMsgAideTable},
                            {&GrdNaissance, kMsgAideListes},
                            {&GrdDécès, kMsgAideListes},
                            {&GrdMariage, kMsgAideListes}});
}

void FrmAnniv::Form_Load() {
  SetKeyPreview(true);
  Move(Left(), Top(), kLargeur + (Width() - ScaleWidth()), kHauteur + (Height() - ScaleHeight()));
  vb::Centrer_DansCadre(*this);
  textes::Traduire_Feuille(*this);

  for (int k = 1; k <= 10 && CodesDonneesIndividu[k] != " "; ++k)
    if (AffichageDonneesIndividu[k] == "1")
      Ajouter_Paire(Convertir_CodeLibelle(LibellesDonneesIndividu[k]), std::string("I").append(CodesDonneesIndividu[k]));
  for (int k = 1; k <= 10 && CodesDonneesMariage[k] != " "; ++k)
    if (AffichageDonneesMariage[k] == "1")
      Ajouter_Paire(Convertir_CodeLibelle(LibellesDonneesMariage[k]), std::string("M").append(CodesDonneesMariage[k]));
  if (NombreEvenements != 0) Ajouter_Paire(Lire_Message(kMsgEvenements), "E");
}

void FrmAnniv::Ajouter_Paire(const std::string& libelle, const std::string& cle) {
  const int colonnes = GrdCalendrier.Cols() + 2;
  GrdCalendrier.SetCols(colonnes);
  GrdCalendrier.SetTextMatrix(0, colonnes - 2, libelle);
  GrdCalendrier.SetColWidth(colonnes - 2, TextWidth(std::string(libelle).append(" ")));
  GrdCalendrier.SetTextMatrix(0, colonnes - 1, cle);
  GrdCalendrier.SetColWidth(colonnes - 1, 1);
  GrdCalendrier.SetColAlignment(colonnes - 2, kAligneGauche);
  const int g = (colonnes - 1) / 2 - 4;
  if (g > 0) GrdMot.Load(g);
  GrdMot(g).SetToolTipText(Lire_Message(kMsgAideListes));
}

void FrmAnniv::Form_Activate() {
  // The table is built once, when the window is first shown: a second pass
  // (at an arrangement of the main window's children) would count every
  // record again.
  if (passeFaite_ || !Visible()) return;
  passeFaite_ = true;
  // Shown, the window knows its border: the inner size of the design.
  Move(Left(), Top(), kLargeur + (Width() - ScaleWidth()), kHauteur + (Height() - ScaleHeight()));
  vb::Centrer_DansCadre(*this);
  Collecter();
  if (fermerApres_) Unload();
}

void FrmAnniv::Collecter() {
  const auto debut = std::chrono::steady_clock::now();
  enCours_ = true;
  DemandeArret = false;
  vb::Job travail(Lire_Message(kMsgTitre), this);
  vb::JobHost& tache = vb::Jobs();
  tache.SetLine1(Lire_Message(kMsgTraitement));
  tache.SetLine2("");

  // Counts and lists by pair and day, written into the table at the end.
  const int paires = (GrdCalendrier.Cols() - 1) / 2;
  std::vector<std::vector<int32_t>> comptes(static_cast<size_t>(paires) + 1, std::vector<int32_t>(kJours + 1, 0));
  std::vector<std::vector<std::string>> listes(static_cast<size_t>(paires) + 1,
                                               std::vector<std::string>(kJours + 1));
  auto ajouter = [&](int paire, int32_t rang, int32_t numero) {
    if (paire < 1 || paire > paires || rang < 1 || rang > kJours) return;
    ++comptes[static_cast<size_t>(paire)][static_cast<size_t>(rang)];
    // A record number's standard text: its sign blank, then its digits.
    listes[static_cast<size_t>(paire)][static_cast<size_t>(rang)].append(" ").append(std::to_string(numero)).append("/");
  };
  // The pair of each displayed keyword, found by its list column's heading
  // (0: none).
  auto paire_DuMot = [&](char sorte, const std::string& code) {
    const std::string cle = std::string(1, sorte).append(code);
    for (int c = kPremiereColMot; c < GrdCalendrier.Cols(); c += 2)
      if (GrdCalendrier.TextMatrix(0, c) == cle) return c / 2;
    return 0;
  };
  int pairesPersonne[11] = {}, pairesUnion[11] = {};
  int motsPersonne = 0, motsUnion = 0;
  while (motsPersonne < 10 && CodesDonneesIndividu[motsPersonne + 1] != " ") ++motsPersonne;
  while (motsUnion < 10 && CodesDonneesMariage[motsUnion + 1] != " ") ++motsUnion;
  for (int k = 1; k <= motsPersonne; ++k)
    if (AffichageDonneesIndividu[k] == "1") pairesPersonne[k] = paire_DuMot('I', CodesDonneesIndividu[k]);
  for (int k = 1; k <= motsUnion; ++k)
    if (AffichageDonneesMariage[k] == "1") pairesUnion[k] = paire_DuMot('M', CodesDonneesMariage[k]);
  bool motsPersonneAffiches = false, motsUnionAffiches = false;
  for (int k = 1; k <= 10; ++k) {
    motsPersonneAffiches = motsPersonneAffiches || pairesPersonne[k] != 0;
    motsUnionAffiches = motsUnionAffiches || pairesUnion[k] != 0;
  }

  bool arrete = false;
  const int32_t personnes = NbPersonnesTriees;
  for (int32_t pos = 1; pos <= personnes && !arrete; ++pos) {
    if (pos % kPasProgression == 0)
      tache.SetLine2(Lire_Message(kMsgPersonnesLues).append(" ").append(vb::Str(pos)).append("/").append(
          vb::Str(personnes)));
    if (vb::Ceder()) {
      arrete = true;
      break;
    }
    int32_t n = 0;
    Sans_Erreur([&] { n = Personne_Triee(pos); });
    if (n <= 0) continue;
    Sans_Erreur([&] { ajouter(1, Rang_JourMois(Lire_JourNaissanceCode(n)), n); });
    Sans_Erreur([&] { ajouter(2, Rang_JourMois(Lire_JourDecesCode(n)), n); });
    if (!motsPersonneAffiches) continue;
    Sans_Erreur([&] {
      Lire_MotsClesPersonne(n, DonneesMotsCles);
      for (int k = 1; k <= motsPersonne; ++k)
        if (pairesPersonne[k]) ajouter(pairesPersonne[k], Rang_JourMois(Champ(k, 1)), n);
    });
  }

  const int32_t unions = NumeroMaxMariage;
  for (int32_t m = 1; m <= unions && !arrete; ++m) {
    if (m % kPasProgression == 0)
      tache.SetLine2(Lire_Message(kMsgUnions).append(" ").append(vb::Str(m)).append("/").append(vb::Str(unions)));
    if (vb::Ceder()) {
      arrete = true;
      break;
    }
    int32_t epoux = 0;
    Sans_Erreur([&] { epoux = Lire_Epoux(m); });
    if (epoux == 0) continue;
    Sans_Erreur([&] { ajouter(3, Rang_JourMois(Lire_JourMariageCode(m)), m); });
    if (!motsUnionAffiches) continue;
    Sans_Erreur([&] {
      Lire_MotsClesMariage(m, DonneesMotsCles);
      for (int k = 1; k <= motsUnion; ++k)
        if (pairesUnion[k] && !Champ(k, 1).empty()) ajouter(pairesUnion[k], Rang_JourMois(Champ(k, 1)), m);
    });
  }

  // The events go into the last pair; this part neither yields nor stops.
  // A birth or death event on the day and year of its person's own birth or
  // death is that day already listed with the person: it is listed once.
  const auto comme_LaPersonne = [](int32_t e, int32_t rang, int32_t jour) {
    const std::string type = Lire_TypeEvenement(e);
    const bool naissance = type == "BIRT";
    if (!naissance && type != "DEAT") return false;
    int an = 0, mois = 0, j = 0;
    vb::YmdOfDay(jour, an, mois, j);
    for (int32_t k = 1; k <= kMaxLiensEvenement; ++k) {
      const int32_t p = Lien_Evenement(e, k);
      if (p == 0) break;
      if (p < 0 || p > NumeroMaxPersonne) continue;
      const std::string code = naissance ? Lire_JourNaissanceCode(p) : Lire_JourDecesCode(p);
      const std::string annee = vb::Trim(naissance ? Lire_AnneeNaissance(p) : Lire_AnneeDeces(p));
      if (Rang_JourMois(code) == rang && annee == std::to_string(an)) return true;
    }
    return false;
  };
  if (!arrete && NombreEvenements != 0) {
    const int32_t evenements = NombreEvenements;
    for (int32_t pos = 1; pos <= evenements; ++pos)
      Sans_Erreur([&] {
        const int32_t e = Evenement_Trie(pos);
        const int32_t jour = Lire_DateEvenement(e), rang = Rang_JourEvenement(jour);
        if (rang != 0 && comme_LaPersonne(e, rang, jour)) return;
        ajouter(paires, rang, e);
      });
  }

  const auto ecriture = std::chrono::steady_clock::now();
  for (int p = 1; p <= paires; ++p)
    for (int r = 1; r <= kJours; ++r) {
      const int32_t compte = comptes[static_cast<size_t>(p)][static_cast<size_t>(r)];
      if (compte == 0) continue;
      GrdCalendrier.SetTextMatrix(r, 2 * p - 1, std::to_string(compte));
      GrdCalendrier.SetTextMatrix(r, 2 * p, listes[static_cast<size_t>(p)][static_cast<size_t>(r)]);
    }
  const auto fin = std::chrono::steady_clock::now();
  DureeEcritureTable = std::chrono::duration<double>(fin - ecriture).count();
  DureePasse = std::chrono::duration<double>(fin - debut).count();
  travail.End();
  enCours_ = false;
}

void FrmAnniv::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != vb::vbKeyEscape) return;
  KeyAscii = 0;
  DemandeArret = true;
  vb::DoEvents();
  // Under the pass or an output the window closes once it has returned.
  if (enCours_ || sortieEnCours_) {
    fermerApres_ = true;
    return;
  }
  Unload();
}

void FrmAnniv::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
  if (!enCours_ && !sortieEnCours_) return;
  // The close box during the pass or an output stops it; the window goes
  // afterwards.
  DemandeArret = true;
  fermerApres_ = true;
  Cancel = 1;
}

void FrmAnniv::Form_Unload(int& /*Cancel*/) {
  if (GrilleAnniversaires == &grille_) GrilleAnniversaires = nullptr;
}

void FrmAnniv::CmdListe_Click() {
  MDIForm1* principale = FenetrePrincipale();
  if (!principale) return;
  GrilleAnniversaires = &grille_;
  principale->PopupMenu(principale->Mnu("MnuRécapAnniv"));
}

// ---- the lists of a day ----

void FrmAnniv::GrdCalendrier_Click() {
  // A click on a day's label (the fixed column) chooses that day too.
  const int souris = GrdCalendrier.MouseRow();
  if (souris >= 1 && souris < GrdCalendrier.Rows() && GrdCalendrier.MouseCol() == 0) GrdCalendrier.SetRow(souris);
  const int r = GrdCalendrier.Row();
  if (r < 1 || r >= GrdCalendrier.Rows()) return;
  HauteurLigne = std::round(TextHeight("W") + 10);
  GrdCalendrier.SetCol(0);
  LblJour.SetCaption(GrdCalendrier.TextMatrix(r, 0));
  CmdDate.SetEnabled(true);
  GrdCalendrier.SetColSel(GrdCalendrier.Cols() - 1);

  hauteurListes_ = 0;
  PnlListes.SetHeight(0);
  Remplir_Liste(GrdNaissance, kColNaissances, Sorte::Naissances, 0, Lire_Message(kMsgNaissances));
  Remplir_Liste(GrdDécès, kColDeces, Sorte::Deces, 0, Lire_Message(kMsgDeces));
  Remplir_Liste(GrdMariage, kColUnions, Sorte::Unions, 0, Lire_Message(kMsgUnions));
  for (int c = kPremiereColMot; c < GrdCalendrier.Cols(); c += 2) {
    const std::string cle = GrdCalendrier.TextMatrix(0, c);
    vb::MSFlexGrid& grille = GrdMot(c / 2 - 4);
    if (!cle.empty() && (cle[0] == 'I' || cle[0] == 'M')) {
      const bool personne = cle[0] == 'I';
      const std::string(&codes)[11] = personne ? CodesDonneesIndividu : CodesDonneesMariage;
      int k = 1;
      while (k <= 10 && codes[k] != cle.substr(cle.size() - 1)) ++k;
      // A code no keyword has any more: the list stays as it was.
      if (k > 10) continue;
      const std::string& libelle = personne ? LibellesDonneesIndividu[k] : LibellesDonneesMariage[k];
      Remplir_Liste(grille, c, personne ? Sorte::MotPersonne : Sorte::MotUnion, k, Convertir_CodeLibelle(libelle));
    } else {
      Remplir_Liste(grille, c, Sorte::Evenements, 0, Lire_Message(kMsgEvenement));
    }
  }
  Regler_Defilement();
  GrdCalendrier.SetCol(0);
  GrdCalendrier.SetColSel(GrdCalendrier.Cols() - 1);
}

void FrmAnniv::Remplir_Liste(vb::MSFlexGrid& grille, int colonne, Sorte sorte, int k, const std::string& titre) {
  // A keyword grid loaded at run time takes the shape of a list here.
  grille.SetCols(4);
  grille.SetFixedCols(0);
  grille.SetScrollBars(0);
  grille.SetSelectionMode(vb::flexSelectionByRow);
  grille.SetRows(2);
  grille.SetTextMatrix(0, 0, Lire_Message(kMsgAnnee));
  grille.SetTextMatrix(0, 1, titre);
  const double annee = TextWidth("999999");
  grille.SetColWidth(0, annee);
  grille.SetColWidth(1, grille.Width() - annee);
  grille.SetColWidth(2, 1);
  grille.SetColWidth(3, 1);
  grille.SetColAlignment(1, vb::flexAlignLeftTop);
  grille.SetRowHeight(0, HauteurLigne);
  for (int c = 0; c <= 2; ++c) grille.SetTextMatrix(1, c, "");
  if (sorte == Sorte::MotPersonne || sorte == Sorte::MotUnion || sorte == Sorte::Evenements)
    grille.Move(GrdNaissance.Left(), grille.Top(), GrdNaissance.Width(), grille.Height());

  std::string reste = GrdCalendrier.TextMatrix(GrdCalendrier.Row(), colonne);
  if (reste.empty()) {
    grille.SetVisible(false);
    return;
  }
  std::vector<std::string> lignes;
  while (!reste.empty()) {
    const size_t barre = reste.find('/');
    const int32_t numero = Numero(reste.substr(0, barre));
    reste = barre == std::string::npos ? std::string() : reste.substr(barre + 1);
    Sans_Erreur([&] {
      switch (sorte) {
        case Sorte::Naissances:
          lignes.push_back(
              Ligne(Lire_AnneeNaissance(numero), Nom_DatesVie(numero), vb::Str(numero), Lire_LieuNaissance(numero)));
          break;
        case Sorte::Deces:
          lignes.push_back(Ligne(Lire_AnneeDeces(numero), Nom_DatesVie(numero), vb::Str(numero), Lire_LieuDeces(numero)));
          break;
        case Sorte::MotPersonne: {
          // Copied first: the display name reads the person's keywords into
          // the same table.
          Lire_MotsClesPersonne(numero, DonneesMotsCles);
          const std::string annee = Champ(k, 2), lieu = Champ(k, 3);
          lignes.push_back(Ligne(annee, Nom_DatesVie(numero), vb::Str(numero), lieu));
          break;
        }
        case Sorte::Unions:
        case Sorte::MotUnion: {
          const int32_t epoux = Lire_Epoux(numero), epouse = Lire_Epouse(numero);
          std::string annee, lieu;
          if (sorte == Sorte::Unions) {
            annee = Lire_AnneeDebutMariage(numero);
            lieu = Lire_LieuMariage(numero);
          } else {
            Lire_MotsClesMariage(numero, DonneesMotsCles);
            annee = Champ(k, 2);
            lieu = Champ(k, 3);
          }
          lignes.push_back(Ligne(annee, Nom_DatesVie(epoux), vb::Str(epoux), lieu));
          lignes.push_back(Ligne("", Nom_DatesVie(epouse), vb::Str(epouse), lieu));
          break;
        }
        case Sorte::Evenements: {
          const int32_t jour = Lire_DateEvenement(numero);
          int an = 0, mois = 0, j = 0;
          if (Jour_Connu(jour)) vb::YmdOfDay(jour, an, mois, j);
          lignes.push_back(Ligne(Jour_Connu(jour) ? std::to_string(an) : std::string(),
                                 std::string(Libelle_TypeEvenement(numero)).append(" ").append(
                                     Lire_LibelleEvenement(numero)),
                                 std::string("E").append(std::to_string(numero)), Lire_LieuEvenement(numero)));
          break;
        }
      }
    });
  }
  if (lignes.empty()) {
    grille.SetVisible(false);
    return;
  }
  const int premiere = grille.Rows();
  grille.AddItems(lignes);
  for (int r = premiere; r < grille.Rows(); ++r) grille.SetRowHeight(r, HauteurLigne);
  grille.RemoveItem(1);
  grille.SetVisible(true);
  // The heights are summed in twips, not from the pixels the controls take.
  const double hauteur = grille.Rows() * (HauteurLigne + 10) + 80;
  grille.SetHeight(hauteur);
  if (&grille == &GrdNaissance) {
    hauteurListes_ = hauteur;
  } else {
    grille.SetTop(hauteurListes_);
    hauteurListes_ += hauteur;
  }
  // One pixel more, so that the last list's lower edge is not cut when the
  // controls round the heights to pixels.
  PnlListes.SetHeight(hauteurListes_ + 15);
}

void FrmAnniv::Regler_Defilement() {
  const double place = ScaleHeight() - PnlJour.Height();
  const double hauteur = hauteurListes_;
  UniteDefilement = 1;
  if (hauteur <= place) {
    VscMot.SetVisible(false);
    VscMot.SetValue(0);
    VscMot_Change();
    return;
  }
  // The bar counts in whole twips up to 32767; taller lists scroll in a
  // coarser unit, to their end.
  const double depassement = std::round(hauteur - place);
  UniteDefilement = static_cast<int>(std::ceil(depassement / 32767));
  const int maximum = static_cast<int>(std::round(depassement / UniteDefilement));
  const double pas = std::round(place / UniteDefilement);
  const int grand = maximum <= pas ? maximum : static_cast<int>(pas);
  VscMot.SetVisible(true);
  VscMot.ZOrder(0);
  VscMot.SetMin(0);
  VscMot.SetMax(maximum);
  VscMot.SetLargeChange(grand);
  VscMot.SetSmallChange(vb::CInt(grand / 10.0));
  VscMot.SetValue(0);
  VscMot_Change();
}

void FrmAnniv::VscMot_Change() {
  PnlListes.SetTop(PnlJour.Height() - static_cast<double>(VscMot.Value()) * UniteDefilement);
  PnlJour.ZOrder(0);
}

void FrmAnniv::Ouvrir_Personne(const vb::MSFlexGrid& grille) {
  const int32_t n = Numero(grille.TextMatrix(grille.Row(), 2));
  // A person deleted since the table was built opens nothing.
  if (n == 0 || Personne_Valide(n) == 0) return;
  Ouvrir_FichePersonne(n);
}

void FrmAnniv::GrdNaissance_Click() { Ouvrir_Personne(GrdNaissance); }
void FrmAnniv::GrdDécès_DblClick() { Ouvrir_Personne(GrdDécès); }
void FrmAnniv::GrdMariage_Click() { Ouvrir_Personne(GrdMariage); }

void FrmAnniv::GrdMot_Click(int Index) {
  const vb::MSFlexGrid& grille = GrdMot(Index);
  const std::string t = grille.TextMatrix(grille.Row(), 2);
  if (!t.empty() && t[0] == 'E') {
    // The event's window when one is open, else a new one; a deleted event
    // opens nothing.
    Afficher_FenetreEvenement(Numero(t.substr(1)));
    return;
  }
  Ouvrir_Personne(grille);
}

void Enregistrer_FenetreAnniv() {
  vb::RegisterForm("FrmAnniv", [] { return new FrmAnniv; });
}
