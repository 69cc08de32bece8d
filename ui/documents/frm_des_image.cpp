/*
 * Lets the user describe a document of the base and stores the description. The window's tag
 * carries the document number: activation reads it and fills the fields from the record, while
 * saving writes the comment, then the record, then the title order, and puts a new number back
 * into the tag. Edits to the fields set DescriptionModifiee, which closing checks before it offers
 * to save. The windows share the base's globals, such as DocumentCourant, FinBase and
 * TriDocuments. Enregistrer_FenetresDocuments has to run before these windows are opened by name,
 * since it registers them and installs the viewers.
 */
#include "ui/documents/frm_des_image.h"

#include <algorithm>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/form_ways.h"
#include "ui/documents/affichage_web.h"
#include "ui/documents/frm_graphisme.h"
#include "ui/documents/frm_image.h"
#include "ui/documents/frm_lst_image.h"
#include "ui/documents/frm_util_image.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/sorties_web.h"
#include "ui/pickers/champ_usuel.h"
#include "ui/pickers/frm_texte.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr int kMsgDocument = 646, kMsgQuestionEnregistrer = 928, kMsgTitreObligatoire = 712,
              kMsgLienIllisible = 701, kMsgLienImpossible = 711;

constexpr const char* kImages =
    "*.bmp;*.tif;*.gif;*.jpg;*.emf;*.wpg;*.pcx;*.pic;*.tga;*.msp;*.iff;*.lbm;*.mac;*.gem;*.img;*.cut;*.dib;*.rle;*."
    "wmf";

// The shared open dialog proposes the name it was last given.
std::string g_dernierFichier;

// The size of the window's inner area, in twips.
constexpr double kLargeur = 7440, kHauteur = 5700;

void Sablier(bool actif) {
  if (vb::MDIForm* principale = vb::TheMDIFrame()) principale->SetMousePointer(actif ? vb::vbHourglass : vb::vbDefault);
}

void Titre_Principale(const std::string& titre) {
  if (vb::MDIForm* principale = vb::TheMDIFrame()) principale->SetCaption(titre);
}

}  // namespace

// The final "/" keeps neighbouring folders apart: "/b2/a.bmp" does not start with "/b/" and stays
// whole, while "/b/img/a.bmp" gives "img/a.bmp". A path no longer than the folder also comes back
// whole, so the result is never cut to nothing.
std::string Nom_RelatifDossier(const std::string& chemin, const std::string& dossier) {
  if (dossier.empty() || dossier.back() != '/' || chemin.size() <= dossier.size()) return chemin;
  if (chemin.compare(0, dossier.size(), dossier) != 0) return chemin;
  return chemin.substr(dossier.size());
}

// No dot is required, so "aTVO" counts as well. The length test comes first because the
// subtraction would wrap round on a shorter name.
bool Est_LienOle(const std::string& fichier) {
  return fichier.size() >= 3 && vb::UCase(fichier.substr(fichier.size() - 3)) == "TVO";
}

