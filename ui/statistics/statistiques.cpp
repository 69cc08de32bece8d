#include "ui/statistics/statistiques.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "base/base_file.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "common/dates.h"
#include "common/edition.h"
#include "platform/jobs.h"
#include "platform/runtime.h"

namespace statistiques {

namespace {

// A key that reads as a number.
bool Utilisable(const std::string& cle) { return vb::IsNumeric(cle); }
bool Chiffres(std::string_view t) {
  for (const char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}
// The value of a year text (Val): digits alone are read at once.
double Valeur(std::string_view t) {
  if (t.empty() || t.size() > 9 || !Chiffres(t)) return vb::Val(t);
  int32_t v = 0;
  for (const char c : t) v = v * 10 + (c - '0');
  return v;
}
// The decade number of a key: the value of its first three characters.
int Decennie(const std::string& cle) { return static_cast<int>(Valeur(std::string_view(cle).substr(0, 3))); }
bool Comptee(int d) { return d >= 1 && d <= 209; }
// The difference of two year texts, in whole years.
int32_t Ecart(const std::string& fin, const std::string& debut) {
  return static_cast<int32_t>(Valeur(fin) - Valeur(debut));
}
// The month of a stored day and month "d/m" (one or two digits each) with
// one four-digit year, under one of the four date orders, as the date
// readers make it: m when the day is one of m's in that year, else 0.
// -1 for any other text, which goes to the date readers.
int Mois_JourMoisAnnee(const std::string& jourMois, const std::string& annee) {
  const size_t barre = jourMois.find('/');
  if (barre == std::string::npos || barre < 1 || barre > 2 || jourMois.size() - barre - 1 < 1 ||
      jourMois.size() - barre - 1 > 2 || annee.size() != 4)
    return -1;
  const std::string_view j = std::string_view(jourMois).substr(0, barre), m = std::string_view(jourMois).substr(barre + 1);
  if (!Chiffres(j) || !Chiffres(m) || !Chiffres(annee)) return -1;
  if (OrdreDate != "dd/mm/yyyy" && OrdreDate != "mm/dd/yyyy" && OrdreDate != "yyyy/dd/mm" && OrdreDate != "yyyy/mm/dd")
    return -1;
  const int jour = static_cast<int>(Valeur(j)), mois = static_cast<int>(Valeur(m)), an = static_cast<int>(Valeur(annee));
  return an >= vb::kMinYear && an <= vb::kMaxYear && vb::IsValidYmd(an, mois, jour) ? mois : 0;
}

}  // namespace

EnsemblePersonnes::EnsemblePersonnes(std::string ensemble) : ensemble_(std::move(ensemble)) {
  nombre_ = ensemble_.empty() ? NbPersonnesTriees : Nombre_NumerosListe(ensemble_);
}

int32_t EnsemblePersonnes::Personne(int32_t pos) const {
  return ensemble_.empty() ? Personne_Triee(pos) : Lire_NumeroListe(ensemble_, pos);
}

int Mois_Date(const std::string& jourMois, const std::string& annee_test, const std::string& annee_calcul) {
  if (annee_test == annee_calcul)
    if (const int mois = Mois_JourMoisAnnee(jourMois, annee_test); mois >= 0) return mois;
  const std::string separateur = jourMois.find('/') != std::string::npos ? "/" : " ";
  if (!Tester_Date(std::string(jourMois).append(separateur).append(annee_test))) return 0;
  const int32_t jour = Calculer_NumeroJour(std::string(jourMois).append(separateur).append(annee_calcul));
  int annee = 0, mois = 0, quantieme = 0;
  vb::YmdOfDay(jour, annee, mois, quantieme);
  return mois >= 1 && mois <= 12 ? mois : 0;
}

namespace {

// What the count needs of a person as a parent, and of a union, read once
// per count: a person is read as the parent of each of its children, a
// union from each of its spouses.
struct Parent {
  bool lu = false;
  bool naissance = false;  // a stored birth year, its key usable
  double valeurNaissance = 0;
  bool deces = false;  // a stored death year, its key usable
  std::string cleDeces;
  double valeurDeces = 0;
};
struct Union {
  bool lu = false;
  bool annee = false;  // a stored year, its key usable
  int decennie = 0;
  double valeur = 0;
  int mois = 0;  // the month of its day and month, 0 when none
};

class Memoire {
 public:
  Memoire()
      : parents_(static_cast<size_t>(std::max<int32_t>(NumeroMaxPersonne, 0)) + 1),
        unions_(static_cast<size_t>(std::max<int32_t>(NumeroMaxMariage, 0)) + 1) {}

