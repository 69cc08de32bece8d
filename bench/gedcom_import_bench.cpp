// Imports generated GEDCOM files (written the way other programs write them)
// of 2,000, 10,000 and 100,000 persons, each beside a plain line-by-line read
// of the same file by the platform's line reader. With GARDER_SORTIE set to
// a folder, the base, its side file and the summary of each size's last
// import are kept there (gedcom_<persons>.tv2, .import.txt, .resume.txt), to
// be compared with those of another build.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "bench/dossier_temporaire.h"
#include "bench/grande_base.h"
#include "common/dates.h"
#include "common/message.h"
#include "exchange/gedcom/importer_gedcom.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "tools/gedcom_generator.h"

namespace {

// Every question answered No, as a user keeping the file order would; the
// last message (the import's summary) kept.
struct Reponses : grande_base::Reponses {
  Reponses() : grande_base::Reponses(vb::vbNo) {}
  int MsgBox(const std::string& texte, int style, const std::string& titre) override {
    dernier = texte;
    return grande_base::Reponses::MsgBox(texte, style, titre);
  }
  std::string dernier;
};
Reponses* g_reponses = nullptr;

const std::string& Dossier() {
  static const DossierTemporaire temporaire("telvora-bench-gedcom");
  static const std::string dossier = [] {
    const std::string& d = temporaire.chemin;
    setenv("TELVORA_CONFIG_DIR", (d + "/config").c_str(), 1);
    setenv("TELVORA_DATA_DIR", (d + "/data").c_str(), 1);
    static Reponses reponses;
    g_reponses = &reponses;
    InstallRecordLayer(&Tv2RecordLayer());
    Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), "Français.mes"));
    OrdreDate = "dd/mm/yyyy";
    DossierTravail = d;
    return d;
  }();
  return dossier;
}

// The generated file of that many persons (families, sources and notes in
// the proportions of the large file), written once.
const std::string& Fichier(int personnes) {
  static std::map<int, std::string> fichiers;
  auto it = fichiers.find(personnes);
  if (it != fichiers.end()) return it->second;
  gedcom_gen::Taille t;
  t.personnes = personnes;
  t.familles = personnes * 2 / 5;
  t.sources = t.notes = personnes == 2000 ? 50 : personnes / 20;
  const std::string chemin = Dossier() + "/g" + std::to_string(personnes) + ".ged";
  vb::AtomicReplace(chemin, gedcom_gen::Generer(t).octets);
  return fichiers[personnes] = chemin;
}

void BM_ImportGedcom(benchmark::State& state) {
  const int personnes = static_cast<int>(state.range(0));
  const std::string& fichier = Fichier(personnes);
  for (auto _ : state) {
    CheminGedcom = fichier;
    CheminBase = Dossier() + "/import.tv2";
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
    NomBase = "import";
    if (!Importer_Gedcom()) state.SkipWithError("import failed");
    Ouverture::Fermer_Fichiers();
  }
  state.SetItemsProcessed(state.iterations() * personnes);
  state.counters["octets"] = static_cast<double>(vb::FileLen(fichier));
  if (const char* garder = std::getenv("GARDER_SORTIE")) {
    const std::string cible = std::string(garder) + "/gedcom_" + std::to_string(personnes);
    std::filesystem::copy_file(CheminBase, cible + ".tv2", std::filesystem::copy_options::overwrite_existing);
    if (!FichierCompteRendu.empty())
      std::filesystem::copy_file(FichierCompteRendu, cible + ".import.txt",
                                 std::filesystem::copy_options::overwrite_existing);
    // The summary names the side file: its folder, made anew each run, is left out.
    std::string resume = g_reponses->dernier;
    for (size_t p = resume.find(Dossier()); p != std::string::npos; p = resume.find(Dossier(), p))
      resume.replace(p, Dossier().size(), "<dossier>");
    vb::AtomicReplace(cible + ".resume.txt", resume);
  }
}
BENCHMARK(BM_ImportGedcom)->Arg(2000)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The reference: the same file read line by line.
void BM_LectureLignesGedcom(benchmark::State& state) {
  const int personnes = static_cast<int>(state.range(0));
  const std::string& fichier = Fichier(personnes);
  for (auto _ : state) {
    vb::LineReader lecteur(fichier);
    std::string ligne;
    int64_t n = 0;
    while (lecteur.ReadLine(ligne)) n += static_cast<int64_t>(ligne.size());
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * personnes);
}
BENCHMARK(BM_LectureLignesGedcom)->Arg(2000)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond);

}  // namespace
