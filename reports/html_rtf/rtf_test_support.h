// Test fixture of the RTF writers: the HTML writers' base (French
// catalogue, today fixed), every data item of the person sheet set, the
// name shown as first name and surname, and the document written on #88.
// Every document a test writes must pass the strict check of
// testing/rtf_checks.h.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/reference_numbering.h"
#include "base/settings_general.h"
#include "reports/html_rtf/html_test_support.h"
#include "reports/html_rtf/r_rtf.h"
#include "testing/rtf_checks.h"

namespace rtf_test {

class RtfTest : public html_test::HtmlTest {
 protected:
  void SetUp() override {
    HtmlTest::SetUp();
    ancienAffichage_ = AffichageNom;
    AffichageNom = {};
    AffichageNom[1] = "FNAM";
    AffichageNom[2] = "BIRN";
    for (int16_t* option : {&ImprParents, &ImprEnfants, &ImprConjoints, &ImprTexte, &ImprLiens, &ImprDocuments,
                            &ImprEvenements, &ImprFratrie})
      *option = 1;
    MarquesEvenementsRtf.clear();
    MarquesDocumentsRtf.clear();
  }
  void TearDown() override {
    if (Rtf88().IsOpen()) Rtf88().Close();
    NumerosDeCujus1.clear();
    NumerosDeCujus2.clear();
    AscendantsDeCujus1.clear();
    DescendantsDeCujus2.clear();
    AffichageNom = ancienAffichage_;
    HtmlTest::TearDown();
  }

  // A whole document (head, page header, `corps`, closing brace) in
  // `nom`; its text, checked.
  std::string Document(const std::function<void()>& corps, const std::string& nom = "essai.rtf") {
    const std::string chemin = dossier.File(nom);
    Rtf88().Open(chemin);
    RTF_EnteteDocument("Times New Roman");
    RTF_EntetePage("Essai");
    corps();
    RTF_FinDocument();
    const std::string rtf = Lire(chemin);
    EXPECT_EQ(testing_support::Fautes_Rtf(rtf), "");
    return rtf;
  }
  // The lines the body of a document wrote (between the page footer and
  // the closing brace).
  std::vector<std::string> Corps(const std::function<void()>& corps) {
    const std::string rtf = Document(corps);
    std::vector<std::string> lignes;
    size_t debut = 0;
    for (size_t crlf = rtf.find("\r\n"); crlf != std::string::npos; crlf = rtf.find("\r\n", debut)) {
      lignes.push_back(rtf.substr(debut, crlf - debut));
      debut = crlf + 2;
    }
    // 7 head lines, 8 page lines, then the body, then "}".
    EXPECT_GE(lignes.size(), 16u);
    EXPECT_EQ(lignes.back(), "}");
    return std::vector<std::string>(lignes.begin() + 15, lignes.end() - 1);
  }
  // The plain text of the body, as a reader gets it.
  std::string Texte(const std::function<void()>& corps) { return testing_support::Texte_Rtf(Document(corps)); }

  static bool Contient(const std::vector<std::string>& lignes, const std::string& ligne) {
    for (const std::string& l : lignes)
      if (l == ligne) return true;
    return false;
  }

 private:
  std::array<std::string, 11> ancienAffichage_;
};

}  // namespace rtf_test
