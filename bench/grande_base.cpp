#include "bench/grande_base.h"

#include <fcntl.h>
#include <time.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <vector>

#include "base/base_file.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace grande_base {
namespace {

const char* const kRacines[] = {"Martin", "Lefèvre", "Dupont", "Gauthier", "Chevalier", "Ouvrard", "Le Gall",
                                "Bérenger", "Rousseau", "de la Tour", "Mercier", "Fabre", "Guérin", "Hébert",
                                "Vasseur", "Lemaître", "Périer", "Aubry", "Collin", "Marchand"};
const char* const kPrenoms[] = {"Jean", "Marie", "Pierre", "Jeanne", "François", "Anne", "Louis", "Catherine",
                                "Jacques", "Françoise", "Joseph", "Madeleine", "Antoine", "Marguerite", "Nicolas",
                                "Élisabeth", "Étienne", "Louise", "Michel", "Geneviève"};
const char* const kLieux[] = {"Lyon", "Saint-Malo", "Besançon", "Nîmes", "Quimper", "Évreux", "Arles", "Rodez"};
const char* const kMetiers[] = {"Cultivateur", "Tisserand", "Meunier", "Forgeron", "Journalier", "Notaire"};

std::string Dossier_Du_Run() {
  static const std::string dossier = [] {
    std::string modele = (std::filesystem::temp_directory_path() / "telvora-bench-XXXXXX").string();
    std::string d = ::mkdtemp(modele.data());
    std::atexit([] { std::filesystem::remove_all(Dossier_Du_Run()); });
    return d;
  }();
  return dossier;
}

std::string Sans_Blancs(std::string s) {
  std::replace(s.begin(), s.end(), ' ', '.');
  return s;
}

// A note of a few hundred characters, different from one person to the next.
std::string Note(int32_t n) {
  std::string note = "Né à " + std::string(kLieux[n % 8]) + ", fils de " + Prenom(n / 2) + " " + Nom(n / 2) +
                     " et de " + Prenom(n / 3) + " " + Nom(n / 3) + ". ";
  note += "Acte retrouvé dans les registres paroissiaux, feuillet " + std::to_string(n % 311) +
          ", témoins présents au baptême : " + Prenom(n + 7) + " " + Nom(n + 7) + ", parrain, et " +
          Prenom(n + 11) + " " + Nom(n + 11) + ", marraine. ";
  note += "Mention marginale illisible ; à vérifier aux archives départementales (cote " +
          std::to_string(1000 + n % 8999) + ").";
  return note;
}

void Choisir(const std::string& chemin) {
  CheminBase = chemin;
  CheminJournal = Ouverture::Chemin_Journal(CheminBase);
  ::setenv("TELVORA_CONFIG_DIR", std::filesystem::path(chemin).parent_path().c_str(), 1);
  vb::ReloadSettingsStore();
  InstallRecordLayer(&Tv2RecordLayer());
}

}  // namespace

std::string Nom(int32_t n) {
  const int32_t k = static_cast<int32_t>((static_cast<int64_t>(n) * 7919) % 5000);
  return std::string(kRacines[k % 20]) + (k < 20 ? "" : "-" + std::string(kRacines[(k / 20) % 20])) +
         (k < 400 ? "" : " " + std::to_string(k / 400));
}

std::string Prenom(int32_t n) { return kPrenoms[(static_cast<int64_t>(n) * 31) % 20]; }

