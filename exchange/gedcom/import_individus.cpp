// The first pass of the GEDCOM import: the tag table that every record read
// in this pass goes through, the data keyword slots, and the persons.
#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "base/base_file.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "common/charsets.h"
#include "common/code_table.h"
#include "common/date_display.h"
#include "common/dates.h"
#include "common/folding.h"
#include "exchange/gedcom/import_gedcom.h"
#include "exchange/gedcom/lignes_gedcom.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace gedcom {

namespace {

bool Commence(const std::string& t, const char* debut) { return t.rfind(debut, 0) == 0; }

bool Parmi(const std::string& b, std::initializer_list<const char*> liste) {
  for (const char* x : liste)
    if (b == x) return true;
  return false;
}

std::string Completer(std::string t, size_t n) {
  if (t.size() < n) t.append(n - t.size(), ' ');
  return t;
}

}  // namespace

// ---- levels 0 -------------------------------------------------------------------

void Import::Niveau0_Passe1() {
  Fermer_Passe1();
  renvoi = balise;
  if (Commence(valeur, "NOTE") || Commence(valeur, "TITL")) pile[0] = valeur.substr(0, 4);
  else if (Commence(valeur, "SOUR")) pile[0] = "SOUR";
  else if (balise == "HEAD") pile[0] = "HEAD";
  else pile[0] = valeur;
  if (pile[0] == "INDI") Debuter_Individu();
  else if (pile[0] == "NOTE" || pile[0] == "TITL" || pile[0] == "SOUR") Debuter_NoteOuSource(pile[0]);
}

void Import::Fermer_Passe1() {
  const std::string sorte = pile[0];
  pile[0].clear();
  if (sorte == "INDI") Fermer_Individu();
  else if (sorte == "HEAD") Fermer_Entete();
  else if (sorte == "NOTE" || sorte == "TITL") Fermer_Note();
  else if (sorte == "SOUR") Fermer_Source();
}

void Import::Ligne_Passe1() {
  const std::string& sorte = pile[0];
  if (sorte == "SUBM") {
    Ligne_Soumetteur();
    return;
  }
  if (Parmi(sorte, {"FAM", "REPO", "OBJE", "SUBN"})) return;
  // The change stamp that other programs write in every record adds nothing.
  if (Sous_Chan()) return;
  if (Ligne_Specifique()) return;
  Table_Balises();
}

bool Import::Sous_Chan() const {
  for (int i = 1; i <= std::min(niveau, 5); ++i)
    if (pile[i] == "CHAN") return true;
  return false;
}

std::string Import::Libelle_Parent() const {
  return Convertir_CodeLibelle(parent == "EVEN" ? typeEvenementCourant : parent);
}

// ---- slots ------------------------------------------------------------------------

int Import::Emplacement_Code(const std::string& code, bool mariage) {
  std::string* codes = mariage ? CodesDonneesMariage : CodesDonneesIndividu;
  std::string* libelles = mariage ? LibellesDonneesMariage : LibellesDonneesIndividu;
  std::string* affichage = mariage ? AffichageDonneesMariage : AffichageDonneesIndividu;
  const std::string marqueurs = kMarqueursImport;
  for (int k = 1; k <= 10; ++k) {
    if (codes[k] == " " || codes[k].empty()) {
      // No marker is left after the 25th definition: no slot is made.
      if (NombreMotsCles >= static_cast<int16_t>(marqueurs.size())) break;
      ++NombreMotsCles;
      std::string texte = code;
      Ecrire_Indice(NombreMotsCles, marqueurs.substr(NombreMotsCles - 1, 1), texte, 0);
      codes[k] = marqueurs.substr(NombreMotsCles - 1, 1);
      libelles[k] = code;
      affichage[k] = " ";
    }
    if (libelles[k] == code) return k;
  }
  balisesPerdues.insert(code);
  return 0;
}

int Import::Emplacement_Parent(bool mariage, bool evenement) {
  const std::string* libelles = mariage ? LibellesDonneesMariage : LibellesDonneesIndividu;
  const std::string& cherche = evenement && parent == "EVEN" ? typeEvenementCourant : parent;
  for (int k = 1; k <= 10; ++k)
    if (libelles[k] == cherche) return k;
  return 0;
}

