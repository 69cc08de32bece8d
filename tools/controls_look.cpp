// A window with a few controls of each kind, to look at the controls layer
// on a real screen: controls_look [--graphiques] [--hover CONTROL] [--grab picture.png]
// With --graphiques, a window of charts of each kind takes its place.
// With --hover, the mouse pointer moves over that control of the record
// window once it is shown; with --grab, the frame is then saved as a
// picture and the program ends.
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

#include <cstring>
#include <string>

#include "platform/cp1252.h"
#include "platform/draw/image_surface.h"
#include "platform/messages.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/graph.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/qt_messages.h"

namespace {

using namespace vb;

// When no icon theme is set, or the current one lacks the icon, Tango becomes the theme of the
// whole process, so later calls look there too. An icon found nowhere comes back null.
QIcon Theme(const char* name) {
  if (QIcon::themeName().isEmpty() || !QIcon::hasThemeIcon(QString::fromLatin1(name)))
    QIcon::setThemeName(QStringLiteral("Tango"));
  return QIcon::fromTheme(QString::fromLatin1(name));
}

// The MDI frame around the record or chart window, with menus, toolbar, status bar and a help
// line. Of its menu entries, only MnuQuitter is given an action here.
class FrmCadre : public MDIForm {
 public:
  FrmCadre()
      : MDIForm("MDIForm1"),
        MnuFichier(*this, "MnuFichier"),
        MnuOuvrir(*this, "MnuOuvrir", -1, &MnuFichier),
        MnuTrait(*this, "MnuTrait", -1, &MnuFichier),
        MnuQuitter(*this, "MnuQuitter", -1, &MnuFichier),
        MnuAffichage(*this, "MnuAffichage"),
        MnuBarre(*this, "MnuBarre", -1, &MnuAffichage),
        ImageList1(*this, "ImageList1"),
        Toolbar1(*this, "Toolbar1"),
        PicAide(*this, "PicAide"),
        Aide(*this, "Aide"),
        StatusBar1(*this, "StatusBar1") {}

  void Form_Load() override {
    SetCaption("Telvora — essai des contrôles");
    // Sizes are in twips, 15 to a pixel at 96 dpi, which makes the frame 1024 by 720 pixels.
    Move(0, 0, 1024 * 15, 720 * 15);
    MnuFichier.SetCaption("&Fichier");
    MnuOuvrir.SetCaption("&Ouvrir une base…");
    MnuTrait.SetCaption("-");
    MnuQuitter.SetCaption("&Quitter");
    MnuQuitter.Click = [this] { Unload(); };
    MnuAffichage.SetCaption("&Affichage");
    MnuBarre.SetCaption("Barre d'outils");
    MnuBarre.SetChecked(true);
    ImageList1.SetImageSize(22, 22);
    // The order of these calls counts: the toolbar names its pictures by their place from 1, so
    // document-print, added fifth, is picture 5 of the Imprimer button.
    ImageList1.Add(-1, "Ouvrir", Theme("document-open"));
    ImageList1.Add(-1, "Sauve", Theme("document-save"));
    ImageList1.Add(-1, "Précédent", Theme("go-previous"));
    ImageList1.Add(-1, "Suivant", Theme("go-next"));
    ImageList1.Add(-1, "Imprimer", Theme("document-print"));
    Toolbar1.SetImageList(&ImageList1);
    Toolbar1.Add(-1, "Ouvrir", "", tbrDefault, 1).SetToolTipText("Ouvrir une base");
    Toolbar1.Add(-1, "Sauve", "", tbrDefault, 2).SetToolTipText("Enregistrer la base");
    Toolbar1.Add(-1, "", "", tbrSeparator);
    Toolbar1.Add(-1, "Précédent", "", tbrDefault, 3).SetToolTipText("Personne précédente");
    Toolbar1.Add(-1, "Suivant", "", tbrDefault, 4).SetToolTipText("Personne suivante");
    Button& imprimer = Toolbar1.Add(-1, "Imprimer", "Éditions", tbrDropdown, 5);
    imprimer.AddMenu(-1, "Fiche", "Fiche individuelle");
    imprimer.AddMenu(-1, "Famille", "Fiche familiale");
    PicAide.SetAlign(vbAlignBottom);
    PicAide.SetHeight(300);
    Aide.SetContainer(&PicAide);
    Aide.Move(60, 30, 12000, 240);
    Aide.SetCaption("Déplacez la souris sur un contrôle : sa ligne d'aide s'affiche ici.");
    // Help texts set with SetHelpLine, such as those of T_Nom and T_Prenom in FrmEssai, reach the
    // user through this label.
    SetHelpLineHook([this](const std::string& text) { Aide.SetCaption(text); });
    // The bar has its first panel from the start; the two Add calls make panels 2 and 3, so
    // Panels(3) below exists only after them.
    StatusBar1.Panels(1).SetText("Base : Famille Lefèvre");
    StatusBar1.Panels(1).SetWidth(3600);
    StatusBar1.Add().SetText("Personnes : 12");
    StatusBar1.Add().SetText("Prêt — aucune tâche en cours");
    StatusBar1.Panels(3).SetAutoSize(1);
  }

