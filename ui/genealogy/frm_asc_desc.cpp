/*
 * Shows the ancestors or the descendants of a root person and starts what can be done with them:
 * another root, a record, reports, a tree, statistics. The same code serves both windows, and
 * ascendants_ picks the globals, columns, texts and search. CmdPrésentation_Click does the
 * computing and returns at once unless Recalcul() is set, so whoever changes the root or an option
 * sets that flag first. Both windows fill one shared list of entries; ProprietaireAscDesc records
 * whose entries it holds, and Entrees_Pretes asks for a new search when they are the other
 * window's.
 */
#include "ui/genealogy/frm_asc_desc.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "base/display_names.h"
#include "base/life_dates.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/report_options.h"
#include "genealogy/asc_desc.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/ui/centrage.h"
#include "platform/ui/form_ways.h"
#include "platform/ui/system_colors.h"
#include "reports/html_rtf/htm_rapports.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/rtf_rapports.h"
#include "reports/print/rapports_personnes.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/reports/sortie_liste.h"
#include "ui/search/resultats.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr double kLargeur = 7725, kHautBas = 915, kBouton = 375, kLargeurBouton = 760;
constexpr int32_t kNoir = 0, kBlanc = 0xFFFFFF;
constexpr int32_t kMsgSansPersonne = 2891;

// Str without its sign's place (the numbers here are never negative).
std::string Nombre(int32_t n) { return std::to_string(n < 0 ? -static_cast<int64_t>(n) : n); }

// The descendant labels order their tenth and later children with a soft
// hyphen, which Qt does not draw: the grid shows it as a hyphen, its cells
// keep the label as it is.
class TraitVisible : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // The base call fills option->text from the model, so the replacement has to follow it. The
  // change reaches the painted text alone.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text.replace(QChar(0x00AD), QLatin1Char('-'));
  }
};

// The earlier edition's ancestor list has no union count column.
bool Avec_Unions() { return EditionCourante().Programme() == Edition::Telvora2001; }

}  // namespace

