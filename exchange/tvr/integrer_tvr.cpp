#include "exchange/tvr/integrer_tvr.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <unordered_map>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/person_lists.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/code_table.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "common/packed.h"
#include "exchange/ordre_insertions.h"
#include "exchange/tvr/fichier_tvr.h"
#include "exchange/tvr/importer_tvr.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"

const char* const kMarqueursLibres = "|¶$@~\\°^%¤²µ£§¬±¹»×÷‡ˆ‹•›";
void (*AvantPersonneIntegree)(int32_t rang) = nullptr;
bool IntegrationPasAPas = false;

namespace {

constexpr int32_t kMsgTitre = 837, kMsgPersonnes = 838, kMsgDocuments = 839, kMsgEvenements = 840,
                  kMsgMotsCles = 841, kMsgUnions = 808, kMsgNumero = 651;
constexpr int32_t kMsgRefus = 2986, kMsgEchec = 2987, kMsgLimite = 2934, kMsgDepasse = 2951;

// What becomes of each marker character of the file's texts: itself, the
// base's marker of the same keyword, or nothing (a keyword the base cannot
// take: its values stay as plain words).
class Traduction {
 public:
  Traduction() {
    for (int i = 0; i < 256; ++i) table_[static_cast<size_t>(i)] = static_cast<int16_t>(i);
  }
  void Remplacer(char de, char par) {
    table_[static_cast<unsigned char>(de)] = static_cast<unsigned char>(par);
    vide_ = false;
  }
  void Oter(char de) {
    table_[static_cast<unsigned char>(de)] = -1;
    vide_ = false;
  }
  // -1 when the marker is taken out.
  int16_t De(char c) const { return table_[static_cast<unsigned char>(c)]; }
  // The markers of the typed values of a person or union text: the first
  // character of each word of line 1, and the marker of the value of each
  // keyword line after it (a line that begins with the code of one of
  // `donnees`, the file's data keywords with their markers, and a blank).
  // The notes that follow, plain text or RTF, are left as they are.
  std::string Appliquer(const std::string& texte, const std::vector<std::pair<std::string, char>>& donnees) const {
    if (vide_) return texte;
    std::string t;
    t.reserve(texte.size());
    const auto marqueur = [&](char c) {
      const int16_t r = De(c);
      if (r >= 0) t += static_cast<char>(r);
    };
    size_t fin = texte.find("\r\n");
    if (fin == std::string::npos) fin = texte.size();
    bool debutMot = true;
    for (size_t i = 0; i < fin; ++i) {
      const char c = texte[i];
      if (debutMot && c != ' ' && c != '\t') marqueur(c);
      else t += c;
      debutMot = c == ' ' || c == '\t';
    }
    size_t debut = fin;
    while (debut < texte.size()) {
      const std::string_view ligne = std::string_view(texte).substr(debut + 2, texte.find("\r\n", debut + 2) - debut - 2);
      const auto d = std::find_if(donnees.begin(), donnees.end(), [&](const auto& x) {
        return !x.first.empty() && ligne.size() > x.first.size() && ligne.starts_with(x.first) && ligne[x.first.size()] == ' ';
      });
      if (d == donnees.end()) break;
      t += "\r\n";
      const size_t m = ligne.find(d->second, d->first.size());
      if (m == std::string_view::npos) {
        t += ligne;
      } else {
        t += ligne.substr(0, m);
        marqueur(ligne[m]);
        t += ligne.substr(m + 1);
      }
      debut += 2 + ligne.size();
    }
    t.append(texte, debut, std::string::npos);
    return t;
  }

