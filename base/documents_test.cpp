/*
 * Tests the document records and the way a document is shown. The record tests write through
 * Ecrire_Document or straight into the base, mostly reopen it, and then read the fields back, so
 * that stored bytes are checked rather than the cache. The display tests replace the document
 * windows and the desktop opener with recorders that share one log, and give the messages short
 * texts made of their numbers. A test can then compare the exact sequence of windows, programs and
 * messages that Afficher_Document sets off.
 */
#include "base/documents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "base/base_file.h"
#include "base/messages_events.h"
#include "base/notifications.h"
#include "base/settings_general.h"
#include "common/message.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/programs.h"
#include "platform/runtime.h"
#include "base/stores_test_support.h"
#include "testing/catalogue_builder.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace {

// Documents 1 to 9 may exist.
struct BaseNeuve : stores_test::BaseNeuve {
  BaseNeuve() {
    // These are globals, so each test starts by setting them rather than relying on what the
    // previous one left. Entry 0 of the type list is the blank one that Ecrire_Document skips.
    NumeroMaxDocument = 9;
    TypesDocument.assign(1, {});
    DocumentTitre = 0;
  }
};

using Documents = BaseNeuve;

TEST_F(Documents, RecordsReadBackTheirFields) {
  struct Cas {
    std::string fiche;  // after the comment position
    std::string titre, fichier, type;
  } const cas[] = {
      {std::string("Acte de naissance\0/photos/acte.jpg\xFF" "Acte", 39), "Acte de naissance", "/photos/acte.jpg",
       "Acte"},
      {std::string("Portrait\0portrait.bmp", 21), "Portrait", "portrait.bmp", ""},
      {std::string("Carte\0carte.gif\xFF", 16), "Carte", "carte.gif", ""},
      {std::string("Sans fichier\0", 13), "Sans fichier", "", ""},
      {"Sans séparateur", "", "", ""},  // damaged: reads empty
  };
  int32_t n = 0;
  for (const Cas& c : cas) Ecrire_Document(++n, Coder_Long(0) + c.fiche);
  // Ecrire_Document fills the cache; reopening makes the reads below start from the stored
  // records.
  Rouvrir();
  n = 0;
  for (const Cas& c : cas) {
    ++n;
    EXPECT_EQ(Lire_TitreDocument(n), c.titre) << n;
    EXPECT_EQ(Lire_FichierDocument(n), c.fichier) << n;
    EXPECT_EQ(Lire_TypeDocument(n), c.type) << n;
  }
}

TEST_F(Documents, ACommentPositionHoldingTheHashByteReadsCorrectly) {
  // Position 35 is coded 00 00 00 23, the byte of "#".
  const int32_t commentaire = 35;
  // The replacement of "#" must skip the first four bytes: turned into "*", the byte 0x23 would
  // become 0x2A and the position would read back as 42.
  Ecrire_Document(1, Construire_FicheDocument(commentaire, "Titre", "f.txt", "Acte"));
  Rouvrir();
  EXPECT_EQ(Lire_PositionCommentaireDocument(1), 35);
  EXPECT_EQ(Lire_TitreDocument(1), "Titre");
  EXPECT_EQ(Lire_TypeDocument(1), "Acte");
}

TEST_F(Documents, ADeletedDocumentReadsEmptyNotThePreviousOne) {
  Ecrire_Document(1, Construire_FicheDocument(0, "Un", "un.jpg", ""));
  Ecrire_Document(2, Construire_FicheDocument(0, "Deux", "deux.jpg", ""));
  Ecrire_Document(2, "");
  // Document 2 was cached when it was deleted, so this read, made before reopening, checks that
  // the cache was emptied as well.
  EXPECT_EQ(Lire_FichierDocument(2), "");
  Rouvrir();
  EXPECT_EQ(Lire_TitreDocument(1), "Un");
  // Document 1 was read just before, so fields left over from it would show up here.
  EXPECT_EQ(Lire_TitreDocument(2), "");
  EXPECT_EQ(Position_Document(2), 0);
  EXPECT_EQ(Lire_PositionCommentaireDocument(2), 0);
}

TEST_F(Documents, ANewTypeJoinsTheTypeListOnce) {
  TypesDocument = {"", "Acte"};
  Ecrire_Document(1, Construire_FicheDocument(0, "a", "a", "Photo"));
  Ecrire_Document(2, Construire_FicheDocument(0, "b", "b", "Photo"));
  Ecrire_Document(3, Construire_FicheDocument(0, "c", "c", "Acte"));
  Ecrire_Document(4, Construire_FicheDocument(0, "d", "d", ""));
  // Document 1 adds "Photo", document 2 finds it there, document 3 uses a type already listed, and
  // an empty type adds nothing.
  EXPECT_EQ(TypesDocument, (std::vector<std::string>{"", "Acte", "Photo"}));
}

