#include "exchange/gedcom/texte_gedcom.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "common/charsets.h"
#include "common/date_display.h"
#include "common/dates.h"
#include "common/folding.h"

namespace gedcom {

namespace {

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
      reste.erase(0, blanc + 1);
    }
    if (reste.size() >= kLargeur && reste.substr(0, kLargeur).find(' ') == std::string::npos) {
      ecrire(p + reste.substr(0, kLargeur));
      reste.erase(0, kLargeur);
    }
  };
  couper(prefixe);
  while (reste.size() >= kLargeur) couper("2 CONC ");
  ecrire("2 CONC " + reste);
}

}  // namespace

void Decouper_Texte(const std::string& texte, const std::string& prefixe, const EcrireLigne& ecrire) {
  size_t debut = 0;
  for (bool premiere = true;; premiere = false) {
    const size_t fin = texte.find("\r\n", debut);
    const std::string ligne =
        Coder_JeuCaracteres(std::string_view(texte).substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (premiere) Decouper_Ligne(ligne, prefixe, ecrire);
    else if (!ligne.empty()) Decouper_Ligne(ligne, "2 CONT ", ecrire);
    if (fin == std::string::npos) break;
    debut = fin + 2;
  }
}

std::string Extraire_ValeursMarquees(const std::string& texte, const std::vector<Marqueur>& marqueurs,
                                     const std::function<void(const std::string& code, const std::string& valeur)>& valeur) {
  std::string w = " " + texte + " ";
  for (const Marqueur& m : marqueurs) {
    if (m.marqueur.empty()) continue;
    for (size_t p = w.find(m.marqueur[0]); p != std::string::npos; p = w.find(m.marqueur[0])) {
      const size_t fin = w.find_first_of(" \r", p + 1);
      valeur(m.code, Decoder_Cle(std::string_view(w).substr(p + 1, fin == std::string::npos ? std::string::npos : fin - p - 1)));
      w.erase(p, 1);
    }
  }
  return w.substr(1);
}

std::string Ligne_DateMotCle(const std::string& jourMois, const std::string& annee) {
  if (jourMois.empty() && annee.empty()) return {};
  return "2 DATE " + Normaliser_Date(Traduire_Date(jourMois) + " " + annee);
}

}  // namespace gedcom

namespace gedcom {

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
    if (mot.size() > 4 && mot.compare(0, 3, "@#D") == 0 && mot.back() == '@') continue;
    if (std::none_of(std::begin(kMots), std::end(kMots), [&](const char* m) { return mot == m; })) return false;
  }
  return nombre;
}

}  // namespace gedcom
