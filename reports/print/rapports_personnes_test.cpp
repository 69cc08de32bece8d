// The printed ancestor, descendant, kinship and search-result reports,
// driven as the report windows call them, drawn on a recorder (a character
// 10 twips wide per point, a line 20 twips high per point) in place of the
// printer, and through the PDF stand-in printer.
#include "reports/print/rapports_personnes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "base/display_names.h"
#include "base/orders.h"
#include "common/packed.h"
#include "common/print_surface.h"
#include "common/printer_choice.h"
#include "genealogy/asc_desc.h"
#include "genealogy/asc_desc_test_support.h"
#include "platform/cp1252.h"
#include "platform/draw/polices.h"
#include "platform/draw/printer.h"
#include "platform/draw/recorder_surface.h"
#include "platform/runtime.h"
#include "reports/print/marques_impression.h"
#include "reports/print/r1fiche.h"
#include "testing/scripted_messages.h"

namespace {

// Expectations look their texts up by message number, as the reports do, so they hold whatever the
// wording of the message table.
std::string M(int n) { return Lire_Message(n); }

// A printed sheet as the recorder saw it: the title line (a person's name,
// an event's or a document's title) and the caption lines beside it.
struct Fiche {
  std::string nom;
  // Empty when the sheet was labelled with a bare "#", since that prints no visible caption text.
  std::vector<std::string> legende;
  // Comparing two runs of sheets thus checks names, captions and order in one EXPECT_EQ.
  bool operator==(const Fiche&) const = default;
};
// Lets a failed comparison show each sheet as {name | caption | caption} instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Fiche& f) {
  os << "{" << f.nom;
  for (const std::string& l : f.legende) os << " | " << l;
  return os << "}";
}
using Fiches = std::vector<Fiche>;

// Fixture that sends the reports to a recorder and reads the result back from its log. A test
// builds persons and unions, sets the global options, calls a report, then compares Imprime() or
// Noms() with what it expects. The log runs on from report to report within a test, so ClearLog()
// is needed wherever a later check must see one report alone. The options, marks, clock and event
// pump are global state, which is why SetUp and TearDown put them back.
class RapportImprime : public asc_desc_test::Famille {
 protected:
  void SetUp() override {
    Famille::SetUp();
    remplacee_.emplace(page_);
    ListeRapide = 0;
    // All eight options start at zero so that a sheet stays short; a test that needs one sets it
    // itself.
    for (int16_t* option : {&ImprParents, &ImprEnfants, &ImprConjoints, &ImprTexte, &ImprLiens, &ImprDocuments,
                            &ImprEvenements, &ImprFratrie})
      *option = 0;
    // Spouse sheets are on by default here, so a test that expects none has to clear this option
    // or use persons without unions.
    FichesConjoints = 1;
    FichesEvenements = FichesDocuments = 0;
    NomPolice = "Arial";
    MarqueDonnee.clear();
    // A fixed day keeps anything that depends on the current date the same from run to run;
    // TearDown releases it.
    vb::FixToday(vb::DayNumber(2001, 3, 5));
    // No job of an earlier test is left open.
    Terminer_Impression();
    // Ending a job can log "enddoc", which Fins() would count, so the log is cleared after the job
    // is ended and not before.
    page_.ClearLog();
  }
  void TearDown() override {
    // The pump goes first: its lambda holds references to locals of the test body, which are
    // already gone by now, so no later step here may run it.
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().SetClock(nullptr);
    vb::Jobs().End();
    vb::FreeToday();
    // FichesCouples is cleared here but not in SetUp, so a test that sets it relies on this line
    // to keep it from the next one.
    FichesConjoints = FichesEvenements = FichesCouples = 0;
    MarqueDonnee.clear();
    remplacee_.reset();
    Famille::TearDown();
  }

  // The sheets printed, in order. A title line is the 10-point text at the
  // left edge; its caption lines are the 10-point texts further right that
  // follow it before the sheet's 8-point block.
  Fiches Imprime() const {
    // Walks the log with one state flag: a title opens a sheet and its caption zone, the first
    // text of another size closes the zone, and 10-point text outside it is ignored until the next
    // title.
    Fiches f;
    bool legende = false;
    const double xG = Geometrie_Impression().xG();
    for (const std::string& l : page_.Log()) {
      // Page breaks, job ends and other drawing entries carry no text and leave the state as it
      // is.
      if (l.rfind("text ", 0) != 0) continue;
      double x = 0, y = 0;
      std::sscanf(l.c_str() + 5, "%lf,%lf", &x, &y);
      // A log line reads like: text 100,200 "Some name" font=Arial/10. The closing quote is
      // searched from the end, so quotes inside the printed text do not cut it short.
      const size_t guillemet = l.find(" \""), police = l.rfind("\" font=");
      const std::string texte = l.substr(guillemet + 2, police - guillemet - 2);
      const double taille = std::stod(l.substr(l.find('/', police) + 1));
      if (taille != 10 || texte == " ") {
        // An 8-point text closes the caption zone; a single blank in 10 points leaves it as it
        // was, so a blank caption neither counts as a line nor hides the lines after it.
        legende = legende && taille == 10;
        continue;
      }
      // The left edge alone tells a title from a caption, both being 10 points, and the comparison
      // is exact.
      if (x == xG) {
        f.push_back({texte, {}});
        legende = true;
      } else if (legende && !f.empty()) {
        f.back().legende.push_back(texte);
      }
    }
    return f;
  }
  std::vector<std::string> Noms() const {
    std::vector<std::string> n;
    for (const Fiche& f : Imprime()) n.push_back(f.nom);
    return n;
  }
  // Counts job ends since the last ClearLog(): 0 means the job was left to the caller, 1 that the
  // report ended it.
  int Fins() const { return static_cast<int>(std::count(page_.Log().begin(), page_.Log().end(), "enddoc")); }
  // The first page has no "newpage" entry, hence the 1; an empty log therefore gives 1 as well.
  int Pages() const { return 1 + static_cast<int>(std::count(page_.Log().begin(), page_.Log().end(), "newpage")); }
  // The quotes and the font part are included in the search, so the whole printed text must match:
  // a name ending in 20 is not found inside one ending in 201.
  bool Texte_Imprime(const std::string& texte) const {
    return std::any_of(page_.Log().begin(), page_.Log().end(),
                       [&](const std::string& l) { return l.find("\"" + texte + "\" font=") != std::string::npos; });
  }
  // Every yield runs `pompe`, which sees what was printed so far.
  void A_ChaqueTour(std::function<void()> pompe) {
    // The clock gains 100 at each reading, so the yields do not depend on how fast the machine
    // runs.
    vb::Jobs().SetClock([this] { return horloge_ += 100; });
    // The pump stays set until TearDown or the next call, so whatever it captures by reference
    // must outlive every report run in between.
    vb::Jobs().SetEventPump(std::move(pompe));
  }