 private:
  std::array<int16_t, 256> table_{};
  bool vide_ = true;
};

// The version of a banner "[Telvora Version 97.2]"; -1 without a number.
double Version(const std::string& banniere) {
  std::string v = banniere;
  const size_t espace = v.rfind(' ');
  if (espace == std::string::npos) return -1;
  v = v.substr(espace + 1);
  if (!v.empty() && v.back() == ']') v.pop_back();
  if (v.empty() || v.find_first_not_of("0123456789.") != std::string::npos) return -1;
  try {
    return std::stod(v);
  } catch (...) {
    return -1;
  }
}

// The value after the first `marqueur` of the line (up to a blank, a TAB or
// the end) replaced by `valeur`; false when the line has no such marker.
bool Remplacer_Valeur(std::string& ligne, char marqueur, const std::string& valeur) {
  const size_t debut = ligne.find(marqueur);
  if (debut == std::string::npos) return false;
  size_t fin = ligne.find_first_of(" \t", debut + 1);
  if (fin == std::string::npos) fin = ligne.size();
  ligne.replace(debut + 1, fin - debut - 1, valeur);
  return true;
}

// The entries of an order as it stands, when the merge may place its
// records in one pass: the order holds exactly its count and only records
// that the merge does not write (at most `plafond`). Otherwise none, and the
// records go in one by one.
std::optional<std::vector<int32_t>> Entrees(const std::string& ordre, int32_t compte, int32_t plafond) {
  if (IntegrationPasAPas || Nombre_NumerosListe(ordre) != compte) return std::nullopt;
  std::vector<int32_t> v(static_cast<size_t>(std::max(compte, 0)));
  for (int32_t i = 1; i <= compte; ++i) {
    v[static_cast<size_t>(i - 1)] = Lire_NumeroListe(ordre, i);
    if (v[static_cast<size_t>(i - 1)] > plafond) return std::nullopt;
  }
  return v;
}

std::string Liste(const std::vector<int32_t>& entrees) {
  std::string l;
  l.reserve(entrees.size() * static_cast<size_t>(Taille_NumeroListe()));
  for (int32_t n : entrees) l += Coder_NumeroListe(n);
  return l;
}

class Integration {
 public:
  explicit Integration(const tvr::ContenuTvr& c) : c_(c) {}
  UnionsIntegrees Executer();

 private:
  void Mots_Cles();
  void Donnees(const std::vector<std::pair<char, std::string>>& lues, std::string* codes, std::string* affichage,
               std::string* libelles);
  std::string Texte_Personne(const tvr::PersonneTvr& p, int32_t n) const;
  void Personnes();
  void Unions();
  void Documents();
  void Evenements();
  int32_t P(int32_t n) const { return n == 0 ? 0 : n + decalagePersonnes_; }
  void Nouvelle_Definition(char marqueur, const std::string& code) {
    ++NombreMotsCles;
    vb::Jobs().SetLine2(Lire_Message(kMsgNumero) + " " + std::to_string(NombreMotsCles));
    std::string texte = code;
    Ecrire_Indice(NombreMotsCles, std::string(1, marqueur), texte, 0);
  }

