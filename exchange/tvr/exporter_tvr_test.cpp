/*
 * Tests the export by building a small base in memory, running the export with a scripted save
 * dialog, then reading the written file back as lines. A test first creates persons, unions,
 * documents and events through the fixture's helpers, then calls Exporter, which fills the marks,
 * queues the dialog's answer and starts the run. Section then cuts one section out of the file, so
 * that its exact lines can be compared. The base, its settings and the stop request are globals
 * shared by the tests, so SetUp and TearDown bring those they use back to a known state.
 */
#include "exchange/tvr/exporter_tvr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "exchange/gedcom/export_test_support.h"
#include "exchange/selection_export.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "testing/scripted_messages.h"

namespace {

using Lignes = std::vector<std::string>;

// Numbers in the expected lines follow creation order: the first person made by P is 1, the next
// 2. Adding a person in the middle of a test therefore shifts the numbers expected after it.
class EcritureTvr : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    DossierTravail = dossier.Path();
    NomBase = "Essai";
    // With no author, address or reference person, the INI section has no line for them; a test
    // that wants such lines sets these values itself before the export.
    Auteur.clear();
    Adresse = {};
    DeCujus1 = DeCujus2 = PersonneAffichee = 0;
    // The index is the number written in the file: entry 1 gives "Type Document 1=Acte". Entry 0
    // is only a filler.
    TypesDocument = {"", "Acte", "Photo"};
    chemin = dossier.File("Essai.tvr");
  }
  void TearDown() override {
    Liberer_SelectionExport();
    // A stop test may end with the request still set; left so, it would stop the export of the
    // next test. The pump below goes for the same reason, as it sets the request again.
    DemandeArret = false;
    vb::Jobs().SetEventPump(nullptr);
    TypesDocument.assign(1, {});
    BaseTest::TearDown();
  }
  static int32_t P(const std::string& identite, const std::string& sexe = "H", const std::string& naissance = "",
                   const std::string& texte = "") {
    // The shared helper takes the text before the sex and the birth, not in the order of P's own
    // parameters.
    return testing_support::Personne_Base(identite, texte, sexe, naissance);
  }
  // Every event gets day 700000 and the place in the date order equal to its number, so number
  // order and date order agree. A test that needs them to differ places its events itself.
  static void Ev(int32_t e, const std::string& type, const std::string& libelle) {
    Evenement(e, 700000, type, libelle);
    Placer_TriEvenements(e, e);
  }
  static void Doc(int32_t d, const std::string& titre) {
    Document(d, titre, "");
    Placer_TriDocuments(d, d);
  }
  // The whole base (complete) or the marks given, then the run.
  FinExport Exporter(bool complet = true, bool sans1900 = false, const std::string& marques = "") {
    // The marks are made ready for the persons now in the base, so persons are to be created
    // before this call. The string has one character per person number, with position 0 unused;
    // marks given for a selection overwrite it from position 0.
    Dimensionner_SelectionExport();
    CasesSelectionExport.complet = complet;
    CasesSelectionExport.sans1900 = sans1900;
    if (complet) Marquer_Tout('3');
    else SelectionExport.replace(0, marques.size(), marques);
    messages.ExpectSaveFile(chemin);
    return Exporter_FichierExport();
  }
  Lignes Fichier() const {
    const std::string octets = testing_support::ReadFile(chemin);
    Lignes l;
    size_t debut = 0;
    for (size_t fin; (fin = octets.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
      l.push_back(octets.substr(debut, fin - debut));
    // A tail without CR LF is never pushed as a line, so it is caught here: "a\r\nb" gives the
    // line "a" and leaves debut at 3 for a size of 4.
    EXPECT_EQ(debut, octets.size()) << "every line ends with CR LF";
    return l;
  }
  // The lines of a section, without its opening and closing lines.
  Lignes Section(const std::string& nom) const {
    // An absent section fails the checks below and also returns no lines. A comparison with
    // Lignes{} thus passes only for a section whose two bounding lines are there.
    const Lignes l = Fichier();
    Lignes r;
    size_t i = 0;
    while (i < l.size() && l[i] != "[" + nom + "]") ++i;
    EXPECT_LT(i, l.size()) << nom;
    for (++i; i < l.size() && l[i] != "[FIN " + nom + "]"; ++i) r.push_back(l[i]);
    EXPECT_LT(i, l.size()) << "[FIN " << nom << "]";
    return r;
  }
  static bool Contient(const Lignes& l, const std::string& ligne) {
    return std::find(l.begin(), l.end(), ligne) != l.end();
  }

  testing_support::ScriptedMessages messages;
  std::string chemin;
};

TEST_F(EcritureTvr, TheWholeBaseIsWrittenLineByLine) {
  const int32_t pere = P("Martin;Jean;Pierre;12/03;", "H", "1850", "Laboureur\r\nà Lyon\r\npuis à Vienne");
  const int32_t mere = P("Durand;Marie;;;", "F", "1855 ");
  const int32_t fils = P("Martin;Paul;;;", "H", "1880");
  testing_support::Enfant_Base(fils, pere, mere);
  const int32_t veuve = P("Blanc;Rose;;;", "F");
  testing_support::Union_Base(pere, mere, "Mariés à Lyon\r\n", "1875");
  testing_support::Union_Base(0, veuve);  // no husband: kept, with a husband line 0
  Doc(1, "Acte de naissance");
  Maj_DocumentsPersonne(fils, 1, "A");
  Ev(1, "BIRT", "Naissance");
  Maj_EvenementsPersonne(fils, 1, "P", "A");
  Maj_LiensEvenement(1, fils, "A");
  // The father is put on the event's list, but the event is not put on his. His record so has no
  // {Evénements}, while the event's persons read "3;1;".
  Maj_LiensEvenement(1, pere, "A");
  Maj_DocumentsEvenement(1, 1, "A");
  Ecrire_CommentaireEvenement(1, "Acte\r\ntrouvé");

  ASSERT_EQ(Exporter(), FinExport::Complete);
  const Lignes l = Fichier();
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l.front(), "[Telvora Version 2001.0]");
  EXPECT_EQ(l[1], "[PARAMETRES]");
  EXPECT_EQ(l.back(), "[FIN]");
  EXPECT_EQ(CheminExport, chemin);
  EXPECT_EQ(messages.LastDialogStart(), (vb::FileDialogStart{dossier.Path(), "Essai.tvr"}));
  EXPECT_EQ(messages.LastFileRequest().filter, "Export Telvora (*.tvr) |*.tvr|");
  EXPECT_EQ(messages.LastFileRequest().title, Lire_Message(535));
  EXPECT_TRUE(messages.LastFileRequest().overwritePrompt);

  // After the two parents come the text, the documents and the links, with "#" closing the text
  // and the documents even when empty. The last "#" ends the whole record, after the unions and
  // events if there are any. The birth "1855 " comes out without its trailing blank.
  EXPECT_EQ(Section("INDIVIDUS"),
            (Lignes{" 1 ", "Martin;Jean;Pierre;12/03;", "H", "1850", "", " 0 ", " 0 ",
                    "Laboureur", "à Lyon", "puis à Vienne", "#", "#", "{Mariages}", "1", "#",
                    " 2 ", "Durand;Marie;;;", "F", "1855", "", " 0 ", " 0 ", "#", "#", "{Mariages}", "1", "#",
                    " 3 ", "Martin;Paul;;;", "H", "1880", "", " 1 ", " 2 ", "#", " 1 ", "#", "{Evénements}", "1;P", "#",
                    " 4 ", "Blanc;Rose;;;", "F", "", "", " 0 ", " 0 ", "#", "#", "{Mariages}", "2", "#"}));
  // The union text keeps its last line break: it reads back as written.
  EXPECT_EQ(Section("MARIAGES"),
            (Lignes{" 1 ", " 2 ", "1875", "", "Mariés à Lyon", "", "#", " 0 ", " 4 ", "", "", "#"}));
  // An empty comment still gives one blank line before "#", here as in the events; an empty text
  // of a person or union gives "#" alone.
  EXPECT_EQ(Section("IMAGES"), (Lignes{" 1 ", "Acte de naissance", "fichier.txt", "", "#"}));
  EXPECT_EQ(Section("EVENEMENTS"),
            (Lignes{" 1 ", "700000", "", "BIRT", "Naissance", "3;1;", "1;", "Acte", "trouvé", "#"}));
  const Lignes ini = Section("INI");
  EXPECT_EQ(ini.front(), "Couleur Fond=" + std::to_string(CouleurFond));
  EXPECT_TRUE(Contient(ini, "Type Document 1=Acte"));
  EXPECT_TRUE(Contient(ini, "Type Document 2=Photo"));
  for (const std::string& ligne : ini) {
    EXPECT_FALSE(ligne.starts_with("Auteur=")) << ligne;
    EXPECT_FALSE(ligne.starts_with("De Cujus")) << ligne;
    EXPECT_FALSE(ligne.starts_with("Adresse")) << ligne;
  }
  EXPECT_FALSE(Contient(l, "[DESCRIPTION]"));
}

