#include "exchange/registers/importer_mariage.h"

#include <cstdint>

#include "base/person_texts.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/line_split.h"
#include "common/message.h"
#include "exchange/registers/registres.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace {

constexpr int32_t kMsgParoisse = 978, kMsgMariage = 977;
constexpr int32_t kMsgPereDecede = 1537, kMsgMereDecedee = 1538, kMsgEpouxDecede = 1539, kMsgEpouseDecedee = 1540;
const std::string kCrLf = "\r\n";

using registres::Droite;
using registres::Forme_Courte;
using registres::Gauche;
using Personne = registres::Import::Fiche;

// What the edition's marriage transcriptions hold. The current edition's
// have 31 fields, an age counts when it is a number, an origin may name a
// residence after " dom ", and a "+" before a parent's first names marks it
// dead; the earlier edition's have 22 fields, any age given is followed by
// " ans" and gives a birth year, the whole origin is the birth place, and
// only "feu " or "feue " before or a "+" after the first names mark a
// parent dead.
struct Regles {
  size_t champs;
  bool agesNumeriques, residences, plusAvant;
};

Regles Regles_Edition(const EditionProgramme& e) {
  if (e.Programme() == Edition::Telvora99) return {22, false, false, false};
  return {31, true, true, true};
}

// The first names of a parent's field, and whether it marks the parent dead
// before the marriage ("feu " or "feue ", a "+" after, or before when the
// edition knows it).
bool Decede(const std::string& champ, bool mere, bool plusAvant, std::string& prenoms) {
  const std::string feu = mere ? "feue " : "feu ";
  if (champ.compare(0, feu.size(), feu) == 0) {
    prenoms = Gauche(champ.substr(feu.size()));
  } else if (!champ.empty() && champ.back() == '+') {
    prenoms = Droite(champ.substr(0, champ.size() - 1));
  } else if (plusAvant && !champ.empty() && champ.front() == '+') {
    prenoms = Gauche(champ.substr(1));
  } else {
    prenoms = champ;
    return false;
  }
  return true;
}

// The short form, then the birth place, and the residence after " dom "
// when the edition reads one.
std::string Forme_Epoux(const std::string& nom, const std::string& prenoms, const std::string& origine,
                        bool residences) {
  std::string t = Forme_Courte(nom, prenoms);
  if (origine.empty()) return t;
  const size_t p = residences ? Normaliser_Majuscules(origine).find(" DOM ") : std::string::npos;
  if (p == std::string::npos) return t.append(" $").append(Coder_Cle(origine));
  return t.append(" $")
      .append(Coder_Cle(origine.substr(0, p)))
      .append(kCrLf)
      .append("RESI %")
      .append(Coder_Cle(origine.substr(p + 5)));
}

class Acte {
 public:
  Acte(const ChampsLigne& c, const std::string& paroisse, const Regles& regles, int annee, int32_t jour,
       registres::Import& import)
      : c_(c), paroisse_(paroisse), regles_(regles), annee_(annee), jour_(jour), import_(import) {}

  void Ecrire() {
    std::string texte = vb::Trim(paroisse_);
    texte.append(1, '\0').append(c_[5]).append("/").append(c_[13]).append(1, '\0').append("MARR");
    import_.Nouvel_Evenement(Note(), texte, jour_);

    const int32_t epoux = Creer(Conjoint("H", 5, 4, 21, 10, "HUSB"));
    if (!c_[11].empty()) Unir(epoux, Creer(Defunt("F", c_[11], kMsgEpouseDecedee)));
    Parents(epoux, 6, 7, 8, 9);
    const int32_t epouse = Creer(Conjoint("F", 13, 12, 22, 18, "WIFE"));
    if (!c_[19].empty()) Unir(Creer(Defunt("H", c_[19], kMsgEpouxDecede)), epouse);
    const int32_t mariage = Unir(epoux, epouse);
    Ecrire_AnneeDebutMariage(mariage, Annee());
    Ecrire_TexteMariage(mariage, std::string(c_[1]).append("/").append(c_[2]).append(" @").append(Coder_Cle(paroisse_)));
    Parents(epouse, 14, 15, 16, 17);
  }

 private:
  // The year of the act as its date reads it ("50" is 1950), for every year
  // written from it.
  std::string Annee() const { return std::to_string(annee_); }

  std::string Age(size_t k) const {
    if (c_[k].empty()) return {};
    std::string t = " " + c_[k];
    if (!regles_.agesNumeriques || vb::Val(c_[k]) != 0) t.append(" ans");
    return t;
  }

  std::string Note() const {
    const auto& c = c_;
    std::string n = std::string(c[1]).append("/").append(c[2]).append("/").append(c[3]);
    n.append(kCrLf).append("Epoux ").append(c[4]).append(" ").append(c[5]).append(Age(21));
    if (!c[10].empty()) n.append(" - ").append(c[10]);
    if (!c[6].empty() || !c[7].empty()) n.append(kCrLf).append("\tP\xE8re ").append(c[6]).append(" ").append(c[7]);
    if (!c[8].empty() || !c[9].empty()) n.append(kCrLf).append("\tM\xE8re ").append(c[8]).append(" ").append(c[9]);
    if (!c[11].empty()) n.append(kCrLf).append("\tVeuf de ").append(c[11]);
    n.append(kCrLf).append("Epouse ").append(c[12]).append(" ").append(c[13]).append(Age(22));
    if (!c[18].empty()) n.append(" - ").append(c[18]);
    if (!c[14].empty() || !c[15].empty()) n.append(kCrLf).append("\tP\xE8re ").append(c[14]).append(" ").append(c[15]);
    if (!c[16].empty() || !c[17].empty()) n.append(kCrLf).append("\tM\xE8re ").append(c[16]).append(" ").append(c[17]);
    if (!c[19].empty()) n.append(kCrLf).append("\tVeuve de ").append(c[19]);
    for (size_t k : {20, 23, 24, 25, 26, 27, 28, 29, 30, 31})
      if (!c[k].empty()) n.append(kCrLf).append(kCrLf).append(c[k]);
    return n;
  }

