// The consistency check over the large base, into the anomaly window, beside
// two references measured in the same run: the plain sequential read of the
// base file (x_lecture) and a plain pass that reads the same records, lists,
// unions and events through the accessors (x_passe). Near linear from 10,000
// to 100,000 persons; a copy in which no person has a first name (one report
// of 483 per person) beside the normal run (x_normal). With GARDER_SORTIE set
// to a folder, the normal run's list is kept there: the window's text file
// (controle<persons>.txt) and every cell of its kinds' grid
// (controle<persons>.grille), to be compared with those of another build.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/settings_general.h"
#include "base/events.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "base/orders.h"
#include "base/person_texts.h"
#include "base/record_layer.h"
#include "bench/grande_base.h"
#include "testing/recording_desktop.h"
#include "maintenance/controle.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "ui/maintenance/frm_controle.h"

namespace {

double Cpu() { return grande_base::Maintenant().cpu; }

// The French catalogue beside the programs (TELVORA_PROGRAM_DIR): the date
// texts compared with the events are written with its month names.
void Catalogue() { Ouvrir_Catalogue(vb::JoinPath(vb::ProgramFolder(), "Français.mes")); }

// The anomalies of the last check.
int64_t rapports_ = 0;

// What the check reads of person n, read plainly: the reference of x_passe.
int64_t Lire_Personne(int32_t n) {
  int64_t somme = 0;
  auto texte = [&](const std::string& s) { somme += static_cast<int64_t>(s.size()); };
  texte(Lire_Sexe(n));
  texte(Lire_Nom(n));
  texte(Lire_Prenom(n));
  texte(Lire_AnneeNaissance(n));
  texte(Lire_AnneeDeces(n));
  texte(Cle_AnneeNaissance(n));
  texte(Cle_AnneeDeces(n));
  somme += Lien_Personne(n, 1) + Document_Personne(n, 1);
  const int32_t pere = Lire_Pere(n), mere = Lire_Mere(n);
  for (int32_t parent : {pere, mere}) {
    if (parent == 0) continue;
    texte(Lire_Sexe(parent));
    for (int32_t k = 1, c; (c = Enfant_Personne(parent, k)) != 0 && c != n; ++k) somme += c;
    texte(Lire_AnneeNaissance(parent));
    texte(Lire_AnneeDeces(parent));
    texte(Cle_AnneeNaissance(parent));
    texte(Cle_AnneeDeces(parent));
  }
  if (pere != 0 && mere != 0)
    for (int32_t k = 1, u; k <= 200 && (u = Union_Personne(pere, k)) != 0; ++k)
      if (Lire_Epouse(u) == mere) {
        texte(Lire_AnneeDebutMariage(u));
        texte(Lire_AnneeFinMariage(u));
        break;
      }
  for (int32_t k = 1, c; (c = Enfant_Personne(n, k)) != 0; ++k) somme += Lire_Pere(c) + Lire_Mere(c);
  for (int32_t k = 1, u; (u = Union_Personne(n, k)) != 0; ++k) {
    somme += Lire_Epoux(u) + Lire_Epouse(u);
    texte(Lire_AnneeDebutMariage(u));
    texte(Lire_AnneeFinMariage(u));
    texte(Cle_AnneeDebutMariage(u));
    texte(Cle_AnneeFinMariage(u));
  }
  for (int32_t k = 1, e; k <= 200 && (e = Evenement_Personne(n, k)) != 0; ++k) {
    texte(Libelle_RoleEvenement(n, k));
    for (int32_t j = 1, l; j <= 200 && (l = Lien_Evenement(e, j)) != 0; ++j)
      if (l == n) break;
    const std::string type = Lire_TypeEvenement(e);
    texte(Lire_RoleEvenement(n, k));
    texte(Lire_LieuEvenement(e));
    somme += Lire_DateEvenement(e);
    // The record's side of the event, as the check reads it.
    if (type == "BIRT") {
      texte(Lire_JourNaissance(n));
      texte(Lire_LieuNaissance(n));
    } else if (type == "DEAT") {
      texte(Lire_JourDeces(n));
      texte(Lire_LieuDeces(n));
    } else if (type == "MARR") {
      for (int32_t i = 1, u; i <= 200 && (u = Union_Personne(n, i)) != 0; ++i) {
        texte(Lire_JourMariage(u));
        texte(Lire_LieuMariage(u));
      }
    } else if (type == "CHR") {
      Lire_MotsClesPersonne(n, DonneesMotsCles);
      somme += static_cast<int64_t>(DonneesMotsCles.size());
    }
  }
  return somme;
}

// The best of two passes.
double Passe_Simple() {
  double meilleure = 0;
  for (int tour = 0; tour < 2; ++tour) {
    const double debut = Cpu();
    int64_t somme = 0;
    for (int32_t pos = 1; pos <= NbPersonnesTriees; ++pos) somme += Lire_Personne(Personne_Triee(pos));
    benchmark::DoNotOptimize(somme);
    const double duree = Cpu() - debut;
    if (tour == 0 || duree < meilleure) meilleure = duree;
  }
  return meilleure;
}

// One check into the window; its time in CPU seconds.
double Controler(int& genres) {
  const double debut = Cpu();
  Controler_Base();
  const double duree = Cpu() - debut;
  auto* f = static_cast<FrmControle*>(vb::LoadedDefaultForm("FrmControle"));
  genres = f ? f->GrdAno.Rows() - 1 : -1;
  rapports_ = 0;
  for (int r = 1; f && r < f->GrdAno.Rows(); ++r) rapports_ += static_cast<int64_t>(vb::Val(f->GrdAno.TextMatrix(r, 1)));
  return duree;
}

// The last check's list, kept in `dossier`: the text file the window writes
// and its kinds' grid, cell by cell.
void Garder(const std::string& dossier, int32_t personnes) {
  auto* f = static_cast<FrmControle*>(vb::LoadedDefaultForm("FrmControle"));
  if (!f) return;
  std::filesystem::create_directories(dossier);
  // The desktop opens no file: the list written stays closed.
  testing_support::RecordingDesktop bureau;
  DossierTravail = dossier;
  NomBase = "controle" + std::to_string(personnes);
  f->CmdTexte_Click();
  vb::TextWriter grille;
  grille.Open(vb::JoinPath(dossier, NomBase + ".grille"));
  for (int r = 0; r < f->GrdAno.Rows(); ++r)
    for (int c = 0; c < f->GrdAno.Cols(); ++c) grille.Print(f->GrdAno.TextMatrix(r, c));
  grille.Close();
}

void Fermer() {
  if (vb::Form* f = vb::LoadedDefaultForm("FrmControle")) f->Unload();
  vb::CollectUnloaded();
  Fermer_Base();
}

void BM_Controle(benchmark::State& state) {
  grande_base::Application();
  grande_base::Reponses ok(vb::vbOK);
  Catalogue();
  const auto personnes = static_cast<int32_t>(state.range(0));
  const std::string chemin = grande_base::Copie(personnes, "Controle" + std::to_string(personnes));
  Ouvrir_Base();
  Enregistrer_FenetreControle();
  int genres = 0;
  double controle = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) controle += Controler(genres);
  grande_base::Rapporter(state, debut, chemin);
  controle /= static_cast<double>(state.iterations());
  state.counters["x_passe"] = controle / Passe_Simple();
  state.counters["us_personne"] = controle * 1e6 / personnes;
  state.counters["genres"] = genres;
  state.counters["rapports"] = static_cast<double>(rapports_);
  if (const char* garder = std::getenv("GARDER_SORTIE")) Garder(garder, personnes);
  Fermer();
}

