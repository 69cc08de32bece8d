#include "genealogy/r_cousin.h"

#include <algorithm>
#include <fstream>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/marriages.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/folding.h"
#include "platform/paths.h"
#include "platform/runtime.h"

namespace r_cousin {

namespace {

constexpr int32_t kUnionsMax = 200;
const std::string kFois = "\xD7";  // ×

std::string Nombre(int64_t n) { return std::to_string(n); }

}  // namespace

Collecte::Collecte(int32_t maximum)
    : marques_(static_cast<size_t>(std::max(maximum, 0)) + 1, ' '),
      fiches_(1),
      collectes_(marques_.size()),
      tourOrigine_(marques_.size(), 0),
      remarques_(marques_.size(), 0),
      remarquesTour_(marques_.size(), 0),
      decisions_(marques_.size()),
      familles_(maximum) {}

void Collecte::Marquer_Ascendants(int32_t personne, int niveaux, char marque) {
  if (!Valide(personne)) return;
  char& m = marques_[static_cast<size_t>(personne)];
  if ((m == '2' && marque == '2') || m == '1') return;
  m = marque;
  if (niveaux <= 1) return;
  const int32_t pere = familles_.Pere(personne), mere = familles_.Mere(personne);
  if (pere != 0) Marquer_Ascendants(pere, niveaux - 1, marque);
  if (mere != 0) Marquer_Ascendants(mere, niveaux - 1, marque);
}

void Collecte::Remarquer_Ascendants(int32_t personne, int niveaux) {
  ++tourRemarque_;
  Remarquer(personne, niveaux);
}

void Collecte::Remarquer(int32_t personne, int niveaux) {
  if (!Valide(personne)) return;
  const auto i = static_cast<size_t>(personne);
  marques_[i] = '2';
  // Walked again in this re-marking with no more generations, it marks
  // nothing new.
  if (remarquesTour_[i] == tourRemarque_ && remarques_[i] >= niveaux) return;
  remarquesTour_[i] = tourRemarque_;
  remarques_[i] = niveaux;
  if (niveaux < 2) return;
  const int32_t pere = familles_.Pere(personne), mere = familles_.Mere(personne);
  if (pere != 0) Remarquer(pere, niveaux - 1);
  if (mere != 0) Remarquer(mere, niveaux - 1);
}

void Collecte::Nouvelle_Collecte() {
  fiches_.resize(1);
  parCouple_.clear();
  parPere_.clear();
  parMere_.clear();
  // The marks may have changed: every decision is made again, and the walks
  // already done no longer tell what a walk would find.
  for (int32_t p : decidees_) decisions_[static_cast<size_t>(p)] = Decision{};
  decidees_.clear();
  ++tour_;
  origine_ = 0;
}

void Collecte::Tester_Parent(int32_t parent, int32_t autre, bool pere, bool& branche, bool& autres) {
  autres = false;
  branche = false;
  if (!Valide(parent)) return;
  const std::vector<int32_t>& enfants = familles_.Enfants(parent);
  if (enfants.size() < 2) {
    autres = true;
    return;
  }
  int nbMarques = 0;
  bool unUn = false;
  for (int32_t c : enfants) {
    const char m = Marque(c);
    if (m == '1' || m == '2') ++nbMarques;
    if (m == '1') unUn = true;
  }
  if (!unUn || nbMarques < 2) return;
  branche = true;
  for (int32_t c : enfants)
    if ((pere ? familles_.Mere(c) : familles_.Pere(c)) != autre) autres = true;
}

Collecte::Decision& Collecte::Decider(int32_t personne) {
  Decision& d = decisions_[static_cast<size_t>(personne)];
  if (d.calculee) return d;
  d.calculee = true;
  decidees_.push_back(personne);
  d.perePersonne = d.pere = familles_.Pere(personne);
  d.merePersonne = d.mere = familles_.Mere(personne);
  bool branchePere = false, brancheMere = false, autresPere = false, autresMere = false;
  if (Marque(d.pere) == '1') Tester_Parent(d.pere, d.mere, true, branchePere, autresPere);
  if (Marque(d.mere) == '1') Tester_Parent(d.mere, d.pere, false, brancheMere, autresMere);
  d.fiche = branchePere || brancheMere;
  if (branchePere && brancheMere) {
    if (autresPere && autresMere) d.separes = true;
    else if (autresPere) d.mere = 0;
    else if (autresMere) d.pere = 0;
  } else if (branchePere) {
    d.mere = 0;
  } else if (brancheMere) {
    d.pere = 0;
  }
  return d;
}

int32_t Collecte::Premier_Depuis(const std::vector<int32_t>& indices, int32_t depuis) {
  const auto it = std::lower_bound(indices.begin(), indices.end(), depuis);
  return it == indices.end() ? 0 : *it;
}

int32_t Collecte::Chercher_Exact(int32_t pere, int32_t mere, int32_t depuis) const {
  const auto it = parCouple_.find(Couple(pere, mere));
  return it == parCouple_.end() ? 0 : Premier_Depuis(it->second, depuis);
}

int32_t Collecte::Chercher_Separe(int32_t pere, int32_t mere) const {
  int32_t i = 0;
  if (const auto it = parPere_.find(pere); it != parPere_.end()) i = it->second.front();
  if (const auto it = parMere_.find(mere); it != parMere_.end() && (i == 0 || it->second.front() < i))
    i = it->second.front();
  return i;
}

void Collecte::Ajouter_Personne(FicheCousinage& f, int32_t origine) {
  // The collections of one origin come one after another: an origin already
  // listed is the last one.
  if (f.Personnes.empty() || f.Personnes.back() != origine) f.Personnes.push_back(origine);
}

void Collecte::Lier(int32_t fiche, int32_t cible) {
  if (fiche == 0) return;
  auto& liens = fiches_[static_cast<size_t>(fiche)].Liens;
  if (std::find(liens.begin(), liens.end(), cible) != liens.end()) return;
  for (int32_t& l : liens)
    if (l == 0) {
      l = cible;
      return;
    }
}

int32_t Collecte::Ajouter_Fiche(int32_t pere, int32_t mere, int32_t origine) {
  const auto i = static_cast<int32_t>(fiches_.size());
  FicheCousinage f;
  f.Pere = pere;
  f.Mere = mere;
  f.Personnes.push_back(origine);
  fiches_.push_back(std::move(f));
  parCouple_[Couple(pere, mere)].push_back(i);
  parPere_[pere].push_back(i);
  parMere_[mere].push_back(i);
  return i;
}

void Collecte::Collecter_Couples(int32_t personne, int niveaux, int32_t origine, int32_t lien) {
  if (!Valide(personne)) return;
  // A call that repeats (person, origin, link) with no more generations
  // than an earlier one finds the same records and changes nothing.
  if (origine != origine_ || tour_ == 0) {
    origine_ = origine;
    ++tour_;
  }
  const auto k = static_cast<size_t>(personne);
  auto& vus = collectes_[k];
  if (tourOrigine_[k] != tour_) {
    tourOrigine_[k] = tour_;
    vus.clear();
  }
  auto vu = std::find_if(vus.begin(), vus.end(), [lien](const auto& v) { return v.first == lien; });
  if (vu != vus.end() && vu->second >= niveaux) return;
  if (vu == vus.end()) vus.emplace_back(lien, niveaux);
  else vu->second = niveaux;
  Decision& d = Decider(personne);
  const int32_t perePersonne = d.perePersonne, merePersonne = d.merePersonne;
  int32_t pere = d.pere, mere = d.mere, lienPere = lien, lienMere = lien;
  bool separes = d.separes;
  if (d.fiche) {
    bool trouve = false;
    int32_t depuis = 1;
    if (separes) {
      if (d.separe == 0) d.separe = Chercher_Separe(pere, mere);
      if (const int32_t i = d.separe) {
        FicheCousinage& f = fiches_[static_cast<size_t>(i)];
        Ajouter_Personne(f, origine);
        if (lien != 0) Lier(lien, i);
        if (f.Pere == pere) {
          pere = 0;
          lienPere = i;
        } else {
          mere = 0;
          lienMere = i;
        }
        separes = false;
        depuis = i + 1;
      }
    }
    if (!separes) {
      int32_t& trouvee = depuis == 1 ? d.exact : d.reste;
      if (trouvee == 0) trouvee = Chercher_Exact(pere, mere, depuis);
      if (const int32_t i = trouvee) {
        Ajouter_Personne(fiches_[static_cast<size_t>(i)], origine);
        if (lien != 0) Lier(lien, i);
        // Only a parent the record stands for passes it on to its lines, as
        // for a new record.
        if (pere != 0) lienPere = i;
        if (mere != 0) lienMere = i;
        trouve = true;
      }
    }
    if (!trouve) {
      if (separes) {
        const int32_t i = Ajouter_Fiche(pere, 0, origine);
        if (lien != 0) Lier(lien, i);
        lienPere = i;
        const int32_t j = Ajouter_Fiche(0, mere, origine);
        if (lien != 0) Lier(lien, j);
        lienMere = j;
      } else {
        const int32_t i = Ajouter_Fiche(pere, mere, origine);
        if (lien != 0) Lier(lien, i);
        if (pere != 0) lienPere = i;
        if (mere != 0) lienMere = i;
      }
    }
  }
  if (niveaux <= 1) return;
  if (perePersonne != 0) Collecter_Couples(perePersonne, niveaux - 1, origine, lienPere);
  if (merePersonne != 0) Collecter_Couples(merePersonne, niveaux - 1, origine, lienMere);
}

namespace {

// The union lines of a record's ancestor, and the first marriage place met.
void Lignes_Unions(const FicheCousinage& f, Noms& nom, std::vector<std::string>& lignes, std::string& lieu) {
  const bool couple = f.Pere != 0 && f.Mere != 0;
  const int32_t seul = f.Pere != 0 ? f.Pere : f.Mere;
  for (int32_t j = 1; j <= kUnionsMax; ++j) {
    const int32_t m = Union_Personne(seul, j);
    if (m == 0) break;
    if (couple && Lire_Epouse(m) != f.Mere) continue;
    if (lieu.empty()) lieu = Lire_LieuMariage(m);
    const std::string dateLieu = DateLieu_Mariage(m, true);
    if (couple) {
      const std::string t = kFois + dateLieu;
      if (t > kFois + " ") lignes.push_back(t);
      continue;
    }
    lignes.push_back(kFois + Nombre(j) + ") " + nom(f.Pere != 0 ? Lire_Epouse(m) : Lire_Epoux(m)));
    if (dateLieu > "  ") lignes.push_back(dateLieu);
  }
}

void Remplacer(std::string& s, const std::string& de, const std::string& par) {
  for (size_t i = s.find(de); i != std::string::npos; i = s.find(de, i + par.size())) s.replace(i, de.size(), par);
}

std::string Cle_Lieu(std::string lieu) {
  if (const size_t q = lieu.find('?'); q != std::string::npos) lieu[q] = ' ';
  const size_t debut = lieu.find_first_not_of(' '), fin = lieu.find_last_not_of(' ');
  lieu = debut == std::string::npos ? "" : lieu.substr(debut, fin - debut + 1);
  std::string cle = Normaliser_Majuscules(lieu);
  for (char& c : cle)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return cle;
}

TextesFiche Textes(const std::vector<FicheCousinage>& fiches, int32_t i, Noms& nom) {
  const FicheCousinage& f = fiches.at(static_cast<size_t>(i));
  TextesFiche t;
  std::vector<std::string> lignes;
  if (f.Pere != 0) {
    t.cle.append(Nombre(f.Pere)).append("#");
    lignes.push_back(nom(f.Pere));
  }
  if (f.Mere != 0) {
    t.cle.append(Nombre(f.Mere)).append("#");
    lignes.push_back(nom(f.Mere));
  }
  std::string lieu;
  Lignes_Unions(f, nom, lignes, lieu);
  for (const std::string& l : lignes) {
    t.ascendants.append(l).append("\r\n");
    t.ascendantsHtml.append(l).append("<br>");
  }
  for (int32_t p : f.Personnes) {
    t.cle.append(Nombre(p)).append("#");
    t.descendants.append(nom(p)).append("\r\n");
  }
  for (int32_t l : f.Liens) {
    if (l == 0) continue;
    const FicheCousinage& parent = fiches.at(static_cast<size_t>(l));
    t.parents += "* ";
    if (parent.Pere != 0) t.parents.append(nom(parent.Pere)).append("\r\n");
    if (parent.Mere != 0) t.parents.append(nom(parent.Mere)).append("\r\n");
  }
  if (!t.parents.empty()) {
    t.parentsHtml = "<ul><li>" + t.parents.substr(2) + "</li></ul>";
    Remplacer(t.parentsHtml, "\r\n", "<br>");
    Remplacer(t.parentsHtml, "* ", "</li><li>");
  }
  t.cleLieu = Cle_Lieu(lieu);
  t.nombre = Nombre(static_cast<int64_t>(f.Personnes.size()));
  return t;
}

}  // namespace

const std::string& Noms::operator()(int32_t p) {
  if (p < 0 || p > NumeroMaxPersonne) {
    autre_ = Nom_DatesVie(p);
    return autre_;
  }
  const auto i = static_cast<size_t>(p);
  if (lus_.size() <= i) {
    noms_.resize(static_cast<size_t>(NumeroMaxPersonne) + 1);
    lus_.resize(noms_.size(), 0);
  }
  if (!lus_[i]) {
    noms_[i] = Nom_DatesVie(p);
    lus_[i] = 1;
  }
  return noms_[i];
}

TextesFiche Textes_Fiche(const std::vector<FicheCousinage>& fiches, int32_t i) {
  Noms nom;
  return Textes(fiches, i, nom);
}

TextesFiche Textes_Fiche(const std::vector<FicheCousinage>& fiches, int32_t i, Noms& noms) {
  return Textes(fiches, i, noms);
}

Analyse Analyser_Ascendance(const std::vector<PersonneListee>& liste, int generations,
                            const std::function<void(int32_t)>& personne_suivante) {
  Collecte c(NumeroMaxPersonne);
  bool selection = false;
  for (const PersonneListee& l : liste)
    if (l.marquee) {
      c.Marquer_Ascendants(l.personne, generations, '1');
      selection = true;
    }
  for (const PersonneListee& l : liste) {
    if (!selection) c.Marquer_Ascendants(l.personne, generations, '1');
    else if (!l.marquee) c.Marquer_Ascendants(l.personne, generations, '2');
  }
  for (const PersonneListee& l : liste) {
    if (personne_suivante) personne_suivante(l.personne);
    c.Collecter_Couples(l.personne, generations, l.personne, 0);
  }
  Analyse a;
  for (const PersonneListee& l : liste)
    if (l.marquee || !selection) a.tag += Nombre(l.personne) + "/";
  const auto& fiches = c.Cousinages();
  Noms nom;
  a.lignes.reserve(fiches.size());
  for (size_t i = 1; i < fiches.size(); ++i)
    if (fiches[i].Personnes.size() >= 2)
      a.lignes.push_back({static_cast<int32_t>(i), fiches[i].Personnes, Textes(fiches, static_cast<int32_t>(i), nom)});
  return a;
}

std::string Texte_Cousinage(const Analyse& analyse) {
  std::string s;
  for (const LigneCousinage& l : analyse.lignes)
    s += Nombre(l.index) + ";" + l.textes.ascendantsHtml + ";" + l.textes.nombre + ";" + l.textes.parentsHtml + ";" +
         l.textes.cleLieu + "\r\n";
  return s;
}

std::string Texte_LienCousinage(const Analyse& analyse) {
  std::string s;
  for (const LigneCousinage& l : analyse.lignes)
    for (int32_t p : l.personnes) s += Nombre(l.index) + ";" + Nombre(p) + "\r\n";
  return s;
}

void Ecrire_Fichiers(const Analyse& analyse) {
  const std::pair<const char*, std::string> fichiers[] = {{"Cousinage.txt", Texte_Cousinage(analyse)},
                                                          {"LienCousinage.txt", Texte_LienCousinage(analyse)}};
  for (const auto& [nom, texte] : fichiers) {
    std::ofstream f(vb::JoinPath(DossierTravail, nom), std::ios::binary | std::ios::trunc);
    if (f) f.write(texte.data(), static_cast<std::streamsize>(texte.size()));
    if (f) f.close();
    if (!f) vb::Raise(vb::ErrPathFileAccess);
  }
}

}  // namespace r_cousin
