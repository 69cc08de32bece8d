// The export window over both record layers: one family written through
// the layer into a .tv2 base, then into a new .tvd base, is walked into
// the same selection and written by the GEDCOM and exchange-file writers
// into the same records, whatever the width of the base's numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/message.h"
#include "exchange/gedcom/export_test_support.h"
#include "exchange/gedcom/exporter_gedcom.h"
#include "exchange/gedcom/exporter_geneanet.h"
#include "exchange/selection_export.h"
#include "legacy/testing_couche_tvd.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "ui/exchange/frm_exporter.h"
#include "ui/main/entrees_fenetres.h"

using testing_support::ScriptedMessages;

namespace {

// What one layer gave: the walk's marks and the two files written.
struct Exports {
  std::string marques, gedcom, tvr, base;
};

class ExportDeuxCouches : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    vb::RegisterForm("FrmNom", [] { return new vb::Form("FrmNom"); });
    DossierTravail = dossier.Path();
    NomBase = "Essai";
  }
  void TearDown() override {
    if (vb::Form* f = vb::FindForm("FrmExporter")) f->Unload();
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmNom");
    if (vb::Jobs().Visible()) vb::Jobs().End();
    Auteur.clear();
    Adresse = {};
    PersonneAffichee = 0;
    BaseTest::TearDown();
  }
  static int32_t P(const std::string& identite, const std::string& sexe, const std::string& texte = "") {
    return testing_support::Personne_Base(identite, texte, sexe);
  }

  // The family, after 300 others (2-byte numbers with a NUL or a byte above
  // 127): a man with two wives, a child of each, a grandchild, a link, an
  // event of two participants and a document; the man's descendants walked
  // and exported in both formats.
  Exports Exporter(const std::string& suffixe) {
    // The base's own settings, read again by every new base.
    Auteur = "Jean Martin";
    Adresse = {};
    Adresse[1] = "12 rue des Lilas";
    for (int i = 0; i < 300; ++i) P("AUTRE;Louis;;;", "H");
    const int32_t h = P("MARTIN;Jean;;12/3;", "H", "$Lyon"), a = P("ARNAUD;Anne;;;", "F"), b = P("BRUN;Rose;;;", "F");
    Ecrire_AnneeNaissance(h, "1800");
    const int32_t fa = P("MARTIN;Paul;;;", "H"), fb = P("MARTIN;Lise;;;", "F"), pf = P("MARTIN;Luc;;;", "H");
    const int32_t voisin = P("LEROY;Marc;;;", "H");
    testing_support::Union_Base(h, a, "@Lyon", "1825");
    testing_support::Union_Base(h, b, "@Vienne", "1835");
    testing_support::Enfant_Base(fa, h, a);
    testing_support::Enfant_Base(fb, h, b);
    testing_support::Enfant_Base(pf, fa, 0);
    Maj_LiensPersonne(h, voisin, "Voisin", "A");
    const int32_t ev = ++NumeroMaxEvenement;
    Ecrire_EnteteEvenement(ev, Construire_EnteteEvenement(-18129, 0, 0, 0, 0));
    Ecrire_TexteEvenement(ev, std::string("Lyon") + '\0' + "recensement" + '\0' + "CENS");
    Inserer_Evenement(ev);
    TriEvenementsModifie = "1";
    for (int32_t p : {h, fb}) {
      Maj_EvenementsPersonne(p, ev, "WITN", "A");
      Maj_LiensEvenement(ev, p, "A");
    }
    Document(1, "Acte de mariage", "ACTE");
    Maj_DocumentsPersonne(h, 1, "A");

    Exports x;
    Enregistrer_FenetreExporter();
    const auto lancer = [&](FormatExport format, const std::string& fichier) {
      PersonneAffichee = h;
      auto& f = *static_cast<FrmExporter*>(vb::BringForward("FrmExporter"));
      PersonneChoisie = h;
      f.OptExport(1).SetValue(true);
      f.ChkCollateraux.SetValue(1);
      f.CmdSélection.SetValue(true);
      if (x.marques.empty()) x.marques = SelectionExport;
      f.ChxFormat(format).SetValue(true);
      EXPECT_TRUE(f.CmdLancer.Enabled());
      const std::string chemin = dossier.File(fichier);
      ScriptedMessages messages;
      messages.AllowAnyMsgBox(vb::vbOK);
      messages.ExpectSaveFile(chemin);
      f.CmdLancer.SetValue(true);
      for (const std::string& m : messages.MsgBoxPrompts()) ADD_FAILURE() << format << ": " << m;
      vb::CollectUnloaded();
      return vb::FileExists(chemin) ? testing_support::ReadFile(chemin) : std::string();
    };
    x.gedcom = lancer(kFormatGedcom, "famille" + suffixe + ".ged");
    x.tvr = lancer(kFormatTelvora, "famille" + suffixe + ".tvr");
    // The whole base as the converter's command writes it.
    CheminGedcom = dossier.File("base" + suffixe + ".ged");
    EXPECT_EQ(Exporter_Geneanet(), FinExport::Complete);
    x.base = testing_support::ReadFile(CheminGedcom);
    return x;
  }
  // The lines of a file from the first that starts with `debut` to the
  // first after it that starts with `fin` (included; "": to the end).
  static std::vector<std::string> Depuis(const std::string& texte, const std::string& debut,
                                         const std::string& fin = "") {
    std::vector<std::string> lignes;
    size_t i = 0;
    bool dedans = false;
    while (i < texte.size()) {
      size_t j = texte.find("\r\n", i);
      if (j == std::string::npos) j = texte.size();
      std::string ligne = texte.substr(i, j - i);
      if (!dedans && ligne.starts_with(debut)) dedans = true;
      if (dedans) lignes.push_back(ligne);
      if (dedans && !fin.empty() && ligne.starts_with(fin)) break;
      i = j + 2;
    }
    return lignes;
  }
};