  // Members are built in the order of declaration, so MnuFichier and MnuAffichage have to stay
  // ahead of the entries that take their address as parent.
  Menu MnuFichier, MnuOuvrir, MnuTrait, MnuQuitter, MnuAffichage, MnuBarre;
  ImageList ImageList1;
  Toolbar Toolbar1;
  PictureBox PicAide;
  Label Aide;
  StatusBar StatusBar1;
};

// The sample record window, filled from literals, so no base is needed. Its controls work together
// in two places: the button reads both name boxes, and UpdNiveau rewrites LblNiveau.
class FrmEssai : public Form {
 public:
  FrmEssai()
      : Form("FrmEssai", true),
        FraIdentite(*this, "FraIdentite"),
        LblNom(*this, "LblNom"),
        T_Nom(*this, "T_Nom"),
        LblPrenom(*this, "LblPrenom"),
        T_Prenom(*this, "T_Prenom"),
        O_Sexe(*this, "O_Sexe"),
        ChkDeces(*this, "ChkDeces"),
        CboType(*this, "CboType", -1, 2),
        LstLieux(*this, "LstLieux"),
        C_Prec(*this, "C_Préc"),
        C_Suiv(*this, "C_Suiv"),
        C_Valider(*this, "C_Valider"),
        SSTab1(*this, "SSTab1", -1, 3),
        Grille1(*this, "Grille1"),
        LblUnions(*this, "LblUnions"),
        VscInd(*this, "VscInd"),
        HscZoom(*this, "HscZoom"),
        UpdNiveau(*this, "UpdNiveau"),
        LblNiveau(*this, "LblNiveau"),
        Picture1(*this, "Picture1"),
        Image1(*this, "Image1"),
        TxtNote(*this, "TxtNote", -1, true),
        Minuterie1(*this, "Minuterie1") {
    // The control array starts empty; its options 0 to 2 have to exist before Form_Load reaches
    // them by index.
    for (int i = 0; i < 3; ++i) O_Sexe.Add(i);
  }