TEST_F(EcritureTvr, ReferencePersonsAuthorAndTitleDocumentAreWrittenWhenPresent) {
  const int32_t a = P("Martin;Jean;;;"), b = P("Durand;Marie;;;", "F");
  Auteur = "Jean Martin";
  // A setting must fit on one line, so the CR and the LF each become a blank: hence the two blanks
  // in "12 rue  Neuve".
  Adresse[2] = "12 rue\r\nNeuve";
  DeCujus1 = a;
  DeCujus2 = b;
  PersonneAffichee = b;
  Doc(1, "Notre famille");
  DocumentTitre = 1;
  ASSERT_EQ(Exporter(), FinExport::Complete);
  // TearDown does not reset this one. The file is already written, so the checks below still see
  // the title document.
  DocumentTitre = 0;
  const Lignes ini = Section("INI");
  for (const char* ligne : {"Personne en cours=2", "De Cujus=1", "De Cujus 2=2", "Auteur=Jean Martin", "Adresse 2=12 rue  Neuve"})
    EXPECT_TRUE(Contient(ini, ligne)) << ligne;
  EXPECT_EQ(Section("DESCRIPTION"), (Lignes{"1"}));
  EXPECT_EQ(Section("IMAGES"), (Lignes{" 1 ", "Notre famille", "fichier.txt", "", "#"}));
}

