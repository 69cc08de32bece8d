#include "exchange/tvr/fichier_tvr.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "base/base_file.h"
#include "base/keywords.h"
#include "base/store_geometry.h"
#include "base/stored_text.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/strings.h"

namespace tvr {

namespace {

// The causes of a refusal.
constexpr int32_t kMsgPasEchange = 2956, kMsgIncomplet = 2957, kMsgOrdre = 2958, kMsgNombre = 2959,
                  kMsgLimite = 2960, kMsgDouble = 2961, kMsgTropMotsCles = 2963,
                  kMsgTropDonnees = 2964, kMsgSansEgal = 2965, kMsgMotCle = 2968, kMsgLigne = 2969,
                  kMsgPointVirgule = 2970;

// The first day of year 100 and the last of year 9999, as day numbers.
constexpr int32_t kPremierJour = -657434, kDernierJour = 2958465;
constexpr int32_t kJourSansDate = -1000000;

enum Section {
  kAucune, kParametres, kIni, kDescription, kMotsCles, kDonneesIndividus, kDonneesMariages,
  kIndividus, kMariages, kImages, kEvenements, kIndex
};

Section Section_DeLigne(std::string_view l) {
  static constexpr std::pair<const char*, Section> kSections[] = {
      {"[PARAMETRES]", kParametres},
      {"[INI]", kIni},
      {"[DESCRIPTION]", kDescription},
      {"[MOTS CLES]", kMotsCles},
      {"[DONNEES INDIVIDUS]", kDonneesIndividus},
      {"[DONNEES MARIAGES]", kDonneesMariages},
      {"[INDIVIDUS]", kIndividus},
      {"[MARIAGES]", kMariages},
      {"[IMAGES]", kImages},
      {"[EVENEMENTS]", kEvenements},
      {"[INDEX]", kIndex},
  };
  for (const auto& [texte, s] : kSections)
    if (l == texte) return s;
  return kAucune;
}

// "#" would end a stored text and NUL separates the fields of some records:
// neither may come into a field as it is. Byte 255 splits a document's file
// name from its type and ends the code of a keyword: it may come into none of
// those fields either, and is made "*" there as "#" is; in a name, a text or a
// place it is the letter "ÿ" and stays.
bool Interdit(char c, bool separateur255) { return c == '#' || c == '\0' || (separateur255 && c == '\xFF'); }

bool A_Interdit(std::string_view l, bool separateur255) {
  return std::any_of(l.begin(), l.end(), [separateur255](char c) { return Interdit(c, separateur255); });
}

void Remplacer_Interdits(std::string& t, bool separateur255) {
  for (char& c : t) {
    if (!Interdit(c, separateur255)) continue;
    c = c == '\0' ? ' ' : '*';
  }
}

class Lecture {
 public:
  explicit Lecture(std::string octets) {
    c_.octets = std::make_unique<const std::string>(std::move(octets));
    lecteur_.OpenView(*c_.octets);
    // A file whose first line ends with CR LF, as the writer ends every
    // line, is cut at CR LF alone: a lone CR or LF of a text comes back as
    // it was. A file whose lines end otherwise is read as any text.
    const size_t fin = c_.octets->find_first_of("\r\n");
    if (fin != std::string::npos && c_.octets->compare(fin, 2, "\r\n") == 0) lecteur_.CrLfOnly();
  }

  ContenuTvr Executer();