  void Form_Load() override {
    SetCaption("Fiche individuelle — Hélène Lefèvre");
    FraIdentite.Move(120, 120, 5400, 2400);
    FraIdentite.SetCaption("Identité");
    // The container comes before Move, so that positions count from the frame's corner: T_Nom, at
    // 1200 and 3900 wide, ends at 5100 of 5400.
    LblNom.SetContainer(&FraIdentite);
    LblNom.Move(120, 360, 1000, 285);
    LblNom.SetCaption("&Nom :");
    T_Nom.SetContainer(&FraIdentite);
    T_Nom.Move(1200, 330, 3900, 315);
    T_Nom.SetText("LEFÈVRE");
    T_Nom.SetHelpLine([] { return std::string("Nom de famille de la personne, en capitales"); });
    LblPrenom.SetContainer(&FraIdentite);
    LblPrenom.Move(120, 810, 1000, 285);
    LblPrenom.SetCaption("&Prénoms :");
    T_Prenom.SetContainer(&FraIdentite);
    T_Prenom.Move(1200, 780, 3900, 315);
    T_Prenom.SetText("Hélène Françoise Zoé");
    T_Prenom.SetHelpLine([] { return std::string("Prénom usuel, puis les autres prénoms"); });
    const char* sexes[] = {"Homme", "Femme", "Inconnu"};
    for (int i = 0; i < 3; ++i) {
      O_Sexe(i).SetContainer(&FraIdentite);
      O_Sexe(i).Move(1200 + i * 1300, 1290, 1250, 285);
      O_Sexe(i).SetCaption(sexes[i]);
    }
    O_Sexe(1).SetValue(true);
    ChkDeces.SetContainer(&FraIdentite);
    ChkDeces.Move(1200, 1740, 2500, 285);
    ChkDeces.SetCaption("Décédé(e) à Besançon");
    ChkDeces.SetValue(vbChecked);

    CboType.Move(5700, 180, 2700, 315);
    for (const char* t : {"Naissance", "Baptême", "Décès", "Inhumation", "Mariage"}) CboType.AddItem(t);
    // List places count from 0, so 1 selects Baptême, and 2 in LstLieux selects Saint-Étienne.
    CboType.SetListIndex(1);
    LstLieux.Move(5700, 600, 2700, 1920);
    for (const char* l : {"Besançon", "Orléans", "Saint-Étienne", "Épinal", "Châlons-en-Champagne", "Nîmes"})
      LstLieux.AddItem(l);
    LstLieux.SetListIndex(2);

    C_Prec.Move(8600, 180, 1600, 420);
    C_Prec.SetCaption("&Précédent");
    C_Prec.SetPicture(Theme("go-previous"));
    C_Suiv.Move(8600, 660, 1600, 420);
    C_Suiv.SetCaption("&Suivant");
    C_Suiv.SetPicture(Theme("go-next"));
    C_Valider.Move(8600, 1140, 1600, 420);
    C_Valider.SetCaption("&Enregistrer");
    C_Valider.SetDefault(true);
    // The texts are read at the click, so edits show in the message; unedited, it names Hélène
    // Françoise Zoé LEFÈVRE. Nothing is stored.
    C_Valider.Click = [this] { MsgBox("Fiche de " + T_Prenom.Text() + " " + T_Nom.Text() + " enregistrée.", vbInformation); };

    SSTab1.Move(120, 2640, 8280, 2700);
    SSTab1.SetTabCaption(0, "Événements");
    SSTab1.SetTabCaption(1, "Unions");
    SSTab1.SetTabCaption(2, "Frères et sœurs");
    SSTab1.Place(Grille1, 0);
    Grille1.Move(120, 480, 8040, 2100);
    Grille1.SetCols(3);
    // One row, for the headings alone: AddItem appends below it, so the three events land in rows
    // 1 to 3 with no blank row before them.
    Grille1.SetRows(1);
    Grille1.SetRow(0);
    const char* headings[] = {"Date", "Lieu", "Événement"};
    for (int c = 0; c < 3; ++c) {
      Grille1.SetCol(c);
      Grille1.SetText(headings[c]);
    }
    Grille1.SetColWidth(0, 1500);
    Grille1.SetColWidth(1, 3300);
    Grille1.SetColWidth(2, 3000);
    Grille1.AddItem("12/3/1850\tBesançon (Doubs)\tNaissance");
    Grille1.AddItem("14/3/1850\tBesançon, Saint-Pierre\tBaptême");
    Grille1.AddItem("ABT 1872\tOrléans\tMariage avec Jérôme Châtelain");
    Grille1.SetSelectionMode(flexSelectionByRow);
    SSTab1.Place(LblUnions, 1);
    LblUnions.Move(240, 600, 6000, 285);
    LblUnions.SetCaption("Une union : Jérôme Châtelain (1848–1919)");

    VscInd.Move(8520, 2640, 255, 2700);
    VscInd.SetMax(20);
    HscZoom.Move(120, 5460, 4000, 255);
    HscZoom.SetMax(10);
    HscZoom.SetValue(4);
    UpdNiveau.Move(4300, 5400, 255, 390);
    UpdNiveau.SetMax(9);
    // The value is set before Change is attached, so the handler does not run for it; the caption
    // below repeats the 3 by hand and has to follow it.
    UpdNiveau.SetValue(3);
    LblNiveau.Move(4650, 5460, 2400, 285);
    LblNiveau.SetCaption("Générations : 3");
    UpdNiveau.Change = [this] { LblNiveau.SetCaption("Générations : " + std::to_string(UpdNiveau.Value())); };

    Picture1.Move(8900, 2640, 2400, 1800);
    {
      vb::ImageSurface& s = Picture1.Surface();
      // The back colour is set before Cls, which paints with it, and the scale mode before the
      // drawing, whose coordinates are in pixels.
      s.SetBackColor(vb::RGB(255, 255, 230));
      s.Cls();
      s.SetScaleMode(vb::vbPixels);
      s.Line(20, 20, 130, 60, vb::RGB(0, 0, 128), vb::LineShape::Box);
      s.SetForeColor(vb::RGB(0, 0, 128));
      // Centres the name in the box: from 20 to 130 the middle is 75, from 20 to 60 it is 40, and
      // half the text's size is taken off each.
      s.SetCurrentX(75 - s.TextWidth("Hélène") / 2);
      s.SetCurrentY(40 - s.TextHeight("Hélène") / 2);
      s.Print("Hélène");
      s.Line(75, 60, 75, 80, vb::RGB(0, 0, 128));
    }
    Image1.Move(10400, 180, 720, 720);
    Image1.SetPicture(Theme("user-home"));
    TxtNote.Move(8900, 4560, 2400, 1200);
    TxtNote.SetText("Née à Besançon.\r\nInstitutrice à Orléans ; a épousé Jérôme en 1872.");

    Minuterie1.SetInterval(1000);
    Minuterie1.OnTimer = [this] { ++ticks_; };
  }