std::string Import::Lignes_MotsCles(const Lignes& lignes, bool mariage) const {
  const std::string* codes = mariage ? CodesDonneesMariage : CodesDonneesIndividu;
  const std::string* libelles = mariage ? LibellesDonneesMariage : LibellesDonneesIndividu;
  std::string texte;
  for (int k = 1; k <= 10; ++k) {
    if (codes[k] == " " || codes[k].empty()) break;
    const auto& r = lignes[k];
    if (r[1].empty() && r[2].empty() && r[3].empty()) continue;
    std::string ligne = libelles[k];
    if (!r[1].empty()) {
      const std::string d = Coder_Date(r[1]);
      if (Tester_Date(d + "/" + r[2]) && !d.empty() && std::isdigit(static_cast<unsigned char>(d[0])))
        ligne += " " + d + "/" + r[2];
      else
        ligne += " " + d + " " + Completer(r[2], 4);
    } else if (!r[2].empty()) {
      ligne += " " + Completer(r[2], 4);
    } else {
      ligne += "     ";
    }
    if (!r[3].empty()) ligne += " " + codes[k] + Coder_Cle(r[3]);
    texte += ligne + kCrLf;
  }
  return texte;
}

// ---- dates --------------------------------------------------------------------------

std::string Import::Date_Lisible(const std::string& v) {
  // Dates come back often in a file: each is read once.
  auto it = datesLues.find(v);
  if (it != datesLues.end()) return it->second;
  return datesLues[v] = Date_Affichee(v);
}