  // Person n as a parent; `lu` filled from the reads of its own visit.
  Parent& Personne(int32_t n, Parent& hors) {
    Parent& a = n > 0 && static_cast<size_t>(n) < parents_.size() ? parents_[static_cast<size_t>(n)] : hors;
    if (!a.lu) {
      const std::string cleN = Cle_AnneeNaissance(n);
      a.naissance = !Lire_AnneeNaissance(n).empty() && Utilisable(cleN);
      a.valeurNaissance = Valeur(cleN);
      Noter_Deces(a, Lire_AnneeDeces(n), Cle_AnneeDeces(n));
      a.lu = true;
    }
    return a;
  }
  // Person n's own reads, kept for its children.
  void Noter(int32_t n, bool naissance, const std::string& cleNaissance, const std::string& deces,
             const std::string& cleDeces) {
    if (n <= 0 || static_cast<size_t>(n) >= parents_.size()) return;
    Parent& a = parents_[static_cast<size_t>(n)];
    if (a.lu) return;
    a.naissance = naissance;
    a.valeurNaissance = Valeur(cleNaissance);
    Noter_Deces(a, deces, cleDeces);
    a.lu = true;
  }
  const Union& Mariage(int32_t u, Union& hors) {
    Union& a = u > 0 && static_cast<size_t>(u) < unions_.size() ? unions_[static_cast<size_t>(u)] : hors;
    if (!a.lu) {
      const std::string annee = Lire_AnneeDebutMariage(u), cle = Cle_AnneeDebutMariage(u);
      a.annee = !annee.empty() && Utilisable(cle);
      a.decennie = Decennie(cle);
      a.valeur = Valeur(cle);
      const std::string jour = Lire_JourMariageCode(u);
      a.mois = jour.empty() ? 0 : Mois_Date(jour, jour.find('/') != std::string::npos ? cle : annee, cle);
      a.lu = true;
    }
    return a;
  }

 private:
  static void Noter_Deces(Parent& a, const std::string& deces, const std::string& cle) {
    a.deces = !deces.empty() && Utilisable(cle);
    if (a.deces) a.cleDeces = cle;
    a.valeurDeces = Valeur(cle);
  }
  std::vector<Parent> parents_;
  std::vector<Union> unions_;
};

void Compter_Personne(int32_t p, StatistiquesBase& s, Memoire& memoire) {
  const int32_t f = Lire_Pere(p), m = Lire_Mere(p);
  const std::string sexe = Lire_Sexe(p);
  const bool homme = sexe == "H";
  if (f != 0 && m != 0)
    ++s.DeuxParents;
  else if (f != 0)
    ++s.PereSeul;
  else if (m != 0)
    ++s.MereSeule;
  else
    ++s.SansParent;

  const int32_t unions = std::min<int32_t>(Nombre_NumerosListe(Lire_UnionsPersonne(p)), 200);
  const int32_t enfants = std::min<int32_t>(Nombre_NumerosListe(Lire_EnfantsPersonne(p)), 200);
  if (homme) {
    ++s.NombreHommes;
    ++s.UnionsHommes[static_cast<size_t>(unions)];
    ++s.EnfantsHommes[static_cast<size_t>(enfants)];
  } else if (sexe == "F") {
    ++s.NombreFemmes;
    ++s.UnionsFemmes[static_cast<size_t>(unions)];
    ++s.EnfantsFemmes[static_cast<size_t>(enfants)];
  } else {
    ++s.NombreAutres;
  }

  const std::string naissance = Lire_AnneeNaissance(p), cleNaissance = Cle_AnneeNaissance(p);
  const int d = Decennie(cleNaissance);
  if (Comptee(d)) {
    ++s.Naissances(d);
    if (homme) ++s.NaissancesHommes(d);
    if (sexe == "F") ++s.NaissancesFemmes(d);
  }
  const bool neUtilisable = !naissance.empty() && Utilisable(cleNaissance);
  const double ne = Valeur(cleNaissance);
  // The difference of a year value and the birth key's, in whole years.
  auto age = [ne](double annee) { return static_cast<int32_t>(annee - ne); };

  // Age at death; a death in the year of birth is not counted.
  const std::string deces = Lire_AnneeDeces(p), cleDeces = Cle_AnneeDeces(p);
  memoire.Noter(p, neUtilisable, cleNaissance, deces, cleDeces);
  if (neUtilisable && !deces.empty() && Utilisable(cleDeces)) {
    const int e = Decennie(cleDeces);
    if (Comptee(e) && cleDeces > cleNaissance) {
      ++s.Deces(e);
      s.SommeAgesDeces(e) += Ecart(deces, naissance);
      if (homme) {
        ++s.DecesHommes(e);
        s.SommeAgesDecesHommes(e) += age(Valeur(cleDeces));
      } else {
        ++s.DecesFemmes(e);
        s.SommeAgesDecesFemmes(e) += age(Valeur(cleDeces));
      }
    }
  }

  Parent horsPere, horsMere;
  const Parent* pere = f != 0 ? &memoire.Personne(f, horsPere) : nullptr;
  const Parent* mere = m != 0 ? &memoire.Personne(m, horsMere) : nullptr;

  // The parents' ages at the birth.
  if (neUtilisable && Comptee(d)) {
    if (pere && pere->naissance) {
      ++s.NaissancesAvecPere(d);
      s.SommeAgesPere(d) += static_cast<int32_t>(ne - pere->valeurNaissance);
    }
    if (mere && mere->naissance) {
      ++s.NaissancesAvecMere(d);
      s.SommeAgesMere(d) += static_cast<int32_t>(ne - mere->valeurNaissance);
    }
  }

  // Unions: the age at marriage and the month, from this spouse's side.
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t u = Union_Personne(p, k);
    if (u == 0) break;
    Union hors;
    const Union& a = memoire.Mariage(u, hors);
    if (neUtilisable && a.annee && Comptee(a.decennie)) {
      if (homme) {
        ++s.MariagesHommes(a.decennie);
        s.SommeAgesMariageHommes(a.decennie) += age(a.valeur);
      } else {
        ++s.MariagesFemmes(a.decennie);
        s.SommeAgesMariageFemmes(a.decennie) += age(a.valeur);
      }
    }
    if (a.mois) ++s.MoisMariages[static_cast<size_t>(a.mois)];
  }