  Frame FraIdentite;
  Label LblNom;
  TextBox T_Nom;
  Label LblPrenom;
  TextBox T_Prenom;
  ControlArray<OptionButton> O_Sexe;
  CheckBox ChkDeces;
  ComboBox CboType;
  ListBox LstLieux;
  CommandButton C_Prec, C_Suiv, C_Valider;
  SSTab SSTab1;
  MSFlexGrid Grille1;
  Label LblUnions;
  VScrollBar VscInd;
  HScrollBar HscZoom;
  UpDown UpdNiveau;
  Label LblNiveau;
  PictureBox Picture1;
  Image Image1;
  TextBox TxtNote;
  Timer Minuterie1;
  int ticks_ = 0;
};

// One chart of each kind, with titles, legends and labels in French.
class FrmGraphiques : public Form {
 public:
  FrmGraphiques() : Form("FrmStats", true) {}

  // Lays the charts out two by two. Data goes in without a point number: SetThisPoint chooses the
  // first point and each value fills the current one and moves on, so a loop has to supply as many
  // values as SetNumPoints announced.
  void Form_Load() override {
    SetCaption("Statistiques — essai des graphiques");
    Move(0, 0, 15000, 10000);
    Sexes.Move(0, 0, 7400, 4500);
    Enfants.Move(7500, 0, 7400, 4500);
    Naissances.Move(0, 4600, 7400, 4500);
    Ages.Move(7500, 4600, 7400, 4500);

    Sexes.SetGraphTitle("Sexes");
    Sexes.SetNumPoints(3);
    Sexes.SetThisPoint(1);
    for (double v : {412.0, 398.0, 0.0}) Sexes.SetGraphData(v);
    for (const char* l : {"Hommes", "Femmes", ""}) Sexes.SetLabelText(l);
    Sexes.SetBottomTitle("Hommes 412  Femmes 398  Inconnus 0");

    // Drawing is off while the data goes in and comes back on at the end, so the chart is not
    // redrawn half filled.
    Enfants.SetDrawMode(gphNoDraw);
    Enfants.SetBottomTitle("Nombre d'enfants");
    Enfants.SetNumSets(2);
    Enfants.SetNumPoints(6);
    const double hommes[] = {40, 22, 31, 18, 9, 4}, femmes[] = {38, 25, 29, 20, 11, 3};
    for (int s = 1; s <= 2; ++s) {
      Enfants.SetThisSet(s);
      Enfants.SetLegendText(s == 1 ? "Hommes" : "Femmes");
      Enfants.SetThisPoint(1);
      // Men's counts are negated so that their bars go the other way from zero than the women's:
      // for no children, -40 against 38.
      for (int p = 0; p < 6; ++p) Enfants.SetGraphData(s == 1 ? -hommes[p] : femmes[p]);
    }
    Enfants.SetThisPoint(1);
    for (int k = 0; k < 6; ++k) Enfants.SetLabelText(std::to_string(k));
    Enfants.SetDrawMode(gphDraw);

    // Decades 178 to 191: labels on 1800, the mid-decades and 1900.
    Naissances.SetDrawMode(gphNoDraw);
    Naissances.SetBottomTitle("Naissances par décennie");
    Naissances.SetNumPoints(14);
    Naissances.SetThisPoint(1);
    // A fixed formula gives varied values from 20 to 64 that are the same at each run: decade 178
    // gives 6586 % 45 = 16, hence 36.
    for (int d = 178; d <= 191; ++d) Naissances.SetGraphData(20 + (d * 37) % 45);
    // Points without a text still get an empty label, to keep the later ones in place: 180 gives
    // 1800, 185 gives 5, 186 gives nothing.
    for (int d = 178; d <= 191; ++d)
      Naissances.SetLabelText(d % 10 == 0 ? std::to_string(d / 10) + "00" : d % 10 == 5 ? "5" : "");
    Naissances.SetDrawMode(gphDraw);

    Ages.SetDrawMode(gphNoDraw);
    Ages.SetGraphTitle("Âge moyen au décès");
    Ages.SetBottomTitle("Décès par période de vingt ans");
    Ages.SetNumSets(3);
    Ages.SetNumPoints(10);
    const char* legendes[] = {"Hommes", "Femmes", "Tous"};
    for (int s = 1; s <= 3; ++s) {
      Ages.SetThisSet(s);
      Ages.SetLegendText(legendes[s - 1]);
      Ages.SetThisPoint(1);
      for (int p = 0; p < 10; ++p) Ages.SetGraphData(38 + 2 * p + 3 * s + (p * s) % 5);
    }
    Ages.SetThisPoint(1);
    for (int d = 180; d < 190; ++d) Ages.SetLabelText(d % 10 == 0 ? std::to_string(d / 10) + "00" : d % 5 == 0 ? "5" : "");
    Ages.SetDrawMode(gphDraw);
  }

