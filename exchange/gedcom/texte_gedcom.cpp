/*
 * Turns notes, dates and keyword rows into GEDCOM lines, handing them one at a time to the
 * caller's `ecrire`; no file is opened here. Sorte_Individu and Sorte_Union sort a code into a
 * kind, and the writers pick the shape of the lines from that kind or from the code itself. A
 * level 1 line has to go out before the level 2 lines that belong to it, so the order of the
 * `ecrire` calls is part of the format. Est_DateGedcom filters the marriage dates, and
 * Ligne_Fichier and Sans_FinsDeLigne tidy text that still holds line ends.
 */
#include "exchange/gedcom/texte_gedcom.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "common/charsets.h"
#include "common/code_table.h"
#include "common/date_display.h"
#include "common/dates.h"
#include "common/folding.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace gedcom {

namespace {

// Counts the text alone, as converted: the prefix comes on top, so a written line can be longer
// than this.
constexpr size_t kLargeur = 60;

// One line of a note, already converted.
void Decouper_Ligne(const std::string& s, const std::string& prefixe, const EcrireLigne& ecrire) {
  if (s.size() <= kLargeur) {
    ecrire(prefixe + s);
    return;
  }
  std::string reste = s;
  // At the last blank of the first 60 characters, then after 60 characters
  // when the next 60 hold no blank; the first turn keeps the line's prefix.
  auto couper = [&](const std::string& p) {
    const size_t blanc = reste.substr(0, kLargeur).rfind(' ');
    if (blanc != std::string::npos) {
      ecrire(p + reste.substr(0, blanc));
      // The blank itself goes too: with the last blank at index 50, 50 characters are written and
      // the rest starts at index 51.
      reste.erase(0, blanc + 1);
    }
    if (reste.size() >= kLargeur && reste.substr(0, kLargeur).find(' ') == std::string::npos) {
      ecrire(p + reste.substr(0, kLargeur));
      reste.erase(0, kLargeur);
    }
  };
  // While 60 characters or more remain, a turn shortens `reste`: it holds a blank in its first 60
  // and is cut there, or it holds none and loses 60. That is what ends the loop below.
  couper(prefixe);
  while (reste.size() >= kLargeur) couper("2 CONC ");
  ecrire("2 CONC " + reste);
}

}  // namespace