FrmDesImage::FrmDesImage() : vb::Form("FrmDesImage", true) {
  SetCaption("Document");
  Label.Add(0);
  Label.Add(1);
  Label.Add(2);
  Label(2).SetCaption("Type de document");
  // Inside the frame, positions count from the frame's corner, which is why the layout below gives
  // these controls small offsets of their own.
  for (vb::Control* c : std::initializer_list<vb::Control*>{&Label(0), &Label(1), &Label(2), &TxtIntitulé, &TxtNomfic,
                                                            &CmdFichier, &CboTypeDoc, &ChkOle})
    c->SetContainer(&Frame1);
  Toolbar1.SetAlign(vb::vbAlignTop);
  Toolbar1.Add(-1, "Sauve").SetToolTipText("Enregistrer");
  Toolbar1.Add(-1, "Texte").SetToolTipText("Notes");
  CmdFichier.SetCaption("...");
  OLE1.SetBorderStyle(1);
  OLE1.SetWordWrap(true);
  OLE1.SetEnabled(false);
  // The design state: checked, before any handler is wired.
  ChkOle.SetValue(1);

  const std::pair<vb::Control*, int> aides[] = {{&ChkOle, 1200},    {&CmdFichier, 1201},  {&CmdUtilisation, 1203},
                                                {&CmdVisu, 1204},   {&OLE1, 1205},        {&TxtComment, 1206},
                                                {&TxtIntitulé, 1207}, {&TxtNomfic, 1208}};
  for (auto [controle, message] : aides) controle->SetHelpLine([message] { return Lire_Message(message); });

  // Change also runs when the code itself sets a text, so whatever fills the fields has to clear
  // the flag afterwards.
  auto modifie = [this] { DescriptionModifiee = true; };
  TxtIntitulé.Change = modifie;
  TxtComment.Change = modifie;
  CboTypeDoc.Change = modifie;
  CboTypeDoc.Click = modifie;
  TxtNomfic.Change = [this] { TxtNomfic_Change(); };
  TxtNomfic.OLEDragDrop = [this](const std::vector<std::string>& f) { TxtNomfic_OLEDragDrop(f); };
  CboTypeDoc.DropDown = [this] { CboTypeDoc_DropDown(); };
  ChkOle.Click = [this] { ChkOle_Click(); };
  CmdFichier.Click = [this] { CmdFichier_Click(); };
  CmdUtilisation.Click = [this] { CmdUtilisation_Click(); };
  CmdVisu.Click = [this] { CmdVisu_Click(); };
  OLE1.DblClick = [this] { OLE1_DblClick(); };
  Toolbar1.ButtonClick = [this](vb::Button& b) { Toolbar1_ButtonClick(b); };
  // The pointer is captured by value, because the loop variable is gone by the time a handler
  // runs.
  for (vb::Control* champ : std::initializer_list<vb::Control*>{&TxtIntitulé, &TxtComment}) {
    champ->GotFocus = [champ] { Cibler_ChampUsuel(*champ, true); };
    champ->LostFocus = [] { Relacher_ChampUsuel(true); };
  }

  // Layout: the fields in the frame under the toolbar, the object box, the
  // comment, the two buttons at the foot.
  constexpr double marge = 120, ligne = 330, libelle = 1900, champ = marge + libelle;
  // The widths make the right edges meet: the frame is 7320 wide and fields start at 2020, so the
  // title (5180 wide) ends at 7200. The file name (4640) ends at 6660, leaving 120 before the
  // button, which runs from 6780 to 7200.
  const double haut = 480;
  Frame1.Move(marge / 2, haut, kLargeur - marge, 1500);
  const double largeurCadre = kLargeur - marge;
  Label(0).Move(marge, 300, libelle, ligne);
  TxtIntitulé.Move(champ, 270, largeurCadre - champ - marge, ligne);
  Label(1).Move(marge, 690, libelle, ligne);
  TxtNomfic.Move(champ, 660, largeurCadre - champ - 2 * marge - 420, ligne);
  CmdFichier.Move(largeurCadre - marge - 420, 645, 420, 360);
  Label(2).Move(marge, 1080, libelle, ligne);
  CboTypeDoc.Move(champ, 1050, 3000, ligne);
  ChkOle.Move(champ + 3000 + marge, 1060, largeurCadre - champ - 3000 - 2 * marge, ligne);
  OLE1.Move(marge / 2, haut + 1560, kLargeur - marge, 480);
  TxtComment.Move(marge / 2, haut + 2100, kLargeur - marge, kHauteur - haut - 2100 - 540);
  CmdUtilisation.Move(marge / 2, kHauteur - 460, 2400, 400);
  CmdVisu.Move(marge / 2 + 2400 + marge, kHauteur - 460, 2400, 400);
  Move(vb::kKeep, vb::kKeep, kLargeur + 120, kHauteur + 420);
}

// "I12" gives 12, and "E0/37" is cut to "0" and gives 0, the value for a document not saved yet.
// The empty tag is handled first because substr(1) would throw on it.
int32_t FrmDesImage::Numero_Tag() const {
  const std::string& tag = Tag();
  if (tag.empty()) return 0;
  std::string reste = tag.substr(1);
  reste = reste.substr(0, reste.find('/'));
  return vb::CLng(vb::Val(reste));
}

