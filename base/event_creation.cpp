#include "base/event_creation.h"

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/event_types.h"
#include "base/events.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/stored_text.h"
#include "platform/strings.h"

namespace {

// The common start: number, main text, header, place in the order.
int32_t Nouvel_Evenement(const std::string& lieu, const std::string& libelle, const std::string& type,
                         const int32_t& jour) {
  const int32_t e = ++NumeroMaxEvenement;
  const int32_t texte = Ajouter_Base(Texte_SansDiese(lieu + '\0' + libelle + '\0' + type) + "#");
  Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(jour, 0, 0, 0, texte));
  Inserer_Evenement(e);
  TriEvenementsModifie = "1";
  return e;
}

void Lier(const int32_t& personne, const int32_t& e, const std::string& role) {
  Maj_EvenementsPersonne(personne, e, role, "A");
  Maj_LiensEvenement(e, personne, "A");
}

// Calls `appliquer` with the sex character and the role of every subject
// role string of the rows of `type`, in row and column order.
template <typename F>
void Roles_Sujet(const std::string& type, F appliquer) {
  for (int i = 1; i <= TableTypesEvenements.Derniere(); ++i) {
    if (TableTypesEvenements(0, i) != type) continue;
    for (int j = 1; j <= TableTypes::kDerniereColonne; ++j) {
      const std::string r = TableTypesEvenements(j, i);
      if (r.empty()) break;
      if (r.size() >= 2 && r[0] == 'M') appliquer(r[1], r.substr(2));
    }
  }
}

// The surviving spouses of a deceased person: a union that ended in the
// year of the death (or has no end year) with a spouse who died later (or
// has no death year).
void Lier_Conjoints(const int32_t& personne, const int32_t& e) {
  const std::string sexe = Lire_Sexe(personne);
  if (sexe != "H" && sexe != "F") return;
  const std::string deces = Cle_AnneeDeces(personne);
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t m = Union_Personne(personne, k);
    if (m == 0) break;
    const int32_t conjoint = sexe == "H" ? Lire_Epouse(m) : Lire_Epoux(m);
    if (conjoint == 0) continue;
    const bool finie = Cle_AnneeFinMariage(m) == deces || Lire_AnneeFinMariage(m).empty();
    const bool survivant = Cle_AnneeDeces(conjoint) > deces || Lire_AnneeDeces(conjoint).empty();
    if (finie && survivant) Lier(conjoint, e, sexe == "H" ? "WIDW" : "WIDR");
  }
}

}  // namespace

bool Lier_RolesSujet(const int32_t& personne, const int32_t& e, const std::string& type) {
  const std::string sexe = Lire_Sexe(personne);
  bool lie = false;
  Roles_Sujet(type, [&](char pourSexe, const std::string& role) {
    if (pourSexe != ' ' && (sexe.empty() || pourSexe != sexe[0])) return;
    Lier(personne, e, role);
    lie = true;
    if (role == "CHIL") {
      if (const int32_t pere = Lire_Pere(personne); pere != 0) Lier(pere, e, "FATH");
      if (const int32_t mere = Lire_Mere(personne); mere != 0) Lier(mere, e, "MOTH");
    } else if (role == "DEAD") {
      Lier_Conjoints(personne, e);
    }
  });
  return lie;
}

void Creer_EvenementPersonne(const int32_t& personne, const std::string& type, const int32_t& jour,
                             const std::string& lieu) {
  const int32_t e = Nouvel_Evenement(vb::Trim(lieu), Nom_Personne(personne), type, jour);
  Lier_RolesSujet(personne, e, type);
}

void Creer_EvenementMariage(const int32_t& mariage, const std::string& type, const int32_t& jour,
                            const std::string& lieu) {
  const int32_t epoux = Lire_Epoux(mariage);
  const int32_t epouse = Lire_Epouse(mariage);
  const int32_t e = Nouvel_Evenement(lieu, Lire_Nom(epoux) + "/" + Lire_Nom(epouse), type, jour);
  Roles_Sujet(type, [&](char pourSexe, const std::string& role) {
    if ((pourSexe == 'H' || pourSexe == ' ') && epoux != 0) Lier(epoux, e, role);
    if ((pourSexe == 'F' || pourSexe == ' ') && epouse != 0) Lier(epouse, e, role);
  });
}