 private:
  [[noreturn]] void Refuser(int32_t message, int64_t ligne = -1) const {
    throw ErreurTvr{ligne < 0 ? ligne_ : ligne, Lire_Message(message)};
  }
  bool Suivante(std::string_view& l) {
    if (!lecteur_.ReadLine(l)) return false;
    ++ligne_;
    return true;
  }
  // The next line of a record or a section that goes on.
  std::string_view Exiger() {
    std::string_view l;
    if (!Suivante(l)) {
      ++ligne_;
      Refuser(kMsgIncomplet);
    }
    return l;
  }
  // A whole number, blanks around it allowed.
  int32_t Nombre(std::string_view l) {
    while (!l.empty() && l.front() == ' ') l.remove_prefix(1);
    while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
    if (!l.empty() && l.front() == '+') l.remove_prefix(1);
    int64_t n = 0;
    const auto [fin, erreur] = std::from_chars(l.data(), l.data() + l.size(), n);
    if (l.empty() || erreur == std::errc::result_out_of_range) Refuser(l.empty() ? kMsgNombre : kMsgLimite);
    if (erreur != std::errc() || fin != l.data() + l.size()) Refuser(kMsgNombre);
    if (n < INT32_MIN || n > INT32_MAX) Refuser(kMsgLimite);
    return static_cast<int32_t>(n);
  }
  // A record number: from 1 to the highest count of a base.
  int32_t Numero(std::string_view l) {
    const int32_t n = Nombre(l);
    if (!Numero_Possible(n)) Refuser(kMsgLimite);
    return n;
  }
  // A record number, or 0 for none.
  int32_t Numero_OuZero(std::string_view l) {
    const int32_t n = Nombre(l);
    if (n != 0 && !Numero_Possible(n)) Refuser(kMsgLimite);
    return n;
  }
  // A one-line field: the line itself, or a copy without "#" or NUL (nor
  // byte 255, in a field it would split) when it holds one.
  std::string_view Champ(std::string_view l, bool separateur255 = false) {
    if (!A_Interdit(l, separateur255)) return l;
    std::string& t = c_.changes.emplace_back(l);
    Remplacer_Interdits(t, separateur255);
    return t;
  }
  // Lines up to "#", joined by CR LF, without a line break after the last:
  // the bytes of the file themselves when they are just that.
  std::string_view Bloc() {
    std::string_view premiere = Exiger();
    if (premiere == "#") return {};
    const char* debut = premiere.data();
    const char* fin = debut + premiere.size();
    bool suivis = true;  // the lines so far follow each other, CR LF between
    std::string* copie = nullptr;
    for (std::string_view l; (l = Exiger()) != "#";) {
      if (suivis && (l.data() != fin + 2 || fin[0] != '\r' || fin[1] != '\n')) {
        suivis = false;
        copie = &c_.changes.emplace_back(debut, fin);
      }
      if (suivis) {
        fin = l.data() + l.size();
      } else {
        *copie += "\r\n";
        *copie += l;
      }
    }
    if (suivis) {
      const std::string_view texte(debut, static_cast<size_t>(fin - debut));
      if (!A_Interdit(texte, false)) return texte;
      copie = &c_.changes.emplace_back(texte);
    }
    Remplacer_Interdits(*copie, false);
    return *copie;
  }
  // "n;n;...;": every number followed by ";".
  std::vector<int32_t> Liste(std::string_view l) {
    std::vector<int32_t> v;
    while (!l.empty()) {
      const size_t pv = l.find(';');
      if (pv == std::string_view::npos) Refuser(kMsgPointVirgule);
      v.push_back(Numero(l.substr(0, pv)));
      l.remove_prefix(pv + 1);
    }
    return v;
  }
  void Fermer(std::string_view attendue) {
    if (Exiger() != attendue) Refuser(kMsgLigne);
  }
  // Marks a record number as met; false when it was already.
  static bool Noter(std::vector<char>& vus, int32_t n) {
    if (static_cast<size_t>(n) >= vus.size()) vus.resize(std::max(vus.size() * 2, static_cast<size_t>(n) + 1), 0);
    if (vus[static_cast<size_t>(n)]) return false;
    vus[static_cast<size_t>(n)] = 1;
    return true;
  }
  static bool Connu(const std::vector<char>& vus, int32_t n) {
    return n >= 0 && static_cast<size_t>(n) < vus.size() && vus[static_cast<size_t>(n)];
  }

  void Lire_Parametres();
  void Lire_Ini();
  void Lire_MotsCles();
  void Lire_Donnees(std::vector<std::pair<char, std::string>>& codes, std::string_view fin);
  void Lire_Personnes();
  void Lire_Unions();
  void Lire_Documents();
  void Lire_Evenements();
  void Lire_Index();
  void Oter_Renvois();
  void Couper_TextesLongs();

