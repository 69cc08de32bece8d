/*
 * Finds persons by up to four criteria, each a keyword with a text, by a range of years, or by
 * both, and lists them one grid row per find. Choosing a keyword stores its marker in
 * MarqueCritere; C_Recherche_Click checks the fields, copies them into a RechercheTexte and lets
 * one leading row decide between the index and a scan of the base. Finds come back one by one to
 * Ajouter_Ligne, which keeps the person number in column 0, where the row commands and the outputs
 * read it again. While parcours_ reports a running scan these commands do nothing, and closing
 * waits until the scan has stopped.
 */
#include "ui/search/frm_rech_texte.h"

#include <algorithm>
#include <map>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/index.h"
#include "base/keyword_values.h"
#include "base/keywords.h"
#include "base/life_dates.h"
#include "base/record_layer.h"
#include "common/date_display.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/ui/centrage.h"
#include "platform/ui/form_ways.h"
#include "ui/main/choix_valeur.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/search/marques_export.h"
#include "ui/search/recherche_texte.h"
#include "ui/search/sortie_recherche.h"
#include "ui/texts/ressources.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr double kLargeur = 8865, kMarge = 120, kLigne = 315, kPas = 420, kBouton = 375;
// Two button lines of 375 with a gap of 60 above, between and below make 930. The 375 repeats
// kBouton, so the two must change together.
constexpr double kHautCriteres = 2150, kHautBoutons = 2 * 375 + 3 * 60, kLargeurFiltres = 2700;

// The five pictures of the rows, drawn once.
const QIcon& Image(int numero) {
  // Adding to a map does not move its other entries, so a reference returned earlier stays valid
  // when another picture is loaded.
  static std::map<int, QIcon> images;
  auto it = images.find(numero);
  if (it == images.end()) it = images.emplace(numero, textes::Image_Cellule(numero)).first;
  return it->second;
}

// Str keeps the first place for the sign, so 42 comes as " 42" and is cut to "42". Meant for
// numbers from 0 up.
std::string Nombre(int32_t n) { return vb::Str(n).substr(1); }

}  // namespace