// The flag decides the form's name, under which vb::BringForward finds the window, and its drag
// colours. The hover colour has to differ from the background, because Grille1_DragDrop recognises
// an accepted drag by it.
FrmListeAscDesc::FrmListeAscDesc(bool ascendants)
    : vb::Form(ascendants ? "FrmAscendants" : "FrmDescendants", true),
      ascendants_(ascendants),
      couleurSurvol_(ascendants ? vb::SystemColor(13) : kNoir),
      couleurFond_(ascendants ? vb::SystemColor(5) : kBlanc) {
  Move(0, 0, kLargeur, 5200);
  Picture1.Move(0, 5200 - kHautBas, kLargeur, kHautBas);
  Cadre1.SetContainer(&Picture1);
  Cadre1.Move(60, 0, 3300, 880);
  for (int i = 0; i < 4; ++i) {
    vb::OptionButton& o = CmdPrésentation.Add(i);
    o.SetContainer(&Cadre1);
    // Two rows of two: option 3 falls in column 1 of row 1, at 120 + 1600 = 1720 and 240 + 300 =
    // 540.
    o.Move(120 + (i % 2) * 1600, 240 + (i / 2) * 300, 1550, 270);
  }
  // Set before any handler is attached, so choosing the default does not start a search during
  // construction.
  CmdPrésentation(0).SetValue(true);
  Frame1.SetContainer(&Picture1);
  Frame1.Move(3420, 0, 1100, 880);
  TxNiveaux.SetContainer(&Frame1);
  TxNiveaux.Move(240, 360, 360, 285);
  TxNiveaux.SetCaption("5");
  UpDown1.SetContainer(&Frame1);
  UpDown1.Move(640, 300, 255, 375);
  UpDown1.SetMin(1);
  UpDown1.SetMax(20);
  UpDown1.SetIncrement(1);
  UpDown1.SetValue(5);
  UpDown1.SetBuddyControl(&TxNiveaux);
  vb::CommandButton* boutons[] = {&CmdAscendants, &CmdDescendants, &CmdMaj, &CmdImpression,
                                  &CmdArbre, &CmdStats, &MnuFin};
  for (int i = 0; i < 7; ++i) {
    vb::CommandButton* b = boutons[i];
    b->SetContainer(&Picture1);
    // Three buttons on the first row and four on the second: i = 5 gives column 2 of row 1.
    const int colonne = i < 3 ? i : i - 3, rangee = i < 3 ? 0 : 1;
    b->Move(4580 + colonne * (kLargeurBouton + 15), 60 + rangee * 420, kLargeurBouton, kBouton);
    // There is no list to act on yet; a successful search and a click in the grid enable the
    // buttons later.
    b->SetEnabled(false);
  }
  MnuFin.SetEnabled(true);

  // Column 0 holds the person's number and the last two the name and the dates, which is why the
  // name is addressed as Cols() - 2 whatever the number of columns.
  Grille1.SetCols(ascendants_ && !Avec_Unions() ? 6 : 7);
  Grille1.SetRows(1);
  Grille1.SetFixedRows(1);
  Grille1.SetFixedCols(0);
  Grille1.SetSelectionMode(vb::flexSelectionByRow);
  Grille1.Move(0, 0, kLargeur, 5200 - kHautBas);
  // setItemDelegate does not take ownership, so the view is given as parent and deletes the
  // delegate with itself.
  if (auto* vue = qobject_cast<QAbstractItemView*>(Grille1.widget()))
    vue->setItemDelegate(new TraitVisible(vue));

  for (int i = 0; i < 4; ++i) {
    vb::OptionButton& o = CmdPrésentation(i);
    // A press on an option asks for a new list; a click on the option already
    // selected changes no value, so its release computes it.
    o.MouseDown = [this, &o](int, int, double, double) {
      Recalcul() = true;
      // Read at the press, before the click can select the option; at the release the value would
      // be true in both cases and the search could run twice.
      optionDejaChoisie_ = o.Value();
    };
    o.MouseUp = [this](int, int, double, double) {
      if (optionDejaChoisie_) CmdPrésentation_Click();
      optionDejaChoisie_ = false;
    };
    o.Click = [this] { CmdPrésentation_Click(); };
  }
  UpDown1.Change = [this] {
    // The counter does not pass through the options' MouseDown, so it has to ask for the new
    // search itself.
    Recalcul() = true;
    CmdPrésentation_Click();
  };
  Grille1.Click = [this] { Grille1_Click(); };
  Grille1.DblClick = [this] { Grille1_DblClick(); };
  Grille1.MouseDown = [this](int b, int s, double x, double y) { Grille1_MouseDown(b, s, x, y); };
  Grille1.MouseMove = [this](int b, int, double x, double y) { glisser_.Deplacer(Grille1, b, x, y); };
  Grille1.MouseUp = [this](int, int, double, double) {
    glisser_.Annuler();
    Grille1_Click();
  };
  Grille1.DragOver = [this](const vb::DragSource& s, double, double, int etat) { Grille1_DragOver(s, etat); };
  Grille1.DragDrop = [this](const vb::DragSource& s, double, double) { Grille1_DragDrop(s); };
  CmdAscendants.Click = [this] { CmdAscendants_Click(); };
  CmdDescendants.Click = [this] { CmdDescendants_Click(); };
  CmdMaj.Click = [this] { CmdMaj_Click(); };
  CmdImpression.Click = [this] { CmdImpression_Click(); };
  CmdArbre.Click = [this] { CmdArbre_Click(); };
  CmdStats.Click = [this] { CmdStats_Click(); };
  MnuFin.Click = [this] { MnuFin_Click(); };

  // The options get 1127 to 1130 for ancestors and 1077, 1078, 1129, 1080 for descendants: the
  // third text is common to both.
  const int32_t premiere = ascendants_ ? 1127 : 1077;
  textes::Poser_LignesAide({{&CmdArbre, 1110},
                            {&CmdAscendants, ascendants_ ? 1125 : 1075},
                            {&CmdDescendants, ascendants_ ? 1126 : 1076},
                            {&CmdImpression, 1115},
                            {&CmdMaj, 1104},
                            {&CmdStats, 1111},
                            {&Grille1, 1081},
                            {&MnuFin, 1039},
                            {&TxNiveaux, 1082},
                            {&CmdPrésentation(0), premiere},
                            {&CmdPrésentation(1), premiere + 1},
                            {&CmdPrésentation(2), 1129},
                            {&CmdPrésentation(3), premiere + 3}});
}

