// The duplicate couple search over the whole base, at each level, on a copy
// of the large base with its surnames of syllables (their phonetic codes as
// varied as a real base's), to which 1,000 couples (at 100,000 persons; one
// in 40 unions) are added a second time under other spellings of their
// surnames.
// Counters: the marriages, the candidates examined (persons of the matching
// index entries) and the pairs handed over.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "base/base_file.h"
#include "base/index.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "maintenance/fusion_ecriture.h"
#include "maintenance/recherche_doublons.h"
#include "maintenance/recherche_doublons_test_support.h"

namespace {

// Another spelling of a surname with the same phonetic code or a close one:
// a doubled consonant, an "e" or an "s" at the end of the first word, "y"
// for "i".
std::string Variante(const std::string& nom, int32_t k) {
  std::string v = nom;
  const size_t fin = v.find_first_of(" -");
  const size_t mot = fin == std::string::npos ? v.size() : fin;
  switch (k % 4) {
    case 0:
      v.insert(mot, "e");
      break;
    case 1:
      v.insert(mot, "s");
      break;
    case 2:
      if (mot >= 2) v.insert(mot - 1, 1, v[mot - 1]);
      break;
    default:
      if (const size_t i = v.find('i'); i != std::string::npos && i < mot) v[i] = 'y';
      else v.insert(mot, "t");
  }
  return v;
}

int32_t Seconde_Fiche(int32_t p, int32_t k) {
  const int32_t n = ++NumeroMaxPersonne;
  const std::string nom = Variante(Lire_Nom(p), k), prenom = Lire_Prenom(p);
  Ecrire_Identite(n, nom + ";" + prenom + ";" + Lire_AutresPrenoms(p) + ";;");
  Ecrire_Sexe(n, Lire_Sexe(p));
  Ecrire_AnneeNaissance(n, Lire_AnneeNaissance(p));
  const std::string texte = Ligne_Valeurs(nom, prenom, "", "");
  Ecrire_TextePersonne(n, texte);
  Maj_IndexPersonne(n, "", texte);
  return n;
}

// `couples` unions spread over the base, entered again.
void Planter(int32_t couples) {
  const int32_t unions = NumeroMaxMariage;
  for (int32_t i = 0; i < couples; ++i) {
    const int32_t m = 1 + static_cast<int32_t>((int64_t{i} * 7919) % unions);
    const int32_t h = Lire_Epoux(m), f = Lire_Epouse(m);
    if (h == 0 || f == 0) continue;
    const int32_t h2 = Seconde_Fiche(h, i), f2 = Seconde_Fiche(f, i + 1);
    const int32_t u = ++NumeroMaxMariage;
    Ecrire_Epoux(u, h2);
    Ecrire_Epouse(u, f2);
    Maj_UnionsPersonne(h2, u, "A");
    Maj_UnionsPersonne(f2, u, "A");
  }
}

std::string Preparer(int32_t personnes) {
  grande_base::Application();
  const std::string chemin = grande_base::Copie(personnes, "Doublons", grande_base::Noms::Syllabes);
  Ouvrir_Base();
  Planter(personnes / 100);
  Enregistrer_Base();
  return chemin;
}

// Args: persons, level (0 "Très haut" to 3 "Faible").
void BM_Doublons_BaseEntiere(benchmark::State& state) {
  const auto personnes = static_cast<int32_t>(state.range(0));
  const std::string chemin = Preparer(personnes);
  const auto niveau = static_cast<NiveauDoublons>(state.range(1));
  BilanRecherche bilan;
  int64_t paires = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    paires = 0;
    bilan = Rechercher_DoublonsCouples(1, NumeroMaxMariage, niveau, [&](int32_t, int32_t) { ++paires; }, {});
  }
  state.counters["mariages"] = bilan.mariages;
  state.counters["candidats"] = static_cast<double>(bilan.candidats);
  state.counters["paires"] = static_cast<double>(paires);
  grande_base::Rapporter(state, debut, chemin);
  Fermer_Base();
}
BENCHMARK(BM_Doublons_BaseEntiere)
    ->ArgsProduct({{100000}, {0, 1, 2, 3}})
    ->Args({25000, 3})
    ->Args({50000, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The search as first written, on the 10,000-person base.
void BM_Doublons_Litterale(benchmark::State& state) {
  const std::string chemin = Preparer(10000);
  const int niveau = static_cast<int>(state.range(0));
  size_t paires = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) paires = doublons_test::Recherche_Litterale(1, NumeroMaxMariage, niveau).size();
  state.counters["paires"] = static_cast<double>(paires);
  grande_base::Rapporter(state, debut, chemin);
  Fermer_Base();
}
BENCHMARK(BM_Doublons_Litterale)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

// The fast search on the same 10,000-person base, for the comparison.
void BM_Doublons_Rapide10000(benchmark::State& state) {
  const std::string chemin = Preparer(10000);
  const auto niveau = static_cast<NiveauDoublons>(state.range(0));
  int64_t paires = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    paires = 0;
    Rechercher_DoublonsCouples(1, NumeroMaxMariage, niveau, [&](int32_t, int32_t) { ++paires; }, {});
  }
  state.counters["paires"] = static_cast<double>(paires);
  grande_base::Rapporter(state, debut, chemin);
  Fermer_Base();
}
BENCHMARK(BM_Doublons_Rapide10000)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