// The caption itself is the flag, so changing the text of Label(1) changes how the link box is
// shown and what a first save does to DocumentTitre.
bool FrmDesImage::Mode_DescriptionBase() const { return Label(1).Caption() == "E-Mail"; }

// ---- loading and activation --------------------------------------------------

void FrmDesImage::Form_Load() {
  textes::Traduire_Feuille(*this);
  // Centres the window in the main frame. A window larger than the frame would get a negative
  // offset, which is raised to 0 to keep its top left corner in view.
  if (const vb::MDIForm* principale = vb::TheMDIFrame())
    Move(std::max(0.0, (principale->ScaleWidth() - Width()) / 2),
         std::max(0.0, (principale->ScaleHeight() - Height()) / 2));
  CmdUtilisation.SetEnabled(vb::FormRegistered("FrmUtilImage"));
  DocumentAffiche = -1;
  DescriptionModifiee = false;
}

// Fields are filled only when the tag's number differs from the one last shown, so coming back to
// a window keeps its unsaved edits. A first save changes the number from 0 to the new one, and the
// next activation therefore reads the record back. DocumentCourant is set each time because the
// windows share it.
void FrmDesImage::Form_Activate() {
  DocumentCourant = Numero_Tag();
  if (DocumentAffiche != DocumentCourant) {
    const bool modeBase = Mode_DescriptionBase();
    if (DocumentCourant == 0) {
      TxtIntitulé.SetText("");
      TxtNomfic.SetText("");
      TxtComment.SetText("");
      ChkOle.SetValue(0);
    } else {
      const int32_t n = DocumentCourant;
      const std::string titre = Lire_TitreDocument(n);
      TxtIntitulé.SetText(titre);
      SetCaption(titre);
      TxtComment.SetTextRTF(Lire_CommentaireDocument(n));
      CboTypeDoc.SetText(Lire_TypeDocument(n));
      const std::string fichier = Lire_FichierDocument(n);
      // Runs TxtNomfic_Change, which hides the link box only if it is unchecked; it is still
      // checked from the constructor when the first document is filled in, so a link file keeps it
      // visible.
      TxtNomfic.SetText(fichier);
      if (fichier.empty()) {
        ChkOle.SetValue(0);
        ChkOle.SetVisible(!modeBase);
      } else if (Est_LienOle(fichier)) {
        // Tried again at the next activation when the link cannot be read.
        if (!Lire_LienOle()) return;
      } else {
        ChkOle.SetValue(0);
        ChkOle.SetVisible(false);
      }
    }
    if (modeBase) ChkOle.SetVisible(false);
    DocumentAffiche = DocumentCourant;
    // Cleared last, since filling the fields above has run their Change handlers.
    DescriptionModifiee = false;
  }
  TxtIntitulé.SetFocus();
}

// The name and its button are locked before the file is tried, and stay locked if it fails: the
// file name of a link document cannot be picked or dropped anew. The read only proves that the
// file opens; its bytes are dropped, and a RuntimeError counts as unreadable. On false,
// DocumentAffiche keeps its old value, which is what makes the next activation try again.
bool FrmDesImage::Lire_LienOle() {
  TxtNomfic.SetEnabled(false);
  CmdFichier.SetEnabled(false);
  const std::string chemin = Chemin_Document(TxtNomfic.Text());
  bool lu = false;
  try {
    if (vb::FileExists(chemin)) {
      vb::BinaryFile f;
      f.Open(chemin, vb::BinaryFile::Mode::ReadOnly, false);
      f.GetAvailable(1, 1);
      lu = true;
    }
  } catch (const vb::RuntimeError&) {
  }
  if (!lu) {
    vb::MsgBox(Lire_Message(kMsgLienIllisible), vb::vbOKOnly);
    return false;
  }
  const std::string type = vb::Trim(CboTypeDoc.Text());
  // Type "Tableau" and file "objet.Tvo" give "Tableau : objet.Tvo"; a blank type is replaced by
  // "Objet lié".
  OLE1.SetCaption((type.empty() ? std::string("Objet lié") : type) + " : " + TxtNomfic.Text());
  OLE1.SetEnabled(true);
  ChkOle.SetEnabled(false);
  return true;
}