// A reference to a global rather than a member, so another window can set the root before this one
// is opened.
int32_t& FrmListeAscDesc::Racine() const { return ascendants_ ? RacineAscendants : RacineDescendants; }
bool& FrmListeAscDesc::Recalcul() const { return ascendants_ ? RecalculAscendants : RecalculDescendants; }

// The person's number comes from the hidden first column. Returns 0 when the grid has nothing but
// its header or no data row is current.
int32_t FrmListeAscDesc::Personne_Choisie() const {
  if (Grille1.Rows() <= 1 || Grille1.Row() < 1) return 0;
  return static_cast<int32_t>(vb::Val(Grille1.TextMatrix(Grille1.Row(), 0)));
}

void FrmListeAscDesc::Form_Load() {
  textes::Traduire_Feuille(*this);
  SetKeyPreview(true);
  // Disposer_Bas measures the captions, so it has to come after their translation.
  SetWidth(std::max(kLargeur, Disposer_Bas()));
  vb::Centrer_DansCadre(*this);
  const bool unions = ascendants_ && Avec_Unions();
  // The earlier edition's name column has no header.
  if (ascendants_ && !unions) Grille1.SetTextMatrix(0, 4, "");
  // Narrowed to almost nothing but kept, because Personne_Choisie reads the number there.
  Grille1.SetColWidth(0, 1);
  Grille1.SetColWidth(1, TextWidth(Lire_Message(577) + " "));
  if (ascendants_) {
    Grille1.SetColWidth(2, TextWidth(Lire_Message(578) + " "));
    Grille1.SetColWidth(3, TextWidth(Lire_Message(917) + " "));
    if (unions) Grille1.SetColWidth(4, TextWidth("M  "));
  } else {
    Grille1.SetColWidth(2, 1);
    Grille1.SetColWidth(3, TextWidth("Asc.       "));
    Grille1.SetColWidth(4, TextWidth(Lire_Message(917) + " "));
  }
  // Column 5 of seven, or 4 of six in the edition without union counts.
  const int nom = Grille1.Cols() - 2;
  Grille1.SetColWidth(nom, Grille1.Width() / 3);
  Grille1.SetColWidth(nom + 1, TextWidth(ascendants_ ? "99999999999999" : "999999999999"));
  // The colour a drag restores when it leaves.
  Grille1.SetBackColor(couleurFond_);
  for (int c = 1; c < Grille1.Cols(); ++c) {
    Grille1.SetColAlignment(c, vb::flexAlignLeftCenter);
    Grille1.SetFixedAlignment(c, vb::flexAlignLeftCenter);
  }
}

// Sizes the options and buttons to their longest caption and returns the width the window needs to
// show them. The second row is the longer one, with four buttons and three gaps of 15, so it
// decides that width.
double FrmListeAscDesc::Disposer_Bas() {
  double option = 0, bouton = 0;
  for (int i = 0; i < 4; ++i) option = std::max(option, TextWidth(CmdPrésentation(i).Caption()));
  option += 480;  // the round box and its spacing
  vb::CommandButton* boutons[] = {&CmdAscendants, &CmdDescendants, &CmdMaj, &CmdImpression,
                                  &CmdArbre, &CmdStats, &MnuFin};
  for (vb::CommandButton* b : boutons) bouton = std::max(bouton, TextWidth(b->Caption()));
  // All buttons share one width, never under 760: a longest caption of 500 keeps 760, one of 700
  // gives 940.
  bouton = std::max(kLargeurBouton, bouton + 240);
  Cadre1.SetWidth(2 * option + 240);
  for (int i = 0; i < 4; ++i) CmdPrésentation(i).Move(120 + (i % 2) * option, 240 + (i / 2) * 300, option - 60, 270);
  Frame1.Move(Cadre1.Left() + Cadre1.Width() + 60, 0, std::max(1100.0, TextWidth(Frame1.Caption()) + 300), 880);
  const double gauche = Frame1.Left() + Frame1.Width() + 60;
  for (int i = 0; i < 7; ++i) {
    const int colonne = i < 3 ? i : i - 3, rangee = i < 3 ? 0 : 1;
    boutons[i]->Move(gauche + colonne * (bouton + 15), 60 + rangee * 420, bouton, kBouton);
  }
  // With the window's borders.
  return gauche + 4 * bouton + 3 * 15 + 60 + 180;
}