TEST_F(Documents, CommentsAreAppendedTextsOfTheirOwn) {
  // The position is taken before the write, because the record of the document has to refer to it
  // afterwards.
  const int32_t p = FinBase + 1;
  const std::string texte = "\r\nVu à la mairie # 3\r\n\r\n";
  Ecrire_TexteBase(p, texte);
  // The text fills p to p + size - 1 and the closing "#" lies at p + size, the new end.
  EXPECT_EQ(FinBase, p + static_cast<int32_t>(texte.size()));
  Ecrire_Document(1, Construire_FicheDocument(p, "Acte", "acte.jpg", ""));
  Rouvrir();
  // The "#" inside the text was stored as "*", and the line breaks around the text are removed on
  // reading.
  EXPECT_EQ(Lire_CommentaireDocument(1), "Vu à la mairie * 3");
  // Anywhere but the end it would overwrite the base.
  EXPECT_THROW(Ecrire_TexteBase(p, "x"), vb::RuntimeError);
}

TEST_F(Documents, ARecordWithoutEndIsAnIncident) {
  // Appended directly, since Ecrire_Document would add the closing "#". The record is the last
  // thing in the base, so no later text supplies one either.
  const int32_t p = Ajouter_Base(Coder_Long(0) + std::string(33000, 'x'));
  Placer_Document(7, p);
  testing_support::ScriptedMessages messages;
  // One message is expected for two reads: the first caches the empty result and the second finds
  // it there.
  messages.ExpectMsgBox("Incident sur le document  7 - Réorganisez votre base");
  EXPECT_EQ(Lire_TitreDocument(7), "");
  EXPECT_EQ(Lire_FichierDocument(7), "");
}

TEST_F(Documents, TheTitleDocumentNamesTheBaseWindow) {
  struct Legende : BaseNotifications {
    std::string texte;
    void CaptionChanged(const std::string& c) override { texte = c; }
  } legende;
  BaseNotifications* avant = SetBaseNotifications(&legende);
  // The file field of this document holds an e-mail address instead of a file name.
  Ecrire_Document(1, Construire_FicheDocument(0, "Famille Martin", "martin@exemple.fr", ""));
  DocumentTitre = 1;
  Rouvrir();
  EXPECT_EQ(legende.texte, "Famille Martin");
  DocumentTitre = 0;
  Rouvrir();
  // Without a title document the caption falls back to the path of the base.
  EXPECT_EQ(legende.texte, CheminBase);
  // The recorder is a local object, so the former one must be back before it goes out of scope.
  SetBaseNotifications(avant);
}

// ---- showing a document ------------------------------------------------------

TEST(ChoixVue, FromTheFileName) {
  // Choisir_Vue does not touch the disk: existence is passed in, so none of these paths has to
  // exist.
  struct Cas {
    std::string fichier;
    bool existe;
    VueDocument vue;
  } const cas[] = {
      {"", false, VueDocument::Description},
      {"http://exemple.fr/acte", false, VueDocument::Adresse},
      {"HtTp://exemple.fr", false, VueDocument::Adresse},
      {"https://exemple.fr/acte", false, VueDocument::Adresse},
      {"ftp://exemple.fr/a.jpg", false, VueDocument::Adresse},
      {"c://a.jpg", true, VueDocument::Image},  // one letter is no scheme
      {"http:/exemple.fr", false, VueDocument::Description},
      {"/photos/absent.jpg", false, VueDocument::Description},
      {"/pages/acte.HTM", true, VueDocument::PageHtml},
      {"/pages/acte.html", true, VueDocument::PageHtml},
      {"/photos/acte.JPG", true, VueDocument::Image},
      {"/photos/lien.tvo", true, VueDocument::Image},
      {"/photos/plan.wmf", true, VueDocument::Image},
      {"/textes/acte.odt", true, VueDocument::Bureau},
      {"/textes/v1.2/acte", true, VueDocument::Bureau},  // the extension is "2/acte"
      {"/textes/acte", true, VueDocument::Bureau},
  };
  for (const Cas& c : cas) EXPECT_EQ(Choisir_Vue(c.fichier, c.existe), c.vue) << c.fichier;
  EXPECT_EQ(Extension_Document("/textes/v1.2/acte"), "2/acte");
}