// ---- saving --------------------------------------------------------------------

bool FrmDesImage::Enregistrer_Description() {
  // The title is checked before anything is written or numbered, so a refused save leaves the
  // base, the tag and the edits as they were.
  if (TxtIntitulé.Text().empty()) {
    vb::MsgBox(Lire_Message(kMsgTitreObligatoire), vb::vbOKOnly);
    return false;
  }
  Sablier(true);
  DocumentCourant = Numero_Tag();
  // A document deleted from the list while this window stayed open is saved
  // as a new one, in the title order, rather than brought back outside it.
  if (DocumentCourant != 0 && Position_Document(DocumentCourant) == 0) {
    DocumentCourant = 0;
    SetTag("I0");
  }
  const std::string titre = TxtIntitulé.Text(), fichier = TxtNomfic.Text();
  const std::string commentaire = TxtComment.TextRTF();
  const std::string type = vb::Trim(CboTypeDoc.Text());
  if (DocumentCourant == 0) {
    int32_t position = 0;
    // The plain text decides, because the rich text of an empty box can still hold formatting
    // codes. Position 0 in the record means that there is no comment. A comment is appended after
    // the end of the base before the record is built, as the record has to hold its position.
    if (!TxtComment.Text().empty()) {
      position = FinBase + 1;
      Ecrire_TexteBase(position, commentaire);
    }
    const int32_t n = ++NumeroMaxDocument;
    Ecrire_Document(n, Construire_FicheDocument(position, titre, fichier, type));
    DocumentCourant = n;
    // Its place is found before it is counted.
    int32_t rang = Chercher_RangDocument(n);
    // The rank is held to one past the last entry, since inserting beyond the end of the string
    // would throw. With four entries the highest rank is 5, whose offset of four entries is
    // exactly the end.
    rang = std::min(rang, Nombre_NumerosListe(TriDocuments) + 1);
    ++NombreDocuments;
    TriDocuments.insert(static_cast<size_t>(rang - 1) * static_cast<size_t>(Taille_NumeroListe()),
                        Coder_NumeroListe(n));
    TriDocumentsModifie = "1";
    // The links have to be made before SetTag below replaces the "M" or "E" tag. Later saves find
    // a number in the tag and take the other branch, so the links are made once.
    const std::string& tag = Tag();
    if (!tag.empty() && tag[0] == 'M') {
      // The person is the one current at the time of the save, not when the window was opened.
      // With none, no link is made, but the grid is still refilled.
      if (PersonneCourante != 0) Maj_DocumentsPersonne(PersonneCourante, n, "A");
      if (Remplir_GrilleDocumentsFiche) Remplir_GrilleDocumentsFiche();
    } else if (!tag.empty() && tag[0] == 'E') {
      // In "E0/37" the slash is at index 2 and the rest gives event 37. A tag without a slash
      // gives 0, and a number outside 1 to NumeroMaxEvenement links nothing.
      const size_t barre = tag.find('/');
      const int32_t evenement = barre == std::string::npos ? 0 : vb::CLng(vb::Val(tag.substr(barre + 1)));
      if (evenement > 0 && evenement <= NumeroMaxEvenement) Maj_DocumentsEvenement(evenement, n, "A");
    }
    SetTag("I" + std::to_string(n));
    if (Mode_DescriptionBase()) {
      DocumentTitre = n;
      Titre_Principale(titre);
    }
  } else {
    const int32_t n = DocumentCourant;
    // The stored values are read before the record is rewritten; afterwards they could no longer
    // tell what changed.
    const std::string ancienCommentaire = Lire_CommentaireDocument(n);
    const std::string ancienTitre = Lire_TitreDocument(n);
    const bool inchange = commentaire == ancienCommentaire && CboTypeDoc.Text() == Lire_TypeDocument(n) &&
                          fichier == Lire_FichierDocument(n) && titre == ancienTitre;
    if (!inchange) {
      // Titles are compared by their folded keys. From "abc" to "Zoo" the key grows, so the bounds
      // run from 1 up to NombreDocuments; from "Zoo" to "A" they run from NombreDocuments down to
      // 1. Equal keys, as for "abc" and "Abc", leave both at 0, and a single document makes both
      // 1: in either case the order is left alone.
      const std::string cle = Normaliser_Majuscules(titre), ancienneCle = Normaliser_Majuscules(ancienTitre);
      int32_t depart = 0, arrivee = 0;
      if (cle < ancienneCle) {
        depart = NombreDocuments;
        arrivee = 1;
      } else if (ancienneCle < cle) {
        depart = 1;
        arrivee = NombreDocuments;
      }
      // An unchanged comment keeps its position, so the new record points at the text already
      // stored. A changed one is appended at the end instead of being written over the old text.
      int32_t position = Lire_PositionCommentaireDocument(n);
      if (commentaire != ancienCommentaire) {
        position = FinBase + 1;
        Ecrire_TexteBase(position, commentaire);
      }
      Ecrire_Document(n, Construire_FicheDocument(position, titre, fichier, type));
      if (depart != arrivee) Maj_TriDocuments(depart, arrivee);
      if (n == DocumentTitre) Titre_Principale(titre);
    }
  }
  // No object is ever saved into a link file here (LienOleModifie stays False).
  SetCaption(Lire_TitreDocument(DocumentCourant));
  Sablier(false);
  DescriptionModifiee = false;
  return true;
}