// The array elements are added first, because the layout and the wiring below address them by
// index. The lists are filled later, in Form_Load.
FrmRechTexte::FrmRechTexte() : vb::Form("FrmRechTexte", true) {
  for (int i = 0; i < 4; ++i) {
    L_MClé.Add(i);
    T_Recherche.Add(i);
    C_MotClé.Add(i);
  }
  Label1.Add(0);
  Label1.Add(1);
  Move(0, 0, kLargeur, 6600);

  Picture2.Move(0, 0, kLargeur, kHautCriteres);
  for (int i = 0; i < 4; ++i) {
    // Rows start at 120, 540, 960 and 1380; the count label follows at 1830 and ends at 2115, just
    // inside the 2150 of the criteria area.
    const double y = kMarge + i * kPas;
    for (vb::Control* c : {static_cast<vb::Control*>(&L_MClé(i)), static_cast<vb::Control*>(&T_Recherche(i)),
                           static_cast<vb::Control*>(&C_MotClé(i))})
      c->SetContainer(&Picture2);
    L_MClé(i).Move(kMarge, y, 2300, kLigne);
    T_Recherche(i).Move(2500, y, 2900, kLigne);
    C_MotClé(i).Move(5450, y, 330, kLigne);
    // The caption below is a character code of this font, so the two lines belong together.
    C_MotClé(i).SetFontName("Wingdings");
    C_MotClé(i).SetCaption("\xF2");
  }
  TxtNombre.SetContainer(&Picture2);
  TxtNombre.Move(kMarge, kMarge + 4 * kPas + 30, 5000, 285);

  Panel3D4.SetContainer(&Picture2);
  // Starts at 8865 - 2700 - 240 = 5925, clear of the picker buttons, which end at 5780.
  // Form_Resize later holds it to the right edge.
  Panel3D4.Move(kLargeur - kLargeurFiltres - 2 * kMarge, 30, kLargeurFiltres, kHautCriteres - 90);
  for (vb::Control* c : {static_cast<vb::Control*>(&ChkOrpheline), static_cast<vb::Control*>(&Panel3D13),
                         static_cast<vb::Control*>(&ChxCumul)})
    c->SetContainer(&Panel3D4);
  ChkOrpheline.Move(kMarge, 240, kLargeurFiltres - 2 * kMarge, 285);
  Panel3D13.Move(kMarge, 600, kLargeurFiltres - 2 * kMarge, 820);
  for (vb::Control* c : {static_cast<vb::Control*>(&Label1(0)), static_cast<vb::Control*>(&TxtAdeb),
                         static_cast<vb::Control*>(&Label1(1)), static_cast<vb::Control*>(&TxtAfin)})
    c->SetContainer(&Panel3D13);
  Label1(0).Move(kMarge, 330, 600, 285);
  TxtAdeb.Move(720, 300, 560, kLigne);
  Label1(1).Move(1340, 330, 500, 285);
  TxtAfin.Move(1840, 300, 560, kLigne);
  ChxCumul.Move(kMarge, 1560, kLargeurFiltres - 2 * kMarge, 285);

  // Person number, sex picture, missing-parents mark, family picture, name, life dates and found
  // text, in that order; Ajouter_Ligne builds its line to match.
  Grille1.SetCols(7);
  Grille1.SetRows(0);
  Grille1.SetFixedRows(0);
  Grille1.SetFixedCols(0);
  Grille1.SetSelectionMode(vb::flexSelectionByRow);
  Grille1.Move(0, kHautCriteres, kLargeur, 3500);

  Picture1.Move(0, kHautCriteres + 3500, kLargeur, kHautBoutons);
  vb::CommandButton* boutons[] = {&C_Recherche, &C_Affichage, &C_Maj,    &CmdEcarter, &CmdImprimer,
                                  &CmdArbre,    &CmdStats,    &CmdExporter, &MnuFin};
  // Five buttons on a first line, four on a second: nine would not show
  // their captions whole in the window's width.
  // The inner width is the window's less its borders.
  const double largeur = (kLargeur - 2 * kMarge - 4 * 60 - 240) / 5;
  for (int i = 0; i < 9; ++i) {
    boutons[i]->SetContainer(&Picture1);
    // Each button is (8865 - 240 - 240 - 240) / 5 = 1629 wide. The whole-number division i / 5
    // picks the line: button 6 falls in column 1 of the second line, at 1809 and 495.
    boutons[i]->Move(kMarge + (i % 5) * (largeur + 60), 60 + (i / 5) * (kBouton + 60), largeur, kBouton);
  }
  C_Recherche.SetDefault(true);
  MnuFin.SetCancel(true);

  // The index is copied into each handler, so one method serves the four rows and is told which
  // one called.
  L_MClé.Wire([this](vb::ComboBox& c) { c.Click = [this, i = c.Index()] { L_MClé_Click(i); }; });
  C_MotClé.Wire([this](vb::CommandButton& c) {
    c.Click = [this, i = c.Index()] { C_MotClé_Click(i); };
    c.SetHelpLine([] { return Lire_Message(1114); });
  });
  T_Recherche.Wire([this](vb::TextBox& t) {
    t.Change = [this, i = t.Index()] { T_Recherche_Change(i); };
    t.GotFocus = [&t] { recherche::Selectionner_Texte(t); };
    t.SetHelpLine([] { return Lire_Message(1118); });
  });
  for (vb::TextBox* annee : {&TxtAdeb, &TxtAfin}) {
    annee->Change = [this] { TxtAnnee_Change(); };
    // The pointer is captured by value: it changes with each turn of the loop, and each box must
    // complete its own year.
    annee->LostFocus = [annee] { recherche::Completer_Annee(*annee); };
  }
  C_Recherche.Click = [this] { C_Recherche_Click(); };
  Grille1.Click = [this] { Grille1_Click(); };
  Grille1.DblClick = [this] { Grille1_DblClick(); };
  Grille1.KeyDown = [this](int& code, int shift) { Grille1_KeyDown(code, shift); };
  Grille1.MouseDown = [this](int b, int s, double x, double y) { Grille1_MouseDown(b, s, x, y); };
  Grille1.MouseMove = [this](int b, int, double x, double y) { glisser_.Deplacer(Grille1, b, x, y); };
  // Releasing the button drops the drag that Grille1_MouseDown armed, so later moves do not start
  // one.
  Grille1.MouseUp = [this](int, int, double, double) { glisser_.Annuler(); };
  C_Affichage.Click = [this] { C_Affichage_Click(); };
  C_Maj.Click = [this] { C_Maj_Click(); };
  CmdEcarter.Click = [this] { CmdEcarter_Click(); };
  CmdArbre.Click = [this] { CmdArbre_Click(); };
  CmdStats.Click = [this] { CmdStats_Click(); };
  CmdImprimer.Click = [this] { CmdImprimer_Click(); };
  CmdExporter.Click = [this] { CmdExporter_Click(); };
  MnuFin.Click = [this] { MnuFin_Click(); };

  textes::Poser_LignesAide({
      {&C_Affichage, 1103}, {&C_Maj, 1104},  {&C_Recherche, 1105}, {&CmdEcarter, 1108}, {&CmdArbre, 1110},
      {&CmdStats, 1111},    {&CmdImprimer, 1115}, {&Grille1, 1116}, {&MnuFin, 1039}});
}

