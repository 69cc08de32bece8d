// The RTF reports made of person sheets: the sheets each writes and their
// headings, the stop request and the offer to open the finished document.
#include "reports/html_rtf/rtf_rapports.h"

#include <gtest/gtest.h>

#include <set>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/display_names.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "common/message.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "reports/html_rtf/rtf_fiches.h"
#include "reports/html_rtf/rtf_test_support.h"
#include "testing/recording_desktop.h"
#include "testing/scripted_messages.h"

namespace {

std::string M(int n) { return Lire_Message(n); }

// A sheet of the document: its bold title and its heading lines.
struct Fiche {
  std::string titre;
  std::vector<std::string> entete;
  bool operator==(const Fiche&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Fiche& f) {
  os << "{" << f.titre;
  for (const std::string& l : f.entete) os << " | " << l;
  return os << "}";
}
using Fiches = std::vector<Fiche>;

// The text between `debut` and `fin` in `ligne` from `depuis`; nullopt
// when not there.
std::optional<std::string> Entre(const std::string& ligne, const std::string& debut, const std::string& fin) {
  const size_t a = ligne.find(debut);
  if (a == std::string::npos) return std::nullopt;
  const size_t b = ligne.find(fin, a + debut.size());
  if (b == std::string::npos) return std::nullopt;
  return ligne.substr(a + debut.size(), b - a - debut.size());
}

class RapportRtf : public rtf_test::RtfTest {
 protected:
  void SetUp() override {
    RtfTest::SetUp();
    for (int16_t* option : {&ImprParents, &ImprEnfants, &ImprConjoints, &ImprTexte, &ImprLiens, &ImprDocuments,
                            &ImprEvenements, &ImprFratrie})
      *option = 0;
    FichesConjoints = 1;
    DemandeArret = false;
    Implexe = 1;
    MarqueDonnee.clear();
    CheminSortie = dossier.File("rapport.rtf");
  }
  void TearDown() override {
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().SetClock(nullptr);
    vb::Jobs().End();
    FichesConjoints = FichesEvenements = FichesDocuments = 0;
    DemandeArret = false;
    PersonneRapport = 0;
    Implexe = 0;
    MarqueDonnee.clear();
    CheminSortie.clear();
    RtfTest::TearDown();
  }

  // Runs a driver that ends with the offer, answered `reponse`.
  void Ecrire(const std::function<void()>& rapport, int reponse = vb::vbNo) {
    testing_support::ScriptedMessages messages;
    messages.ExpectMsgBox(Remplacer_Param1(M(569), CheminSortie), reponse);
    rapport();
    EXPECT_EQ(messages.asked().at(0).buttons, vb::vbYesNo + vb::vbQuestion);
    EXPECT_FALSE(vb::Jobs().Visible());
  }
  // The document written, checked; `fini` says whether it must end with
  // its closing brace.
  std::string Document_Ecrit(bool fini = true) const {
    const std::string rtf = vb::FileExists(CheminSortie) ? Lire(CheminSortie) : "";
    if (fini) {
      EXPECT_EQ(testing_support::Fautes_Rtf(rtf), "");
    }
    EXPECT_EQ(rtf.ends_with("\r\n}\r\n"), fini);
    return rtf;
  }
  // The sheets of the document written, in order.
  Fiches Ecrites(bool fini = true) const {
    const std::string rtf = Document_Ecrit(fini);
    Fiches f;
    size_t debut = 0;
    for (size_t crlf = rtf.find("\r\n"); crlf != std::string::npos; crlf = rtf.find("\r\n", debut)) {
      const std::string ligne = rtf.substr(debut, crlf - debut);
      debut = crlf + 2;
      if (ligne.starts_with("\\li0\\sl0\\tx0\\tx424")) {
        if (auto t = Entre(ligne, "{\\plain \\b\\f0 ", "}{\\plain \\b\\f0 \\par }"); t) f.push_back({*t, {}});
        else if (auto e = Entre(ligne, "{\\tab \\plain \\ul\\f0\\fs20 ", "}{\\plain \\f0\\fs20 \\par }"); e && !f.empty())
          f.back().entete.push_back(*e);
      }
    }
    return f;
  }
  std::vector<std::string> Titres(bool fini = true) const {
    std::vector<std::string> t;
    for (const Fiche& f : Ecrites(fini)) t.push_back(f.titre);
    return t;
  }