// The indexes follow the order in which the constructor adds the buttons: 1 saves, 2 opens the
// note editor. The result of the save is not needed, as a refusal has already been shown to the
// user.
void FrmDesImage::Toolbar1_ButtonClick(vb::Button& Button) {
  if (Button.Index() == 1) {
    Enregistrer_Description();
  } else if (Button.Index() == 2) {
    Editer_Texte(TxtComment);
  }
}

// ---- the file name ---------------------------------------------------------------

void FrmDesImage::CmdFichier_Click() {
  vb::FileDialogRequest demande;
  demande.title = "Document...";
  demande.filter = std::string("Fichiers Image |").append(kImages).append("|Tous Fichiers |*.*");
  demande.fileName = g_dernierFichier;
  demande.initialFolder = Dossier_Base();
  demande.fileMustExist = true;
  demande.overwritePrompt = false;
  const std::string choisi = vb::Messages().GetOpenFileName(demande);
  // An empty name means the dialog was cancelled: the field and the remembered name both stay. The
  // remembered name is the whole path, shared by all these windows, while the field gets the
  // shortened one.
  if (choisi.empty()) return;
  g_dernierFichier = choisi;
  // The program never changes its current folder: names are kept relative
  // to the base's folder, where they are looked for.
  TxtNomfic.SetText(Nom_RelatifDossier(choisi, Dossier_Base()));
}

void FrmDesImage::TxtNomfic_OLEDragDrop(const std::vector<std::string>& fichiers) {
  // A link document has its name field disabled, and a drop must not get past that. Of several
  // files only the first is taken.
  if (fichiers.empty() || !TxtNomfic.Enabled()) return;
  TxtNomfic.SetText(Nom_RelatifDossier(fichiers.front(), Dossier_Base()));
}

// The link box is offered only while there is no file name. A checked box stays visible beside a
// name, as for a link file, and the description of the base hides it in each case.
void FrmDesImage::TxtNomfic_Change() {
  DescriptionModifiee = true;
  if (Mode_DescriptionBase()) {
    ChkOle.SetVisible(false);
  } else if (TxtNomfic.Text().empty()) {
    ChkOle.SetVisible(true);
  } else if (ChkOle.Value() == 0) {
    ChkOle.SetVisible(false);
  }
}

void FrmDesImage::ChkOle_Click() {
  // Unchecking the box at the end can run this handler again; this test ends that second call
  // without another message.
  if (ChkOle.Value() == 0) return;
  // No object container here: a new link cannot be made.
  vb::MsgBox(Lire_Message(kMsgLienImpossible), vb::vbOKOnly);
  ChkOle.SetValue(0);
}