void FrmRechTexte::Form_Load() {
  textes::Traduire_Feuille(*this);
  SetWidth(kLargeur);
  vb::Centrer_DansCadre(*this);
  // Lets the form see Escape in Form_KeyPress whichever control has the focus.
  SetKeyPreview(true);
  for (vb::CommandButton* b : {&CmdImprimer, &CmdExporter, &C_Affichage, &C_Maj, &C_Recherche, &CmdEcarter,
                               &CmdArbre, &CmdStats})
    b->SetEnabled(false);
  for (int i = 0; i < 4; ++i) C_MotClé(i).SetEnabled(false);
  // One unit wide, which hides the person number while TextMatrix can still read it.
  Grille1.SetColWidth(0, 1);
  Grille1.SetColWidth(2, TextWidth("**M**"));
  Grille1.SetColWidth(5, TextWidth("999999999999"));
  Grille1.SetColAlignment(5, 2);
  Grille1.SetColWidth(6, Grille1.Width());
  Grille1.SetColAlignment(6, 0);
  Grille1.SetColWidth(4, Grille1.Width() / 2 - TextWidth("99999999999999"));
  Grille1.SetColAlignment(4, 2);
  // Keywords are numbered from 1 and list entries from 0, so entry k is keyword k + 1. Indexee,
  // L_MClé_Click, the search and the printing rely on this: the list must keep this order, with
  // nothing put before it.
  for (int i = 0; i < 4; ++i)
    for (int16_t n = 1; n <= NombreMotsCles; ++n) L_MClé(i).AddItem(Lire_LibelleIndice(n).substr(1));
  ChxCumul.SetValue(vb::vbUnchecked);
}

void FrmRechTexte::Form_Resize() {
  // Too low for a usable grid: the height is set to both panels plus 800, 930 + 2150 + 800 = 3880
  // with the starting sizes, and nothing is laid out in this pass.
  if (ScaleHeight() < 2000) {
    SetHeight(Picture1.Height() + Picture2.Height() + 800);
    return;
  }
  Picture2.SetWidth(ScaleWidth());
  Panel3D4.SetLeft(ScaleWidth() - Panel3D4.Width());
  Grille1.Move(0, Picture2.Height(), ScaleWidth(), ScaleHeight() - Picture1.Height() - Picture2.Height());
  Picture1.Move(0, ScaleHeight() - Picture1.Height(), ScaleWidth());
  // Laid out twice: the first pass lets the window settle its inner size.
  if (!miseEnPage_) {
    // The nested call finds the flag set, lays out once more and clears it, which ends the
    // recursion and gives the next resize its two passes again.
    miseEnPage_ = true;
    vb::DoEvents();
    Form_Resize();
  } else {
    miseEnPage_ = false;
  }
}