void FrmListeAscDesc::Form_Resize() {
  // Too low for the grid above the bottom strip: the height is raised instead of laying out,
  // except when the window is minimised.
  if (ScaleHeight() < 1000) {
    if (WindowState() != vb::vbMinimized) SetHeight(Picture1.Height() + 800);
    return;
  }
  Grille1.Move(0, 0, ScaleWidth(), ScaleHeight() - Picture1.Height());
  Picture1.Move(0, ScaleHeight() - Picture1.Height(), ScaleWidth());
  // The layout is done a second time once pending events are handled. The first pass sets the flag
  // and calls the method again; the second clears it, which ends the recursion.
  if (!miseEnPage_) {
    miseEnPage_ = true;
    vb::DoEvents();
    Form_Resize();
  } else {
    miseEnPage_ = false;
  }
}

void FrmListeAscDesc::Form_Activate() {
  glisser_.Annuler();
  Grille1.Drag(vb::vbCancel_Drag);
  if (ascendants_) Cadre1.SetEnabled(true);
  // Shows a root that another window set before bringing this one forward. With Recalcul() false
  // it returns at once, so coming back to a current list costs no search.
  CmdPrésentation_Click();
}

void FrmListeAscDesc::Form_Deactivate() {
  if (ascendants_) Cadre1.SetEnabled(false);
}

void FrmListeAscDesc::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != 27) return;
  KeyAscii = 0;
  MnuFin_Click();
}

void FrmListeAscDesc::MnuFin_Click() { Unload(); }

void FrmListeAscDesc::Rafraichissement() {
  Recalcul() = true;
  CmdPrésentation_Click();
}

void FrmListeAscDesc::CmdPrésentation_Click() {
  // The early returns leave Recalcul() set, as does a failed search, so the request stays pending
  // and is tried again at the next activation.
  if (AffichageEnCours || !Recalcul()) return;
  // The list is what a running report reads: it is computed again once the
  // report has ended.
  if (recherche::Refuser_PendantTache()) return;
  const int32_t racine = Racine();
  // The descendant window keeps its caption when it has no root; the ancestor window goes on to
  // show its caption with an empty name.
  if (!ascendants_ && racine == 0) return;
  DemandeArret = false;
  SetCaption(Remplacer_Param1(Lire_Message(ascendants_ ? 575 : 702), racine ? Nom_Personne(racine) : ""));
  if (racine == 0) return;
  MDIForm1* principale = FenetrePrincipale();
  if (principale) principale->SetMousePointer(vb::vbHourglass);
  // The search gives its number of rows back through lignes_, which Remplir_Grille then reads.
  lignes_ = 0;
  Implexe = 1;
  presentation_ = 0;
  for (int i = 0; i < 4; ++i)
    if (CmdPrésentation(i).Value()) presentation_ = static_cast<int16_t>(i);
  niveaux_ = static_cast<int16_t>(std::lround(vb::Val(TxNiveaux.Caption())));
  // The report chooser keeps its own person: the search borrows it.
  const int32_t rapport = PersonneRapport;
  PersonneRapport = racine;
  bool echec = false;
  try {
    if (ascendants_) Chercher_Ascendants(lignes_, niveaux_, presentation_);
    else Chercher_Descendants(lignes_, niveaux_, presentation_);
  } catch (const std::exception&) {
    // Noted instead of returning here, so that PersonneRapport is given back after a failure as
    // well.
    echec = true;
  }
  PersonneRapport = rapport;
  if (echec) {
    if (principale) principale->SetMousePointer(vb::vbDefault);
    vb::MsgBox(Lire_Message(590), vb::vbOKOnly);
    return;
  }
  Remplir_Grille();
  if (principale) principale->SetMousePointer(vb::vbDefault);
  // The new list has had no click yet, so the buttons that act on a person wait for Grille1_Click.
  Boutons_Personne(false);
  // The tree viewer and the statistics come with their windows.
  CmdImpression.SetEnabled(true);
  CmdArbre.SetEnabled(recherche::Arbre_Disponible());
  CmdStats.SetEnabled(recherche::Stats_Disponible());
  // Cleared only after the grid is filled, together with the record of whose entries the shared
  // list now holds.
  Recalcul() = false;
  ProprietaireAscDesc = Proprietaire();
}