  Personne Conjoint(const char* sexe, size_t nom, size_t prenoms, size_t age, size_t origine, const char* role) const {
    Personne p;
    p.sexe = sexe;
    p.role = role;
    if (regles_.agesNumeriques) p.naissance = registres::Annee_Naissance(annee_, vb::Val(c_[age]));
    else if (!c_[age].empty()) p.naissance = registres::Annee_Moins(annee_, vb::Val(c_[age]));
    p.identite = std::string(c_[nom]).append(";").append(c_[prenoms]);
    if (!p.naissance.empty()) p.identite.append(";;CAL");
    p.texte = Forme_Epoux(c_[nom], c_[prenoms], c_[origine], regles_.residences);
    return p;
  }

  Personne Defunt(const char* sexe, const std::string& champ, int32_t role) const {
    const size_t blanc = champ.find(' ');
    const std::string prenom = blanc == std::string::npos ? std::string() : champ.substr(0, blanc);
    const std::string nom = blanc == std::string::npos ? champ : champ.substr(blanc + 1);
    Personne p;
    p.sexe = sexe;
    p.role = Lire_Message(role);
    p.deces = Annee();
    p.identite = std::string(nom).append(";").append(prenom).append(";;;BEF");
    p.texte = Forme_Courte(nom, prenom);
    return p;
  }

  Personne Parent(bool mere, size_t prenoms, const std::string& nom) const {
    Personne p;
    std::string prenom;
    const bool mort = Decede(c_[prenoms], mere, regles_.plusAvant, prenom);
    p.sexe = mere ? "F" : "H";
    p.role = mort ? Lire_Message(mere ? kMsgMereDecedee : kMsgPereDecede) : (mere ? "MOTH" : "FATH");
    if (mort) p.deces = Annee();
    p.identite = std::string(nom).append(";").append(prenom).append(";;;").append(mort ? "BEF" : "");
    p.texte = Forme_Courte(nom, prenom);
    return p;
  }

  void Parents(int32_t enfant, size_t prenomsPere, size_t nomPere, size_t prenomsMere, size_t nomMere) {
    int32_t pere = 0, mere = 0;
    if (!c_[prenomsPere].empty() || !c_[nomPere].empty()) {
      // A father named by his first names alone bears his child's surname.
      const std::string& nom = c_[nomPere].empty() ? c_[nomPere == 7 ? 5 : 13] : c_[nomPere];
      pere = Creer(Parent(false, prenomsPere, nom));
      import_.Lier_Pere(enfant, pere);
    }
    if (!c_[prenomsMere].empty() || !c_[nomMere].empty()) {
      mere = Creer(Parent(true, prenomsMere, c_[nomMere]));
      import_.Lier_Mere(enfant, mere);
    }
    if (pere != 0 && mere != 0) Unir(pere, mere);
  }

  int32_t Creer(const Personne& p) { return import_.Nouvelle_Personne(p); }
  int32_t Unir(int32_t homme, int32_t femme) { return import_.Nouvelle_Union(homme, femme); }

  const ChampsLigne& c_;
  const std::string& paroisse_;
  const Regles& regles_;
  int annee_;
  int32_t jour_;
  registres::Import& import_;
};

// Whether the base has room for the persons, unions and event of the act.
bool Place_Acte(const ChampsLigne& c) {
  const auto donne = [&c](size_t k) { return !c[k].empty(); };
  const bool peres[] = {donne(6) || donne(7), donne(14) || donne(15)};
  const bool meres[] = {donne(8) || donne(9), donne(16) || donne(17)};
  int32_t personnes = 2 + donne(11) + donne(19), unions = 1 + donne(11) + donne(19);
  for (size_t k = 0; k < 2; ++k) {
    personnes += peres[k] + meres[k];
    unions += peres[k] && meres[k];
  }
  return registres::Place_Suffisante(personnes, unions, 1);
}

}  // namespace

bool Importer_Mariage() { return Importer_Mariage(vb::InputBox(Lire_Message(kMsgParoisse))); }

bool Importer_Mariage(const std::string& saisie) {
  const std::string paroisse = registres::Stockable(saisie);
  const Regles regles = Regles_Edition(EditionCourante());
  const registres::Genre genre{Lire_Message(kMsgMariage), Decouper_Ligne, Place_Acte, regles.residences, regles.champs};
  return registres::Importer_Releve(genre, paroisse, [&](const ChampsLigne& c, int annee, int32_t jour, registres::Import& import) {
    Acte(c, paroisse, regles, annee, jour, import).Ecrire();
  });
}