// The same base with no first names, beside the normal run.
void BM_Controle_SansPrenoms(benchmark::State& state) {
  grande_base::Application();
  grande_base::Reponses ok(vb::vbOK);
  Catalogue();
  const auto personnes = static_cast<int32_t>(state.range(0));
  const std::string chemin = grande_base::Copie(personnes, "ControleSansPrenoms");
  Ouvrir_Base();
  Enregistrer_FenetreControle();
  int genres = 0;
  // The normal run, warm as the runs measured below.
  Controler(genres);
  const double normal = Controler(genres);
  for (int32_t n = 1; n <= NumeroMaxPersonne; ++n)
    Ecrire_Identite(n, Lire_Nom(n).append(";;").append(Lire_AutresPrenoms(n)).append(";")
                           .append(Lire_JourNaissanceCode(n)).append(";").append(Lire_JourDecesCode(n)));
  Enregistrer_Base();
  double controle = 0;
  const grande_base::Depart debut = grande_base::Maintenant();
  for (auto _ : state) controle += Controler(genres);
  grande_base::Rapporter(state, debut, chemin);
  controle /= static_cast<double>(state.iterations());
  state.counters["x_normal"] = controle / normal;
  auto* f = static_cast<FrmControle*>(vb::LoadedDefaultForm("FrmControle"));
  int32_t sansPrenom = 0;
  for (int r = 1; f && r < f->GrdAno.Rows(); ++r)
    if (f->GrdAno.TextMatrix(r, 0) == " 483") sansPrenom = static_cast<int32_t>(vb::Val(f->GrdAno.TextMatrix(r, 1)));
  state.counters["rapports_483"] = sansPrenom;
  Fermer();
}

}  // namespace

BENCHMARK(BM_Controle)->Apply(grande_base::Tailles)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Controle_SansPrenoms)->Apply(grande_base::Taille)->Unit(benchmark::kMillisecond)->Iterations(2);
