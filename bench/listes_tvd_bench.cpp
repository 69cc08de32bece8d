// The earlier edition's person reads beside the current edition's: the name
// with life years, the unions and the children of each of 64,000 persons of
// the generated base (persons and unions, no events), filled once through
// each record layer; beside the plain sequential read of each file, in one
// run. Then the surname index built and the person order re-sorted by name
// over the same two bases.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/index.h"
#include "base/journal.h"
#include "base/keywords.h"
#include "base/marriages.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/person_lists.h"
#include "base/personne.h"
#include "base/record_layer.h"
#include "base/stored_text.h"
#include "bench/dossier_temporaire.h"
#include "bench/grande_base.h"
#include "common/edition.h"
#include "legacy/colonnes.h"
#include "legacy/format.h"
#include "legacy/listes.h"
#include "legacy/record_layer_tvd.h"
#include "legacy/textes.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace {

constexpr int32_t kPersonnes = 64000;

const std::string& Dossier() {
  static const DossierTemporaire dossier("telvora-listes-tvd");
  return dossier.chemin;
}

// The .tv2 base, saved and closed.
const std::string& Base_Tv2() {
  static const std::string chemin = [] {
    const std::string c = Dossier() + "/Listes.tv2";
    ::setenv("TELVORA_CONFIG_DIR", Dossier().c_str(), 1);
    vb::ReloadSettingsStore();
    Choisir_Edition(Edition::Telvora2001);
    InstallRecordLayer(&Tv2RecordLayer());
    CheminBase = c;
    CheminJournal = Ouverture::Chemin_Journal(c);
    Nouvelle_Base();
    grande_base::Remplir_PersonnesUnions(kPersonnes);
    Fermer_Base();
    return c;
  }();
  return chemin;
}

// The .tvd base: its blocks written back, its maps and counts kept in
// memory (the earlier edition's header is not read back yet).
struct EtatTvd {
  std::string chemin;
  int32_t finBase = 0, personnes = 0, mariages = 0;
};

const EtatTvd& Base_Tvd() {
  static const EtatTvd etat = [] {
    EtatTvd e;
    e.chemin = Dossier() + "/Listes.tvd";
    Choisir_Edition(Edition::Telvora99);
    InstallRecordLayer(&legacy::Tvd_RecordLayer());
    CheminBase = e.chemin;
    CheminJournal = e.chemin.substr(0, e.chemin.size() - 3).append("LOG");
    FichierBase().Open(e.chemin);
    FinBase = legacy::kFinBaseNouvelle;
    NbPersonnesTriees = NumeroMaxPersonne = NumeroMaxMariage = 0;
    LongueurJournal = 0;
    legacy::Vider_Cartes();
    legacy::Initialiser_Colonnes();
    legacy::Vider_CachesListes();
    legacy::Vider_CachesTextes();
    grande_base::Remplir_PersonnesUnions(kPersonnes);
    legacy::Ecrire_Colonnes();
    e.finBase = FinBase;
    e.personnes = NumeroMaxPersonne;
    e.mariages = NumeroMaxMariage;
    FichierBase().Close();
    return e;
  }();
  return etat;
}

void Ouvrir_Tv2() {
  Choisir_Edition(Edition::Telvora2001);
  InstallRecordLayer(&Tv2RecordLayer());
  CheminBase = Base_Tv2();
  CheminJournal = Ouverture::Chemin_Journal(CheminBase);
  Ouvrir_Base();
}

void Ouvrir_Tvd() {
  const EtatTvd& e = Base_Tvd();
  Choisir_Edition(Edition::Telvora99);
  InstallRecordLayer(&legacy::Tvd_RecordLayer());
  CheminBase = e.chemin;
  FichierBase().Open(e.chemin);
  FinBase = e.finBase;
  NumeroMaxPersonne = NbPersonnesTriees = e.personnes;
  NumeroMaxMariage = e.mariages;
}

// Every cache emptied: the reads go to the file.
void Vider_Caches() {
  legacy::Initialiser_Colonnes();
  legacy::Vider_CachesListes();
  legacy::Vider_CachesTextes();
  Personne::Initialiser_Personnes();
  Personne::Vider_CachesListes();
  Personne::Vider_CachesTextes();
  Mariage::Initialiser_Mariages();
}

int64_t Lire_Tout() {
  int64_t somme = 0;
  for (int32_t n = 1; n <= NumeroMaxPersonne; ++n) {
    somme += static_cast<int64_t>(Nom_DatesVie(n).size());
    for (int32_t k = 1, m; (m = Union_Personne(n, k)) != 0; ++k) somme += m;
    for (int32_t k = 1, e; (e = Enfant_Personne(n, k)) != 0; ++k) somme += e;
  }
  return somme;
}

double Secondes(const grande_base::Depart& debut) { return grande_base::Maintenant().cpu - debut.cpu; }

