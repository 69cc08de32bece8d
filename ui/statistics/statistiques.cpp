#include "ui/statistics/statistiques.h"

#include <chrono>
#include <random>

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
// The decade number of a key: the value of its first three characters.
int Decennie(const std::string& cle) { return static_cast<int>(vb::Val(std::string_view(cle).substr(0, 3))); }
bool Comptee(int d) { return d >= 1 && d <= 209; }
// The difference of two year texts, in whole years.
int32_t Ecart(const std::string& fin, const std::string& debut) {
  return static_cast<int32_t>(vb::Val(fin) - vb::Val(debut));
}

}  // namespace

EnsemblePersonnes::EnsemblePersonnes(std::string ensemble) : ensemble_(std::move(ensemble)) {
  nombre_ = ensemble_.empty() ? NbPersonnesTriees : Nombre_NumerosListe(ensemble_);
}

int32_t EnsemblePersonnes::Personne(int32_t pos) const {
  return ensemble_.empty() ? Personne_Triee(pos) : Lire_NumeroListe(ensemble_, pos);
}

int Mois_Date(const std::string& jourMois, const std::string& annee_test, const std::string& annee_calcul) {
  const std::string separateur = jourMois.find('/') != std::string::npos ? "/" : " ";
  if (!Tester_Date(std::string(jourMois).append(separateur).append(annee_test))) return 0;
  const int32_t jour = Calculer_NumeroJour(std::string(jourMois).append(separateur).append(annee_calcul));
  int annee = 0, mois = 0, quantieme = 0;
  vb::YmdOfDay(jour, annee, mois, quantieme);
  return mois >= 1 && mois <= 12 ? mois : 0;
}

void Compter_Personne(int32_t p, StatistiquesBase& s) {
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

  // Age at death; a death in the year of birth is not counted.
  const std::string deces = Lire_AnneeDeces(p), cleDeces = Cle_AnneeDeces(p);
  if (neUtilisable && !deces.empty() && Utilisable(cleDeces)) {
    const int e = Decennie(cleDeces);
    if (Comptee(e) && cleDeces > cleNaissance) {
      ++s.Deces(e);
      s.SommeAgesDeces(e) += Ecart(deces, naissance);
      if (homme) {
        ++s.DecesHommes(e);
        s.SommeAgesDecesHommes(e) += Ecart(cleDeces, cleNaissance);
      } else {
        ++s.DecesFemmes(e);
        s.SommeAgesDecesFemmes(e) += Ecart(cleDeces, cleNaissance);
      }
    }
  }

  // The parents' ages at the birth.
  if (neUtilisable && Comptee(d)) {
    if (f != 0 && !Lire_AnneeNaissance(f).empty() && Utilisable(Cle_AnneeNaissance(f))) {
      ++s.NaissancesAvecPere(d);
      s.SommeAgesPere(d) += Ecart(cleNaissance, Cle_AnneeNaissance(f));
    }
    if (m != 0 && !Lire_AnneeNaissance(m).empty() && Utilisable(Cle_AnneeNaissance(m))) {
      ++s.NaissancesAvecMere(d);
      s.SommeAgesMere(d) += Ecart(cleNaissance, Cle_AnneeNaissance(m));
    }
  }

  // Unions: the age at marriage and the month, from this spouse's side.
  for (int32_t k = 1; k <= 200; ++k) {
    const int32_t u = Union_Personne(p, k);
    if (u == 0) break;
    const std::string annee = Lire_AnneeDebutMariage(u), cle = Cle_AnneeDebutMariage(u);
    if (neUtilisable && !annee.empty() && Utilisable(cle)) {
      const int g = Decennie(cle);
      if (Comptee(g)) {
        if (homme) {
          ++s.MariagesHommes(g);
          s.SommeAgesMariageHommes(g) += Ecart(cle, cleNaissance);
        } else {
          ++s.MariagesFemmes(g);
          s.SommeAgesMariageFemmes(g) += Ecart(cle, cleNaissance);
        }
      }
    }
    const std::string jour = Lire_JourMariageCode(u);
    if (!jour.empty()) {
      const int mois = Mois_Date(jour, jour.find('/') != std::string::npos ? cle : annee, cle);
      if (mois) ++s.MoisMariages[static_cast<size_t>(mois)];
    }
  }

  // The person's ages at the parents' deaths.
  if (neUtilisable) {
    std::string decesPere, decesMere;
    if (f != 0 && !Lire_AnneeDeces(f).empty() && Utilisable(Cle_AnneeDeces(f))) {
      decesPere = Cle_AnneeDeces(f);
      const int g = Decennie(decesPere);
      if (Comptee(g)) {
        ++s.DecesPere(g);
        s.SommeAgesDecesPere(g) += Ecart(decesPere, cleNaissance);
      }
    }
    if (m != 0 && !Lire_AnneeDeces(m).empty() && Utilisable(Cle_AnneeDeces(m))) {
      decesMere = Cle_AnneeDeces(m);
      const int g = Decennie(decesMere);
      if (Comptee(g)) {
        ++s.DecesMere(g);
        s.SommeAgesDecesMere(g) += Ecart(decesMere, cleNaissance);
      }
    }
    if (!decesPere.empty() && !decesMere.empty()) {
      // Equal keys take the mother.
      const std::string& derniere = decesPere > decesMere ? decesPere : decesMere;
      const int h = Decennie(derniere);
      if (Comptee(h)) {
        ++s.DecesParents(h);
        s.SommeAgesDecesParents(h) += Ecart(derniere, cleNaissance);
      }
    }
  }

  if (const std::string jour = Lire_JourNaissanceCode(p); !jour.empty())
    if (const int mois = Mois_Date(jour, naissance, cleNaissance)) ++s.MoisNaissances[static_cast<size_t>(mois)];
  if (const std::string jour = Lire_JourDecesCode(p); !jour.empty())
    if (const int mois = Mois_Date(jour, cleDeces, cleDeces)) ++s.MoisDeces[static_cast<size_t>(mois)];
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
  const int32_t nombre = ensemble.Nombre();
  int32_t visites = 0;
  Parcourir(nombre, tirage, [&](int32_t pos) {
    if (++visites % 100 == 0)
      vb::Jobs().SetLine2(std::to_string(visites).append("/").append(std::to_string(nombre)));
    vb::Ceder();
    Compter_Personne(ensemble.Personne(pos), s);
    return !DemandeArret;
  });
  return s;
}

double Tirage_Horloge() {
  static std::mt19937_64 generateur(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return std::uniform_real_distribution<double>(0.0, 1.0)(generateur);
}

}  // namespace statistiques