void FrmListeAscDesc::Remplir_Grille() {
  // Keeps the header and drops the old rows.
  Grille1.SetRows(1);
  const bool unions = ascendants_ && Avec_Unions();
  const int nom = Grille1.Cols() - 2;
  // The name column, and for descendants the label column, start narrow again and grow to the new
  // texts. The others keep their present width and can only grow.
  Grille1.SetColWidth(nom, 5);
  if (!ascendants_) Grille1.SetColWidth(3, 2);
  // Measuring a text is slow, and most texts are narrower than their column
  // by then: the widths of their characters, each measured once, bound
  // theirs from above, and only a text that may be wider than its column is
  // measured. Generations, counts and many names come back row after row:
  // each text is measured once.
  std::array<double, 256> largeursCaracteres;
  // A negative width marks a character not measured yet.
  largeursCaracteres.fill(-1);
  // A character's width from eight of them (within a sixteenth of a pixel);
  // two wide letters of slack cover the rounding and the kerning of a text.
  const double marge = TextWidth("MM");
  // The upper bound of a text: for "Anna" the width of "MM" plus those of A, n, n and a.
  auto borne = [this, &largeursCaracteres, marge](const std::string& texte) {
    double b = marge;
    for (const char x : texte) {
      // The cast keeps bytes above 127 from giving a negative index where char is signed.
      double& l = largeursCaracteres[static_cast<unsigned char>(x)];
      if (l < 0) l = TextWidth(std::string(8, x)) / 8;
      b += l;
    }
    return b;
  };
  std::unordered_map<std::string, double> largeurs;
  // Widens column c when the text needs it and never narrows it. The cheap bound comes first, and
  // a text that fits by it is not measured at all.
  auto elargir = [this, &largeurs, &borne](int c, const std::string& texte) {
    const double actuelle = Grille1.ColWidth(c);
    if (borne(texte) <= actuelle) return;
    // The 0.0 is a placeholder: nouveau tells a text seen for the first time, which is then
    // measured, from one whose width is already known.
    auto [it, nouveau] = largeurs.try_emplace(texte, 0.0);
    if (nouveau) it->second = TextWidth(texte);
    const double l = it->second;
    if (actuelle < l) Grille1.SetColWidth(c, l);
  };
  std::vector<std::string> lignes;
  // A negative count would turn into a huge size once converted, hence the floor at 0.
  lignes.reserve(static_cast<size_t>(std::max(lignes_, 0)));
  // The entries are numbered from 1.
  for (int32_t k = 1; k <= lignes_; ++k) {
    const int32_t p = Lire_EntreePersonne(k);
    const std::string generation = Nombre(Lire_EntreeGeneration(k));
    const std::string occurrences = Nombre(Compter_Occurrences(p));
    const std::string nomPersonne = Nom_Personne(p);
    // Tabs separate the cells, so the pieces must follow the order of the columns: number,
    // generation, the columns of each kind of list, name, dates.
    std::string ligne = Nombre(p) + "\t" + generation + "\t";
    if (ascendants_) {
      // The entry's own number, then the others of the same person: 5 with 9 and 12 gives "5
      // -9-12".
      std::string numeros = Nombre(Lire_EntreeNumero(k)) + " ";
      for (const SuiteAscDesc& s : Lire_SuitesPersonne(p)) numeros += "-" + Nombre(s.Numero);
      ligne += numeros + "\t" + occurrences + "\t";
      if (unions) ligne += Nombre(Nombre_NumerosListe(Lire_UnionsPersonne(p))) + "\t";
      elargir(2, numeros + "M");
      elargir(3, occurrences);
    } else {
      const std::string& libelle = Libelle_Descendant(Lire_EntreeNumero(k));
      // The number is repeated in column 2, which Form_Load made almost invisible for descendants.
      ligne += Nombre(p) + "\t" + libelle + "\t" + occurrences + "\t";
      elargir(3, libelle + "  ");
    }
    ligne += nomPersonne + "\t" + Calculer_DatesVie(p);
    lignes.push_back(std::move(ligne));
    elargir(nom, nomPersonne + "  ");
    elargir(1, generation);
  }
  Grille1.AddItems(lignes);
}