  static std::string N(int32_t p) { return Nom_Personne(p); }
  // The argument is the partner named in the caption, not the person the sheet is about: Epouse(h)
  // heads the sheet of the wife of h.
  static std::string Epouse(int32_t p) { return Remplacer_Param1(M(752), N(p)); }
  static std::string Epoux(int32_t p) { return Remplacer_Param1(M(753), N(p)); }
  // Packs numbers the way the reports read them back; the same helper serves for person numbers
  // and for the box, level and row lists of the kinship report.
  static std::string Liste(std::initializer_list<int32_t> numeros) {
    std::string l;
    for (int32_t n : numeros) l += Coder_Long(n);
    return l;
  }
  // Event e, dated on day `jour`, with participants.
  static void Evenement_De(int32_t e, int jour, std::initializer_list<int32_t> participants) {
    Evenement(e, vb::DayNumber(1900, 1, jour), "CENS", "e" + std::to_string(e));
    // Event e takes place e in the event order whatever its date, until a test places it
    // elsewhere.
    Placer_TriEvenements(e, e);
    for (int32_t p : participants) {
      // The link is written on both sides, from the event to the person and from the person to the
      // event.
      Maj_LiensEvenement(e, p, "A");
      Maj_EvenementsPersonne(p, e, "PRIN", "A");
    }
  }
  // Matches the text "e" plus number that Evenement_De gives each event, after the label of its
  // type.
  static std::string Titre_Evenement(int32_t e) { return Libelle_TypeEvenement(e) + " e" + std::to_string(e); }

  // Declared before remplacee_, so it is destroyed after it: the replacement refers to this
  // surface and must not outlive it.
  vb::RecorderSurface page_;
  std::optional<SurfaceImpressionRemplacee> remplacee_;
  int64_t horloge_ = 0;
};

// ---- ancestors and descendants ---------------------------------------------------