void FrmRechTexte::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != 27) return;
  // Zeroed so that the key goes no further once it has closed the window.
  KeyAscii = 0;
  MnuFin_Click();
}

// A close asked for during a scan is refused here; C_Recherche_Click unloads the window itself
// once the scan has stopped.
void FrmRechTexte::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) { parcours_.Refuser_Fermeture(Cancel); }

void FrmRechTexte::Form_Unload(int& /*Cancel*/) {
  // Emptied with the window, so that a later load does not start with markers its blank rows do
  // not show.
  for (std::string& m : MarqueCritere) m.clear();
}

bool FrmRechTexte::Indexee(int Index) const {
  const int k = L_MClé(Index).ListIndex();
  // A position of 0 means that the keyword has no index. A row without a keyword counts as not
  // indexed.
  return k >= 0 && Lire_PositionIndice(static_cast<int16_t>(k + 1)) != 0;
}

void FrmRechTexte::L_MClé_Click(int Index) {
  const int k = L_MClé(Index).ListIndex();
  // A cleared list changes nothing here, so T_Recherche_Change has to empty the marker itself.
  if (k < 0) return;
  MarqueCritere[static_cast<size_t>(Index)] = Lire_Indice(static_cast<int16_t>(k + 1)).substr(0, 1);
  // Enabled before any text is typed; C_Recherche_Click refuses a keyword without its text.
  C_Recherche.SetEnabled(true);
  C_MotClé(Index).SetEnabled(true);
}

void FrmRechTexte::C_MotClé_Click(int Index) {
  if (parcours_.EnCours()) return;
  const std::string& marque = MarqueCritere[static_cast<size_t>(Index)];
  if (marque.empty()) {
    vb::MsgBox(Lire_Message(560), vb::vbOKOnly);
    return;
  }
  MarqueDonnee = marque;
  // Emptied first, so that a picker left without a choice is recognised below and the typed text
  // stays.
  ValeurChoisie.clear();
  if (!T_Recherche(Index).Text().empty()) TexteDepart = T_Recherche(Index).Text();
  // Without an index the values must be gathered by reading the base, so the user is asked first.
  // An indexed keyword skips the question.
  if (!Indexee(Index) && vb::MsgBox(Lire_Message(559), vb::vbYesNo) == vb::vbNo) return;
  Afficher_ChoixValeur();
  if (!ValeurChoisie.empty()) T_Recherche(Index).SetText(ValeurChoisie);
}

void FrmRechTexte::T_Recherche_Change(int Index) {
  vb::TextBox& t = T_Recherche(Index);
  if (!t.Text().empty()) {
    recherche::Replier_Saisie(t);
    return;
  }
  // Erasing the text gives up the whole criterion: keyword, picker button and marker go too, and
  // the keyword must be chosen again before a new text counts.
  L_MClé(Index).SetListIndex(-1);
  C_MotClé(Index).SetEnabled(false);
  MarqueCritere[static_cast<size_t>(Index)].clear();
  const bool aucune = std::all_of(MarqueCritere.begin(), MarqueCritere.end(), [](auto& m) { return m.empty(); });
  // Any other marker, or even one year, keeps the button on. With a single year and no keyword the
  // click then ends in message 560.
  if (aucune && TxtAdeb.Text().empty() && TxtAfin.Text().empty()) {
    C_Recherche.SetEnabled(false);
    C_Recherche.SetDefault(false);
  }
}