  vb::LineReader lecteur_;
  int64_t ligne_ = 0;
  ContenuTvr c_;
  std::vector<char> personnes_, documents_, evenements_;
};

void Lecture::Lire_Parametres() {
  c_.parametres = true;
  c_.motCleNom = Champ(Exiger(), true);
  c_.motClePrenom = Champ(Exiger(), true);
  // Each is one byte of the base's header.
  if (c_.motCleNom.size() > 1 || c_.motClePrenom.size() > 1) Refuser(kMsgLigne, ligne_);
  Fermer("[FIN PARAMETRES]");
}

void Lecture::Lire_Ini() {
  for (std::string_view l; (l = Exiger()) != "[FIN INI]";) {
    const size_t egal = l.find('=');
    if (egal == std::string_view::npos) Refuser(kMsgSansEgal);
    c_.reglages.emplace_back(vb::Trim(std::string(l.substr(0, egal))), vb::Trim(std::string(l.substr(egal + 1))));
  }
}

void Lecture::Lire_MotsCles() {
  c_.sectionMotsCles = true;
  for (std::string_view l; (l = Exiger()) != "[FIN MOTS CLES]";) {
    const std::string_view code = Exiger();
    if (l.size() != 1 || l[0] == '#' || l[0] == '\xFF' || l[0] == ' ' || l[0] == '\0') Refuser(kMsgMotCle, ligne_ - 1);
    if (code.empty() || code.find_first_of(std::string_view("#\xFF\0", 3)) != std::string_view::npos)
      Refuser(kMsgMotCle);
    if (c_.motsCles.size() >= static_cast<size_t>(kMaxMotsCles)) Refuser(kMsgTropMotsCles, ligne_ - 1);
    c_.motsCles.emplace_back(l[0], std::string(code));
  }
}

void Lecture::Lire_Donnees(std::vector<std::pair<char, std::string>>& codes, std::string_view fin) {
  for (std::string_view l; (l = Exiger()) != fin;) {
    const std::string_view affichage = Exiger();
    if (l.size() != 1 || l[0] == ' ' || l[0] == '#' || l[0] == '\xFF' || l[0] == '\0' || affichage.size() > 1)
      Refuser(kMsgLigne, affichage.size() > 1 ? ligne_ : ligne_ - 1);
    if (codes.size() >= static_cast<size_t>(kMaxDonneesTvr)) Refuser(kMsgTropDonnees, ligne_ - 1);
    codes.emplace_back(l[0], affichage.empty() ? std::string(" ") : std::string(Champ(affichage, true)));
  }
}

void Lecture::Lire_Personnes() {
  for (std::string_view l; (l = Exiger()) != "[FIN INDIVIDUS]";) {
    PersonneTvr p;
    p.ligne = ligne_;
    p.numero = Numero(l);
    if (!Noter(personnes_, p.numero)) Refuser(kMsgDouble);
    p.identite = Champ(Exiger());
    p.sexe = Champ(Exiger());
    p.naissance = Champ(Exiger());
    p.deces = Champ(Exiger());
    p.pere = Numero_OuZero(Exiger());
    p.mere = Numero_OuZero(Exiger());
    p.texte = Bloc();
    for (std::string_view d; (d = Exiger()) != "#";) p.documents.push_back(Numero(d));
    std::string_view s;
    while ((s = Exiger()) != "#" && s != "{Mariages}" && s != "{Evénements}") {
      const int32_t autre = Numero(s);
      p.liens.emplace_back(autre, Champ(Exiger()));
    }
    if (s == "{Mariages}") {
      while ((s = Exiger()) != "#" && s != "{Evénements}") p.unions.push_back(Numero(s));
    }
    if (s == "{Evénements}") {
      while ((s = Exiger()) != "#") {
        const size_t pv = s.find(';');
        if (pv == std::string_view::npos) Refuser(kMsgPointVirgule);
        p.evenements.emplace_back(Numero(s.substr(0, pv)), Champ(s.substr(pv + 1)));
      }
    }
    c_.personnes.push_back(std::move(p));
  }
}

void Lecture::Lire_Unions() {
  for (std::string_view l; (l = Exiger()) != "[FIN MARIAGES]";) {
    UnionTvr u;
    u.ligne = ligne_;
    if (static_cast<int64_t>(c_.unions.size()) >= kMaxEnregistrements) Refuser(kMsgLimite);
    u.epoux = Numero_OuZero(l);
    u.epouse = Numero_OuZero(Exiger());
    u.debut = Champ(Exiger());
    u.fin = Champ(Exiger());
    u.texte = Bloc();
    c_.unions.push_back(std::move(u));
  }
}

void Lecture::Lire_Documents() {
  for (std::string_view l; (l = Exiger()) != "[FIN IMAGES]";) {
    DocumentTvr d;
    d.ligne = ligne_;
    d.numero = Numero(l);
    if (!Noter(documents_, d.numero)) Refuser(kMsgDouble);
    d.titre = Champ(Exiger());
    // The file name, and after a byte 255 the document's type.
    const std::string_view fichier = Exiger();
    const size_t type = fichier.find('\xFF');
    d.fichier = Champ(fichier.substr(0, type), true);
    if (type != std::string_view::npos) d.type = Champ(fichier.substr(type + 1), true);
    d.commentaire = Bloc();
    c_.documents.push_back(std::move(d));
  }
}

void Lecture::Lire_Evenements() {
  for (std::string_view l; (l = Exiger()) != "[FIN EVENEMENTS]";) {
    EvenementTvr e;
    e.ligne = ligne_;
    e.numero = Numero(l);
    if (!Noter(evenements_, e.numero)) Refuser(kMsgDouble);
    e.jour = Nombre(Exiger());
    if (e.jour != kJourSansDate && (e.jour < kPremierJour || e.jour > kDernierJour)) Refuser(kMsgLimite);
    e.lieu = Champ(Exiger());
    e.type = Champ(Exiger());
    e.libelle = Champ(Exiger());
    e.personnes = Liste(Exiger());
    e.documents = Liste(Exiger());
    e.commentaire = Bloc();
    c_.evenements.push_back(std::move(e));
  }
}

void Lecture::Lire_Index() {
  c_.index = true;
  for (std::string_view l; (l = Exiger()) != "[FIN INDEX]";) {
    const bool defini = l.size() == 1 && std::any_of(c_.motsCles.begin(), c_.motsCles.end(),
                                                     [&](const auto& m) { return m.first == l[0]; });
    if (defini) c_.marqueursIndex += l[0];
    else ++c_.renvoisOtes;
  }
}

// A reference to a record the file does not hold goes; the record keeps
// the rest of its lines.
void Lecture::Oter_Renvois() {
  int64_t& otes = c_.renvoisOtes;
  const auto garder = [&](bool present) {
    if (!present) ++otes;
    return present;
  };
  const auto parent = [&](int32_t& n) {
    if (n != 0 && !garder(Connu(personnes_, n))) n = 0;
  };
  const auto filtrer = [&](auto& liste, auto present) {
    liste.erase(std::remove_if(liste.begin(), liste.end(), [&](const auto& x) { return !garder(present(x)); }),
                liste.end());
  };
  const auto personne = [&](int32_t n) { return Connu(personnes_, n); };
  const auto document = [&](int32_t n) { return Connu(documents_, n); };
  const int32_t nombreUnions = static_cast<int32_t>(c_.unions.size());
  for (PersonneTvr& p : c_.personnes) {
    parent(p.pere);
    parent(p.mere);
    filtrer(p.documents, document);
    filtrer(p.liens, [&](const auto& l) { return personne(l.first); });
    filtrer(p.unions, [&](int32_t u) { return u >= 1 && u <= nombreUnions; });
    filtrer(p.evenements, [&](const auto& e) { return Connu(evenements_, e.first); });
  }
  for (UnionTvr& u : c_.unions) {
    parent(u.epoux);
    parent(u.epouse);
  }
  for (EvenementTvr& e : c_.evenements) {
    filtrer(e.personnes, personne);
    filtrer(e.documents, document);
  }
  if (c_.description != 0 && !garder(document(c_.description))) c_.description = 0;
}

// A text of an event or a document longer than what the base reads back
// would read as damaged: it is cut at its end, the longest of the parts
// that the base keeps as one text, and the record's line noted.
void Lecture::Couper_TextesLongs() {
  const auto seul = [](std::string_view& texte) {
    if (texte.size() <= kLongueurTexteLisible) return false;
    texte = texte.substr(0, kLongueurTexteLisible);
    // Not between the two characters of a line break.
    if (texte.back() == '\r') texte.remove_suffix(1);
    return true;
  };
  const auto ensemble = [](std::initializer_list<std::string_view*> vues) {
    size_t longueur = vues.size() - 1;
    for (const std::string_view* v : vues) longueur += v->size();
    if (longueur <= kLongueurTexteLisible) return false;
    std::vector<std::string> parties;
    for (const std::string_view* v : vues) parties.emplace_back(*v);
    Couper_Parties(parties, kLongueurTexteLisible);
    size_t k = 0;
    for (std::string_view* v : vues) *v = v->substr(0, parties[k++].size());
    return true;
  };
  for (DocumentTvr& d : c_.documents) {
    const bool fiche = ensemble({&d.titre, &d.fichier, &d.type});
    if (seul(d.commentaire) || fiche) c_.lignesCoupees.push_back(d.ligne);
  }
  for (EvenementTvr& e : c_.evenements) {
    const bool texte = ensemble({&e.lieu, &e.libelle, &e.type});
    if (seul(e.commentaire) || texte) c_.lignesCoupees.push_back(e.ligne);
  }
}

ContenuTvr Lecture::Executer() {
  std::string_view l;
  if (!Suivante(l)) {
    ligne_ = 1;
    Refuser(kMsgPasEchange);
  }
  // "[Telvora Version 2001.0]", "[TELVORA VERSION 97.2]": the banner of any
  // edition, in any case.
  {
    std::string_view b = l;
    while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
    const std::string_view debut = "[telvora version";
    if (b.size() < debut.size() + 1 || vb::LCase(std::string(b.substr(0, debut.size()))) != debut || b.back() != ']')
      Refuser(kMsgPasEchange);
    c_.banniere = std::string(b);
  }
  Section derniere = kAucune;
  for (;;) {
    l = Exiger();
    if (l == "[FIN]") break;
    const Section s = Section_DeLigne(l);
    // Any other line between two sections is passed over.
    if (s == kAucune) continue;
    if (s <= derniere) Refuser(kMsgOrdre);
    derniere = s;
    switch (s) {
      case kParametres: Lire_Parametres(); break;
      case kIni: Lire_Ini(); break;
      case kDescription:
        c_.ligneDescription = ligne_ + 1;
        c_.description = Numero_OuZero(Exiger());
        Fermer("[FIN DESCRIPTION]");
        break;
      case kMotsCles: Lire_MotsCles(); break;
      case kDonneesIndividus:
        c_.donneesIndividus = true;
        Lire_Donnees(c_.codesIndividus, "[FIN DONNEES INDIVIDUS]");
        break;
      case kDonneesMariages:
        c_.donneesMariages = true;
        Lire_Donnees(c_.codesMariages, "[FIN DONNEES MARIAGES]");
        break;
      case kIndividus: Lire_Personnes(); break;
      case kMariages: Lire_Unions(); break;
      case kImages: Lire_Documents(); break;
      case kEvenements: Lire_Evenements(); break;
      case kIndex: Lire_Index(); break;
      case kAucune: break;
    }
  }
  Oter_Renvois();
  Couper_TextesLongs();
  return std::move(c_);
}

}  // namespace

ContenuTvr Lire_FichierTvr(std::string octets) {
  Lecture lecture(std::move(octets));
  return lecture.Executer();
}

void Verifier_LimitesTvr(const ContenuTvr& c, const DecalagesTvr& d, const std::string& cause) {
  const GeometrieMagasins& g = Geometrie_Magasins();
  const auto verifier = [&](GenreNumero genre, int32_t n, int32_t decalage, int64_t ligne) {
    const int64_t plafond = std::min(g.Numero_Max(genre), kMaxEnregistrements);
    if (int64_t{n} + decalage > plafond) throw ErreurTvr{ligne, cause};
  };
  for (const PersonneTvr& p : c.personnes) verifier(GenreNumero::Personne, p.numero, d.personnes, p.ligne);
  for (size_t k = 0; k < c.unions.size(); ++k)
    verifier(GenreNumero::Mariage, static_cast<int32_t>(k + 1), d.unions, c.unions[k].ligne);
  for (const DocumentTvr& x : c.documents) verifier(GenreNumero::Document, x.numero, d.documents, x.ligne);
  for (const EvenementTvr& e : c.evenements) verifier(GenreNumero::Evenement, e.numero, d.evenements, e.ligne);
}

}  // namespace tvr
