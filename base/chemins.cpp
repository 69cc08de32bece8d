#include "base/chemins.h"

#include "base/base_file.h"
#include "platform/strings.h"

std::string NomFichier;
std::string CheminGedcom;
std::string NomBase;
std::string CheminExport;

std::string Nom_Fichier(const std::string& chemin) {
  const size_t slash = chemin.find_last_of('/');
  return slash == std::string::npos ? chemin : chemin.substr(slash + 1);
}

std::string Chemin_Derive(const std::string& chemin, const std::string& extension) {
  const size_t debutNom = chemin.size() - Nom_Fichier(chemin).size();
  const size_t point = chemin.find_last_of('.');
  if (point == std::string::npos || point < debutNom) return chemin + "." + extension;
  return chemin.substr(0, point + 1) + extension;
}

std::string NomBase_Choisi(const std::string& chemin) {
  const std::string nom = Nom_Fichier(chemin);
  return nom.substr(0, nom.find('.'));
}

std::string NomBase_Demande(const std::string& chemin) {
  const std::string nom = Nom_Fichier(chemin);
  const size_t fin = vb::UCase(nom).find(".TV2");
  return fin == std::string::npos ? nom : nom.substr(0, fin);
}

void Deriver_Chemins(const std::string& fichier) {
  CheminBase = fichier;
  CheminExport = Chemin_Derive(fichier, "tvr");
  CheminJournal = Chemin_Derive(fichier, "log");
  CheminGedcom = Chemin_Derive(fichier, "ged");
}