TEST_F(EcritureTvr, BornAfter1900LeavesEverySectionAndLine) {
  const int32_t pere = P("Martin;Jean;;;", "H", "1870");
  const int32_t fille = P("Martin;Anne;;;", "F", "1901");
  const int32_t petit = P("Martin;Luc;;;", "H", "");  // no birth year: stays
  const int32_t gendre = P("Roux;Paul;;;", "H", "1900");  // 1900 stays
  testing_support::Enfant_Base(fille, pere, 0);
  testing_support::Enfant_Base(petit, gendre, fille);
  testing_support::Union_Base(gendre, fille);
  Maj_LiensPersonne(pere, fille, "Filleule", "A");
  Ev(1, "BIRT", "Naissance");
  Maj_EvenementsPersonne(fille, 1, "P", "A");
  Maj_LiensEvenement(1, fille, "A");
  Ev(2, "CENS", "Recensement");
  Maj_EvenementsPersonne(pere, 2, "P", "A");
  Maj_LiensEvenement(2, pere, "A");
  Maj_LiensEvenement(2, fille, "A");

  ASSERT_EQ(Exporter(true, true), FinExport::Complete);
  const Lignes personnes = Section("INDIVIDUS");
  // Record numbers, parents and links are all written between blanks, so this one check covers
  // Anne's own record and any such line that would lead to her. The others keep their numbers: 1,
  // 3 and 4, with no renumbering.
  EXPECT_FALSE(Contient(personnes, " 2 "));
  EXPECT_FALSE(Contient(personnes, "Martin;Anne;;;"));
  EXPECT_TRUE(Contient(personnes, "Martin;Luc;;;"));
  EXPECT_TRUE(Contient(personnes, "Roux;Paul;;;"));
  // Luc's mother line is 0; Jean's link to Anne is gone; the union is not written.
  EXPECT_EQ(Section("MARIAGES"), Lignes{});
  // Paul keeps the {Mariages} line because he has a union in the base, but no number follows it,
  // since that union is not written.
  EXPECT_EQ(personnes, (Lignes{" 1 ", "Martin;Jean;;;", "H", "1870", "", " 0 ", " 0 ", "#", "#", "{Evénements}", "2;P", "#",
                               " 3 ", "Martin;Luc;;;", "H", "", "", " 4 ", " 0 ", "#", "#", "#",
                               " 4 ", "Roux;Paul;;;", "H", "1900", "", " 0 ", " 0 ", "#", "#", "{Mariages}", "#"}));
  // Anne's birth is not marked through her; the census keeps Jean only.
  EXPECT_EQ(Section("EVENEMENTS"), (Lignes{" 2 ", "700000", "", "CENS", "Recensement", "1;", "", "", "#"}));
}