// Most rows carry a single sign, so that each check is tested alone: the extension for lancer.sh,
// the first bytes for sans_extension and binaire, the permission bit for note.txt. The upper-case
// .EXE also checks that the case is ignored.
TEST(FichierExecutable, ProgramsScriptsAndLaunchers) {
  testing_support::TestFolder dossier;
  struct Cas {
    const char* nom;
    std::string contenu;
    bool executable;  // permission bit
    bool attendu;
  } const cas[] = {
      {"lettre.odt", "PK", false, false},
      {"photo.jpg", "\xFF\xD8", false, false},
      {"lancer.sh", "echo", false, true},
      {"Programme.EXE", "MZ", false, true},
      {"editeur.desktop", "[Desktop Entry]", false, true},
      {"sans_extension", "#!/bin/sh\n", false, true},
      {"binaire", "\x7f" "ELF", false, true},
      {"note.txt", "texte", true, true},
  };
  for (const Cas& c : cas) {
    const std::string chemin = dossier.File(c.nom);
    testing_support::WriteFile(chemin, c.contenu);
    // The owner's bit is enough, since Fichier_Executable accepts any of the three execute bits.
    if (c.executable)
      std::filesystem::permissions(vb::OsPath(chemin), std::filesystem::perms::owner_exec,
                                   std::filesystem::perm_options::add);
    EXPECT_EQ(Fichier_Executable(chemin), c.attendu) << c.nom;
  }
}

// The document windows as a test sees them: what was asked of them.
struct Fenetres : DocumentViewers {
  // One log for windows and desktop, in call order, so that a test can compare the whole sequence
  // at once.
  std::vector<std::string> appels;
  // Filled by OpenImageViewer and never emptied, so a viewer once opened counts as open until the
  // test ends.
  std::vector<int32_t> imagesOuvertes;
  bool bureauReussit = true;
  bool ActivateImageViewer(int32_t d) override {
    // The comma operator notes the call and then returns true.
    for (int32_t i : imagesOuvertes)
      if (i == d) return appels.push_back("devant " + std::to_string(d)), true;
    return false;
  }
  void OpenAddress(const std::string& a) override { appels.push_back("adresse " + a); }
  void OpenHtmlFile(const std::string& p) override { appels.push_back("page " + p); }
  void OpenImageViewer(int32_t d) override {
    imagesOuvertes.push_back(d);
    appels.push_back("image " + std::to_string(d));
  }
  void ShowDescription(int32_t d, bool titre) override {
    appels.push_back("description " + std::to_string(d) + (titre ? " titre" : ""));
  }
};

// The desktop's opener, noting its calls among the windows' own.
struct Bureau : vb::DesktopService {
  explicit Bureau(Fenetres& f) : fenetres(f) {}
  ~Bureau() override { vb::SetDesktopService(avant); }
  Fenetres& fenetres;
  // This initializer installs the object and keeps the service it replaces, which the destructor
  // puts back.
  vb::DesktopService* avant = vb::SetDesktopService(this);
  bool OpenFile(const std::string& p) override {
    fenetres.appels.push_back("bureau " + p);
    return fenetres.bureauReussit;
  }
};

// The order of the members matters: fenetres is declared first because avant and bureau use it,
// and is therefore destroyed after them.
struct Affichage : BaseNeuve {
  Fenetres fenetres;
  DocumentViewers* avant = SetDocumentViewers(&fenetres);
  Bureau bureau{fenetres};
  testing_support::ScriptedMessages messages;
  Affichage() {
    std::map<int, std::string> textes;
    // The number in each text identifies the message, and "&1" shows where the path is put: the
    // question about an executable reads "M2993 " followed by the path.
    for (int n : {kMsgOuvertureDocumentImpossible, kMsgFichierDocumentIntrouvable, kMsgOuvrirExecutable})
      textes[n] = "M" + std::to_string(n) + " &1 &2";
    Ouvrir_Catalogue(testing_support::WriteCatalogue(Fichier("Test.mes"), textes));
  }
  // Member initializers run before the constructor's body, so this holds the catalogue that was
  // open before the test one replaced it, although it is declared further down.
  const std::string catalogue = Chemin_Catalogue();
  ~Affichage() override {
    // Runs while fenetres still exists, so the installed pointer never refers to a destroyed
    // object.
    SetDocumentViewers(avant);
    if (catalogue.empty())
      Fermer_Catalogue();
    else
      Ouvrir_Catalogue(catalogue);
  }
  // Returns n so that a document can be written and shown in one expression.
  int32_t Document(int32_t n, const std::string& fichier) {
    Ecrire_Document(n, Construire_FicheDocument(0, "Titre", fichier, ""));
    return n;
  }
  // A file of the test's folder with these bytes.
  std::string Ecrit(const std::string& nom, const std::string& contenu = "x") {
    testing_support::WriteFile(Fichier(nom), contenu);
    return Fichier(nom);
  }
  using V = std::vector<std::string>;
};