  // The person's ages at the parents' deaths.
  if (neUtilisable) {
    if (pere && pere->deces) {
      const int g = Decennie(pere->cleDeces);
      if (Comptee(g)) {
        ++s.DecesPere(g);
        s.SommeAgesDecesPere(g) += age(pere->valeurDeces);
      }
    }
    if (mere && mere->deces) {
      const int g = Decennie(mere->cleDeces);
      if (Comptee(g)) {
        ++s.DecesMere(g);
        s.SommeAgesDecesMere(g) += age(mere->valeurDeces);
      }
    }
    if (pere && mere && pere->deces && mere->deces) {
      // Equal keys take the mother.
      const Parent& dernier = pere->cleDeces > mere->cleDeces ? *pere : *mere;
      const int h = Decennie(dernier.cleDeces);
      if (Comptee(h)) {
        ++s.DecesParents(h);
        s.SommeAgesDecesParents(h) += age(dernier.valeurDeces);
      }
    }
  }

  if (const std::string jour = Lire_JourNaissanceCode(p); !jour.empty())
    if (const int mois = Mois_Date(jour, naissance, cleNaissance)) ++s.MoisNaissances[static_cast<size_t>(mois)];
  if (const std::string jour = Lire_JourDecesCode(p); !jour.empty())
    if (const int mois = Mois_Date(jour, cleDeces, cleDeces)) ++s.MoisDeces[static_cast<size_t>(mois)];
}

}  // namespace

void Compter_Personne(int32_t p, StatistiquesBase& s) {
  Memoire memoire;
  Compter_Personne(p, s, memoire);
}

void Parcourir(int32_t nombre, const std::function<double()>& tirage, const std::function<bool(int32_t pos)>& visiter) {
  std::array<bool, 101> pris{};
  for (int restants = 100; restants >= 1; --restants) {
    const int k = static_cast<int>(vb::Int((restants - 1) * tirage())) + 1;
    int decalage = 0;
    for (int o = 1, libres = 0; o <= 100; ++o)
      if (!pris[static_cast<size_t>(o)] && ++libres == k) {
        decalage = o;
        break;
      }
    pris[static_cast<size_t>(decalage)] = true;
    for (int32_t pos = decalage; pos <= nombre; pos += 100)
      if (!visiter(pos)) return;
  }
}

StatistiquesBase Calculer(const EnsemblePersonnes& ensemble, const std::function<double()>& tirage) {
  StatistiquesBase s;
  Memoire memoire;
  const int32_t nombre = ensemble.Nombre();
  int32_t visites = 0;
  // The persons visited since the last tallies, tallied in the order of
  // their numbers, so that each record block is read once for all of them
  // rather than once for each: at a stop (which only a turn of the event
  // loop can ask for) and at each slice's end. The totals are those of one
  // person at a time.
  constexpr size_t kTranche = 1 << 15;
  std::vector<int32_t> tranche;
  tranche.reserve(std::min<size_t>(kTranche, static_cast<size_t>(std::max(nombre, 0))));
  auto compter = [&] {
    std::sort(tranche.begin(), tranche.end());
    for (const int32_t p : tranche) Compter_Personne(p, s, memoire);
    tranche.clear();
  };
  Parcourir(nombre, tirage, [&](int32_t pos) {
    if (++visites % 100 == 0)
      vb::Jobs().SetLine2(std::to_string(visites).append("/").append(std::to_string(nombre)));
    vb::Ceder();
    tranche.push_back(ensemble.Personne(pos));
    if (DemandeArret || tranche.size() >= kTranche) compter();
    return !DemandeArret;
  });
  compter();
  return s;
}

double Tirage_Horloge() {
  static std::mt19937_64 generateur(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return std::uniform_real_distribution<double>(0.0, 1.0)(generateur);
}

}  // namespace statistiques