TEST_F(RapportImprime, APersonWithoutParentsGivesOneSheetLabelledWithGenerationOneAndSosaOne) {
  PersonneRapport = Personne("Martin", "Jean", "H");
  Impression_Ascendants(kTriAucun, 10, "Arial");
  // The root has no link, so its caption is put together by the report with a blank before each
  // number. The captions of linked entries come from Legende_Entree and are expected below without
  // that added blank.
  EXPECT_EQ(Imprime(), (Fiches{{N(PersonneRapport), {M(760) + " 1 - " + M(759) + " 1"}}}));
  // The header's title, the job left to the caller, the frame hidden.
  EXPECT_TRUE(Texte_Imprime(Remplacer_Param1(M(575), N(PersonneRapport))));
  EXPECT_EQ(PoliceImpression, "Arial");
  EXPECT_EQ(Fins(), 0);
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(RapportImprime, WithoutAReportPersonNothingIsPrintedAndTheFrameIsNotShown) {
  PersonneRapport = 0;
  // Turns true at the first yield. Both reports return before the frame is set up when
  // PersonneRapport is 0, so the pump must not run at all.
  bool montre = false;
  A_ChaqueTour([&] { montre = true; });
  Impression_Ascendants(kTriAucun, 10, "Arial");
  Impression_Descendants(kTriAucun, 10, "Arial");
  EXPECT_TRUE(page_.Log().empty());
  EXPECT_FALSE(montre);
}

TEST_F(RapportImprime, AnAncestorsSpouseWhoIsTheOtherParentOfTheLinkChildIsLeftOutOfHisSpouseSheets) {
  const int32_t enfant = Personne("Martin", "Jean", "H");
  const int32_t pere = Personne("Martin", "Paul", "H");
  const int32_t mere = Personne("Durand", "Anne", "F");
  const int32_t autre = Personne("Leroy", "Rose", "F");
  Parents(enfant, pere, mere);
  // The other wife is married first, so the walk over the father's unions has to print her and
  // then pass over the mother, rather than stop at either.
  Union(pere, autre);
  Union(pere, mere);
  PersonneRapport = enfant;
  Impression_Ascendants(kTriAucun, 10, "Arial");
  // Entry 2, the father, gives autre as a spouse and skips mere, who has entry 3. At entry 3 the
  // father is skipped in the same way, so nobody appears twice. The numbers follow from the
  // child's 1: father 2 x 1 = 2, mother 2 x 1 + 1 = 3.
  EXPECT_EQ(Imprime(), (Fiches{{N(enfant), {M(760) + " 1 - " + M(759) + " 1"}},
                               {N(pere), {M(760) + "2 - " + M(759) + "2 - " + Remplacer_Param1(M(761), N(enfant))}},
                               {N(autre), {Epouse(pere)}},
                               {N(mere), {M(760) + "2 - " + M(759) + "3 - " + Remplacer_Param1(M(762), N(enfant))}}}));
}

TEST_F(RapportImprime, ASearchStoppedAtItsLimitStillPrintsTheWifeOfEachFather) {
  // Fifteen generations of married ancestors: 32,767 persons, more than the
  // search lists, which can stop between a father and the mother of the
  // child he was reached through.
  PersonneRapport = Personne("Racine", "Jean", "H");
  // Each pair holds a father and the mother married to him, which is what the check for missing
  // wives runs over.
  const auto couples = Ascendance_Mariee(PersonneRapport, 15);
  testing_support::ScriptedMessages messages;
  // The literal is cut after \xE9 because the next letter, e, is a hexadecimal digit and would be
  // read as part of the escape.
  messages.ExpectMsgBox("Recherche limit\xE9" "e - Plus de 32.000 Ascendants");
  Impression_Ascendants(kTriAucun, 15, "Arial");
  EXPECT_TRUE(messages.AllUsed());
  const std::vector<std::string> noms = Noms();
  // A set drops repeats, so equal sizes below mean no repeated name; this relies on the built
  // ancestors all having different names.
  const std::set<std::string> imprimes(noms.begin(), noms.end());
  // Nobody is printed twice; a father's wife is printed at her own entry
  // or, when the search stopped before her, as his spouse.
  EXPECT_EQ(imprimes.size(), noms.size());
  // Collecting the names, rather than failing at the first one, makes the message list every wife
  // left out. A father who was not reached himself is passed over.
  std::vector<std::string> oubliees;
  for (const auto& [pere, mere] : couples)
    if (imprimes.contains(N(pere)) && !imprimes.contains(N(mere))) oubliees.push_back(N(mere));
  EXPECT_EQ(oubliees, std::vector<std::string>{});
  // Guards the checks above, which a nearly empty report would also satisfy.
  EXPECT_GT(noms.size(), 32000u);
}

TEST_F(RapportImprime, TheReportPersonsSpousesFollowItsSheetInUnionOrderAndAUnionWithoutSpouseGivesNone) {
  const int32_t femme = Personne("Martin", "Anne", "F");
  const int32_t maris[] = {Personne("Durand", "Paul", "H"), Personne("Leroy", "Marc", "H")};
  // The second man created is married first, so the expected order can come from the unions and
  // not from the person numbers.
  Union(maris[1], femme);
  // A union with no husband.
  const int32_t seule = Nouveau_Mariage();
  Ecrire_Epouse(seule, femme);
  // This union takes the second place, between two complete ones: it has to be skipped without
  // ending the walk, which stops at the first union number 0.
  Maj_UnionsPersonne(femme, seule, "A");
  Union(maris[0], femme);
  PersonneRapport = femme;
  Impression_Ascendants(kTriAucun, 10, "Arial");
  EXPECT_EQ(Noms(), (std::vector<std::string>{N(femme), N(maris[1]), N(maris[0])}));
  EXPECT_EQ(Imprime()[1].legende, std::vector<std::string>{Epoux(femme)});
  // Without the option, the report person alone.
  page_.ClearLog();
  FichesConjoints = 0;
  Impression_Ascendants(kTriAucun, 10, "Arial");
  EXPECT_EQ(Noms(), std::vector<std::string>{N(femme)});
}

TEST_F(RapportImprime, OfTwoHundredAndOneUnionsTheFirstTwoHundredGiveSpouseSheets) {
  const int32_t homme = Personne("Martin", "Jean", "H");
  // Persons are numbered one after the other, so homme + k is the wife of union k.
  for (int k = 1; k <= 201; ++k) Union(homme, Personne("Femme", std::to_string(k), "F"));
  PersonneRapport = homme;
  Impression_Descendants(kTriAucun, 10, "Arial");
  const std::vector<std::string> noms = Noms();
  // 201 sheets are the man's own and 200 wives; noms[0] is the man, so noms[200] is the wife of
  // union 200 and the one of union 201 gets no sheet.
  ASSERT_EQ(noms.size(), 201u);
  EXPECT_EQ(noms[200], N(homme + 200));
  EXPECT_FALSE(Texte_Imprime(N(homme + 201)));
}

TEST_F(RapportImprime, ASharedEventComesOnceAtTheEndInEventOrderAndNoneWithoutTheOption) {
  const Lignee l = Trois_Generations();
  // Event 1 belongs to three printed persons and must still give one sheet; event 2 belongs to
  // one. Their places are then swapped so that the order of the sheets cannot come from the event
  // numbers.
  Evenement_De(1, 20, {l.fils, l.pere, l.grandPere});
  Evenement_De(2, 10, {l.pere});
  Placer_TriEvenements(1, 2);  // event 2 comes first in the event order
  Placer_TriEvenements(2, 1);
  PersonneRapport = l.fils;
  FichesEvenements = 1;
  Impression_Ascendants(kTriAucun, 10, "Arial");
  EXPECT_EQ(Noms(), (std::vector<std::string>{N(l.fils), N(l.pere), N(l.grandPere), Titre_Evenement(2),
                                              Titre_Evenement(1)}));
  page_.ClearLog();
  FichesEvenements = 0;
  Impression_Ascendants(kTriAucun, 10, "Arial");
  EXPECT_EQ(Noms(), (std::vector<std::string>{N(l.fils), N(l.pere), N(l.grandPere)}));
}

TEST_F(RapportImprime, ABaseWithoutEventsOrDocumentsHasEmptyMarksAndNothingAtTheEnd) {
  const Lignee l = Trois_Generations();
  PersonneRapport = l.grandPere;
  FichesEvenements = FichesDocuments = 1;
  // Leftover marks of an earlier report: Impression_InitMarques has to replace them, or the "1"
  // would still be found below.
  MarquesEvenementsImpr = MarquesDocumentsImpr = "x1";
  Impression_Descendants(kTriAucun, 10, "Arial");
  EXPECT_EQ(MarquesEvenementsImpr.find('1'), std::string::npos);
  EXPECT_EQ(MarquesDocumentsImpr.find('1'), std::string::npos);
  EXPECT_EQ(Noms(), (std::vector<std::string>{N(l.grandPere), N(l.pere), N(l.fils)}));
}

TEST_F(RapportImprime, TheDescendantRootIsLabelledWithItsGenerationAndTheOthersWithTheirEntryLines) {
  const Lignee l = Trois_Generations();
  const int32_t epouse = Personne("Leroy", "Rose", "F");
  Union(l.pere, epouse);
  PersonneRapport = l.grandPere;
  Impression_Descendants(kTriAucun, 10, "Arial");
  EXPECT_TRUE(Texte_Imprime(Remplacer_Param1(M(702), N(l.grandPere))));
  const Fiches f = Imprime();
  ASSERT_EQ(f.size(), 4u);
  // Unlike the ancestors' root, this one has no Sosa part: the caption is the generation alone.
  EXPECT_EQ(f[0], (Fiche{N(l.grandPere), {M(760) + " 1"}}));
  EXPECT_EQ(f[1], (Fiche{N(l.pere), {M(760) + "2 -  1 - " + Remplacer_Param1(M(764), N(l.grandPere))}}));
  // No spouse is left out of a descendant report.
  EXPECT_EQ(f[2], (Fiche{N(epouse), {Epouse(l.pere)}}));
  EXPECT_EQ(f[3].nom, N(l.fils));
}

TEST_F(RapportImprime, APersonReachedTwiceListsBothPlacesUnderItsName) {
  // Cousins married: the common grandfather is Sosa 4 and Sosa 6.
  const int32_t racine = Personne("Martin", "Jean", "H");
  const int32_t pere = Personne("Martin", "Paul", "H"), mere = Personne("Martin", "Anne", "F");
  const int32_t aieul = Personne("Martin", "Louis", "H");
  Parents(racine, pere, mere);
  // A father's number is twice his child's. Through pere, number 2, the grandfather gets 4;
  // through mere, number 3, he gets 6.
  Parents(pere, aieul, 0);
  Parents(mere, aieul, 0);
  PersonneRapport = racine;
  Implexe = 0;
  Impression_Ascendants(kTriAucun, 10, "Arial");
  const Fiches f = Imprime();
  const auto a = std::find_if(f.begin(), f.end(), [&](const Fiche& x) { return x.nom == N(aieul); });
  ASSERT_NE(a, f.end());
  // Both places stand on the one sheet as separate caption lines, in ascending Sosa order.
  EXPECT_EQ(a->legende, (std::vector<std::string>{M(760) + "3 - " + M(759) + "4 - " + Remplacer_Param1(M(761), N(pere)),
                                                  M(760) + "3 - " + M(759) + "6 - " + Remplacer_Param1(M(761), N(mere))}));
}

TEST_F(RapportImprime, AStopWhileTheEnumeratorRunsPrintsNothing) {
  const Lignee l = Trois_Generations();
  PersonneRapport = l.fils;
  // The request has to come from the pump: Montrer_Cadre clears DemandeArret at the start, so a
  // flag raised before the call would be lost.
  A_ChaqueTour([] { DemandeArret = true; });
  Impression_Ascendants(kTriAucun, 10, "Arial");
  EXPECT_FALSE(std::any_of(page_.Log().begin(), page_.Log().end(),
                           [](const std::string& x) { return x.rfind("text ", 0) == 0; }));
  // The search stops before the first page is begun, so there is no printer job to end, unlike a
  // stop between two sheets.
  EXPECT_EQ(Fins(), 0);
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(RapportImprime, AStopWhilePrintingEndsTheJobWithoutTheMarkedSheets) {
  const Lignee l = Trois_Generations();
  Evenement_De(1, 1, {l.fils, l.pere});
  FichesEvenements = 1;
  struct Cas {
    bool descendants;
    int32_t racine;
  };
  for (const Cas& c : {Cas{false, l.fils}, Cas{true, l.grandPere}}) {
    page_.ClearLog();
    PersonneRapport = c.racine;
    A_ChaqueTour([&] {
      // Waiting for the first printed title lets the yields of the search go by, so the stop falls
      // among the sheets.
      if (!Imprime().empty()) DemandeArret = true;
    });
    if (c.descendants)
      Impression_Descendants(kTriAucun, 10, "Arial");
    else
      Impression_Ascendants(kTriAucun, 10, "Arial");
    // The ancestors report yields right after the root's sheet, the descendants report at the top
    // of the second turn; with these persons both leave one sheet. The event marked by that sheet
    // is not printed either.
    EXPECT_EQ(Noms(), std::vector<std::string>{N(c.racine)}) << c.descendants;
    EXPECT_EQ(Fins(), 1);
    EXPECT_FALSE(vb::Jobs().Visible());
  }
}

// ---- kinship -----------------------------------------------------------------------

class RapportParente : public RapportImprime {
 protected:
  // Boxes 1 and 2 (A, B) at level 2, box 3 (C) at level 1 linked to both;
  // box 4 (D) of level 1 stands in the first row, box 5 (E) of level 2 in
  // the second: neither matches its row.
  void Imprimer_Boites(const std::string& sexeC) {
    a_ = Personne("Martin", "Paul", "H");
    b_ = Personne("Durand", "Anne", "F");
    c_ = Personne("Martin", "Luc", sexeC);
    const int32_t d = Personne("Hors", "Rang", "H"), e = Personne("Autre", "Rang", "F");
    // Five boxes in two rows: the order list gives row 1 the boxes 1, 4, 2 and row 2 the boxes 3,
    // 5. Row 1 of 2 shows level 2, so box 4 of level 1 is dropped; row 2 shows level 1, so box 5
    // of level 2 is dropped. What remains is A, B, C, and box 3 names boxes 1 and 2 as its links.
    Impression_Parente(Liste({a_, b_, c_, d, e}), Liste({0, 0, 1, 0, 0}), Liste({0, 0, 2, 0, 0}),
                       Liste({2, 2, 1, 1, 2}), Liste({1, 4, 2, 3, 5}), Liste({3, 2}));
  }
  int32_t a_ = 0, b_ = 0, c_ = 0;
};

TEST_F(RapportParente, BoxesComeRowByRowOnlyAtTheirLevelAndABoxLinkedToTwoNamesBoth) {
  struct Cas {
    std::string sexe;
    int message;
  };
  // The sex of the linked person picks the message; "I", neither H nor F, takes the third one.
  for (const Cas& c : {Cas{"H", 764}, Cas{"F", 765}, Cas{"I", 766}}) {
    page_.ClearLog();
    FichesConjoints = 0;
    Imprimer_Boites(c.sexe);
    // A and B have no linked box and so no caption. The second name on C's sheet is joined with
    // the elided "d'".
    EXPECT_EQ(Imprime(), (Fiches{{N(a_), {}}, {N(b_), {}},
                                 {N(c_), {Remplacer_Param1(M(c.message), N(a_)) + " et d'" + N(b_)}}}))
        << c.sexe;
    EXPECT_TRUE(Texte_Imprime(M(768)));
    // The report ends the job itself.
    EXPECT_EQ(Fins(), 1);
    EXPECT_FALSE(vb::Jobs().Visible());
  }
}

TEST_F(RapportParente, AStopPrintsNoMarkedSheetAndSpousesFollowTheirBox) {
  const int32_t p = Personne("Martin", "Paul", "H"), f = Personne("Leroy", "Rose", "F");
  Union(p, f);
  Evenement_De(1, 1, {p});
  FichesEvenements = 1;
  Impression_Parente(Liste({p}), Liste({0}), Liste({0}), Liste({1}), Liste({1}), Liste({1}));
  EXPECT_EQ(Noms(), (std::vector<std::string>{N(p), N(f), Titre_Evenement(1)}));
  page_.ClearLog();
  A_ChaqueTour([&] {
    if (!Imprime().empty()) DemandeArret = true;
  });
  // The kinship report yields between a box and its spouses, so the stop after the first sheet
  // drops the wife f as well as the second box.
  Impression_Parente(Liste({p, p}), Liste({0, 0}), Liste({0, 0}), Liste({1, 1}), Liste({1, 2}), Liste({2}));
  EXPECT_EQ(Noms(), std::vector<std::string>{N(p)});
  EXPECT_EQ(Fins(), 1);
}

TEST_F(RapportParente, TheViewersOwnEndOfTheJobLeavesThePdfFileAsItIs) {
  remplacee_.reset();
  vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}});
  const std::string pdf = dossier.File("parente.pdf");
  vb::Printer().SetOutputFile(pdf);
  FichesConjoints = 0;
  Imprimer_Boites("H");
  QFile fichier(Q(pdf));
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  // The report has already ended its job, so the file is complete and can serve as the reference.
  const QByteArray avant = fichier.readAll();
  fichier.close();
  ASSERT_FALSE(avant.isEmpty());
  // The viewer ends the job again.
  vb::Printer().EndDoc();
  Selectionner_Imprimante();
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  EXPECT_EQ(fichier.readAll(), avant);
  vb::SetStandInPrinters({});
}