  const tvr::ContenuTvr& c_;
  Traduction traduction_;
  // The file's data keywords of persons and of unions: code and marker.
  std::vector<std::pair<std::string, char>> donneesIndividus_, donneesMariages_;
  int32_t decalagePersonnes_ = 0, decalageEvenements_ = 0, decalageDocuments_ = 0, decalageUnions_ = 0;
};

void Integration::Mots_Cles() {
  vb::Jobs().SetLine1(Lire_Message(kMsgMotsCles));
  std::string utilises;
  for (int16_t k = 1; k <= NombreMotsCles; ++k) {
    const std::string d = Lire_Indice(k);
    if (!d.empty()) utilises += d[0];
  }
  const auto marqueur_De = [](const std::string& code) -> char {
    for (int16_t k = 1; k <= NombreMotsCles; ++k) {
      const std::string d = Lire_Indice(k);
      if (d.size() > 1 && Convertir_LibelleCode(d.substr(1)) == code) return d[0];
    }
    return 0;
  };
  const double version = Version(c_.banniere);
  const bool parCodes = version < 0 || version >= 97.2 - 1e-9;
  for (const auto& [marqueur, codeLu] : c_.motsCles) {
    const bool pris = utilises.find(marqueur) != std::string::npos;
    if (!parCodes) {
      // The earlier files: a marker the base has is the same keyword.
      if (pris) continue;
      if (NombreMotsCles < kMaxMotsCles) {
        Nouvelle_Definition(marqueur, codeLu);
        utilises += marqueur;
      } else {
        traduction_.Oter(marqueur);
      }
      continue;
    }
    if (marqueur == '|' || marqueur == '\xB6') continue;
    const std::string code = Convertir_LibelleCode(codeLu);
    if (const char base = marqueur_De(code)) {
      if (base != marqueur) traduction_.Remplacer(marqueur, base);
      continue;
    }
    if (!pris) {
      if (NombreMotsCles < kMaxMotsCles) {
        Nouvelle_Definition(marqueur, code);
        utilises += marqueur;
      } else {
        traduction_.Oter(marqueur);
      }
      continue;
    }
    char libre = 0;
    for (const char* m = kMarqueursLibres; *m && !libre; ++m)
      if (utilises.find(*m) == std::string::npos) libre = *m;
    if (libre && NombreMotsCles < kMaxMotsCles) {
      Nouvelle_Definition(libre, code);
      traduction_.Remplacer(marqueur, libre);
      utilises += libre;
    } else {
      // Under the file's marker its values would be filed under the base's
      // keyword that owns it.
      traduction_.Oter(marqueur);
    }
  }
}

void Integration::Donnees(const std::vector<std::pair<char, std::string>>& lues, std::string* codes,
                          std::string* affichage, std::string* libelles) {
  for (const auto& [lu, montre] : lues) {
    const int16_t t = traduction_.De(lu);
    if (t < 0) continue;
    const std::string code(1, static_cast<char>(t));
    int vide = 0;
    bool fait = false;
    for (int k = 1; k <= 10 && !fait; ++k) {
      if (codes[k] == code) {
        if (montre == "1") affichage[k] = "1";
        fait = true;
      } else if (vide == 0 && (codes[k].empty() || codes[k] == " ")) {
        vide = k;
      }
    }
    if (fait || vide == 0) continue;
    codes[vide] = code;
    affichage[vide] = montre;
    for (int16_t j = 1; j <= NombreMotsCles; ++j) {
      const std::string d = Lire_Indice(j);
      if (!d.empty() && d[0] == code[0]) {
        libelles[vide] = d.substr(1);
        break;
      }
    }
  }
}

std::string Integration::Texte_Personne(const tvr::PersonneTvr& p, int32_t n) const {
  std::string texte(p.texte);
  const bool nom = c_.parametres && c_.motCleNom != MotCleNom;
  const bool prenom = c_.parametres && c_.motClePrenom != MotClePrenom;
  if (nom || prenom) {
    const size_t fin = texte.find("\r\n");
    std::string ligne = texte.substr(0, fin);
    const std::string reste = fin == std::string::npos ? std::string() : texte.substr(fin);
    if (nom) {
      const std::string cle = Calculer_CleNom(Lire_Nom(n));
      if (!Remplacer_Valeur(ligne, '|', cle)) ligne = "|" + cle + " " + ligne;
    }
    const std::string prenomLu = Lire_Prenom(n);
    if (prenom && !prenomLu.empty())
      Remplacer_Valeur(ligne, '\xB6', MotClePrenom == "1" ? prenomLu : vb::Replace(prenomLu, " ", "."));
    texte = ligne + reste;
  }
  return traduction_.Appliquer(texte, donneesIndividus_);
}

void Integration::Personnes() {
  vb::JobHost& cadre = vb::Jobs();
  cadre.SetLine1(Lire_Message(kMsgPersonnes));
  // The slots of the block that holds the highest person may keep lists of
  // earlier records.
  const int32_t finBloc = (NumeroMaxPersonne + 99) / 100 * 100;
  for (int32_t n = NumeroMaxPersonne + 1; n <= finBloc; ++n) Ecrire_EnfantsPersonne(n, "");

  const size_t nombre = c_.personnes.size();
  std::unordered_map<int32_t, size_t> rangDe;
  rangDe.reserve(nombre);
  std::vector<std::string> cles(nombre);
  std::vector<std::vector<int32_t>> enfants(nombre);
  std::unordered_map<std::string_view, int32_t> relations, roles;
  std::string liste;
  // By name, or by birth year and name: each person where the order's
  // binary search puts it; in any other mode at the end.
  const bool trie = ModeTri == "1" || ModeTri == "2";
  const int32_t tries = NbPersonnesTriees;
  std::optional<Ordre_Insertions<std::string>> ordre;
  if (trie) {
    if (auto v = Entrees(TriPersonnes, tries, decalagePersonnes_))
      ordre.emplace(std::move(*v), [annee = ModeTri == "1"](int32_t p) {
        return annee ? Cle_AnneeNomPersonne(p) : Cle_NomPersonne(p);
      });
  }
  for (size_t i = 0; i < nombre; ++i) {
    if (AvantPersonneIntegree) AvantPersonneIntegree(static_cast<int32_t>(i + 1));
    const tvr::PersonneTvr& f = c_.personnes[i];
    const int32_t n = P(f.numero);
    rangDe.emplace(f.numero, i);
    if (n > NumeroMaxPersonne) {
      const int32_t ancienMax = NumeroMaxPersonne;
      NumeroMaxPersonne = n;
      Maj_DebordementPersonnes(ancienMax);
      if (DeCujus1 != 0) NumerosDeCujus1.resize(static_cast<size_t>(n) + 1, 0);
      if (DeCujus2 != 0) NumerosDeCujus2.resize(static_cast<size_t>(n) + 1, 0);
    }
    const int32_t comptees = tries + static_cast<int32_t>(i);
    if (comptees % 100 == 0) cadre.SetLine2("Numéro d'ordre " + std::to_string(comptees));
    vb::Ceder();
    Ecrire_AnneeNaissance(n, std::string(f.naissance));
    Ecrire_AnneeDeces(n, std::string(f.deces));
    Ecrire_Identite(n, std::string(f.identite));
    Ecrire_Sexe(n, std::string(f.sexe));
    Ecrire_Pere(n, P(f.pere));
    Ecrire_Mere(n, P(f.mere));
    cles[i] = Cle_AnneeNaissance(n);
    if (ordre) {
      ordre->Inserer(n);
    } else {
      Maj_TriPersonnes(Calculer_RangInsertion(n), n, "A");
      ++NbPersonnesTriees;
    }

    const std::string texte = Texte_Personne(f, n);
    Ecrire_TextePersonne(n, texte);
    Indexer_PersonneTemp(n, texte);

    liste.clear();
    for (int32_t d : f.documents) liste += Coder_NumeroListe(d + decalageDocuments_);
    Ecrire_DocumentsPersonne(n, liste);
    liste.clear();
    for (const auto& [autre, code] : f.liens) {
      auto [it, nouveau] = relations.try_emplace(code, FinBase + 1);
      if (nouveau) Personne::Ajouter_CodeLien(std::string(code));
      liste += Coder_NumeroListe(P(autre)) + Coder_Long(it->second);
    }
    Ecrire_LiensPersonne(n, liste);
    liste.clear();
    for (int32_t u : f.unions) liste += Coder_NumeroListe(u + decalageUnions_);
    Ecrire_UnionsPersonne(n, liste);
    // The events come later: the list keeps the file's order, the date
    // order of the base that wrote it.
    liste.clear();
    for (const auto& [e, role] : f.evenements) {
      auto [it, nouveau] = roles.try_emplace(role, FinBase + 1);
      if (nouveau) Personne::Ajouter_CodeRole(Convertir_LibelleCode(std::string(role)));
      liste += Coder_NumeroListe(e + decalageEvenements_) + Coder_Long(it->second);
    }
    Ecrire_EvenementsPersonne(n, liste);
  }
  // The children of the merged parents, by birth year, equal years in the
  // file's order, as they are added one by one.
  for (size_t i = 0; i < nombre; ++i)
    for (int32_t parent : {c_.personnes[i].pere, c_.personnes[i].mere})
      if (parent != 0) enfants[rangDe.at(parent)].push_back(static_cast<int32_t>(i));
  for (size_t j = 0; j < nombre; ++j) {
    std::vector<int32_t>& l = enfants[j];
    std::stable_sort(l.begin(), l.end(), [&](int32_t a, int32_t b) { return cles[static_cast<size_t>(a)] < cles[static_cast<size_t>(b)]; });
    liste.clear();
    for (int32_t i : l) liste += Coder_NumeroListe(P(c_.personnes[static_cast<size_t>(i)].numero));
    Ecrire_EnfantsPersonne(P(c_.personnes[j].numero), liste);
  }
  if (ordre) {
    TriPersonnes = Liste(ordre->Ordre());
    NbPersonnesTriees = ordre->Taille();
  }
  TriPersonnesModifie = "1";
}

void Integration::Unions() {
  vb::Jobs().SetLine1(Lire_Message(kMsgUnions));
  for (const tvr::UnionTvr& u : c_.unions) {
    const int32_t m = ++NumeroMaxMariage;
    if (m % 100 == 0) vb::Jobs().SetLine2(Lire_Message(kMsgNumero) + " " + std::to_string(m));
    vb::Ceder();
    Ecrire_Epoux(m, P(u.epoux));
    Ecrire_Epouse(m, P(u.epouse));
    Ecrire_AnneeDebutMariage(m, std::string(u.debut));
    Ecrire_AnneeFinMariage(m, std::string(u.fin));
    if (u.texte.empty()) continue;
    const std::string texte = traduction_.Appliquer(std::string(u.texte), donneesMariages_);
    Ecrire_TexteMariage(m, texte);
    if (u.epoux != 0) Indexer_PersonneTemp(P(u.epoux), texte);
    if (u.epouse != 0) Indexer_PersonneTemp(P(u.epouse), texte);
  }
}

void Integration::Documents() {
  vb::Jobs().SetLine1(Lire_Message(kMsgDocuments));
  // A new document moves from the end toward the front past every greater
  // title: in an order already by title, that is after the last title not
  // greater than its own. An order out of title order (each move also swaps
  // the pairs it passes) takes the documents one by one.
  const int32_t compte = NombreDocuments;
  std::optional<Ordre_Insertions<std::string>> ordre;
  if (!c_.documents.empty()) {
    if (auto v = Entrees(TriDocuments, compte, decalageDocuments_)) {
      bool enOrdre = true;
      std::string avant, cle;
      for (size_t i = 0; i < v->size() && enOrdre; ++i) {
        cle = Cle_Document((*v)[i]);
        enOrdre = i == 0 || !(avant > cle);
        avant = std::move(cle);
      }
      if (enOrdre) ordre.emplace(std::move(*v), [](int32_t d) { return Cle_Document(d); });
    }
  }
  int32_t k = compte;
  for (const tvr::DocumentTvr& d : c_.documents) {
    const int32_t n = d.numero + decalageDocuments_;
    ++k;
    if (k % 100 == 0) vb::Jobs().SetLine2(Lire_Message(kMsgNumero) + " " + std::to_string(k));
    vb::Ceder();
    if (!ordre) {
      ++NombreDocuments;
      Placer_TriDocuments(NombreDocuments, n);
    }
    int32_t commentaire = 0;
    if (!d.commentaire.empty()) {
      commentaire = FinBase + 1;
      Ecrire_TexteBase(commentaire, std::string(d.commentaire));
    }
    Ecrire_Document(n, Construire_FicheDocument(commentaire, std::string(d.titre), std::string(d.fichier),
                                                std::string(d.type)));
    NumeroMaxDocument = std::max(NumeroMaxDocument, n);
    // Into title order.
    if (ordre)
      ordre->Inserer_Apres(n);
    else
      Maj_TriDocuments(NombreDocuments, 1);
  }
  if (ordre) {
    TriDocuments = Liste(ordre->Ordre());
    NombreDocuments = ordre->Taille();
  }
  if (!c_.documents.empty()) TriDocumentsModifie = "1";
}

void Integration::Evenements() {
  vb::Jobs().SetLine1(Lire_Message(kMsgEvenements));
  std::string liste;
  // Each event where the date order's binary search puts it.
  const int32_t compte = NombreEvenements;
  std::optional<Ordre_Insertions<int64_t>> ordre;
  if (!c_.evenements.empty()) {
    if (auto v = Entrees(TriEvenements, compte, decalageEvenements_))
      ordre.emplace(std::move(*v), [](int32_t e) { return Cle_OrdreEvenement(e); });
  }
  int32_t k = compte;
  for (const tvr::EvenementTvr& e : c_.evenements) {
    const int32_t n = e.numero + decalageEvenements_;
    ++k;
    if (k % 100 == 0) vb::Jobs().SetLine2(Lire_Message(kMsgNumero) + " " + std::to_string(k));
    vb::Ceder();
    int32_t commentaire = 0;
    if (!e.commentaire.empty()) {
      commentaire = FinBase + 1;
      Ecrire_TexteBase(commentaire, std::string(e.commentaire));
    }
    const int32_t texte = FinBase + 1;
    Ecrire_TexteBase(texte, std::string(e.lieu).append(1, '\0').append(e.libelle).append(1, '\0').append(e.type));
    NumeroMaxEvenement = std::max(NumeroMaxEvenement, n);
    Ecrire_EnteteEvenement(n, Construire_EnteteEvenement(e.jour, commentaire, 0, 0, texte));
    if (!e.personnes.empty()) {
      liste.clear();
      for (int32_t p : e.personnes) liste += Coder_NumeroListe(P(p));
      Ecrire_LiensEvenement(n, liste);
    }
    if (!e.documents.empty()) {
      liste.clear();
      for (int32_t d : e.documents) liste += Coder_NumeroListe(d + decalageDocuments_);
      Ecrire_DocumentsEvenement(n, liste);
    }
    if (ordre)
      ordre->Inserer(n);
    else
      Inserer_Evenement(n);
  }
  if (ordre) {
    TriEvenements = Liste(ordre->Ordre());
    NombreEvenements = ordre->Taille();
  }
  if (!c_.evenements.empty()) TriEvenementsModifie = "1";
}

UnionsIntegrees Integration::Executer() {
  decalagePersonnes_ = NumeroMaxPersonne;
  decalageEvenements_ = NumeroMaxEvenement;
  decalageDocuments_ = NumeroMaxDocument;
  decalageUnions_ = NumeroMaxMariage;
  Ouvrir_IndexTemp();
  for (auto [lues, donnees] : {std::pair{&c_.codesIndividus, &donneesIndividus_}, std::pair{&c_.codesMariages, &donneesMariages_}})
    for (const auto& code : *lues)
      for (const auto& m : c_.motsCles)
        if (m.first == code.first) {
          donnees->emplace_back(m.second, m.first);
          break;
        }
  if (c_.description != 0 && DocumentTitre == 0) DocumentTitre = c_.description + decalageDocuments_;
  if (c_.sectionMotsCles) Mots_Cles();
  Donnees(c_.codesIndividus, CodesDonneesIndividu, AffichageDonneesIndividu, LibellesDonneesIndividu);
  Donnees(c_.codesMariages, CodesDonneesMariage, AffichageDonneesMariage, LibellesDonneesMariage);
  Personnes();
  Unions();
  Documents();
  Evenements();
  Fusionner_Index();
  UnionsIntegrees u;
  if (NumeroMaxMariage > decalageUnions_) u = {decalageUnions_ + 1, NumeroMaxMariage};
  return u;
}

}  // namespace