  static std::string N(int32_t p) { return Cnvt_Rtf(Nom_Personne(p)); }
  static std::string E(const std::string& texte) { return Cnvt_Rtf(texte); }
  static std::string Liste(std::initializer_list<int32_t> numeros) {
    std::string l;
    for (int32_t n : numeros) l += Coder_Long(n);
    return l;
  }
  // Event e with its participants, in the person's and the event's lists.
  static void Evenement_De(int32_t e, std::initializer_list<int32_t> participants) {
    Evenement(e, vb::DayNumber(1900, 1, static_cast<int>(e)), "CENS", "e" + std::to_string(e));
    for (int32_t p : participants) {
      Maj_LiensEvenement(e, p, "A");
      Maj_EvenementsPersonne(p, e, "PRIN", "A");
    }
  }
  static std::string T(int32_t e) { return E(Libelle_TypeEvenement(e) + " e" + std::to_string(e)); }
  // Every yield runs `pompe`.
  void A_ChaqueTour(std::function<void()> pompe) {
    vb::Jobs().SetClock([this] { return horloge_ += 100; });
    vb::Jobs().SetEventPump(std::move(pompe));
  }
  int64_t horloge_ = 0;
};

// ---- event lists ---------------------------------------------------------------

TEST_F(RapportRtf, AnEventListWritesEachEventOnceThenTheParticipantsInPersonOrderWithTheirOtherEvents) {
  const int32_t zoe = Personne_Essai("ZOLA;Zoé;;;", "F");
  const int32_t anne = Personne_Essai("ARNAUD;Anne;;;", "F");
  const int32_t luc = Personne_Essai("MOREL;Luc;;;", "H");
  // The person order: Anne, Luc, Zoé.
  NbPersonnesTriees = 3;
  Placer_TriPersonnes(1, anne);
  Placer_TriPersonnes(2, luc);
  Placer_TriPersonnes(3, zoe);
  Evenement_De(1, {zoe, anne});
  Evenement_De(2, {luc});
  Evenement_De(3, {zoe, luc});  // not listed: met through Zoé, then not again with Luc
  Evenement_De(4, {anne});      // not listed
  FichesEvenements = 1;
  Ecrire([&] { RTF_ListeEvenements(Liste({2, 1}), "Arial"); });
  EXPECT_EQ(Titres(), (std::vector<std::string>{T(2), T(1), N(anne), T(4), N(luc), T(3), N(zoe)}));
  EXPECT_NE(Document_Ecrit().find(E(M(643))), std::string::npos);
  EXPECT_EQ(vb::Jobs().Title(), M(745));
  EXPECT_EQ(vb::Jobs().Line1(), M(643));

  // Without the participants' sheets: the listed events alone.
  FichesEvenements = 0;
  Ecrire([&] { RTF_ListeEvenements(Liste({2, 1}), "Arial"); });
  EXPECT_EQ(Titres(), (std::vector<std::string>{T(2), T(1)}));
}

TEST_F(RapportRtf, TheDocumentsOfAnEventListComeAtTheEndInTitleOrderWithThoseOfTheSheets) {
  const int32_t luc = Personne_Essai("MOREL;Luc;;;", "H");
  Evenement_De(1, {luc});
  Evenement_De(2, {luc});
  Document_Complet(1, "Registre", "f.txt");
  Document_Complet(2, "Acte", "f.txt");
  Document_Complet(3, "Photo", "f.txt");
  Document_Complet(4, "Carte", "f.txt");  // of no listed event and no sheet
  Maj_DocumentsEvenement(1, 1, "A");
  Maj_DocumentsEvenement(1, 2, "A");
  Maj_DocumentsPersonne(luc, 3, "A");
  NbPersonnesTriees = 1;
  Placer_TriPersonnes(1, luc);
  // The title order: Acte, Carte, Photo, Registre.
  Placer_TriDocuments(1, 2);
  Placer_TriDocuments(2, 4);
  Placer_TriDocuments(3, 3);
  Placer_TriDocuments(4, 1);
  FichesEvenements = FichesDocuments = 1;
  Ecrire([&] { RTF_ListeEvenements(Liste({1}), "Arial"); });
  // Luc's own document in his sheet, then again among the closing ones.
  EXPECT_EQ(Titres(), (std::vector<std::string>{T(1), N(luc), T(2), " Photo", " Acte", " Photo", " Registre"}));
}

// ---- family and individual sheets ---------------------------------------------------

TEST_F(RapportRtf, AFamilySheetHeadsParentsSpousesChildrenAndTheChildrensSpouses) {
  const int32_t pere = Personne_Essai("DURAND;Paul;;;", "H");
  const int32_t mere = Personne_Essai("ROUX;Marie;;;", "F");
  // A person of neither sex, recorded as the wife of two unions, the
  // second also with a union without a husband.
  const int32_t p = Personne_Essai("DURAND;Claude;;;", "I", "", pere, mere);
  const int32_t mari1 = Personne_Essai("MOREL;Luc;;;", "H");
  const int32_t mari2 = Personne_Essai("BLANC;Marc;;;", "H");
  Union_Essai(mari1, p);
  Union_Essai(0, p);
  Union_Essai(mari2, p);
  const int32_t fils = Personne_Essai("MOREL;Jean;;;", "H", "", mari1, p);
  const int32_t fille = Personne_Essai("MOREL;Lise;;;", "F", "", mari1, p);
  const int32_t enfant = Personne_Essai("MOREL;Dominique;;;", "I", "", mari1, p);
  const int32_t bru = Personne_Essai("PETIT;Rose;;;", "F");
  const int32_t gendre = Personne_Essai("LEROY;Yves;;;", "H");
  Union_Essai(fils, bru);
  Union_Essai(gendre, fille);
  Union_Essai(fils, 0);  // no wife: no sheet
  Ecrire([&] { RTF_Famille(p, "Arial"); });
  const Fiches attendu = {
      {N(p), {""}},
      {N(pere), {E(M(681))}},
      {N(mere), {E(M(683))}},
      {N(mari1), {E(M(748))}},
      {N(mari2), {E(M(748))}},
      {N(fils), {E(M(750) + " 1 - " + M(749))}},
      {N(bru), {E(Remplacer_Param1(M(752), Nom_Personne(fils)))}},
      {N(fille), {E(M(750) + " 2 - " + M(751))}},
      {N(gendre), {E(Remplacer_Param1(M(753), Nom_Personne(fille)))}},
      {N(enfant), {E(M(750) + " 3")}},
  };
  EXPECT_EQ(Ecrites(), attendu);
  EXPECT_NE(Document_Ecrit().find(E(Remplacer_Param1(M(746), Nom_Personne(p)))), std::string::npos);
  EXPECT_EQ(vb::Jobs().Line1(), Remplacer_Param1(M(746), Nom_Personne(p)));

  // Without FichesConjoints the children's spouses are left out, not the
  // person's own.
  FichesConjoints = 0;
  Ecrire([&] { RTF_Famille(fils, "Arial"); });
  EXPECT_EQ(Titres(), (std::vector<std::string>{N(fils), N(mari1), N(p), N(bru)}));
}

TEST_F(RapportRtf, AnIndividualSheetHeadsTheSpousesConjointOrConjointe) {
  const int32_t h = Personne_Essai("MOREL;Luc;;;", "H");
  const int32_t f1 = Personne_Essai("ROUX;Anne;;;", "F");
  const int32_t f2 = Personne_Essai("BLANC;Rose;;;", "F");
  Union_Essai(h, f1);
  Union_Essai(h, 0);
  Union_Essai(h, f2);
  Ecrire([&] { RTF_FicheIndividuelle(h, "Arial"); });
  EXPECT_EQ(Ecrites(), (Fiches{{N(h), {""}}, {N(f1), {E(M(747))}}, {N(f2), {E(M(747))}}}));
  EXPECT_NE(Document_Ecrit().find(E("Fiche de " + Nom_Personne(h))), std::string::npos);
  Ecrire([&] { RTF_FicheIndividuelle(f1, "Arial"); });
  EXPECT_EQ(Ecrites(), (Fiches{{N(f1), {""}}, {N(h), {E(M(748))}}}));
  FichesConjoints = 0;
  Ecrire([&] { RTF_FicheIndividuelle(h, "Arial"); });
  EXPECT_EQ(Titres(), std::vector<std::string>{N(h)});
}

TEST_F(RapportRtf, NoPersonWritesNoFileAndAsksNothing) {
  const std::vector<std::function<void()>> rapports = {
      [] { RTF_Famille(0, "Arial"); },
      [] { RTF_FicheIndividuelle(0, "Arial"); },
      [] { RTF_Ascendants(0, 10, "Arial"); },
      [] { RTF_Descendants(0, 10, "Arial"); },
  };
  for (const auto& rapport : rapports) {
    testing_support::ScriptedMessages messages;
    rapport();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_FALSE(vb::FileExists(CheminSortie));
    EXPECT_FALSE(vb::Jobs().Visible());
  }
}

// ---- ancestors and descendants ------------------------------------------------------

TEST_F(RapportRtf, AncestorAndDescendantRootsAndTheOtherParentLeftOutOfTheSpouses) {
  const int32_t gp = Personne_Essai("MARTIN;Louis;;;", "H", "1800");
  const int32_t pere = Personne_Essai("MARTIN;Paul;;;", "H", "1830", gp);
  const int32_t mere = Personne_Essai("ROUX;Anne;;;", "F", "1832");
  const int32_t seconde = Personne_Essai("BLANC;Rose;;;", "F", "1835");
  const int32_t fils = Personne_Essai("MARTIN;Jean;;;", "H", "1860", pere, mere);
  Union_Essai(pere, mere);
  Union_Essai(pere, seconde);
  PersonneRapport = fils;
  Ecrire([&] { RTF_Ascendants(0, 10, "Arial"); });
  const Fiches asc = Ecrites();
  ASSERT_GE(asc.size(), 1u);
  EXPECT_EQ(asc[0], (Fiche{N(fils), {E(M(760) + " 1 - " + M(759) + " 1")}}));
  // The father's second wife follows his sheet; the mother has her own entry.
  std::vector<std::string> titres;
  for (const Fiche& f : asc) titres.push_back(f.titre);
  EXPECT_EQ(std::count(titres.begin(), titres.end(), N(mere)), 1);
  const auto p = std::find(titres.begin(), titres.end(), N(pere));
  ASSERT_NE(p, titres.end());
  ASSERT_NE(p + 1, titres.end());
  EXPECT_EQ(*(p + 1), N(seconde));
  EXPECT_EQ(asc[static_cast<size_t>(p + 1 - titres.begin())].entete,
            std::vector<std::string>{E(Remplacer_Param1(M(752), Nom_Personne(pere)))});
  EXPECT_EQ(vb::Jobs().Title(), M(758));

  PersonneRapport = gp;
  Ecrire([&] { RTF_Descendants(0, 10, "Arial"); });
  const Fiches desc = Ecrites();
  ASSERT_GE(desc.size(), 1u);
  EXPECT_EQ(desc[0], (Fiche{N(gp), {E(M(760) + " 1")}}));
  EXPECT_EQ(vb::Jobs().Title(), M(763));
  EXPECT_NE(Document_Ecrit().find(E(Remplacer_Param1(M(702), Nom_Personne(gp)))), std::string::npos);
}

// ---- kinship -------------------------------------------------------------------

TEST_F(RapportRtf, ASearchStoppedAtItsLimitStillWritesTheWifeOfEachFather) {
  // Fifteen generations of married ancestors: more than the search lists,
  // which can stop between a father and the mother of the child he was
  // reached through.
  PersonneRapport = Personne_Essai("RACINE;Jean;;;", "H");
  const auto couples = Ascendance_Mariee(PersonneRapport, 15);
  testing_support::ScriptedMessages messages;
  messages.ExpectMsgBox("Recherche limit\xE9" "e - Plus de 32.000 Ascendants").ExpectMsgBox("afficher", vb::vbNo);
  RTF_Ascendants(0, 15, "Arial");
  EXPECT_TRUE(messages.AllUsed());
  const std::vector<std::string> titres = Titres();
  const std::set<std::string> ecrits(titres.begin(), titres.end());
  EXPECT_EQ(ecrits.size(), titres.size());
  std::vector<std::string> oubliees;
  for (const auto& [pere, mere] : couples)
    if (ecrits.contains(N(pere)) && !ecrits.contains(N(mere))) oubliees.push_back(N(mere));
  EXPECT_EQ(oubliees, std::vector<std::string>{});
  EXPECT_GT(titres.size(), 32000u);
}

TEST_F(RapportRtf, AKinshipReportWritesEachRowsBoxesOfItsLevelHeadedByTheirLinks) {
  const int32_t pere = Personne_Essai("MARTIN;Paul;;;", "H");
  const int32_t mere = Personne_Essai("ROUX;Anne;;;", "F");
  const int32_t fille = Personne_Essai("MARTIN;Lise;;;", "F", "", pere, mere);
  const int32_t enfant = Personne_Essai("MARTIN;Dominique;;;", "I", "", pere);
  NomPolice = "Arial";
  // Boxes 1-4: the father and mother (level 2), the daughter and the other
  // child (level 1); row 1 holds boxes 1, 3 and 2 (3 is of the other
  // level and is passed over), row 2 boxes 3 and 4.
  Ecrire([&] {
    RTF_Parente(Liste({pere, mere, fille, enfant}), Liste({0, 0, 1, 1}), Liste({0, 0, 2, 0}), Liste({2, 2, 1, 1}),
                Liste({1, 3, 2, 3, 4}), Liste({3, 2}));
  });
  const Fiches attendu = {
      {N(pere), {""}},
      {N(mere), {""}},
      {N(fille), {E(Remplacer_Param1(M(765), Nom_Personne(pere)) + " et d'" + Nom_Personne(mere))}},
      {N(enfant), {E(Remplacer_Param1(M(766), Nom_Personne(pere)))}},
  };
  EXPECT_EQ(Ecrites(), attendu);
  EXPECT_NE(Document_Ecrit().find("{\\fonttbl"), std::string::npos);
  EXPECT_NE(Document_Ecrit().find("Arial"), std::string::npos);
  EXPECT_EQ(vb::Jobs().Title(), M(768));
}

// ---- search lists ------------------------------------------------------------------

TEST_F(RapportRtf, ASearchListHeadsEachPersonByTheMatchedDataAndEqualNeighboursGiveOneSheet) {
  const int32_t a = Personne_Essai("MARTIN;Jean;;;", "H", "1850");  // a birth year only
  const int32_t b = Personne_Essai("MARTIN;Paul;;;", "H");
  MarqueDonnee = "|";
  Rtf88().Open(CheminSortie);
  RTF_EnteteDocument("Arial");
  {
    // A stage of the output's job, whose frame it leaves up.
    const vb::Job sortie{std::string()};
    std::string ligne;
    vb::Jobs().SetEventPump([&] { ligne = vb::Jobs().Line1(); });
    RTF_ListeRecherche(Liste({a, a, b, a}), "Nom", "MARTIN");
    vb::Jobs().SetEventPump(nullptr);
    EXPECT_TRUE(vb::Jobs().Visible());
    EXPECT_EQ(ligne, "Nom MARTIN");
  }
  EXPECT_FALSE(vb::Jobs().Visible());
  RTF_FinDocument();
  // A birth year alone is the birth line; nothing known, an empty label.
  const std::string naissance = Lire_Message(754) + " : 1850";
  EXPECT_EQ(Ecrites(), (Fiches{{N(a), {naissance}}, {N(b), {""}}, {N(a), {naissance}}}));
  EXPECT_NE(Document_Ecrit().find("Nom MARTIN"), std::string::npos);
}

// ---- stopping and the offer ---------------------------------------------------------

TEST_F(RapportRtf, AStopDuringAFamilySheetIsSeenAfterThePersonTheParentsOrTheSpousesOnly) {
  const int32_t pere = Personne_Essai("DURAND;Paul;;;", "H");
  const int32_t p = Personne_Essai("DURAND;Luc;;;", "H", "", pere);
  const int32_t femme = Personne_Essai("ROUX;Anne;;;", "F");
  Union_Essai(p, femme);
  const int32_t c1 = Personne_Essai("DURAND;Jean;;;", "H", "", p, femme);
  const int32_t c2 = Personne_Essai("DURAND;Lise;;;", "F", "", p, femme);
  struct Cas {
    int tour;  // the yield that sees the stop
    std::vector<std::string> titres;
  };
  const Cas cas[] = {
      {1, {N(p)}},
      {2, {N(p), N(pere)}},
      {3, {N(p), N(pere), N(femme)}},
      // Requested while the children are written: the document is finished.
      {4, {N(p), N(pere), N(femme), N(c1), N(c2)}},
  };
  for (const Cas& c : cas) {
    int tours = 0;
    A_ChaqueTour([&] {
      if (++tours == c.tour) DemandeArret = true;
    });
    testing_support::ScriptedMessages messages;
    if (c.tour == 4) messages.ExpectMsgBox(Remplacer_Param1(M(569), CheminSortie), vb::vbNo);
    RTF_Famille(p, "Arial");
    const bool fini = c.tour == 4;
    EXPECT_EQ(Titres(fini), c.titres) << c.tour;
    EXPECT_FALSE(vb::Jobs().Visible());
    EXPECT_FALSE(Rtf88().IsOpen());
    DemandeArret = false;
  }
}

TEST_F(RapportRtf, AStoppedReportHasNoClosingBraceAndAsksNothing) {
  const int32_t gp = Personne_Essai("MARTIN;Louis;;;", "H", "1800");
  const int32_t pere = Personne_Essai("MARTIN;Paul;;;", "H", "1830", gp);
  const int32_t fils = Personne_Essai("MARTIN;Jean;;;", "H", "1860", pere);
  Evenement_De(1, {fils});
  Evenement_De(2, {pere});
  // The stop is requested once the document is begun (a stop during the
  // search of ancestors or descendants writes nothing at all).
  A_ChaqueTour([this] {
    if (vb::FileExists(CheminSortie)) DemandeArret = true;
  });
  const std::vector<std::pair<std::function<void()>, std::vector<std::string>>> cas = {
      {[&] { PersonneRapport = fils; RTF_Ascendants(0, 10, "Arial"); }, {N(fils)}},
      {[&] { PersonneRapport = gp; RTF_Descendants(0, 10, "Arial"); }, {}},
      {[&] { RTF_ListeEvenements(Liste({1, 2}), "Arial"); }, {T(1)}},
      {[&] { RTF_FicheIndividuelle(fils, "Arial"); }, {N(fils)}},
  };
  for (const auto& [rapport, titres] : cas) {
    testing_support::ScriptedMessages messages;
    if (vb::FileExists(CheminSortie)) vb::Kill(CheminSortie);
    rapport();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(Titres(false), titres);
    EXPECT_FALSE(vb::Jobs().Visible());
    EXPECT_FALSE(Rtf88().IsOpen());
  }
}

TEST_F(RapportRtf, YesToTheOfferOpensTheDocumentAndAFailingOpenerNamesIt) {
  const int32_t p = Personne_Essai("MARTIN;Jean;;;", "H");
  testing_support::RecordingDesktop bureau;
  Ecrire([&] { RTF_FicheIndividuelle(p, "Arial"); }, vb::vbNo);
  EXPECT_TRUE(bureau.opened.empty());
  Ecrire([&] { RTF_FicheIndividuelle(p, "Arial"); }, vb::vbYes);
  EXPECT_EQ(bureau.opened, std::vector<std::string>{CheminSortie});
  bureau.succeeds = false;
  {
    testing_support::ScriptedMessages messages;
    // The question and the failure name the document, so that it is found.
    messages.ExpectMsgBox(Remplacer_Param1(M(569), CheminSortie), vb::vbYes)
        .ExpectMsgBox(Remplacer_Param1(M(576), CheminSortie));
    RTF_FicheIndividuelle(p, "Arial");
  }
  // The document is whole all the same.
  EXPECT_EQ(Titres(), std::vector<std::string>{N(p)});
}

}  // namespace