// ---- search result -----------------------------------------------------------------

TEST_F(RapportImprime, EqualNeighboursOfASearchResultGiveOneSheetAndOthersOneEach) {
  const int32_t a = Personne("Martin", "Jean", "H"), b = Personne("Durand", "Paul", "H");
  Ecrire_Identite(a, "Martin;Jean;;12 MAR;");
  MarqueDonnee = "|";
  // A stage of the output's job: the frame shows its title and line, and
  // stays up for the caller, whose job is left open.
  const vb::Job sortie{std::string()};
  std::string titre, ligne;
  vb::Jobs().SetEventPump([&] {
    titre = vb::Jobs().Title();
    ligne = vb::Jobs().Line1();
  });
  // A number equal to the one after it is skipped, so of a, a the second one prints; the last a
  // follows b and gets a sheet of its own. That makes three sheets from four numbers. No data
  // matches for b, whose label falls back to "#".
  Impression_ListeRecherche(Liste({a, a, b, a}), M(818), "MARTIN");
  // The pump is removed at once, so titre and ligne keep what the frame showed while the report
  // was running.
  vb::Jobs().SetEventPump(nullptr);
  const std::string naissance = M(754) + " : 12 mars";
  EXPECT_EQ(Imprime(), (Fiches{{N(a), {naissance}}, {N(b), {}}, {N(a), {naissance}}}));
  EXPECT_TRUE(Texte_Imprime(M(818) + " MARTIN"));
  // The outer job sortie is still open, so the frame survives the end of the report's own job.
  EXPECT_TRUE(vb::Jobs().Visible());
  EXPECT_EQ(titre, M(770));
  EXPECT_EQ(ligne, M(818) + " MARTIN");
  EXPECT_EQ(Fins(), 0);
}

