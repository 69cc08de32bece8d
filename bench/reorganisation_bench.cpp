// The reorganisation of the large base: a copy of it with 5,000 documents
// and a few percent of deleted persons, events and documents added, written
// again whole and put in the base file's place. Counters: the base reads per
// person, and the ratio to a sequential read of the file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "common/packed.h"
#include "maintenance/reorganisation.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace {

// Documents added, and one record in `kSupprime` left out of each order.
constexpr int32_t kDocuments = 5000, kSupprime = 33;

std::string Sans_UnSur(const std::string& ordre) {
  std::string reste;
  for (size_t i = 0; i + 4 <= ordre.size(); i += 4)
    if ((i / 4) % kSupprime != 7) reste.append(ordre, i, 4);
  return reste;
}

// The prepared base of `personnes` persons; its bytes.
std::string Preparer(int32_t personnes, const std::string& nom) {
  const std::string chemin = grande_base::Copie(personnes, nom);
  Ouvrir_Base();
  for (int32_t d = 1; d <= kDocuments; ++d) {
    Ecrire_Document(d, Construire_FicheDocument(0, "Document " + std::to_string(d), "doc" + std::to_string(d) + ".jpg",
                                                d % 3 ? "" : "JPG"));
    TriDocuments += Coder_Long(d);
  }
  NumeroMaxDocument = kDocuments;
  TriDocuments = Sans_UnSur(TriDocuments);
  NombreDocuments = static_cast<int32_t>(TriDocuments.size() / 4);
  TriEvenements = Sans_UnSur(TriEvenements.substr(0, static_cast<size_t>(NombreEvenements) * 4));
  NombreEvenements = static_cast<int32_t>(TriEvenements.size() / 4);
  TriPersonnes = Sans_UnSur(TriPersonnes.substr(0, static_cast<size_t>(NbPersonnesTriees) * 4));
  NbPersonnesTriees = static_cast<int32_t>(TriPersonnes.size() / 4);
  TriPersonnesModifie = TriDocumentsModifie = TriEvenementsModifie = BaseModifiee = "1";
  Fermer_Base();
  return vb::ReadAll(chemin);
}

void Reorganiser(benchmark::State& state, int32_t personnes, const std::string& nom) {
  grande_base::Application();
  const std::string octets = Preparer(personnes, nom);
  R_REORG::EditionReorg* avant = R_REORG::Installer_EditionReorg(&R_REORG::EditionReorgTv2());
  grande_base::Reponses non(vb::vbNo);
  int64_t lectures = 0;
  // Only the runs count: the copy put back and its opening are left out.
  std::chrono::duration<double> mur{0};
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    vb::AtomicReplace(CheminBase, octets);
    Ouvrir_Base();
    const int64_t lues = Statistiques_Base().lectures;
    state.ResumeTiming();
    const grande_base::Depart d = grande_base::Maintenant();
    R_REORG::Reorganiser_Base();
    const grande_base::Depart f = grande_base::Maintenant();
    mur += f.mur - d.mur;
    cpu += f.cpu - d.cpu;
    state.PauseTiming();
    lectures = Statistiques_Base().lectures - lues;
    Fermer_Base();
    state.ResumeTiming();
  }
  state.counters["lectures_par_personne"] = static_cast<double>(lectures) / personnes;
  // The ratio to a read of the base as it was.
  vb::AtomicReplace(CheminBase, octets);
  grande_base::Depart debut = grande_base::Maintenant();
  debut.mur -= std::chrono::duration_cast<grande_base::Horloge::duration>(mur);
  debut.cpu -= cpu;
  grande_base::Rapporter(state, debut, CheminBase);
  R_REORG::Installer_EditionReorg(avant);
}

void BM_Reorganiser(benchmark::State& state) { Reorganiser(state, grande_base::Taille_Unique(), "Reorganiser"); }
void BM_Reorganiser_Moitie(benchmark::State& state) { Reorganiser(state, 50000, "ReorganiserMoitie"); }

}  // namespace

BENCHMARK(BM_Reorganiser)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Reorganiser_Moitie)->Unit(benchmark::kMillisecond)->Iterations(3);