std::string Import::Date_Affichee(const std::string& v) {
  std::string t = v;
  // Calendar escapes ("@#DJULIAN@", its "#" read as "*") are dropped.
  for (size_t p = t.find("@*D"); p != std::string::npos; p = t.find("@*D")) {
    const size_t fin = t.find('@', p + 2);
    t.erase(p, fin == std::string::npos ? std::string::npos : fin - p + 1);
  }
  t = vb::Trim(t);
  // A dual year "1700/01" is its first year.
  const size_t n = t.size();
  if (n >= 7 && t[n - 3] == '/' && std::isdigit(static_cast<unsigned char>(t[n - 1])) &&
      std::isdigit(static_cast<unsigned char>(t[n - 2])) &&
      std::all_of(t.end() - 7, t.end() - 3, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    t.erase(n - 3);
  return Traduire_DateTexte(t);
}

bool Import::Est_Annee(const std::string& annee) {
  std::string a = vb::Trim(annee);
  if (!a.empty() && a[0] == '-') a.erase(0, 1);
  return !a.empty() && std::all_of(a.begin(), a.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string Import::Annee_Trouvee(const std::string& texte) {
  // The last number of three or four digits standing by itself.
  std::string trouvee;
  for (size_t i = 0; i < texte.size();) {
    if (!std::isdigit(static_cast<unsigned char>(texte[i]))) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < texte.size() && std::isdigit(static_cast<unsigned char>(texte[j]))) ++j;
    if (j - i == 3 || j - i == 4) trouvee = texte.substr(i, j - i);
    i = j;
  }
  return trouvee;
}

void Import::Ligne_Date() {
  const std::string v = Date_Lisible(valeur);
  std::string annee = v.size() >= 4 ? v.substr(v.size() - 4) : v;
  std::string jour = v.size() > 4 ? Coder_Date(v.substr(0, v.size() - 4)) : std::string();
  if (!Est_Annee(annee)) {
    // No year that is not a year: the value is kept as a note line.
    annee = Annee_Trouvee(v);
    jour.clear();
    if (!v.empty()) Ajouter_Ligne(Libelle_Parent() + " - " + v);
  }
  if (parent == "BIRT") {
    anneeNaissance = annee;
    if (!jour.empty()) jourNaissance = jour;
  } else if (parent == "DEAT") {
    anneeDeces = annee;
    if (!jour.empty()) jourDeces = jour;
  } else if (int k = Emplacement_Parent(false)) {
    donnees[k][2] = annee;
    if (!jour.empty()) donnees[k][1] = jour;
    AffichageDonneesIndividu[k] = "1";
  }
}

void Import::Ligne_Lieu() {
  if (valeur.empty()) return;
  if (parent == "BIRT") {
    lieuxMarques += " $" + Coder_Cle(valeur);
  } else if (parent == "DEAT") {
    lieuxMarques += " ~" + Coder_Cle(valeur);
  } else if (int k = Emplacement_Parent(false)) {
    donnees[k][3] = vb::Trim(donnees[k][3] + " " + Coder_Cle(valeur));
  }
}

// ---- names ----------------------------------------------------------------------------

void Import::Ligne_Nom() {
  const std::string& v = valeur;
  // Other programs write the preferred name first: a later one is a note.
  if (nomLu) {
    if (!v.empty()) Ajouter_Ligne(Message(865) + ": " + v);
    return;
  }
  nomLu = true;
  auto prenoms = [](std::string g) {
    g = vb::Trim(g);
    const size_t blanc = g.find(' ');
    if (blanc == std::string::npos) return g + ";";
    return vb::Trim(g.substr(0, blanc)) + ";" + vb::Trim(g.substr(blanc + 1));
  };
  const size_t p = v.find('/');
  if (p == std::string::npos) {
    nom = v + ";;";
    return;
  }
  const std::string r = v.substr(p + 1);
  if (r == "/") {
    if (v == "//") {
      nom = "?;;";
      return;
    }
    // "Marie //": a first name and no surname.
    const std::string g = prenoms(v.substr(0, p));
    nom = ";" + g;
    const std::string premier = g.substr(0, g.find(';'));
    marqueNom = premier.empty() ? std::string() : "¶" + premier;
    return;
  }
  const size_t fin = r.find('/');
  const std::string patronyme = vb::Trim(fin == std::string::npos ? r : r.substr(0, fin));
  marqueNom = "|" + Coder_Cle(patronyme);
  std::string g = vb::Trim(v.substr(0, p));
  if (p == 0) g = fin == std::string::npos ? v : vb::Trim(r.substr(fin + 1));
  g = prenoms(g);
  nom = patronyme + ";" + g;
  const std::string premier = g.substr(0, g.find(';'));
  if (!premier.empty()) marqueNom += " ¶" + premier;
}

// ---- the tag table ------------------------------------------------------------------------

// The tags the table has a row for that does something.
bool Balise_DeLaTable(const std::string& b) {
  static const std::unordered_set<std::string> balises = {
      "ABBR", "AUTH", "CORP", "PUBL", "TEMP", "ADDR", "ADR1", "ADR2", "CITY", "STAE", "POST", "CTRY", "PHON",
      "ADOP", "AGE",  "AGNC", "CAUS", "BAPL", "BAPM", "CHRA", "BARM", "BASM", "BLES", "BURI", "CENS", "CHR",
      "CONF", "CONL", "CREM", "EMIG", "IMMI", "ORDI", "ORDN", "CAST", "DSCR", "EDUC", "ENDL", "FCOM", "GIVN",
      "GRAD", "IDNO", "LEGA", "MEDI", "MILI", "NAMR", "NATI", "NATU", "NCHI", "NICK", "NMR",  "NPFX", "NSFX",
      "OCCU", "PROB", "PROP", "RELI", "RESI", "RETI", "SIGN", "SITE", "SPFX", "SSN",  "STAT", "SURN", "WILL",
      "CEME", "CHAR", "CONC", "CONT", "TEXT", "DATE", "GODP", "NAME", "NOTE", "PAGE", "PEDI", "PLAC", "QUAY",
      "REFN", "SEX",  "SOUR", "TIME", "TITL", "TYPE"};
  return balises.count(b) != 0;
}

void Import::Table_Balises() {
  if (!Balise_DeLaTable(balise)) return;
  const std::string& b = balise;
  const std::string& v = valeur;
  const bool indi = pile[0] == "INDI";
  const bool plein = !v.empty();
  auto ligne = [&](const std::string& t) { Ajouter_Ligne(t); };
  auto valeurEmplacement = [&](const std::string& code) {
    if (int k = Emplacement_Code(code, false)) donnees[k][3] = v;
  };

  if (b == "ABBR" || b == "AUTH" || b == "CORP" || b == "PUBL" || b == "TEMP") {
    const int32_t m = b == "ABBR" ? 899 : b == "AUTH" ? 900 : b == "CORP" ? 901 : b == "PUBL" ? 905 : 897;
    if (plein) ligne(Message(m) + ": " + v);
  } else if (b == "ADDR") {
    if (indi) valeurEmplacement("ADDR");
    else if (plein) ligne(Message(899) + ": " + v);
  } else if (Parmi(b, {"ADR1", "ADR2", "CITY", "STAE", "POST", "CTRY", "PHON"})) {
    if (indi) {
      for (int k = 1; k <= 10; ++k) {
        if (LibellesDonneesIndividu[k] == "ADDR") {
          donnees[k][3] = donnees[k][3] + " - " + v;
          break;
        }
      }
    } else if (plein) {
      ligne(Message(899) + ": " + v);
    }
  } else if (b == "ADOP") {
    if (v == "HUSB") notes += Message(777) + " " + Message(681);
    else if (v == "WIFE") notes += Message(777) + " " + Message(683);
    else if (v == "BOTH") notes += Message(777) + " " + Message(876);
    Emplacement_Code("ADOP", false);
  } else if (b == "AGE") {
    if (plein) ligne(Libelle_Parent() + " - " + Traduire_Age(v));
  } else if (b == "AGNC" || b == "CAUS") {
    if (plein) ligne(Libelle_Parent() + " - " + Message(b == "AGNC" ? 877 : 878) + ": " + v);
  } else if (b == "BAPL") {
    Emplacement_Code("BAPL", false);
  } else if (b == "BAPM" || b == "CHRA") {
    balise = "CHR";
    pile[std::min(niveau, 5)] = "CHR";
    Emplacement_Code("CHR", false);
  } else if (Parmi(b, {"BARM", "BASM", "BLES", "BURI", "CENS", "CHR", "CONF", "CONL", "CREM", "EMIG", "IMMI", "ORDI",
                       "ORDN"})) {
    Emplacement_Code(b, false);
  } else if (Parmi(b, {"CAST", "DSCR", "EDUC", "ENDL", "FCOM", "GIVN", "GRAD", "IDNO", "LEGA", "MEDI", "MILI",
                       "NAMR", "NATI", "NATU", "NCHI", "NICK", "NMR", "NPFX", "NSFX", "OCCU", "PROB", "PROP",
                       "RELI", "RESI", "RETI", "SIGN", "SITE", "SPFX", "SSN", "STAT", "SURN", "WILL"})) {
    valeurEmplacement(b);
  } else if (b == "CEME") {
    valeurEmplacement("BURP");
  } else if (b == "CHAR") {
    if (!utf8) {
      const std::string jeu = Jeu_DeLaValeur(v);
      if (jeu == "U") {
        utf8 = true;
        JeuCaracteres = "1";
      } else if (!jeu.empty()) {
        JeuCaracteres = jeu;
      }
    }
  } else if (b == "CONC") {
    if (concAvecBlanc) {
      if (plein) notes += " " + v;
    } else {
      // Joined as GEDCOM says: no blank added, the writer's own blanks kept.
      const std::string morceau = vb::RTrim(valeurBrute);
      if (!morceau.empty()) notes += std::string(blancsFinPrecedent, ' ') + morceau;
    }
  } else if (b == "CONT" || b == "TEXT") {
    if (plein) ligne(v);
  } else if (b == "DATE") {
    if (indi) Ligne_Date();
  } else if (b == "GODP") {
    if (plein) notes += " - " + Message(805) + ": " + v;
  } else if (b == "NAME") {
    if (indi && parent == "INDI") Ligne_Nom();
    else if (plein) ligne(Message(865) + ": " + v);
  } else if (b == "NOTE") {
    if (!plein || v[0] == '@') return;
    if (parent == "ASSO") {
      ligne(Message(882) + " : " + v);
    } else if (parent == "EVEN") {
      if (int k = Emplacement_Parent(false)) donnees[k][3] = vb::Trim(donnees[k][3] + " " + v);
    } else {
      ligne(v);
    }
  } else if (b == "PAGE") {
    if (plein) notes += " - " + Message(744) + " " + v;
  } else if (b == "PEDI") {
    if (plein) {
      const std::string t = v == "adopted" ? Message(886) : v == "birth" ? Message(754)
                          : v == "foster"  ? Message(887) : v == "sealing" ? Message(888) : v;
      ligne(Message(885) + ": " + t);
    }
  } else if (b == "PLAC") {
    if (indi) Ligne_Lieu();
  } else if (b == "QUAY") {
    if (plein) {
      const std::string t = v == "0" ? Message(890) : v == "1" ? Message(891) : v == "2" ? Message(892)
                          : v == "3" ? Message(893) : std::string();
      ligne(Message(889) + ": " + t);
    }
  } else if (b == "REFN") {
    if (plein) ligne(Message(646) + ": " + v);
  } else if (b == "SEX") {
    // No unknown person becomes a woman.
    if (indi && parent == "INDI") sexe = v == "M" ? "H" : v == "F" ? "F" : "I";
  } else if (b == "SOUR") {
    if (!plein || v[0] != '@') ligne(Message(894) + " : " + v);
  } else if (b == "TIME") {
    // The time of the file's own date says nothing about the records.
    if (plein && !(parent == "DATE" && pile[0] == "HEAD")) notes += " - " + v;
  } else if (b == "TITL") {
    // The title of a person; under an object or a citation, a note.
    if (indi && niveau == 1) valeurEmplacement("TITL");
    else if (plein) ligne(v);
  } else if (b == "TYPE") {
    if (parent == "ASSO") return;
    if (parent == "EVEN") {
      typeEvenementCourant = Convertir_LibelleCode(v);
      Emplacement_Code(typeEvenementCourant, false);
    } else if (plein) {
      ligne(Libelle_Parent() + " - " + v);
    }
  }
}

// ---- persons --------------------------------------------------------------------------------

void Import::Debuter_Individu() {
  nom.clear();
  sexe = "I";
  marqueNom.clear();
  lieuxMarques.clear();
  anneeNaissance.clear();
  anneeDeces.clear();
  jourNaissance.clear();
  jourDeces.clear();
  notes.clear();
  nomLu = false;
  for (auto& r : donnees) r = {};
}

std::string Couper_Texte(const std::string& texte) {
  if (texte.size() <= kLongueurTexteMax) return texte;
  // Cut at its last whole line that the store can read back.
  const size_t fin = texte.rfind(kCrLf, kLongueurTexteMax - 2);
  return texte.substr(0, fin == std::string::npos ? kLongueurTexteMax : fin);
}

void Import::Fermer_Individu() {
  if (NumeroMaxPersonne >= kMaxEnregistrements) vb::Raise(vb::ErrOverflow, Message(2934));
  ++NbPersonnesTriees;
  const int32_t n = ++NumeroMaxPersonne;
  if (NbPersonnesTriees % 100 == 0) Progression(nullptr, Message(898) + " Numéro d'ordre " + std::to_string(n));
  Placer_TriPersonnes(n, n);
  renvoisIndividus[Cle_Renvoi(renvoi)] = n;
  // Without a name the identity keeps its five parts, so that the birth
  // day and month are never read as a first name.
  Ecrire_Identite(n, (nom.empty() ? ";;" : nom) + ";" + Coder_Date(jourNaissance) + ";" + Coder_Date(jourDeces));
  Ecrire_Sexe(n, sexe);
  sexes.push_back(sexe);
  const std::string texte = marqueNom + lieuxMarques + kCrLf + Lignes_MotsCles(donnees, false) + notes;
  Ecrire_TextePersonne(n, Couper_Texte(texte));
  Ecrire_AnneeNaissance(n, anneeNaissance);
  Ecrire_AnneeDeces(n, anneeDeces);
  const std::string cle = Cle_AnneeNaissance(n);
  if (drapeauOrdre == "1" && cle < cleAnneePrecedente) drapeauOrdre.clear();
  cleAnneePrecedente = cle;
  clesAnnees.push_back(cle);
}

}  // namespace gedcom