TEST_F(RapportImprime, AFurtherListInTheSameJobStartsANewPageWithItsOwnHeader) {
  const int32_t a = Personne("Martin", "Jean", "H");
  Impression_ListeRecherche(Liste({a}), "Profession", "CULTIVATEUR");
  // No job was open before the first list, so it asks for no new page; the second finds one open
  // and does.
  EXPECT_EQ(Pages(), 1);
  Impression_ListeRecherche(Liste({a}), "Profession", "MARIN");
  EXPECT_EQ(Pages(), 2);
  EXPECT_TRUE(Texte_Imprime("Profession MARIN"));
  EXPECT_EQ(Noms(), (std::vector<std::string>{N(a), N(a)}));
  // An empty list prints its header alone.
  Impression_ListeRecherche("", "Profession", "TISSERAND");
  EXPECT_EQ(Pages(), 3);
  EXPECT_TRUE(Texte_Imprime("Profession TISSERAND"));
  EXPECT_EQ(Noms().size(), 2u);
}

TEST_F(RapportImprime, AStopBeforeAResultEndsTheJobWithNeitherSpousesNorMarkedSheets) {
  const int32_t a = Personne("Martin", "Jean", "H"), b = Personne("Durand", "Paul", "H");
  const int32_t f = Personne("Leroy", "Rose", "F");
  Union(a, f);
  Evenement_De(1, 1, {a});
  FichesEvenements = 1;
  Impression_ListeRecherche(Liste({a, b}), "", "");
  EXPECT_EQ(Noms(), (std::vector<std::string>{N(a), N(f), N(b), Titre_Evenement(1)}));
  EXPECT_EQ(Imprime()[1].legende, std::vector<std::string>{Epouse(a)});
  // The search report leaves its job open. Ending it here keeps the next run from starting as a
  // further list, and clearing the log afterwards keeps this end out of Fins().
  Terminer_Impression();
  page_.ClearLog();
  A_ChaqueTour([&] {
    if (!Imprime().empty()) DemandeArret = true;
  });
  Impression_ListeRecherche(Liste({a, b}), "", "");
  // The yield stands before each result: the first finds nothing printed, then a and the wife f
  // come out, and the second stops the run before b. The kinship report, which yields before the
  // spouses, would have left out f.
  EXPECT_EQ(Noms(), (std::vector<std::string>{N(a), N(f)}));
  EXPECT_EQ(Fins(), 1);
  EXPECT_FALSE(vb::Jobs().Visible());
}

