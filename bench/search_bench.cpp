// The name, text and couple searches on the large generated base (100,000
// persons, 40,000 unions), each beside a sequential read of the base file in
// the same run: the name search narrow (one surname) and broad (a letter
// found in most names), with and without the window's grid; the grid's
// rebuild alone for 1,000 and 50,000 rows; the text search's scan for an
// occupation and on years alone, and its index walk for one surname and for
// one-letter prefixes of two sizes, with and without the grid; the couple
// search's scan led by a husband's surname (the surnames unindexed in the
// copy), on years alone, and its index walk for a common surname prefix.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/keyword_values.h"
#include "base/keywords.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "common/dates.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "ui/search/fenetres_recherche.h"
#include "ui/search/frm_rech_couple.h"
#include "ui/search/frm_rech_texte.h"
#include "ui/search/frm_recherche.h"
#include "ui/search/recherche_couple.h"
#include "ui/search/recherche_texte.h"

namespace {

const int32_t kPersonnes = grande_base::Taille_Unique();

// The base opened on a copy of its own, the catalogue of the build, the
// search windows registered.
struct Session {
  explicit Session(const char* nom) : chemin(grande_base::Copie(kPersonnes, nom)) {
    Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), "Français.mes"));
    OrdreDate = "dd/mm/yyyy";
    Ouvrir_Base();
    Enregistrer_FenetresRecherche();
    vb::Jobs().SetEventPump([] {});
  }
  ~Session() {
    for (const char* nom : {"FrmRecherche", "FrmRechTexte", "FrmRechCouple"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    vb::Jobs().SetEventPump(nullptr);
    Fermer_Base();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  QApplication& application = grande_base::Application();
  std::string chemin;
  grande_base::Reponses oui{vb::vbYes};  // the scans ask 559 first
};

std::string Texte_Nom(int64_t argument) {
  return argument == 0 ? Normaliser_Majuscules(grande_base::Nom(4321)) : std::string("E");
}

// Argument: 0 one surname, 1 the letter E.
void BM_RechercheNom(benchmark::State& state) {
  Session session("RechercheNom");
  auto& f = dynamic_cast<FrmRecherche&>(*vb::BringForward("FrmRecherche"));
  f.T_Recherche.SetText(Texte_Nom(state.range(0)));
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) f.C_Recherche_Click();
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["resultats"] = static_cast<double>(f.Resultat().size());
}
BENCHMARK(BM_RechercheNom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The scan and the result, without the grid.
void BM_RechercheNomSansGrille(benchmark::State& state) {
  Session session("RechercheNomSansGrille");
  const std::string texte = Texte_Nom(state.range(0));
  size_t n = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) n = recherche::Chercher_Noms(texte, [] { return true; }).size();
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["resultats"] = static_cast<double>(n);
}
BENCHMARK(BM_RechercheNomSansGrille)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Argument: the rows of the grid rebuilt from the result.
void BM_GrilleNom(benchmark::State& state) {
  Session session("GrilleNom");
  auto& f = dynamic_cast<FrmRecherche&>(*vb::BringForward("FrmRecherche"));
  std::vector<int32_t> personnes;
  for (int32_t p = 1; p <= state.range(0); ++p) personnes.push_back(p);
  f.Definir_Resultat(personnes);
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) f.Remplir_Grille();
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["lignes"] = f.Grille1.Rows();
}
BENCHMARK(BM_GrilleNom)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Argument: 0 an occupation (NOTAIRE, one of twelve held by four persons in
// five: about 6.7 % of the persons), 1 years alone (a tenth of the persons);
// both scan the person order through the window.
void BM_RechercheTexte(benchmark::State& state) {
  Session session("RechercheTexte");
  auto* f = dynamic_cast<FrmRechTexte*>(vb::NewInstance("FrmRechTexte"));
  vb::BringForward(f);
  if (state.range(0) == 0) {
    f->L_MClé(0).SetListIndex(Definition_Marqueur("\\") - 1);
    f->L_MClé_Click(0);
    f->T_Recherche(0).SetText("NOTAIRE");
  } else {
    f->TxtAdeb.SetText("1600");
    f->TxtAfin.SetText("1639");
  }
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) f->C_Recherche_Click();
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["lignes"] = f->Grille1.Rows();
}
BENCHMARK(BM_RechercheTexte)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The surname criteria of the index walks. Argument: 0 one surname (about
// 20 persons), 1 the letter F (one surname root in twenty), 2 the letter M
// (three roots in twenty).
std::string Texte_Index(int64_t argument) {
  if (argument == 0) return grande_base::Nom(4321);
  return argument == 1 ? "F" : "M";
}

void BM_RechercheTexteIndex(benchmark::State& state) {
  Session session("RechercheTexteIndex");
  auto* f = dynamic_cast<FrmRechTexte*>(vb::NewInstance("FrmRechTexte"));
  vb::BringForward(f);
  f->L_MClé(0).SetListIndex(Definition_Marqueur("|") - 1);
  f->L_MClé_Click(0);
  f->T_Recherche(0).SetText(Texte_Index(state.range(0)));
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) f->C_Recherche_Click();
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["lignes"] = f->Grille1.Rows();
}
BENCHMARK(BM_RechercheTexteIndex)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same walks and found lines without the rows: the grid's share is the
// difference.
void BM_RechercheTexteIndexSansGrille(benchmark::State& state) {
  Session session("RechercheTexteIndexSansGrille");
  recherche::RechercheTexte r;
  auto& c = r.criteres[0];
  c.marque = std::string(1, '|');
  c.valeur = Normaliser_Majuscules(Texte_Index(state.range(0)));
  c.definition = Definition_Marqueur("|");
  c.indexe = true;
  int64_t lignes = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) {
    lignes = 0;
    r.Preparer(0);
    r.Par_Index(0, [&](int32_t, const std::string& ligne) {
      benchmark::DoNotOptimize(ligne.data());
      ++lignes;
      return true;
    });
  }
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["lignes"] = static_cast<double>(lignes);
}
BENCHMARK(BM_RechercheTexteIndexSansGrille)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// Argument: 0 a husband's surname with the surnames unindexed in the copy
// (a scan of every union), 1 years alone (1800 to 1819, a scan), 2 the
// prefix GAUTHIER (a surname root in twenty; the generator gives each
// surname to one sex only, and this root's men all marry) through the
// surname index.
void BM_RechercheCouple(benchmark::State& state) {
  Session session("RechercheCouple");
  if (state.range(0) == 0) {
    const int16_t d = Definition_Marqueur("|");
    std::string code = Lire_Indice(d).substr(1);
    Ecrire_Indice(d, "|", code, 0);
  }
  auto* f = dynamic_cast<FrmRechCouple*>(vb::NewInstance("FrmRechCouple"));
  vb::BringForward(f);
  if (state.range(0) == 1) {
    f->TxtAdeb.SetText("1800");
    f->TxtAfin.SetText("1819");
  } else {
    f->TxtEpoux.SetText(state.range(0) == 0 ? grande_base::Nom(4321) : "GAUTHIER");
  }
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) f->C_Recherche_Click();
  grande_base::Rapporter(state, debut, session.chemin);
  state.counters["lignes"] = f->Grille1.Rows();
}
BENCHMARK(BM_RechercheCouple)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