TEST_F(EcritureTvr, ASelectionWritesOnlyWhatItsPersonsHold) {
  const int32_t a = P("Martin;Jean;;;"), b = P("Durand;Marie;;;", "F"), c = P("Roux;Paul;;;");
  testing_support::Union_Base(a, b);
  Doc(1, "Acte");
  Doc(2, "Photo de l'église");
  Maj_DocumentsPersonne(a, 1, "A");
  Ev(1, "MARR", "Mariage");
  Maj_LiensEvenement(1, b, "A");
  // Document 2 is reached only through event 1, and event 1 only through Marie. As she is not
  // exported, both stay out, while document 1 comes in through Jean.
  Maj_DocumentsEvenement(1, 2, "A");
  Maj_EvenementsPersonne(b, 1, "P", "A");
  // In the marks below, persons 1 and 3 have '3' and person 2 has '4'. The literal is split
  // because "\034" would be read as a single octal escape, and the length 4 is given because the
  // leading NUL would otherwise end the string.
  DeCujus1 = c;
  // a and c taken, b a collateral not exported.
  ASSERT_EQ(Exporter(false, false, std::string("\0" "34" "3", 4)), FinExport::Complete);
  EXPECT_EQ(Section("MARIAGES"), Lignes{});
  EXPECT_TRUE(Contient(Section("INDIVIDUS"), "{Mariages}"));
  EXPECT_EQ(Section("IMAGES"), (Lignes{" 1 ", "Acte", "fichier.txt", "", "#"}));
  EXPECT_EQ(Section("EVENEMENTS"), Lignes{});
  EXPECT_TRUE(Contient(Section("INI"), "De Cujus=3"));
}