// ---- the individual sheet ---------------------------------------------------------

TEST_F(RapportImprime, TheIndividualSheetOfPersonZeroPrintsNothing) {
  bool montre = false;
  A_ChaqueTour([&] { montre = true; });
  Impression_FicheIndividuelle(0, "Arial");
  EXPECT_TRUE(page_.Log().empty());
  EXPECT_FALSE(montre);
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(RapportImprime, CoupleSheetsReplaceThePersonAndSpouseSheetsOnlyForAPersonWithUnions) {
  const int32_t seul = Personne("Martin", "Jean", "H");
  FichesCouples = 1;
  // With the couple option on but no union, the report falls back to the person sheet instead of
  // printing nothing.
  Impression_FicheIndividuelle(seul, "Arial");
  EXPECT_EQ(Noms(), std::vector<std::string>{N(seul)});
  EXPECT_TRUE(Texte_Imprime("Fiche de " + N(seul)));

  const int32_t h = Personne("Martin", "Paul", "H");
  const int32_t f1 = Personne("Leroy", "Rose", "F"), f2 = Personne("Vial", "Eve", "F");
  Union(h, f1);
  Union(h, f2);
  Evenement_De(1, 1, {h, f2});
  FichesEvenements = 1;
  page_.ClearLog();
  Impression_FicheIndividuelle(h, "Arial");
  // One couple sheet per union, in union order. The event shared by h and f2 is marked while these
  // sheets print and follows them once.
  EXPECT_EQ(Noms(), (std::vector<std::string>{N(h) + " - " + N(f1), N(h) + " - " + N(f2), Titre_Evenement(1)}));
  FichesCouples = 0;
}

TEST_F(RapportImprime, TheSpousesSheetsFollowCaptionedAndASharedEventComesOnce) {
  const int32_t h = Personne("Martin", "Paul", "H");
  const int32_t f1 = Personne("Leroy", "Rose", "F"), f2 = Personne("Vial", "Eve", "F");
  Union(h, f1);
  // A union without a wife gives no sheet.
  const int32_t seule = Nouveau_Mariage();
  Ecrire_Epoux(seule, h);
  Maj_UnionsPersonne(h, seule, "A");
  Union(h, f2);
  Evenement_De(1, 1, {h, f2});
  FichesEvenements = 1;
  Impression_FicheIndividuelle(h, "Arial");
  // The captions here are the plain words of messages 747 and 748, without the partner's name that
  // Epouse() and Epoux() add in the list reports.
  EXPECT_EQ(Imprime(), (Fiches{{N(h), {}}, {N(f1), {M(747)}}, {N(f2), {M(747)}}, {Titre_Evenement(1), {}}}));
  EXPECT_EQ(Fins(), 0);
  EXPECT_FALSE(vb::Jobs().Visible());
  // A woman's husband is captioned 748.
  page_.ClearLog();
  Impression_FicheIndividuelle(f1, "Arial");
  EXPECT_EQ(Imprime()[1], (Fiche{N(h), {M(748)}}));
}

TEST_F(RapportImprime, ACancelDuringThePersonSheetEndsTheJobAfterIt) {
  const int32_t h = Personne("Martin", "Paul", "H"), f = Personne("Leroy", "Rose", "F");
  Union(h, f);
  Evenement_De(1, 1, {h});
  FichesEvenements = 1;
  A_ChaqueTour([&] {
    if (!Imprime().empty()) DemandeArret = true;
  });
  Impression_FicheIndividuelle(h, "Arial");
  // The first stop point comes right after the person's sheet, so neither the wife nor the marked
  // event follows.
  EXPECT_EQ(Noms(), std::vector<std::string>{N(h)});
  EXPECT_EQ(Fins(), 1);
  EXPECT_FALSE(vb::Jobs().Visible());
}

// ---- through the PDF stand-in ----------------------------------------------------

TEST_F(RapportImprime, APdfAncestorReportHoldsEveryLabelAndName) {
  const Lignee l = Trois_Generations();
  // Names are held in Windows-1252 bytes. "C\xE9" is cut before "cile" because c is a hexadecimal
  // digit and would extend the escape.
  const int32_t grandMere = Personne("\xC9" "lo\xEF", "C\xE9" "cile", "F");
  Parents(l.pere, l.grandPere, grandMere);
  Union(l.grandPere, grandMere);
  const int32_t seconde = Personne("Leroy", "Ad\xE8le", "F");
  // The grandfather's second wife is not a parent of l.pere, so she is printed as a spouse, while
  // the grandmother has her own entry.
  Union(l.grandPere, seconde);
  PersonneRapport = l.fils;
  remplacee_.reset();
  vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}});
  const std::string pdf = dossier.File("ascendants.pdf");
  vb::Printer().SetOutputFile(pdf);
  Impression_Ascendants(kTriGeneration, 10, "DejaVu Sans");
  // The caller ends the job on a normal end; the PDF has to be finished before pdftotext reads it.
  Terminer_Impression();
  vb::SetStandInPrinters({});
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {Q(pdf), QStringLiteral("-")});
  // Also fails when the tool cannot be started, as there is then no process to wait for.
  ASSERT_TRUE(pdftotext.waitForFinished(30000));
  std::string texte = cp1252::FromUtf8(pdftotext.readAllStandardOutput().toStdString());
  // pdftotext may keep or drop the second of two blanks.
  auto simplifie = [](std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    // Newlines have just become blanks, so squeezing runs of blanks lets a text be found even when
    // it was broken over two lines. The expected texts go through the same function.
    s.erase(std::unique(s.begin(), s.end(), [](char x, char y) { return x == ' ' && y == ' '; }), s.end());
    return s;
  };
  texte = simplifie(texte);
  for (const std::string& attendu :
       {Remplacer_Param1(M(575), N(l.fils)), N(l.fils), M(760) + " 1 - " + M(759) + " 1", N(l.pere),
        M(760) + "2 - " + M(759) + "2 - " + Remplacer_Param1(M(761), N(l.fils)), N(l.grandPere),
        M(760) + "3 - " + M(759) + "4 - " + Remplacer_Param1(M(761), N(l.pere)), N(grandMere),
        M(760) + "3 - " + M(759) + "5 - " + Remplacer_Param1(M(762), N(l.pere)), N(seconde), Epouse(l.grandPere)})
    EXPECT_NE(texte.find(simplifie(attendu)), std::string::npos) << attendu << "\n" << texte;
}