void FrmListeAscDesc::Boutons_Personne(bool actifs) {
  for (vb::CommandButton* b : {&CmdAscendants, &CmdDescendants, &CmdMaj}) b->SetEnabled(actifs);
}

void FrmListeAscDesc::Grille1_Click() { Boutons_Personne(true); }

void FrmListeAscDesc::Grille1_DblClick() {
  const int32_t p = Personne_Choisie();
  // Nothing is done for the person the chart already shows.
  if (p != PersonneAffichee) recherche::Centrer_Graphique(p);
}

void FrmListeAscDesc::Grille1_MouseDown(int /*Button*/, int /*Shift*/, double X, double Y) {
  // A press on the header or below the last row leaves the current row as it was.
  if (Grille1.MouseRow() >= 1 && Grille1.MouseRow() < Grille1.Rows()) Grille1.SetRow(Grille1.MouseRow());
  // Has to follow the change of row, so that a drag carries the person under the pointer and not
  // the one selected before.
  glisser_.Appuyer(Grille1, Personne_Choisie(), X, Y);
  Grille1_Click();
}

void FrmListeAscDesc::Grille1_DragOver(const vb::DragSource& Source, int State) {
  if (!recherche::Source_Acceptee(Grille1, Source.Tag, Source.control)) return;
  if (State == vb::vbEnter) Grille1.SetBackColor(couleurSurvol_);
  else if (State == vb::vbLeave) Grille1.SetBackColor(couleurFond_);
}

void FrmListeAscDesc::Grille1_DragDrop(const vb::DragSource& Source) {
  if (!recherche::Source_Acceptee(Grille1, Source.Tag, Source.control)) return;
  if (recherche::Refuser_PendantTache()) return;
  // The hover colour stands for a drag that Grille1_DragOver accepted on entry; without it the
  // drop is ignored.
  if (Grille1.BackColor() != couleurSurvol_) return;
  Grille1.SetBackColor(couleurFond_);
  // A tag that names no person of the base, or several, leaves the list.
  const int32_t p = Personne_Valide(Source.Tag);
  if (p == 0) return;
  Racine() = p;
  Recalcul() = true;
  // The new search is left to the activation, which finds the root and the flag already set.
  vb::Reactivate(Name());
}

// In the ancestor window this moves the root of the list itself. In the other one it sets the
// ancestors' globals before bringing their window forward, because its activation reads them.
void FrmListeAscDesc::CmdAscendants_Click() {
  const int32_t p = Personne_Choisie();
  if (ascendants_) {
    Rafraichir_Sur(p);
    return;
  }
  RacineAscendants = p;
  RecalculAscendants = true;
  vb::BringForward("FrmAscendants");
}

void FrmListeAscDesc::CmdDescendants_Click() {
  const int32_t p = Personne_Choisie();
  if (!ascendants_) {
    Rafraichir_Sur(p);
    return;
  }
  // Unlike the ancestors' side, no person means that the other window is neither changed nor
  // opened.
  if (p == 0) return;
  RacineDescendants = p;
  RecalculDescendants = true;
  vb::BringForward("FrmDescendants");
}

void FrmListeAscDesc::Rafraichir_Sur(int32_t p) {
  Racine() = p;
  Rafraichissement();
}