void Decouper_Texte(const std::string& texte, const std::string& prefixe, const EcrireLigne& ecrire) {
  size_t debut = 0;
  for (bool premiere = true;; premiere = false) {
    // A lone CR or LF (a note typed elsewhere) ends a line as CR LF does: it
    // would otherwise break the value's line in the file.
    const size_t fin = texte.find_first_of("\r\n", debut);
    // Converted before it is measured, since the conversion may change the length that
    // Decouper_Ligne compares with the limit.
    const std::string ligne =
        Coder_JeuCaracteres(std::string_view(texte).substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    // The first line is written even when empty, so the tag in `prefixe` is there for the lines
    // that continue it.
    if (premiere) Decouper_Ligne(ligne, prefixe, ecrire);
    else if (!ligne.empty()) Decouper_Ligne(ligne, "2 CONT ", ecrire);
    if (fin == std::string::npos) break;
    // CR LF counts as one end, any other pair as two: "a\n\rb" gives "a", an empty line that is
    // dropped, then "b". A text that ends in a line end leaves `debut` at its size, which substr
    // accepts as an empty last line.
    debut = fin + (texte[fin] == '\r' && fin + 1 < texte.size() && texte[fin + 1] == '\n' ? 2 : 1);
  }
}

std::string Extraire_ValeursMarquees(const std::string& texte, const std::vector<Marqueur>& marqueurs,
                                     const std::function<void(const std::string& code, const std::string& valeur)>& valeur) {
  // The added blanks let a value at the very end of the note stop like the others; the front one
  // is taken off again on return.
  std::string w = " " + texte + " ";
  for (const Marqueur& m : marqueurs) {
    if (m.marqueur.empty()) continue;
    // Only the first character of the marker is looked for. The search restarts from the front and
    // still ends, because each turn erases the marker it found.
    for (size_t p = w.find(m.marqueur[0]); p != std::string::npos; p = w.find(m.marqueur[0])) {
      const size_t fin = w.find_first_of(" \r\n", p + 1);
      valeur(m.code, Decoder_Cle(std::string_view(w).substr(p + 1, fin == std::string::npos ? std::string::npos : fin - p - 1)));
      // The value stays in the note, so a later definition can find its marker inside it: with "$"
      // then "~", "$A~B" gives "A~B" for the first and "B" for the second.
      w.erase(p, 1);
    }
  }
  return w.substr(1);
}

std::string Ligne_DateMotCle(const std::string& jourMois, const std::string& annee) {
  if (jourMois.empty() && annee.empty()) return {};
  // Only the day and month go through Traduire_Date; the year is joined as stored.
  return "2 DATE " + Normaliser_Date(vb::Trim(Traduire_Date(jourMois) + " " + annee));
}

std::string Jeu_Declare() {
  if (JeuCaracteres == "1") return "ANSI";
  if (JeuCaracteres == "2") return "ANSEL";
  if (JeuCaracteres == "3") return "HTML";
  if (JeuCaracteres == "0") return "ASCII";
  return {};
}

std::string Date_DuJour() {
  static const char* const kMois[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  int an = 0, mois = 0, jour = 0;
  vb::YmdOfDay(vb::Today(), an, mois, jour);
  // The clamp keeps the index inside the table whatever month comes back.
  return std::to_string(jour).append(" ").append(kMois[std::clamp(mois, 1, 12) - 1]).append(" ").append(
      std::to_string(an));
}

void Ecrire_Entete(const std::string& date, const std::string& jeu, const EcrireLigne& ecrire) {
  ecrire("0 HEAD");
  ecrire("1 SOUR TELVORA");
  ecrire("2 VERS 2001.0");
  ecrire("1 DEST PAF");
  ecrire("1 DATE " + date);
  ecrire("1 GEDC");
  ecrire("2 VERS 5.5");
  ecrire("2 FORM LINEAGE-LINKED");
  if (!jeu.empty()) ecrire("1 CHAR " + jeu);
}

namespace {

// Whole codes are compared, case included.
bool Parmi(const std::string& code, std::initializer_list<const char*> codes) {
  return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}

}  // namespace

// RESI comes out as Attribut here, not Residence, so the writers test for that code themselves.
// Without `pediBapl`, PEDI and BAPL fall through to Autre.
Sorte Sorte_Individu(const std::string& code, bool pediBapl) {
  if (Parmi(code, {"NPFX", "GIVN", "NICK", "SPFX", "SURN", "NSFX"})) return Sorte::Nom;
  if (Parmi(code, {"RESI", "CAST", "DSCR", "EDUC", "IDNO", "NATI", "NCHI", "NMR", "OCCU", "PROP", "RELI", "SSN",
                   "TITL"}) ||
      (pediBapl && code == "PEDI"))
    return Sorte::Attribut;
  if (code == "ADDR") return Sorte::Adresse;
  if (Parmi(code, {"BURI", "CREM", "BAPM", "BASM", "BLES", "CHRA", "CONF", "FCOM", "ORDN", "NATU", "EMIG", "IMMI",
                   "CENS", "PROB", "WILL", "GRAD", "RETI", "ADOP"}) ||
      (pediBapl && code == "BAPL"))
    return Sorte::Evenement;
  if (code == "CHR") return Sorte::Bapteme;
  return Sorte::Autre;
}

Sorte Sorte_Union(const std::string& code) {
  if (code == "RESI") return Sorte::Residence;
  if (code == "ADDR") return Sorte::Adresse;
  if (Parmi(code, {"ANUL", "CENS", "DIV", "DIVF", "ENGA", "MARB", "MARC", "MARL", "MARS"})) return Sorte::Evenement;
  return Sorte::Autre;
}

namespace {

void Ecrire_DateMotCle(const LigneMotCle& ligne, const EcrireLigne& ecrire) {
  const std::string l = Ligne_DateMotCle(ligne[1], ligne[2]);
  if (!l.empty()) ecrire(l);
}

}  // namespace

void Ecrire_Attribut(const std::string& code, const LigneMotCle& ligne, const EcrireLigne& ecrire) {
  // A residence has no value of its own in GEDCOM: its place is under it.
  if (code == "RESI") {
    ecrire("1 RESI");
    Ecrire_DateMotCle(ligne, ecrire);
    // Written even when the value is empty, unlike the place in Ecrire_MotCleEvenement.
    ecrire("2 PLAC " + Coder_JeuCaracteres(ligne[3]));
    return;
  }
  ecrire(std::string("1 ").append(code).append(" ").append(Coder_JeuCaracteres(ligne[3])));
  Ecrire_DateMotCle(ligne, ecrire);
}

void Ecrire_MotCleEvenement(const std::string& code, Sorte sorte, const LigneMotCle& ligne, const EcrireLigne& ecrire) {
  const std::string& valeur = ligne[3];
  if (sorte == Sorte::Evenement || sorte == Sorte::Bapteme) {
    ecrire(sorte == Sorte::Bapteme ? std::string("1 BAPM") : "1 " + code);
    Ecrire_DateMotCle(ligne, ecrire);
    if (!valeur.empty()) ecrire("2 PLAC " + Coder_JeuCaracteres(valeur));
  } else {
    ecrire("1 EVEN");
    // The generic EVEN tag does not say which event it is, so the label under TYPE carries that.
    ecrire("2 TYPE " + Coder_JeuCaracteres(Convertir_CodeLibelle(code)));
    Ecrire_DateMotCle(ligne, ecrire);
    if (!valeur.empty()) ecrire("2 NOTE " + Coder_JeuCaracteres(valeur));
  }
}

void Ecrire_NaissanceDeces(const char* balise, const std::string& lieu, const std::string& jour,
                           const std::string& annee, const EcrireLigne& ecrire) {
  // Without this test an empty block would still leave its `balise` line in the file.
  if (lieu.empty() && jour.empty() && annee.empty()) return;
  ecrire(balise);
  // A year alone, or a day alone, is written without the blank that would
  // have joined it to the other part; a place alone has no date line.
  const std::string date = vb::Trim(std::string(jour).append(" ").append(annee));
  if (!date.empty()) ecrire("2 DATE " + Normaliser_Date(date));
  if (!lieu.empty()) ecrire("2 PLAC " + Coder_JeuCaracteres(lieu));
}

std::string Date_Mariage(const std::string& jour, const std::string& annee) {
  std::string date = Normaliser_Date(vb::Trim(std::string(jour).append(" ").append(annee)));
  // The year is tried alone, as stored, when the joined date holds a word GEDCOM does not know:
  // "1850" is then kept, while "vers 1850" gives "".
  if (Est_DateGedcom(date)) return date;
  return Est_DateGedcom(annee) ? annee : std::string();
}

std::string Ecrire_ValeursMarquees(const std::string& texte, const std::vector<Marqueur>& marqueurs,
                                   Sorte (*sorte)(const std::string& code), const EcrireLigne& ecrire,
                                   bool convertir) {
  return Extraire_ValeursMarquees(texte, marqueurs, [&](const std::string& code, const std::string& valeur) {
    const std::string v = convertir ? Coder_JeuCaracteres(valeur) : valeur;
    const Sorte s = sorte(code);
    // Tested before the kind, because Sorte_Individu calls RESI an attribute and its place would
    // otherwise land on the level 1 line.
    if (code == "RESI") {
      ecrire("1 RESI");
      ecrire("2 PLAC " + v);
    } else if (s == Sorte::Attribut || s == Sorte::Residence) {
      ecrire(std::string("1 ").append(code).append(" ").append(v));
    } else if (s == Sorte::Evenement) {
      // Kinds that match no branch, Bapteme among them, write nothing, though their marker has
      // already left the note.
      ecrire("1 " + code);
      ecrire("2 PLAC " + v);
    }
  });
}

std::string Ligne_Fichier(std::string ligne) {
  // Replaced one for one, so the length stays the same and a CR LF becomes two blanks.
  for (char& c : ligne)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return ligne;
}

// Only whole CR LF pairs are removed; a lone CR or LF at the end stays.
std::string Sans_FinsDeLigne(std::string texte) {
  while (texte.size() >= 2 && texte.compare(texte.size() - 2, 2, "\r\n") == 0) texte.resize(texte.size() - 2);
  return texte;
}

}  // namespace gedcom

namespace gedcom {

// Checks the words and not their order or range: "45 JAN 1850" passes. "JAN" alone and an empty
// text fail for want of a number, and "jan 1850" fails because case counts.
bool Est_DateGedcom(const std::string& date) {
  static const char* const kMots[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT",
                                      "NOV", "DEC", "ABT", "AFT", "BEF", "BET", "AND", "CAL", "EST", "FROM",
                                      "TO",  "INT", "BC",  "B.C."};
  bool nombre = false;
  size_t i = 0;
  while (i < date.size()) {
    if (date[i] == ' ') {
      ++i;
      continue;
    }
    const size_t fin = std::min(date.find(' ', i), date.size());
    const std::string mot = date.substr(i, fin - i);
    i = fin;
    // A year, a day, a dual year ("1700/01"), a calendar escape.
    if (mot.find_first_not_of("0123456789/") == std::string::npos && std::isdigit(static_cast<unsigned char>(mot[0]))) {
      nombre = true;
      continue;
    }
    // An escape is accepted but does not count as the number a date needs.
    if (mot.size() > 4 && mot.compare(0, 3, "@#D") == 0 && mot.back() == '@') continue;
    if (std::none_of(std::begin(kMots), std::end(kMots), [&](const char* m) { return mot == m; })) return false;
  }
  return nombre;
}

}  // namespace gedcom