bool Integrer_FichierExport(UnionsIntegrees* unions) {
  const std::string fichier = NomFichier;
  tvr::ContenuTvr contenu;
  try {
    contenu = tvr::Lire_FichierTvr(vb::ReadAll(fichier));
    // A base whose counts exceed what the edition holds no longer opens.
    tvr::Verifier_LimitesTvr(contenu, {NumeroMaxPersonne, NumeroMaxMariage, NumeroMaxDocument, NumeroMaxEvenement},
                             Lire_Message(kMsgDepasse));
  } catch (const tvr::ErreurTvr& e) {
    vb::MsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(kMsgRefus), fichier), std::to_string(e.ligne)) + "\n" +
                   e.cause,
               vb::vbOKOnly | vb::vbExclamation);
    return false;
  } catch (const vb::RuntimeError& e) {
    vb::MsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(kMsgRefus), fichier), "1") + "\n" + e.description(),
               vb::vbOKOnly | vb::vbExclamation);
    return false;
  } catch (const std::bad_alloc&) {
    vb::MsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(kMsgRefus), fichier), "1") + "\n" + Lire_Message(kMsgLimite),
               vb::vbOKOnly | vb::vbExclamation);
    return false;
  }

  vb::JobHost& cadre = vb::Jobs();
  // The job, from its frame's showing to its end; however the import
  // leaves, the frame goes with it.
  std::optional<vb::Job> travail;
  const auto fermer_cadre = [&travail] { travail.reset(); };
  std::string cause;
  try {
    DemandeArret = false;
    travail.emplace(Lire_Message(kMsgTitre));
    // The merge cannot be stopped: half a file is no merge.
    cadre.SetCancelEnabled(false);
    cadre.SetLine1("");
    cadre.SetLine2("");
    Integration integration(contenu);
    const UnionsIntegrees u = integration.Executer();
    fermer_cadre();
    BaseModifiee = "1";
    TriPersonnesModifie = "1";
    if (NumeroMaxDocument != 0) TriDocumentsModifie = "1";
    if (NumeroMaxEvenement != 0) TriEvenementsModifie = "1";
    if (!Enregistrer_Base()) return false;
    if (unions) *unions = u;
    Dire_RenvoisOtes(contenu.renvoisOtes);
    Dire_TextesCoupes(contenu);
    return true;
  } catch (const vb::RuntimeError& e) {
    cause = e.description();
  } catch (const std::bad_alloc&) {
    cause = Lire_Message(kMsgLimite);
  }
  // The base is left unsaved and opened again: its journal brings it back
  // to its last save.
  fermer_cadre();
  FichierBase().DropHeldAppends();
  FichierBase().Close();
  BaseOuverte.clear();
  vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgEchec), cause), vb::vbOKOnly | vb::vbExclamation);
  if (Ouvrir_Base()) {
    BaseOuverte = "1";
    // What the merge appended lies beyond the last save's end: it goes.
    try {
      if (FichierBase().Lof() > FinBase) FichierBase().Truncate(FinBase);
    } catch (const vb::RuntimeError&) {
    }
  }
  return false;
}
