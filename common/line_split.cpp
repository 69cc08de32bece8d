#include "common/line_split.h"

#include "platform/strings.h"

namespace {

const std::string kGuillemetsBlanc = "\" \"";

// The separator of the line: ";", else TAB, else ",", else quote blank quote;
// empty when there is none.
std::string Separateur(const std::string& ligne) {
  if (ligne.find(';') != std::string::npos) return ";";
  if (ligne.find('\t') != std::string::npos) return "\t";
  if (ligne.find(',') != std::string::npos) return ",";
  if (ligne.find(kGuillemetsBlanc) != std::string::npos) return kGuillemetsBlanc;
  return {};
}

void Remplir(const std::string& ligne, ChampsLigne& champs, size_t n) {
  std::vector<std::string> c = Decouper_Champs(ligne, n);
  champs.assign(n + 1, std::string());
  if (c.empty()) champs[1] = "Erreur";
  for (size_t k = 0; k < c.size(); ++k) champs[k + 1] = std::move(c[k]);
}

// An empty field made "?" (push_back: g++ 12 at -O3 warns wrongly on the
// assignment of a literal).
void Inconnu(std::string& champ) { champ.push_back('?'); }

// Surname S, father's first name P, father's surname F, mother's surname M.
void RegleFamille(ChampsLigne& c, size_t s, size_t p, size_t f, size_t m) {
  if (c[f].empty() && (!c[p].empty() || !c[m].empty())) {
    if (c[p].empty() && c[m] == c[s]) Inconnu(c[f]);
    else c[f] = c[s];
  }
  if (c[m].empty() && !c[f].empty()) Inconnu(c[m]);
}

}  // namespace

std::vector<std::string> Decouper_Champs(const std::string& ligne, size_t maximum) {
  std::vector<std::string> champs;
  const std::string sep = Separateur(ligne);
  if (sep.empty()) return champs;
  std::string_view reste(ligne);
  bool finDeLigne = false;
  while (!reste.empty() && champs.size() < maximum) {
    size_t p = reste.find(sep);
    if (p == std::string_view::npos) {
      champs.emplace_back(reste);
      reste = {};
      finDeLigne = true;
    } else {
      champs.emplace_back(reste.substr(0, p));
      reste.remove_prefix(p + sep.size());
      finDeLigne = reste.empty();
    }
  }
  if (sep == kGuillemetsBlanc) {
    // Fields written "a" "b" "c": the separator takes the inner quotes, the
    // first field keeps its opening quote and the last its closing one.
    for (size_t k = 0; k < champs.size(); ++k) {
      std::string f = vb::Trim(champs[k]);
      if (f == "\"") f.clear();
      if (k == 0 && !f.empty() && f.front() == '"') f.erase(0, 1);
      if (finDeLigne && k + 1 == champs.size() && !f.empty() && f.back() == '"') f.pop_back();
      champs[k] = vb::Trim(f);
    }
    return champs;
  }
  for (std::string& f : champs) {
    if (!f.empty() && f.front() == '"') {
      // The closing quote goes only when there is one: "Dupont keeps its t.
      f.erase(0, 1);
      if (!f.empty() && f.back() == '"') f.pop_back();
    }
    f = vb::Trim(f);
  }
  return champs;
}

void Decouper_Ligne(const std::string& ligne, ChampsLigne& champs) {
  Remplir(ligne, champs, 31);
  if (champs[5].empty()) Inconnu(champs[5]);
  if (champs[13].empty()) Inconnu(champs[13]);
  RegleFamille(champs, 5, 6, 7, 9);
  RegleFamille(champs, 13, 14, 15, 17);
}

void Decouper_LigneAscendance(const std::string& ligne, ChampsLigne& champs) {
  Remplir(ligne, champs, 17);
}

void Decouper_LigneBapteme(const std::string& ligne, ChampsLigne& champs) {
  Remplir(ligne, champs, 15);
  RegleFamille(champs, 6, 7, 8, 10);
}

void Decouper_LigneSepulture(const std::string& ligne, ChampsLigne& champs) {
  Remplir(ligne, champs, 15);
  RegleFamille(champs, 6, 8, 9, 11);
}