TEST_F(Affichage, EachKindGoesToItsWindow) {
  // The files must really exist, or Afficher_Document would turn to the description.
  const std::string page = Ecrit("acte.htm"), image = Ecrit("acte.jpg"), texte = Ecrit("acte.odt");
  Afficher_Document(Document(1, "https://exemple.fr/acte"));
  Afficher_Document(Document(2, page));
  Afficher_Document(Document(3, image));
  Afficher_Document(Document(4, texte));
  // The image viewer is given the document number, while the page viewer and the desktop get a
  // path.
  EXPECT_EQ(fenetres.appels, (V{"adresse https://exemple.fr/acte", "page " + page, "image 3", "bureau " + texte}));
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Affichage, ThePicturesWindowIsReusedAndWebViewersAreNot) {
  const std::string image = Ecrit("acte.jpg");
  Document(1, image);
  Document(2, "http://exemple.fr");
  Afficher_Document(1);
  Afficher_Document(1);
  Afficher_Document(2);
  Afficher_Document(2);
  // The second display of document 1 finds its viewer open. Addresses have no such lookup by
  // number that succeeds here, so each display opens a new window.
  EXPECT_EQ(fenetres.appels, (V{"image 1", "devant 1", "adresse http://exemple.fr", "adresse http://exemple.fr"}));
}

TEST_F(Affichage, AMissingFileShowsTheDescription) {
  Document(1, Fichier("absent.jpg"));
  Document(2, "martin@exemple.fr");
  Document(3, "");
  DocumentTitre = 2;
  // Only document 1 gives a message. Document 2 is the title document, and its e-mail address has
  // no "://", so it counts as a file that does not exist; document 3 names no file.
  messages.ExpectMsgBox("M700");
  Afficher_Document(1);
  Afficher_Document(2);
  Afficher_Document(3);
  EXPECT_EQ(fenetres.appels, (V{"description 1", "description 2 titre", "description 3"}));
  EXPECT_EQ(messages.MsgBoxPrompts().size(), 1u);
}

TEST_F(Affichage, AFileThatCouldRunSomethingIsOpenedOnlyWhenTheUserSaysSo) {
  const std::string script = Ecrit("installer.sh", "#!/bin/sh\n");
  Document(1, script);
  messages.ExpectMsgBox("M2993 " + script, vb::vbNo);
  Afficher_Document(1);
  // A refusal leaves the log empty: neither the desktop nor the description window is called.
  EXPECT_TRUE(fenetres.appels.empty());
  messages.ExpectMsgBox("M2993 " + script, vb::vbYes);
  Afficher_Document(1);
  EXPECT_EQ(fenetres.appels, (V{"bureau " + script}));
  EXPECT_EQ(messages.asked().back().buttons & vb::vbDefaultButton2, vb::vbDefaultButton2);
}

TEST_F(Affichage, ADesktopThatCannotOpenTheFileGivesItsMessage) {
  Document(1, Ecrit("acte.odt"));
  // The opener reports failure by returning false, without an exception; the message must follow
  // all the same.
  fenetres.bureauReussit = false;
  messages.ExpectMsgBox("M698");
  Afficher_Document(1);
}

TEST_F(Affichage, ARelativeNameIsLookedForInTheBaseFolder) {
  // The base lives in the test's folder; the program runs elsewhere.
  const std::string dossier = Dossier_Base();
  // Confirms that the base lies in the folder that Fichier uses, which the paths built below rely
  // on.
  ASSERT_EQ(dossier + "Essai.tv2", Fichier("Essai.tv2"));
  std::filesystem::create_directories(vb::OsPath(dossier + "img"));
  testing_support::WriteFile(dossier + "img/acte.odt", "x");
  testing_support::WriteFile(dossier + "page.htm", "x");
  Document(1, "img/acte.odt");
  Document(2, "page.htm");
  Document(3, "img/absent.odt");
  messages.ExpectMsgBox("M700");
  Afficher_Document(1);
  Afficher_Document(2);
  Afficher_Document(3);
  // The records hold relative names, yet the desktop and the page viewer receive full paths. The
  // absent file gives the message and then its description.
  EXPECT_EQ(fenetres.appels, (V{"bureau " + dossier + "img/acte.odt", "page " + dossier + "page.htm", "description 3"}));
  // Absolute names and addresses stand as they are.
  EXPECT_EQ(Chemin_Document("/photos/a.jpg"), "/photos/a.jpg");
  EXPECT_EQ(Chemin_Document("https://exemple.fr/a"), "https://exemple.fr/a");
  // An empty name must not turn into the base folder.
  EXPECT_EQ(Chemin_Document(""), "");
}

}  // namespace