void FrmListeAscDesc::CmdMaj_Click() { recherche::Ouvrir_Fiche(Personne_Choisie()); }

// To be called before a command reads the shared entries. It refuses while a job runs, since a new
// search would change the list under a running report.
bool FrmListeAscDesc::Entrees_Pretes() {
  if (recherche::Refuser_PendantTache()) return false;
  if (ProprietaireAscDesc != Proprietaire()) Rafraichissement();
  return true;
}

// Goes through the shared list by NombreEntrees. A person reached by several lines has several
// entries, and the repeats are left to Ensemble_Distinct.
std::string FrmListeAscDesc::Ensemble_Entrees() const {
  std::vector<int32_t> personnes;
  personnes.reserve(static_cast<size_t>(std::max(NombreEntrees, 0)));
  for (int32_t k = 1; k <= NombreEntrees; ++k) personnes.push_back(Lire_EntreePersonne(k));
  return recherche::Ensemble_Distinct(personnes);
}

void FrmListeAscDesc::CmdImpression_Click() {
  if (!Entrees_Pretes()) return;
  const int16_t generations = static_cast<int16_t>(std::lround(vb::Val(TxNiveaux.Caption())));
  const int16_t tri = Presentation();
  const int32_t racine = Racine();
  // The writers work for PersonneRapport, which the report chooser keeps:
  // lent to them, then given back.
  const auto pour_Racine = [racine](const std::function<void()>& ecrire) {
    // The member takes the chooser's person when the object is built, so the object has to be
    // declared before PersonneRapport is changed. Its destructor gives the person back even if the
    // writer throws.
    struct Rendre {
      int32_t rapport = PersonneRapport;
      ~Rendre() { PersonneRapport = rapport; }
    } rendre;
    PersonneRapport = racine;
    ecrire();
  };
  SortieListe sortie;
  // A list opened for no person (a person being created) lists nobody.
  if (racine == 0) sortie.messageSansContenu = kMsgSansPersonne;
  // The callbacks refer to local variables of this method, so they are valid only until it returns
  // and must be used within the Sortie_Liste call.
  sortie.Imprimer = [&] {
    pour_Racine([&] {
      if (ascendants_) Impression_Ascendants(tri, generations, NomPolice);
      else Impression_Descendants(tri, generations, NomPolice);
    });
  };
  // The RTF writers offer their document themselves.
  sortie.extensionRtf = ascendants_ ? "RTF" : "rtf";
  sortie.titreRtf = 567;
  sortie.EcrireRtf = [&] {
    pour_Racine([&] {
      if (ascendants_) RTF_Ascendants(tri, generations, NomPolice);
      else RTF_Descendants(tri, generations, NomPolice);
    });
  };
  sortie.titreHtml = 568;
  sortie.pageParEcrivain = true;
  sortie.EcrireHtml = [&] {
    pour_Racine([&] {
      if (ascendants_) HTM_Ascendants(tri, generations);
      else HTM_Descendants(tri, generations);
    });
    // A site is shown from its index.
    if (ModeSite != 0) CheminSortie = std::string(Dossier_Site()).append("index.htm");
  };
  Sortie_Liste(sortie);
}

void FrmListeAscDesc::CmdArbre_Click() {
  if (!Entrees_Pretes()) return;
  // A root alone makes no tree, so at least two entries are asked for.
  if (NombreEntrees < 2) {
    vb::MsgBox(Lire_Message(555), vb::vbOKOnly);
    return;
  }
  recherche::Ouvrir_Arbre(Ensemble_Entrees(), ascendants_ ? "A" : "D");
}

void FrmListeAscDesc::CmdStats_Click() {
  if (!Entrees_Pretes()) return;
  recherche::Ouvrir_Stats(Ensemble_Entrees());
}

// The names must be those the constructor passes to vb::Form and the two commands pass to
// vb::BringForward.
void Enregistrer_FenetresAscDesc() {
  vb::RegisterForm("FrmAscendants", [] { return new FrmAscendants; });
  vb::RegisterForm("FrmDescendants", [] { return new FrmDescendants; });
}