TEST_F(ExportDeuxCouches, TheSameFamilyIsSelectedAndWrittenAlikeFromBothLayers) {
  const Exports tv2 = Exporter("2");
  Exports tvd;
  {
    testing_support::CoucheTvd couche;
    ASSERT_TRUE(couche.Creee());
    tvd = Exporter("d");
  }
  // The walk: the man, his wives, children and grandchild, none of the
  // others.
  ASSERT_EQ(tv2.marques.size(), 308u);
  for (int32_t p = 301; p <= 306; ++p) EXPECT_NE(tv2.marques[static_cast<size_t>(p)], '\0') << p;
  EXPECT_EQ(tv2.marques.find_first_not_of('\0', 1), 301u);
  EXPECT_EQ(tv2.marques, tvd.marques);

  // The records from the first individual on: the head names the program.
  ASSERT_FALSE(tv2.gedcom.empty());
  const std::vector<std::string> g2 = Depuis(tv2.gedcom, "0 @"), gd = Depuis(tvd.gedcom, "0 @");
  ASSERT_FALSE(g2.empty()) << tv2.gedcom;
  EXPECT_EQ(g2, gd);
  for (const char* nom : {"ARNAUD", "BRUN", "/MARTIN/", "Luc", "recensement"})
    EXPECT_NE(tv2.gedcom.find(nom), std::string::npos) << nom;
  EXPECT_EQ(tv2.gedcom.find("AUTRE"), std::string::npos);

  ASSERT_FALSE(tv2.tvr.empty());
  // The records, not the keyword definitions and index of the new bases.
  const std::vector<std::string> t2 = Depuis(tv2.tvr, "[INDIVIDUS]", "[FIN EVENEMENTS]");
  const std::vector<std::string> td = Depuis(tvd.tvr, "[INDIVIDUS]", "[FIN EVENEMENTS]");
  ASSERT_FALSE(t2.empty()) << tv2.tvr;
  EXPECT_EQ(t2, td);

  // The whole base: every person and family, the families found through
  // the parents' union lists and the children's lists.
  const std::vector<std::string> b2 = Depuis(tv2.base, "0 @"), bd = Depuis(tvd.base, "0 @");
  ASSERT_FALSE(b2.empty()) << tv2.base;
  EXPECT_EQ(b2, bd);
  for (const char* fam : {"1 FAMS @F1@", "1 FAMS @F2@", "1 FAMC @F1@", "1 FAMC @F2@"})
    EXPECT_NE(tv2.base.find(fam), std::string::npos) << fam;
}

}  // namespace