TEST_F(RapportImprime, ASheetInTheStoredArialIsPrintedInTheFamilyInstalledForIt) {
  // The check makes sense where "Arial" is mapped to Liberation Sans; elsewhere the test is
  // skipped rather than failed.
  if (vb::Famille_Installee("Arial") != "Liberation Sans") GTEST_SKIP() << "fonts-liberation is not installed";
  PersonneRapport = Personne("Martin", "Jean", "H");
  remplacee_.reset();
  vb::SetStandInPrinters({{"Bureau", vb::vbPRORPortrait, vb::vbPRPSA4}});
  const std::string pdf = dossier.File("arial.pdf");
  vb::Printer().SetOutputFile(pdf);
  Impression_Ascendants(kTriGeneration, 10, "Arial");
  Terminer_Impression();
  vb::SetStandInPrinters({});
  QProcess pdffonts;
  pdffonts.start(QStringLiteral("pdffonts"), {Q(pdf)});
  ASSERT_TRUE(pdffonts.waitForFinished(30000));
  const QStringList lignes =
      QString::fromUtf8(pdffonts.readAllStandardOutput()).split(QChar(u'\n'), Qt::SkipEmptyParts);
  // Two heading lines, then one line a font.
  ASSERT_GT(lignes.size(), 2);
  for (qsizetype i = 2; i < lignes.size(); ++i)
    EXPECT_TRUE(lignes[i].contains(QStringLiteral("LiberationSans"))) << lignes[i].toStdString();
}

}  // namespace

// ---- the family sheet --------------------------------------------------------------

class FicheFamille : public RapportImprime {
 protected:
  void SetUp() override {
    RapportImprime::SetUp();
    // Spouse sheets of the family's main person do not depend on FichesConjoints, which governs
    // the children's spouses; tests that want the latter set it.
    FichesConjoints = FichesCouples = 0;
  }
  void TearDown() override {
    FichesCouples = 0;
    RapportImprime::TearDown();
  }
  // The title of the couple sheet of h and f.
  static std::string Couple(int32_t h, int32_t f) { return N(h) + " - " + N(f); }
};

TEST_F(FicheFamille, APersonAloneGetsItsSheetUnderTheFamilyTitleAndTheJobIsLeftToTheCaller) {
  const int32_t p = Personne("Martin", "Jean", "H");
  bool montre = false;
  // The value is kept once true, because the frame is hidden again by the time the report returns.
  A_ChaqueTour([&] { montre = montre || vb::Jobs().Visible(); });
  Impression_Famille(p, "Arial");
  EXPECT_EQ(Imprime(), (Fiches{{N(p), {}}}));
  EXPECT_TRUE(Texte_Imprime(Remplacer_Param1(M(746), N(p))));
  EXPECT_TRUE(montre);
  EXPECT_EQ(PoliceImpression, "Arial");
  EXPECT_EQ(Fins(), 0);
  EXPECT_FALSE(vb::Jobs().Visible());
  // Person 0 prints nothing at all.
  page_.ClearLog();
  Impression_Famille(0, "Arial");
  EXPECT_TRUE(page_.Log().empty());
}

TEST_F(FicheFamille, WithCoupleSheetsEachUnionGivesOneInPlaceOfThePersonSheetAndNoSpouseSheets) {
  const int32_t h = Personne("Martin", "Jean", "H");
  const int32_t f[] = {Personne("Durand", "Anne", "F"), Personne("Leroy", "Rose", "F"), Personne("Petit", "Lise", "F")};
  for (int32_t x : f) Union(h, x);
  FichesCouples = 1;
  Impression_Famille(h, "Arial");
  EXPECT_EQ(Noms(), (std::vector<std::string>{Couple(h, f[0]), Couple(h, f[1]), Couple(h, f[2])}));
  // Without the option: his sheet, then each wife's.
  page_.ClearLog();
  FichesCouples = 0;
  Impression_Famille(h, "Arial");
  // The wives are printed although FichesConjoints is 0 here: in this report the main person's
  // spouses follow whenever couple sheets are off.
  EXPECT_EQ(Imprime(), (Fiches{{N(h), {}}, {N(f[0]), {M(747)}}, {N(f[1]), {M(747)}}, {N(f[2]), {M(747)}}}));
  // A woman's husband is captioned 748; with couple sheets, a person
  // without union keeps its person sheet.
  const int32_t seul = Personne("Blanc", "Paul", "H");
  page_.ClearLog();
  Impression_Famille(f[1], "Arial");
  EXPECT_EQ(Imprime(), (Fiches{{N(f[1]), {}}, {N(h), {M(748)}}}));
  page_.ClearLog();
  FichesCouples = 1;
  Impression_Famille(seul, "Arial");
  EXPECT_EQ(Imprime(), (Fiches{{N(seul), {}}}));
}