void FrmDesImage::OLE1_DblClick() {
  // Only Lire_LienOle enables OLE1, after it has read the file, so nothing opens for other
  // documents.
  if (!OLE1.Enabled()) return;
  Ouvrir_DocumentOle(Chemin_Document(TxtNomfic.Text()));
}

void FrmDesImage::CboTypeDoc_DropDown() {
  // The flag stops further attempts even when the base had no types at the first opening. Entry 0
  // of the list is skipped, so {"", "Acte", "Photo"} adds two items.
  if (typesRemplis_ || CboTypeDoc.ListCount() > 0) return;
  typesRemplis_ = true;
  for (size_t i = 1; i < TypesDocument.size(); ++i) CboTypeDoc.AddItem(TypesDocument[i]);
}

// ---- the other windows ---------------------------------------------------------

void FrmDesImage::CmdUtilisation_Click() {
  if (Numero_Tag() == 0) return;
  vb::Form* f = vb::NewInstance("FrmUtilImage");
  if (!f) return;
  // The tag is set before the window comes forward, so that the number is in place when it is
  // activated.
  f->SetTag(Tag());
  vb::BringForward(f);
}

void FrmDesImage::CmdVisu_Click() {
  // A document not saved yet has nothing stored to show.
  if (TxtNomfic.Text().empty() || Numero_Tag() == 0) return;
  // Only the number is passed on, so a file name changed in the field but not saved is not what
  // gets shown.
  const int32_t n = Numero_Tag();
  Afficher_Document(n);
}

// ---- closing -------------------------------------------------------------------

void FrmDesImage::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
  if (!DescriptionModifiee) return;
  // Any answer but Yes lets the window close and drops the edits.
  if (vb::MsgBox(Lire_Message(kMsgQuestionEnregistrer), vb::vbYesNo | vb::vbQuestion) != vb::vbYes) return;
  // A refused save (no title) keeps the window and its edits.
  if (!Enregistrer_Description()) Cancel = 1;
}

// With its tag emptied, a closing window can no longer be matched by a search for "I" and its
// document's number.
void FrmDesImage::Form_Unload(int& /*Cancel*/) { SetTag(""); }

// ---- registration ----------------------------------------------------------------

namespace {

// The windows' side of Afficher_Document.
class FenetresDocuments : public DocumentViewers {
 public:
  bool ActivateImageViewer(int32_t document) override {
    if (vb::Form* f = vb::FindFormByTag("FrmImage", "I" + std::to_string(document))) {
      vb::BringForward(f);
      return true;
    }
    return false;
  }
  void OpenAddress(const std::string& address) override { Ouvrir_AdresseWeb(address); }
  void OpenHtmlFile(const std::string& path) override { Ouvrir_FichierWeb(path); }
  void OpenImageViewer(int32_t document) override {
    // Set before the window is created, as this global is the only thing here that tells it which
    // document to show. If no window can be made, the file goes to Ouvrir_DocumentOle.
    DocumentImage = document;
    vb::Form* f = vb::NewInstance("FrmImage");
    if (!f) return Ouvrir_DocumentOle(Chemin_Document(Lire_FichierDocument(document)));
    vb::BringForward(f);
  }
  void ShowDescription(int32_t document, bool titreBase) override {
    // The description of the base goes through the main window's own menu command; without a main
    // window it opens like that of any other document.
    if (titreBase) {
      if (MDIForm1* principale = FenetrePrincipale()) {
        principale->MnuDescription_Click();
        return;
      }
    }
    Ouvrir_DescriptionDocument(document);
  }
};

}  // namespace

void Enregistrer_FenetresDocuments() {
  vb::RegisterForm("FrmDesImage", [] { return new FrmDesImage(); });
  vb::RegisterForm("FrmLstImage", [] { return new FrmLstImage(); });
  vb::RegisterForm("FrmUtilImage", [] { return new FrmUtilImage(); });
  vb::RegisterForm("FrmGraphisme", [] { return new FrmGraphisme(); });
  vb::RegisterForm("FrmImage", [] { return new FrmImage(); });
  // Static because only its address is handed over, and the object has to outlive this call.
  static FenetresDocuments fenetres;
  SetDocumentViewers(&fenetres);
  Voir_FichierWeb = Afficher_FichierWeb;
}