void BM_LecturesPersonnesTvdEtTv2(benchmark::State& state) {
  grande_base::Reponses reponses(vb::vbOK);
  Base_Tv2();
  Base_Tvd();
  double tv2 = 0, tvd = 0;
  int64_t sommeTv2 = 0, sommeTvd = 0;
  for (auto _ : state) {
    Ouvrir_Tv2();
    Vider_Caches();
    grande_base::Depart debut = grande_base::Maintenant();
    sommeTv2 = Lire_Tout();
    tv2 += Secondes(debut);
    FichierBase().Close();
    BaseOuverte.clear();

    Ouvrir_Tvd();
    Vider_Caches();
    debut = grande_base::Maintenant();
    sommeTvd = Lire_Tout();
    tvd += Secondes(debut);
    FichierBase().Close();
  }
  // The two bases hold the same persons: the same names, unions and children.
  if (sommeTv2 != sommeTvd) state.SkipWithError("the two bases do not read the same");
  const double n = static_cast<double>(state.iterations());
  const double lectureTv2 = grande_base::Lecture_Sequentielle(Base_Tv2()).cpu;
  const double lectureTvd = grande_base::Lecture_Sequentielle(Base_Tvd().chemin).cpu;
  state.counters["tv2_ms"] = tv2 / n * 1000;
  state.counters["tvd_ms"] = tvd / n * 1000;
  state.counters["x_tv2"] = tvd / tv2;
  state.counters["x_lecture_tvd"] = tvd / n / lectureTvd;
  state.counters["x_lecture_tv2"] = tv2 / n / lectureTv2;
  state.counters["Mo_tvd"] = static_cast<double>(std::filesystem::file_size(Base_Tvd().chemin)) / 1e6;
  state.counters["Mo_tv2"] = static_cast<double>(std::filesystem::file_size(Base_Tv2())) / 1e6;
  Choisir_Edition(Edition::Telvora2001);
  InstallRecordLayer(&Tv2RecordLayer());
}
BENCHMARK(BM_LecturesPersonnesTvdEtTv2)->Unit(benchmark::kMillisecond);

// The surname index built anew (its definition written again first) and the
// person order, in record order, re-sorted by name: CPU seconds of each.
struct IndexTri {
  double index = 0, tri = 0;
  int32_t entrees = 0;
  std::string ordre;
};

void Index_Et_Tri(IndexTri& t) {
  Vider_Caches();
  Initialiser_Index();
  NombreEntreesIndex = 0;
  // Both indexes take the persons in record order.
  TriPersonnes = grande_base::Ordre_Numeros(NumeroMaxPersonne);
  NbPersonnesTriees = NumeroMaxPersonne;
  grande_base::Depart debut = grande_base::Maintenant();
  std::string code = "BIRN";
  Ecrire_Indice(1, "|", code, FinBase + kTailleFicheIndice + 1);
  Construire_Index("|");
  t.index += Secondes(debut);
  t.entrees = NombreEntreesIndex;
  std::string liste = grande_base::Ordre_Numeros(NumeroMaxPersonne);
  debut = grande_base::Maintenant();
  Trier_Personnes(liste);
  t.tri += Secondes(debut);
  t.ordre = std::move(liste);
}

void BM_IndexEtTriTvdEtTv2(benchmark::State& state) {
  grande_base::Reponses reponses(vb::vbOK);
  Base_Tv2();
  Base_Tvd();
  IndexTri tv2, tvd;
  for (auto _ : state) {
    Ouvrir_Tv2();
    Index_Et_Tri(tv2);
    // The base is not saved: the next iteration starts from the same file.
    FichierBase().Close();
    BaseOuverte.clear();
    BaseModifiee = " ";

    Ouvrir_Tvd();
    NombreMotsCles = 1;
    RepertoireMotsCles.assign(kTailleRepertoire, '\0');
    Effacer_CacheIndice();
    Index_Et_Tri(tvd);
    FichierBase().Close();
    BaseModifiee = " ";
  }
  // The same persons: the same keys, the same order of their numbers.
  const EditionProgramme tv2Ed(Edition::Telvora2001), tvdEd(Edition::Telvora99);
  bool memes = tv2.entrees == tvd.entrees && tv2Ed.Nombre_Numeros(tv2.ordre) == tvdEd.Nombre_Numeros(tvd.ordre);
  for (int32_t k = 1; memes && k <= tv2Ed.Nombre_Numeros(tv2.ordre); ++k)
    memes = tv2Ed.Lire_Numero(tv2.ordre, k) == tvdEd.Lire_Numero(tvd.ordre, k);
  if (!memes) state.SkipWithError("the two bases do not give the same index and order");
  const double n = static_cast<double>(state.iterations());
  state.counters["index_tv2_ms"] = tv2.index / n * 1000;
  state.counters["index_tvd_ms"] = tvd.index / n * 1000;
  state.counters["tri_tv2_ms"] = tv2.tri / n * 1000;
  state.counters["tri_tvd_ms"] = tvd.tri / n * 1000;
  state.counters["x_index"] = tvd.index / tv2.index;
  state.counters["x_tri"] = tvd.tri / tv2.tri;
  state.counters["entrees"] = tvd.entrees;
  Choisir_Edition(Edition::Telvora2001);
  InstallRecordLayer(&Tv2RecordLayer());
}
BENCHMARK(BM_IndexEtTriTvdEtTv2)->Unit(benchmark::kMillisecond);

}  // namespace
