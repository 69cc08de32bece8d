// What the tests of the baptism and burial imports share: a test base, a
// transcription line built from its numbered fields, the records read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/events.h"
#include "base/person_texts.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/testing_base.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/strings.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

namespace testing_releves {

// `n` fields (more when a pair names a higher one) separated by ";" from the
// pairs (field number, value).
inline std::string Ligne(size_t n, const std::vector<std::pair<int, const char*>>& valeurs) {
  for (const auto& v : valeurs) n = std::max(n, static_cast<size_t>(v.first));
  std::vector<std::string> f(n + 1);
  for (const auto& v : valeurs) f[static_cast<size_t>(v.first)] = v.second;
  std::string l;
  for (size_t k = 1; k <= n; ++k) l.append(k > 1 ? ";" : "").append(f[k]);
  return l.append("\r\n");
}

// The five parts of a person's identity text joined by ";".
inline std::string Identite(int32_t n) {
  return Lire_Nom(n) + ";" + Lire_Prenom(n) + ";" + Lire_AutresPrenoms(n) + ";" + Lire_JourNaissanceCode(n) + ";" +
         Lire_JourDecesCode(n);
}

// The role of person n in its first event.
inline std::string Role(int32_t n) { return Lire_RoleEvenement(n, 1); }

// The progress lines an import shows, each once.
struct VueProgression : vb::JobView {
  VueProgression() { vb::Jobs().SetView(this); }
  ~VueProgression() override { vb::Jobs().SetView(nullptr); }
  std::vector<std::string> lignes;
  void JobChanged() override {
    const std::string& l = vb::Jobs().Line2();
    if (!l.empty() && (lignes.empty() || lignes.back() != l)) lignes.push_back(l);
  }
  void HourglassChanged(bool) override {}
};

class Releve : public ::testing::Test {
 protected:
  using Importeur = std::function<bool(const std::string& paroisse)>;
  explicit Releve(Importeur importeur) : importeur_(std::move(importeur)) {}
  void SetUp() override {
    ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
    DossierTravail = base.dossier.Path();
  }
  void TearDown() override {
    if (vb::Jobs().Visible()) vb::Jobs().End();
    Fermer_Catalogue();
  }
  // Imports the bytes as the file Rel.1750.txt into the base Rel.tv2.
  bool Importer(const std::string& octets, const std::string& paroisse = "Saint Malo") {
    if (BaseOuverte == "1") Fermer_Base();
    NomFichier = base.dossier.File("Rel.1750.txt");
    testing_support::WriteFile(NomFichier, octets);
    base.Choisir("Rel.tv2");
    NomBase = "Rel";
    return importeur_(paroisse);
  }

  testing_support::BaseDeTest base{"Rel.tv2"};
  testing_support::ScriptedMessages messages;

 private:
  Importeur importeur_;
};

}  // namespace testing_releves