  Graph Sexes{*this, "Graph2", -1, gphPie, 0};
  Graph Enfants{*this, "Graph4", -1, gphStackedBars, 2};
  Graph Naissances{*this, "Graph1", -1, gphBars, 1};
  Graph Ages{*this, "Graph6", -1, gphLines, 1};
};

}  // namespace

// The application object comes first, as widgets need it, then the message service, which the
// windows' MsgBox calls go through. The event loop runs until the frame is unloaded or, with
// --grab, the picture is taken.
int main(int argc, char** argv) {
  vb::GuardedApplication app(argc, argv);
  vb::QtMessageService messages;
  vb::SetMessageService(&messages);
  vb::SetAppTitle("Telvora");
  std::string grab, hover;
  bool graphiques = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--graphiques") == 0) graphiques = true;
  // Stops one short of the end because both options take the next word: a --grab in last place is
  // ignored and the program stays open.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--grab") == 0) grab = argv[i + 1];
    else if (std::strcmp(argv[i], "--hover") == 0) hover = argv[i + 1];

  auto* frame = new FrmCadre;
  // The frame deletes itself when unloaded, which is why main has no delete for it.
  frame->SetDeleteOnUnload(true);
  frame->Show();
  messages.SetParent(frame->window());
  // This branch returns on its own, so --hover has no effect with the charts.
  if (graphiques) {
    FrmGraphiques& f = vb::NewForm<FrmGraphiques>();
    f.Show();
    f.Move(0, 0, 15000, 10000);
    if (!grab.empty()) {
      QTimer::singleShot(1500, [frame, grab] {
        frame->window()->grab().save(QString::fromLocal8Bit(grab.c_str()));
        QApplication::quit();
      });
    }
    frame->OnUnloaded([] { QApplication::quit(); });
    return app.exec();
  }
  FrmEssai& essai = vb::NewForm<FrmEssai>();
  essai.Show();
  essai.Move(0, 0, 11700, 6600);
  if (!hover.empty()) {
    // Fires 0.7 s before the grab, so the help line that the pointer brings up can be in the
    // picture.
    QTimer::singleShot(800, [&essai, hover] {
      // The name is the one given to the constructor, so C_Préc and not C_Prec; an unknown name
      // leaves the pointer where it is.
      if (vb::Control* c = essai.FindControl(hover); c && c->widget())
        QCursor::setPos(c->widget()->mapToGlobal(c->widget()->rect().center()));
    });
  }
  if (!grab.empty()) {
    // The delay gives the windows time to paint once the event loop runs. The file's suffix
    // decides the picture format.
    QTimer::singleShot(1500, [frame, grab] {
      frame->window()->grab().save(QString::fromLocal8Bit(grab.c_str()));
      QApplication::quit();
    });
  }
  frame->OnUnloaded([] { QApplication::quit(); });
  return app.exec();
}