void Remplir(int32_t personnes) {
  for (int32_t n = 1; n <= personnes; ++n) {
    ++NumeroMaxPersonne;
    ++NbPersonnesTriees;
    Ecrire_Sexe(n, n % 2 ? "H" : "F");
    Ecrire_Pere(n, n / 2);
    Ecrire_Mere(n, n / 3);
    const int32_t annee = 1500 + n % 400;
    Ecrire_AnneeNaissance(n, std::to_string(annee));
    const std::string nom = Nom(n), prenom = Prenom(n), lieu = kLieux[n % 8];
    Ecrire_Identite(n, nom + ";" + prenom + ";" + Prenom(n + 3) + ";" + std::to_string(1 + n % 28) + "/" +
                           std::to_string(1 + n % 12) + ";");
    Ecrire_TextePersonne(n, "|" + Sans_Blancs(nom) + " ¶" + Sans_Blancs(prenom) + " $" + Sans_Blancs(lieu) +
                                "\r\nOCCU " + std::to_string(annee + 20) + " \\" + kMetiers[n % 6] + "\r\n" +
                                Note(n));
    TriPersonnes += Coder_Long(n);
    Ecrire_EnteteEvenement(n, Construire_EnteteEvenement(annee * 365 % 40000, 0, 0, 0, 0));
    Ecrire_TexteEvenement(n, lieu + '\0' + "Naissance de " + prenom + '\0' + "BIRT");
    Ecrire_LiensEvenement(n, Coder_Long(n));
  }
  NumeroMaxEvenement = NombreEvenements = personnes;
  TriPersonnesModifie = "1";
}

const std::string& Modele(int32_t personnes) {
  static std::map<int32_t, std::string> modeles;
  auto it = modeles.find(personnes);
  if (it != modeles.end()) return it->second;
  const std::string dossier = Dossier_Du_Run() + "/modele-" + std::to_string(personnes);
  std::filesystem::create_directories(dossier);
  Choisir(dossier + "/Grande.tv2");
  Nouvelle_Base();
  Remplir(personnes);
  Fermer_Base();
  return modeles[personnes] = CheminBase;
}

std::string Copie(int32_t personnes, const std::string& nom) {
  const std::string& modele = Modele(personnes);
  const std::string dossier = Dossier_Du_Run() + "/" + nom + "-" + std::to_string(personnes);
  std::filesystem::remove_all(dossier);
  std::filesystem::create_directories(dossier);
  const std::string chemin = dossier + "/" + nom + ".tv2";
  std::filesystem::copy_file(modele, chemin);
  Choisir(chemin);
  return chemin;
}

std::string Ordre_Numeros(int32_t personnes) {
  std::string liste;
  for (int32_t n = 1; n <= personnes; ++n) liste += Coder_Long(n);
  return liste;
}

std::string Ordre_Noms(int32_t personnes) {
  std::vector<std::pair<std::string, int32_t>> cles;
  for (int32_t n = 1; n <= personnes; ++n) cles.emplace_back(Nom(n) + " " + Prenom(n), n);
  std::stable_sort(cles.begin(), cles.end());
  std::string liste;
  for (const auto& c : cles) liste += Coder_Long(c.second);
  return liste;
}

namespace {
double Cpu() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

Depart Maintenant() { return {Horloge::now(), Cpu()}; }

Duree Lecture_Sequentielle(const std::string& chemin) {
  Duree meilleure{1e9, 1e9};
  std::vector<char> morceau(6000);
  for (int essai = 0; essai < 5; ++essai) {
    const Depart debut = Maintenant();
    int fd = ::open(vb::OsPath(chemin).c_str(), O_RDONLY);
    int64_t somme = 0;
    for (off_t p = 0;; p += 6000) {
      ssize_t r = ::pread(fd, morceau.data(), morceau.size(), p);
      if (r <= 0) break;
      somme += morceau[0];
    }
    ::close(fd);
    benchmark::DoNotOptimize(somme);
    meilleure.cpu = std::min(meilleure.cpu, Cpu() - debut.cpu);
    meilleure.mur = std::min(meilleure.mur, std::chrono::duration<double>(Horloge::now() - debut.mur).count());
  }
  return meilleure;
}

void Rapporter(benchmark::State& state, const Depart& debut, const std::string& chemin) {
  const double mur = std::chrono::duration<double>(Horloge::now() - debut.mur).count(), cpu = Cpu() - debut.cpu;
  if (state.iterations() == 0) return;
  const double n = static_cast<double>(state.iterations());
  const Duree reference = Lecture_Sequentielle(chemin);
  state.counters["x_lecture"] = cpu / n / reference.cpu;
  state.counters["x_lecture_mur"] = mur / n / reference.mur;
  state.counters["lecture_ms"] = reference.cpu * 1000;
  state.counters["Mo"] = static_cast<double>(vb::FileLen(chemin)) / 1e6;
}

}  // namespace grande_base