TEST_F(FicheFamille, TheParentsGetTheirCoupleSheetOnlyWhenTheFatherHasAUnionWithTheMother) {
  const int32_t enfant = Personne("Martin", "Jean", "H");
  const int32_t pere = Personne("Martin", "Paul", "H"), mere = Personne("Durand", "Anne", "F");
  const int32_t autre = Personne("Leroy", "Rose", "F");
  Parents(enfant, pere, mere);
  Union(pere, autre);
  FichesCouples = 1;
  // Not married to each other: a sheet each.
  Impression_Famille(enfant, "Arial");
  EXPECT_EQ(Imprime(), (Fiches{{N(enfant), {}}, {N(pere), {M(681)}}, {N(mere), {M(683)}}}));
  // Married second: one couple sheet captioned "Père-Mère".
  Union(pere, mere);
  page_.ClearLog();
  Impression_Famille(enfant, "Arial");
  EXPECT_EQ(Imprime(), (Fiches{{N(enfant), {}}, {Couple(pere, mere), {M(681) + "-" + M(683)}}}));
  // Only the mother known: her sheet alone, in either mode.
  Ecrire_Pere(enfant, 0);
  for (int16_t couples : {0, 1}) {
    page_.ClearLog();
    FichesCouples = couples;
    Impression_Famille(enfant, "Arial");
    EXPECT_EQ(Imprime(), (Fiches{{N(enfant), {}}, {N(mere), {M(683)}}})) << couples;
  }
}

TEST_F(FicheFamille, ChildrenAreNumberedInListOrderWithTheirSexAndTheirSpousesOrCoupleSheets) {
  const int32_t pere = Personne("Martin", "Paul", "H");
  const int32_t fils = Personne("Martin", "Jean", "H");
  const int32_t fille = Personne("Martin", "Marie", "F");
  const int32_t benjamine = Personne("Martin", "Lise", "F");
  const int32_t autre = Personne("Martin", "Camille", "I");
  const int32_t bru = Personne("Durand", "Anne", "F"), gendre = Personne("Leroy", "Marc", "H");
  const int32_t conjoint = Personne("Petit", "Dominique", "H");
  // The order of these calls sets the children's numbers 1 to 4.
  for (int32_t c : {fils, fille, benjamine, autre}) Parents(c, pere, 0);
  Union(fils, bru);
  Union(gendre, fille);
  // A child of sex "I" stands as the wife of this union. The spouse's caption goes by the place
  // held in the union and not by sex, so conjoint is captioned as the husband.
  Union(conjoint, autre);
  FichesConjoints = 1;
  Impression_Famille(pere, "Arial");
  const std::string enfant = M(750) + " ";
  EXPECT_EQ(Imprime(), (Fiches{{N(pere), {}},
                               {N(fils), {enfant + "1 - " + M(749)}},
                               {N(bru), {Epouse(fils)}},
                               {N(fille), {enfant + "2 - " + M(751)}},
                               {N(gendre), {Epoux(fille)}},
                               {N(benjamine), {enfant + "3 - " + M(751)}},
                               {N(autre), {enfant + "4"}},
                               {N(conjoint), {Epoux(autre)}}}));
  // With couple sheets the married children get theirs, the child of
  // neither sex too, under its number alone.
  page_.ClearLog();
  // FichesConjoints is still 1, but a child given couple sheets gets no spouse sheets besides. The
  // unmarried daughter keeps her person sheet.
  FichesCouples = 1;
  Impression_Famille(pere, "Arial");
  EXPECT_EQ(Imprime(), (Fiches{{N(pere), {}},
                               {Couple(fils, bru), {enfant + "1 - " + M(749)}},
                               {Couple(gendre, fille), {enfant + "2 - " + M(751)}},
                               {N(benjamine), {enfant + "3 - " + M(751)}},
                               {Couple(conjoint, autre), {enfant + "4"}}}));
}

TEST_F(FicheFamille, MarkedEventsThenDocumentsComeAfterEveryFamilySheetAndAStopPrintsNone) {
  const int32_t pere = Personne("Martin", "Paul", "H");
  const int32_t fils = Personne("Martin", "Jean", "H");
  Parents(fils, pere, 0);
  Evenement_De(1, 1, {pere});
  Document(1, "Acte de naissance", "Acte");
  Placer_TriDocuments(1, 1);
  Maj_DocumentsPersonne(fils, 1, "A");
  ImprEvenements = ImprDocuments = 1;
  FichesEvenements = FichesDocuments = 1;
  Impression_Famille(pere, "Arial");
  const std::vector<std::string> noms = Noms();
  // An ASSERT, since the lines below index into the list.
  ASSERT_EQ(noms.size(), 4u) << ::testing::PrintToString(Imprime());
  EXPECT_EQ(noms[1], N(fils));
  EXPECT_EQ(noms[2], Titre_Evenement(1));
  // Only the start of the document's title is compared.
  EXPECT_EQ(noms[3].rfind("Acte de naissance", 0), 0u);
  // A stop at each stop point in turn ends the job there, with no marked
  // sheet.
  for (int arret = 1; arret <= 3; ++arret) {
    page_.ClearLog();
    int tours = 0;
    A_ChaqueTour([&] {
      // The yields are counted, so each round stops at a different one.
      if (++tours == arret) DemandeArret = true;
    });
    Impression_Famille(pere, "Arial");
    // The father has neither parents nor unions, so nothing is printed between the three stop
    // points; each round leaves his sheet alone and stops before the son's.
    EXPECT_EQ(Noms(), std::vector<std::string>{N(pere)}) << arret;
    EXPECT_EQ(Fins(), 1) << arret;
    EXPECT_FALSE(vb::Jobs().Visible());
    // A stop leaves this global flag raised; clearing it keeps it from outliving the last round.
    DemandeArret = false;
  }
}