void FrmRechTexte::TxtAnnee_Change() {
  // Years can lead a search only as a pair. With one missing, the button stays as it is if some
  // row has a text, and goes off otherwise.
  if (!TxtAdeb.Text().empty() && !TxtAfin.Text().empty()) {
    C_Recherche.SetEnabled(true);
    C_Recherche.SetDefault(true);
    return;
  }
  for (int i = 0; i < 4; ++i)
    if (!T_Recherche(i).Text().empty()) return;
  C_Recherche.SetEnabled(false);
  C_Recherche.SetDefault(false);
}

void FrmRechTexte::C_Recherche_Click() {
  if (parcours_.EnCours()) return;
  const bool aucune = std::all_of(MarqueCritere.begin(), MarqueCritere.end(), [](auto& m) { return m.empty(); });
  // With a keyword the years are an optional filter and either may be blank; without one both are
  // required.
  if (aucune && (TxtAdeb.Text().empty() || TxtAfin.Text().empty())) {
    vb::MsgBox(Lire_Message(560), vb::vbOKOnly);
    return;
  }
  for (int i = 0; i < 4; ++i)
    if (!MarqueCritere[static_cast<size_t>(i)].empty() && T_Recherche(i).Text().empty()) {
      vb::MsgBox(Lire_Message(561), vb::vbOKOnly);
      return;
    }
  Grille1.SetColWidth(2, 300);
  Grille1.SetColWidth(1, 250);
  Grille1.SetColWidth(3, 250);
  recherche::RechercheTexte r;
  r.debut = TxtAdeb.Text();
  r.fin = TxtAfin.Text();
  r.orphelins = ChkOrpheline.Value() == vb::vbChecked;
  for (int i = 0; i < 4; ++i) {
    auto& c = r.criteres[static_cast<size_t>(i)];
    c.marque = MarqueCritere[static_cast<size_t>(i)];
    c.valeur = T_Recherche(i).Text();
    // ListIndex is -1 for an unused row, which gives definition 0, a number no keyword has.
    c.definition = static_cast<int16_t>(L_MClé(i).ListIndex() + 1);
    c.indexe = !c.marque.empty() && Indexee(i);
  }
  // When results are added up the earlier rows stay. Otherwise the widths are set again too,
  // because Ajouter_Ligne only ever widens columns 4 and 6.
  if (ChxCumul.Value() != vb::vbChecked) {
    Grille1.SetRows(0);
    Grille1.SetColWidth(5, TextWidth("999999999999"));
    Grille1.SetColAlignment(5, 2);
    Grille1.SetColWidth(6, Grille1.Width());
    Grille1.SetColAlignment(6, 0);
    Grille1.SetColWidth(4, Grille1.Width() / 2 - TextWidth("99999999999999"));
    Grille1.SetColAlignment(4, 2);
  }
  // Turned off before the search, as the early return below leaves them so. C_Affichage and C_Maj
  // come back only with a click in the grid.
  for (vb::CommandButton* b : {&CmdImprimer, &CmdExporter, &C_Affichage, &C_Maj}) b->SetEnabled(false);

  // -1 stands for a search by years alone, which has no leading row and therefore goes to the
  // scan.
  const int principale = aucune ? -1 : r.Ligne_Principale();
  r.Preparer(principale);
  MarqueDonnee = r.marqueDonnee;
  // MarqueDonnee is shared and is changed by the value picker as well; this copy lets
  // CmdImprimer_Click use the marker of the search that filled the grid.
  marqueSortie_ = r.marqueDonnee;
  if (principale >= 0)
    SetCaption(L_MClé(principale).Text() + " " + T_Recherche(principale).Text());

  int32_t trouvees = 0;
  auto ligne = [&](int32_t p, const std::string& texte) {
    ++trouvees;
    Ajouter_Ligne(p, texte);
    return true;
  };
  // Only the leading row's index matters: the other criteria may be unindexed without forcing a
  // scan.
  if (principale >= 0 && r.criteres[static_cast<size_t>(principale)].indexe) {
    vb::Hourglass sablier;
    r.Par_Index(principale, ligne);
  } else {
    // Answering no leaves the count label as the previous search wrote it.
    if (vb::MsgBox(Lire_Message(559), vb::vbYesNo + vb::vbQuestion) == vb::vbNo) return;
    const bool suite = parcours_.Executer([&](const std::function<bool()>& continuer) {
      vb::Hourglass sablier;
      r.Par_Parcours(principale, ligne, continuer);
    });
    // False means that the scan was stopped by a request to close. The refused close is carried
    // out here, and the method returns at once without touching the controls again.
    if (!suite) {
      Unload();
      return;
    }
  }
  if (trouvees > 0) {
    // Counts the rows of the grid, not this search's finds: 3 rows kept and 2 found show 5.
    TxtNombre.SetCaption(Nombre(Grille1.Rows()) + Lire_Message(565));
    Activer_Sorties(true);
  } else {
    TxtNombre.SetCaption(Lire_Message(566));
    Activer_Sorties(false);
  }
  TxtNombre.ZOrder(0);
  if (Grille1.Rows() > 0) {
    Grille1.SetRow(0);
    Grille1.SetCol(0);
  }
}