TEST_F(EcritureTvr, PersonsAndEventsReadInNumberOrderAreWrittenAsReadInTheirOrders) {
  // More person blocks than the cache holds, a person order far from the
  // numbers with a person twice in it, each person's lists, and events over
  // three directory blocks in a date order far from their numbers.
  constexpr int32_t kPersonnes = 2500;
  for (int32_t n = 1; n <= kPersonnes; ++n)
    P("Nom" + std::to_string(n * 7919 % 300) + ";Jean;;;", n % 2 ? "H" : "F", std::to_string(1700 + n % 97),
      n % 3 ? "Texte de " + std::to_string(n) + "\r\n$Lieu" : "");
  // The first number is odd and the second even, so each union joins an "H" and an "F": m = 1
  // gives persons 9 and 12.
  for (int32_t m = 1; m <= kPersonnes / 4; ++m)
    testing_support::Union_Base(8 * m % kPersonnes + 1, (8 * m + 3) % kPersonnes + 1, "Union " + std::to_string(m));
  Doc(1, "Acte");
  constexpr int32_t kEvenements = 2500;
  for (int32_t e = 1; e <= kEvenements; ++e) {
    Evenement(e, 700000 + e * 769 % kEvenements, "BIRT", "Naissance " + std::to_string(e));
    // 769 shares no factor with 2500, so each position from 1 to 2500 is used once, and days rise
    // with positions: event 1 has day 700769 at position 770, event 2500 has day 700000 at
    // position 1.
    Placer_TriEvenements(e * 769 % kEvenements + 1, e);
    if (e % 4 == 0) Maj_DocumentsEvenement(e, 1, "A");
  }
  for (int32_t n = 1; n <= kPersonnes; n += 7) {
    Maj_DocumentsPersonne(n, 1, "A");
    Maj_EvenementsPersonne(n, n, "P", "A");
    Maj_LiensEvenement(n, n, "A");
    Maj_LiensPersonne(n, kPersonnes + 1 - n, "Parrain", "A");
  }
  NbPersonnesTriees = 0;
  // 1009 shares no factor with 2500 either, so every person comes once, starting 1, 1010, 2019.
  // Person 17 is then added a second time.
  for (int32_t k = 0; k < kPersonnes; ++k) Placer_TriPersonnes(++NbPersonnesTriees, k * 1009 % kPersonnes + 1);
  Placer_TriPersonnes(++NbPersonnesTriees, 17);
  TriPersonnesModifie = "1";
  // Everything on the disk, the caches kept: the persons are read in number order.
  Ouverture::Fermer_Fichiers();
  ASSERT_TRUE(Ouverture::Rouvrir_FichierBase());
  ASSERT_TRUE(Records().Fiches_AuDisque());
  ASSERT_EQ(Exporter(false, false, std::string(static_cast<size_t>(kPersonnes) + 1, '3').replace(10, 1, " ")),
            FinExport::Complete);
  const std::string parNumeros = testing_support::ReadFile(chemin);
  // A union block left to write back: the persons are read in the person order.
  Ecrire_Epoux(1, Lire_Epoux(1));
  ASSERT_FALSE(Records().Fiches_AuDisque());
  ASSERT_EQ(Exporter(false, false, std::string(static_cast<size_t>(kPersonnes) + 1, '3').replace(10, 1, " ")),
            FinExport::Complete);
  EXPECT_EQ(testing_support::ReadFile(chemin), parNumeros);
  const Lignes personnes = Section("INDIVIDUS");
  // The links made above lead only to numbers that leave 1 when divided by 7, and nobody has
  // parents; " 17 " and " 10 " can so only be the first lines of records.
  EXPECT_EQ(std::count(personnes.begin(), personnes.end(), " 17 "), 2);
  EXPECT_FALSE(Contient(personnes, " 10 "));
  const Lignes evenements = Section("EVENEMENTS");
  ASSERT_GE(evenements.size(), 2u);
  // Event 2500 comes first with day 700000; in number order, event 1 would put 700769 here.
  EXPECT_EQ(evenements[1], "700000") << "the date order";

  // A stop while the persons are read leaves the file as it was.
  Ouverture::Fermer_Fichiers();
  ASSERT_TRUE(Ouverture::Rouvrir_FichierBase());
  vb::Jobs().Begin("Exporter");
  vb::Jobs().SetEventPump([] { DemandeArret = true; });
  EXPECT_EQ(Exporter(), FinExport::Arretee);
  vb::Jobs().SetEventPump(nullptr);
  vb::Jobs().End();
  EXPECT_EQ(testing_support::ReadFile(chemin), parNumeros);
}

TEST_F(EcritureTvr, CancelStopAndFailureLeaveNoPartialFile) {
  P("Martin;Jean;;;");
  // Exporter would answer the dialog with chemin, so the cancelled run prepares its selection by
  // hand.
  Dimensionner_SelectionExport();
  Marquer_Tout('3');
  messages.ExpectSaveFile("");
  EXPECT_EQ(Exporter_FichierExport(), FinExport::Complete);
  // A cancel returns Complete like a finished export, so only the absent file and the lack of any
  // prompt tell them apart.
  EXPECT_FALSE(vb::FileExists(chemin));
  EXPECT_TRUE(messages.MsgBoxPrompts().empty());

  testing_support::WriteFile(chemin, "ancien");
  // The stop is requested from the event pump, so the run needs enough persons to pump at least
  // once before it ends.
  for (int i = 0; i < 150; ++i) P("Durand;Marie;;;", "F");
  vb::Jobs().Begin("Exporter");
  vb::Jobs().SetEventPump([] { DemandeArret = true; });
  EXPECT_EQ(Exporter(), FinExport::Arretee);
  vb::Jobs().SetEventPump(nullptr);
  vb::Jobs().End();
  DemandeArret = false;
  EXPECT_EQ(testing_support::ReadFile(chemin), "ancien");
  EXPECT_EQ(vb::Dir(dossier.File("*.tmp*")), "");

  // The folder "absent" is not created, so the file cannot be written there and the run must
  // report Echec with a cause.
  chemin = dossier.File("absent/Essai.tvr");
  EXPECT_EQ(Exporter(), FinExport::Echec);
  EXPECT_FALSE(ErreurExport.empty());
}

}  // namespace
