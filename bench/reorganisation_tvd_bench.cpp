// The reorganisation of an earlier-edition base of 64,000 persons (the
// generated persons and unions, the person order by name less one person in
// 33, the surname index, 20,000 events with their participants and 2,000
// documents), written again whole and put in the base file's place; beside a
// sequential read of the file in the same run. "x_lecture" is the CPU time
// of a run over that of the read.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <string>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "bench/dossier_temporaire.h"
#include "bench/grande_base.h"
#include "common/edition.h"
#include "legacy/base_tvd.h"
#include "legacy/record_layer_tvd.h"
#include "legacy/reorganisation_tvd.h"
#include "maintenance/reorganisation.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/settings.h"

namespace {

constexpr int32_t kPersonnes = 64000, kEvenements = 20000, kDocuments = 2000, kSupprime = 33;

const std::string& Dossier() {
  static const DossierTemporaire dossier("telvora-reorg-tvd");
  return dossier.chemin;
}

// The base's bytes as saved before the runs.
std::string Preparer() {
  ::setenv("TELVORA_CONFIG_DIR", Dossier().c_str(), 1);
  vb::ReloadSettingsStore();
  CheminBase = Dossier() + "/Reorg.tvd";
  CheminJournal = legacy::Chemin_Journal(CheminBase);
  Nouvelle_Base();
  grande_base::Remplir_PersonnesUnions(kPersonnes);
  const std::string noms = grande_base::Ordre_Noms(kPersonnes);
  TriPersonnes.clear();
  for (int32_t k = 1; k <= Nombre_NumerosListe(noms); ++k)
    if (k % kSupprime != 7) TriPersonnes += Coder_NumeroListe(Lire_NumeroListe(noms, k));
  NbPersonnesTriees = Nombre_NumerosListe(TriPersonnes);
  Construire_Index("|");
  for (int32_t v = 1; v <= kEvenements; ++v) {
    Ecrire_EnteteEvenement(v, Construire_EnteteEvenement(30000 + v % 20000, 0, 0, 0, 0));
    Ecrire_TexteEvenement(v, "Lieu" + std::to_string(v % 800) + std::string(1, '\0') + std::string(1, '\0') + "BIRT");
    const int32_t p = (v * 3) % kPersonnes + 1;
    Maj_LiensEvenement(v, p, "A");
    Maj_EvenementsPersonne(p, v, "CHIL", "A");
    if (v % kSupprime != 7) TriEvenements += Coder_NumeroListe(v);
  }
  NumeroMaxEvenement = kEvenements;
  NombreEvenements = Nombre_NumerosListe(TriEvenements);
  for (int32_t d = 1; d <= kDocuments; ++d) {
    Ecrire_Document(d, Construire_FicheDocument(0, "Document " + std::to_string(d), "doc" + std::to_string(d) + ".jpg",
                                                d % 3 ? "" : "JPG"));
    Maj_DocumentsPersonne(d * 7, d, "A");
    TriDocuments += Coder_NumeroListe(d);
  }
  NumeroMaxDocument = NombreDocuments = kDocuments;
  TriPersonnesModifie = TriDocumentsModifie = TriEvenementsModifie = BaseModifiee = "1";
  Fermer_Base();
  return vb::ReadAll(CheminBase);
}

void BM_ReorganiserTvd(benchmark::State& state) {
  grande_base::Application();
  RecordLayer* couche = InstallRecordLayer(&legacy::Tvd_RecordLayer());
  Choisir_Edition(Edition::Telvora99);
  R_REORG::EditionReorg* avant = R_REORG::Installer_EditionReorg(&legacy::EditionReorgTvd());
  const std::string octets = Preparer();
  grande_base::Reponses non(vb::vbNo);
  // Only the runs count: the copy put back and its opening are left out.
  std::chrono::duration<double> mur{0};
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    vb::AtomicReplace(CheminBase, octets);
    Ouvrir_Base();
    state.ResumeTiming();
    const grande_base::Depart d = grande_base::Maintenant();
    R_REORG::Reorganiser_Base();
    const grande_base::Depart f = grande_base::Maintenant();
    mur += f.mur - d.mur;
    cpu += f.cpu - d.cpu;
    state.PauseTiming();
    Fermer_Base();
    state.ResumeTiming();
  }
  state.counters["Mo_apres"] = static_cast<double>(vb::FileLen(CheminBase)) / 1e6;
  // The ratio to a read of the base as it was.
  vb::AtomicReplace(CheminBase, octets);
  grande_base::Depart debut = grande_base::Maintenant();
  debut.mur -= std::chrono::duration_cast<grande_base::Horloge::duration>(mur);
  debut.cpu -= cpu;
  grande_base::Rapporter(state, debut, CheminBase);
  R_REORG::Installer_EditionReorg(avant);
  InstallRecordLayer(couche);
  Choisir_Edition(Edition::Telvora2001);
}

}  // namespace

BENCHMARK(BM_ReorganiserTvd)->Unit(benchmark::kMillisecond)->Iterations(3);
