#include "exchange/registers/importer_sepulture.h"

#include <cmath>

#include "common/code_table.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/line_split.h"
#include "common/message.h"
#include "exchange/registers/registres.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace {

constexpr int32_t kMsgParoisse = 978;
const std::string kCrLf = "\r\n";
const std::string kVeuf = "veuf de", kVeuve = "veuve de";

using registres::Droite;
using registres::Forme_Courte;
using registres::Gauche;
using Fiche = registres::Import::Fiche;

// What the edition reads in a burial act. The current edition knows every
// deceased marker of the parents and a "+" before the spouse's names, gives
// a dead spouse its role whatever the relation, has the "Nourisson" and the
// below-1000 rows of the age table, and ends the deceased's text with the
// remark. The earlier edition knows only a "+" after a parent's first
// names, gives the dead spouse's role only when the relation is the word of
// the deceased's own sex, has neither row, and keeps the remark in the note.
struct Regles {
  bool marques, roleSelonRelation, nourissonEtValeurs, remarqueDansTexte;
};

Regles Regles_Edition(const EditionProgramme& e) {
  if (e.Programme() == Edition::Telvora99) return {false, true, false, false};
  return {true, false, true, true};
}

bool Finit(const std::string& s, const std::string& fin) {
  return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}
bool Commence(const std::string& s, const std::string& debut) { return s.compare(0, debut.size(), debut) == 0; }

// The value of the text without its last n characters.
double Valeur(const std::string& s, size_t n) { return vb::Val(std::string_view(s).substr(0, s.size() - n)); }

// A count rounded to a whole number (halves to even), or -1 when it is
// negative or too large to count days or months of the calendar.
double Compte(double v) {
  if (!std::isfinite(v) || v < 0 || v > 4e6) return -1;
  return std::nearbyint(v);
}