void FrmRechTexte::Activer_Sorties(bool actif) {
  CmdImprimer.SetEnabled(actif);
  CmdExporter.SetEnabled(actif);
  // Tree and statistics need more than a result: each also has its own condition of availability.
  CmdArbre.SetEnabled(actif && recherche::Arbre_Disponible());
  CmdStats.SetEnabled(actif && recherche::Stats_Disponible());
}

void FrmRechTexte::Ajouter_Ligne(int32_t p, const std::string& ligne) {
  const std::string nom = Nom_Personne(p);
  // The doubled tabs leave columns 1 and 3 empty for the pictures set below.
  Grille1.AddItem(Nombre(p) + "\t\t" + Marque_ParentsManquants(p) + "\t\t" + nom + "\t" + Calculer_DatesVie(p) + "\t" +
                  Traduire_DateTexte(ligne));
  // The pictures go into the new row's cells without making it the current
  // row each time: the search ends on row 0, and moving the current cell row
  // by row would cost more than the row itself.
  const int r = Grille1.Rows() - 1;
  const std::string sexe = Lire_Sexe(p);
  // Any other recorded sex leaves the cell blank, as does a family picture number of 0 in column
  // 3.
  if (sexe == "H" || sexe == "F") Grille1.SetCellPicture(r, 1, Image(sexe == "H" ? 172 : 171));
  if (const int famille = Image_Famille(p)) Grille1.SetCellPicture(r, 3, Image(famille));
  // One more X is measured as slack. A column grows to its widest entry and is never narrowed
  // here.
  const double nomX = TextWidth(nom + "X"), ligneX = TextWidth(ligne + "X");
  if (Grille1.ColWidth(4) < nomX) Grille1.SetColWidth(4, nomX);
  if (Grille1.ColWidth(6) < ligneX) Grille1.SetColWidth(6, ligneX);
}

int32_t FrmRechTexte::Personne_Ligne(int r) const {
  // An empty grid or a row out of range gives 0, so callers can pass the current row unchecked.
  if (r < 0 || r >= Grille1.Rows()) return 0;
  return static_cast<int32_t>(vb::Val(Grille1.TextMatrix(r, 0)));
}

std::string FrmRechTexte::Ensemble_Personnes() const {
  std::vector<int32_t> personnes;
  personnes.reserve(static_cast<size_t>(Grille1.Rows()));
  for (int r = 0; r < Grille1.Rows(); ++r) personnes.push_back(Personne_Ligne(r));
  // The same person may fill several rows, through several matching texts or added-up searches;
  // the set for the tree and the statistics holds each once.
  return recherche::Ensemble_Distinct(personnes);
}

void FrmRechTexte::Grille1_Click() {
  if (Grille1.Rows() > 0) {
    C_Affichage.SetEnabled(true);
    C_Maj.SetEnabled(true);
    CmdEcarter.SetEnabled(true);
  }
}