NaissanceDefunt Mois_Avant(double mois, int annee, double moisActe) {
  const double m = Compte(mois);
  if (m < 0) return {};
  const double y = std::floor(m / 12), r = m - 12 * y;
  double a = annee - y, naissance = moisActe - r;
  if (r >= moisActe) {
    a -= 1;
    naissance += 12;
  }
  NaissanceDefunt n{registres::Annee_Moins(static_cast<int>(a), 0), "CAL"};
  if (n.annee.empty()) return {};
  static const char* const kMois[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // A month field outside 1 to 12 can give a month that has no word.
  if (naissance >= 1 && naissance <= 12 && naissance == std::floor(naissance))
    n.quatrieme.append(" ").append(kMois[static_cast<int>(naissance) - 1]);
  return n;
}

NaissanceDefunt Jours_Avant(double jours, int32_t jour, const char* qualificatif) {
  const double d = Compte(jours);
  if (d < 0) return {};
  const double date = static_cast<double>(jour) - d;
  if (date < vb::DayNumber(vb::kMinYear, 1, 1)) return {};
  int annee = 0;
  NaissanceDefunt n;
  n.quatrieme = std::string(qualificatif).append(registres::Jour_Mois(static_cast<int32_t>(date), annee));
  n.annee = std::to_string(annee);
  return n;
}

NaissanceDefunt Annees_Avant(double age, int annee) {
  NaissanceDefunt n{registres::Annee_Moins(annee, age), "CAL"};
  if (n.annee.empty()) n.quatrieme.clear();
  return n;
}

bool Chiffres(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// Whether the parent's field marks it dead: the marker goes, the rest is
// trimmed.
bool Marque(std::string& champ, bool fin, const std::string& marque) {
  if (fin ? !Finit(champ, marque) : !Commence(champ, marque)) return false;
  champ = fin ? Droite(champ.substr(0, champ.size() - marque.size())) : Gauche(champ.substr(marque.size()));
  return true;
}

std::string Texte_Defunt(const ChampsLigne& c, const std::string& paroisse, const Regles& r) {
  std::string t = Forme_Courte(c[6], c[5]).append(" ~").append(Coder_Cle(paroisse));
  if (!c[15].empty()) t.append(" $").append(Coder_Cle(c[15]));
  t.append(kCrLf).append("BURI ").append(c[1]).append("/").append(c[2]).append("/").append(c[3]);
  t.append(" ^").append(Coder_Cle(paroisse));
  if (r.remarqueDansTexte && !c[13].empty()) t.append(kCrLf).append(c[13]);
  return t;
}

// Fields: 1-3 day, month, year; 4 sex; 5, 6 the deceased's first names and
// surname; 7 age or birth; 8, 9 the father's; 10, 11 the mother's; 12 the
// spouse; 13 remark; 14 relation to the spouse; 15 birth place or origin.
std::string Note(const ChampsLigne& c) {
  std::string n = std::string(c[1]).append("/").append(c[2]).append("/").append(c[3]);
  n.append(kCrLf).append("Défunt ").append(c[5]).append(" ").append(c[6]);
  if (!c[4].empty()) n.append(" Sexe : ").append(c[4]);
  if (!c[7].empty()) {
    const std::string& a = c[7];
    const bool age = Finit(a, "sem") || Finit(a, "jour") || Finit(a, "an") || Finit(a, "ans") || Finit(a, "mois") ||
                     Finit(a, "jours");
    n.append(age ? " Age : " : " Naissance : ").append(a);
  }
  if (!c[15].empty()) n.append(" de ").append(c[15]);
  if (!c[8].empty() || !c[9].empty()) n.append(kCrLf).append("\tPère ").append(c[8]).append(" ").append(c[9]);
  if (!c[10].empty() || !c[11].empty()) n.append(kCrLf).append("\tMère ").append(c[10]).append(" ").append(c[11]);
  if (!c[12].empty()) {
    n.append(kCrLf).append("\t");
    if (!c[14].empty()) n.append(c[14]).append(" ");
    else n.append("Conjoint ");
    n.append(c[12]);
  }
  if (!c[13].empty()) n.append(kCrLf).append(kCrLf).append(c[13]);
  return n;
}

Fiche Parent(const char* sexe, const std::string& nom, const std::string& prenoms, bool mort,
             const std::string& annee, const char* role, const char* roleMort) {
  Fiche p;
  p.sexe = sexe;
  p.role = mort ? roleMort : role;
  if (mort) p.deces = annee;
  p.identite = std::string(nom).append(";").append(prenoms).append(";;;").append(mort ? "BEF" : "");
  p.texte = Forme_Courte(nom, prenoms);
  return p;
}

void Ecrire_Acte(const ChampsLigne& c, const std::string& paroisse, const Regles& r, int annee, int32_t jour,
                 registres::Import& import) {
  std::string texte = vb::Trim(paroisse);
  texte.append(1, '\0').append(c[5]).append(" ").append(c[6]).append(1, '\0').append("BURI");
  import.Nouvel_Evenement(Note(c), texte, jour);

  const bool homme = c[4] == "H", femme = c[4] == "F";
  // The year of the act as its date reads it ("50" is 1950), for every year
  // written from it.
  const std::string an = std::to_string(annee);
  const NaissanceDefunt naissance = Naissance_Defunt(c[7], annee, vb::Val(c[2]), jour);
  Fiche defunt;
  defunt.sexe = homme || femme ? c[4] : "I";
  defunt.role = "DEAD";
  defunt.naissance = naissance.annee;
  defunt.deces = an;
  defunt.identite = std::string(c[6]).append(";").append(c[5]).append(";;").append(naissance.quatrieme);
  defunt.identite.append(";").append(c[1]).append("/").append(c[2]);
  defunt.texte = Texte_Defunt(c, paroisse, r);
  const int32_t n = import.Nouvelle_Personne(defunt);

  int32_t pere = 0, mere = 0;
  if (!c[8].empty() || !c[9].empty()) {
    std::string prenoms = c[8];
    const bool mort =
        Marque(prenoms, true, "+") || (r.marques && (Marque(prenoms, false, "+") || Marque(prenoms, false, "feu ")));
    pere = import.Nouvelle_Personne(Parent("H", c[9], prenoms, mort, an, "FATH", "Père décédé"));
    import.Lier_Pere(n, pere);
  }
  if (!c[10].empty() || !c[11].empty()) {
    std::string prenoms = c[10], nom = c[11];
    const bool mort = Marque(prenoms, true, "+") ||
                      (r.marques && (Marque(nom, true, "+") || Marque(prenoms, false, "+") || Marque(nom, false, "+") ||
                                     Marque(nom, false, "feue ")));
    mere = import.Nouvelle_Personne(Parent("F", nom, prenoms, mort, an, "MOTH", "Mère décédée"));
    import.Lier_Mere(n, mere);
  }
  if (pere != 0 && mere != 0) import.Nouvelle_Union(pere, mere);

  if (c[12].empty()) return;
  const size_t blanc = c[12].find(' ');
  std::string prenom = blanc == std::string::npos ? std::string() : c[12].substr(0, blanc);
  std::string nom = blanc == std::string::npos ? c[12] : c[12].substr(blanc + 1);
  std::string relation = c[14];
  if (r.marques) {
    const bool plusPrenom = Marque(prenom, false, "+");
    if (Marque(nom, false, "+") || plusPrenom) relation = homme ? kVeuf : kVeuve;
  }
  const bool mort = relation == kVeuf || relation == kVeuve;
  const bool roleMort = mort && (!r.roleSelonRelation || relation == (homme ? kVeuf : kVeuve));
  // A deceased of neither sex: the spouse's sex is not known either, and
  // the union takes the deceased as husband so that it has both partners.
  const char* role = homme ? "WIFE" : femme ? "HUSB" : "";
  Fiche conjoint = Parent(homme ? "F" : femme ? "H" : "I", nom, prenom, mort, an, role,
                          !roleMort ? role : homme ? "Conjointe décédée" : femme ? "Conjoint décédé" : "");
  const int32_t s = import.Nouvelle_Personne(conjoint);
  if (femme) import.Nouvelle_Union(s, n);
  else import.Nouvelle_Union(n, s);
}

// Whether the base has room for the deceased, the parents, the spouse and
// their unions.
bool Place_Acte(const ChampsLigne& c) {
  const bool pere = !c[8].empty() || !c[9].empty(), mere = !c[10].empty() || !c[11].empty(), conjoint = !c[12].empty();
  return registres::Place_Suffisante(1 + pere + mere + conjoint, (pere && mere) + conjoint, 1);
}

}  // namespace

NaissanceDefunt Naissance_Defunt(const std::string& age, int annee, double mois, int32_t jour) {
  const std::string& a = age;
  if (a.empty()) return {};
  if (Finit(a, "an")) return Annees_Avant(Valeur(a, 2), annee);
  if (Finit(a, "ans")) return Annees_Avant(Valeur(a, 3), annee);
  if (Finit(a, "mois")) return Mois_Avant(Valeur(a, 4), annee, mois);
  if (Finit(a, "sem")) return Jours_Avant(7 * Valeur(a, 3), jour, "CAL ");
  if (Finit(a, "m")) return Mois_Avant(Valeur(a, 1), annee, mois);
  if (Finit(a, "jours")) return Jours_Avant(Valeur(a, 5), jour, "");
  if (Finit(a, "jour")) return Jours_Avant(Valeur(a, 4), jour, "");
  const bool nourissonEtValeurs = Regles_Edition(EditionCourante()).nourissonEtValeurs;
  if (nourissonEtValeurs && a == "Nourisson") return Jours_Avant(0, jour, "");
  NaissanceDefunt n;
  int an = 0;
  if (registres::Lire_Date(a, an, n.quatrieme)) {
    n.annee = std::to_string(an);
    return n;
  }
  if (nourissonEtValeurs) {
    const double v = vb::Val(a);
    if (v < 1000) return Annees_Avant(v, annee);
  }
  // A year, alone or ending a span ("1720-1725"); anything else gives no year.
  const std::string fin = a.size() < 4 ? a : a.substr(a.size() - 4);
  if (!Chiffres(fin) || vb::Val(fin) < vb::kMinYear) return {};
  n.annee = fin;
  if (a.size() > 4) n.quatrieme = std::string("BET ").append(a.substr(0, a.size() - 5)).append(" AND");
  return n;
}

bool Importer_Sépulture() { return Importer_Sépulture(vb::InputBox(Lire_Message(kMsgParoisse))); }

bool Importer_Sépulture(const std::string& saisie) {
  const std::string paroisse = registres::Stockable(saisie);
  const Regles regles = Regles_Edition(EditionCourante());
  const registres::Genre genre{Convertir_CodeLibelle("BURI"), Decouper_LigneSepulture, Place_Acte, false, 0};
  return registres::Importer_Releve(genre, paroisse, [&](const ChampsLigne& c, int annee, int32_t jour, registres::Import& import) {
    Ecrire_Acte(c, paroisse, regles, annee, jour, import);
  });
}