void FrmRechTexte::Grille1_DblClick() {
  if (Grille1.Rows() == 0 || parcours_.EnCours()) return;
  // The first press of the double click has already armed a drag through Grille1_MouseDown.
  glisser_.Annuler();
  recherche::Centrer_Graphique(Personne_Ligne(Grille1.Row()));
}

void FrmRechTexte::Grille1_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode == vb::vbKeyDelete && Grille1.Rows() > 0) CmdEcarter_Click();
}

void FrmRechTexte::Grille1_MouseDown(int /*Button*/, int /*Shift*/, double X, double Y) {
  if (Grille1.Rows() == 0) return;
  // A press below the last row keeps the current one. The row is set before Appuyer, which must
  // receive the person under the pointer.
  if (Grille1.MouseRow() < Grille1.Rows()) Grille1.SetRow(Grille1.MouseRow());
  glisser_.Appuyer(Grille1, Personne_Ligne(Grille1.Row()), X, Y);
  Grille1_Click();
}

void FrmRechTexte::C_Affichage_Click() {
  if (parcours_.EnCours() || !recherche::Ligne_Choisie(Grille1)) return;
  recherche::Centrer_Graphique(Personne_Ligne(Grille1.Row()));
}

void FrmRechTexte::C_Maj_Click() {
  if (parcours_.EnCours() || !recherche::Ligne_Choisie(Grille1)) return;
  recherche::Ouvrir_Fiche(Personne_Ligne(Grille1.Row()));
}

void FrmRechTexte::CmdEcarter_Click() {
  // The running-scan check is made here for the Delete key as well, since Grille1_KeyDown does not
  // make it. The label is passed so that the count follows the grid.
  if (!parcours_.EnCours()) recherche::Ecarter_Ligne(Grille1, TxtNombre);
}

void FrmRechTexte::CmdArbre_Click() {
  if (parcours_.EnCours() || recherche::Refuser_PendantTache()) return;
  const std::string ensemble = Ensemble_Personnes();
  EnsembleVisu = ensemble;
  // Distinct persons are counted, not rows: one person listed three times is still too few for a
  // tree and gets message 555.
  if (Nombre_NumerosListe(ensemble) < 2) {
    vb::MsgBox(Lire_Message(555), vb::vbOKOnly);
    return;
  }
  recherche::Ouvrir_Arbre(ensemble, "D");
}

void FrmRechTexte::CmdStats_Click() {
  if (parcours_.EnCours()) return;
  recherche::Ouvrir_Stats(Ensemble_Personnes());
}

// Goes through Form_QueryUnload like any other close, so it too is refused during a scan.
void FrmRechTexte::MnuFin_Click() { Unload(); }

void FrmRechTexte::CmdImprimer_Click() {
  if (parcours_.EnCours()) return;
  recherche::SortieRecherche sortie;
  // Every row in grid order, a person found several times as often.
  for (int r = 0; r < Grille1.Rows(); ++r) sortie.liste += Coder_NumeroListe(Personne_Ligne(r));
  // The label and the text of the first criteria row, whichever row led.
  const int k = L_MClé(0).ListIndex();
  // Without a keyword in the first row the label stays empty.
  if (k >= 0) sortie.libelle = Lire_LibelleIndice(static_cast<int16_t>(k + 1)).substr(1);
  sortie.texte = T_Recherche(0).Text();
  // The marker belongs to the last search, whereas label and text are read from the fields as they
  // are now.
  sortie.marque = marqueSortie_;
  sortie.titreHtml = std::string(sortie.libelle).append(" ").append(sortie.texte);
  recherche::Sortie_Recherche(sortie);
}

void FrmRechTexte::CmdExporter_Click() {
  if (parcours_.EnCours()) return;
  std::vector<int32_t> personnes;
  // Passed in grid order with repeats, unlike the set made by Ensemble_Personnes.
  for (int r = 0; r < Grille1.Rows(); ++r) personnes.push_back(Personne_Ligne(r));
  recherche::Exporter_Personnes(personnes);
}
