/*
 * Folds text to plain capitals, codes values and names into keys, and sets the capitals of names.
 * One 256-entry table does the folding byte for byte, so a folded text keeps the length and
 * positions of its source, which Mettre_Initiales depends on. The particle tables are global,
 * filled with the defaults during static initialisation, and drive both Calculer_CleNom and
 * Mettre_Initiales.
 */
#include "common/folding.h"

#include <array>

#include "platform/runtime.h"
#include "platform/strings.h"

namespace {

constexpr ParticuleParDefaut kParticules[] = {
    {"af", 1, 0},    {"ben", 1, 0},  {"d", 1, 0},     {"da", 1, 0},    {"de", 1, 0},
    {"della", 1, 0}, {"den", 1, 0},  {"des", 1, 0},   {"di", 1, 0},    {"du", 1, 0},
    {"el", 1, 0},    {"et", 1, 0},   {"II", 0, 1},    {"III", 0, 1},   {"IV", 0, 1},
    {"IX", 0, 1},    {"l", 1, 0},    {"la", 1, 1},    {"las", 1, 0},   {"le", 1, 1},
    {"les", 1, 0},   {"of", 1, 0},   {"van", 1, 0},   {"VI", 0, 1},    {"VII", 0, 1},
    {"VIII", 0, 1},  {"von", 1, 0},  {"XI", 0, 1},    {"XII", 0, 1},   {"XIII", 0, 1},
    {"XIV", 0, 1},   {"XIX", 0, 1},  {"XV", 0, 1},    {"XVI", 0, 1},   {"XVII", 0, 1},
    {"XVIII", 0, 1}, {"XX", 0, 1},   {"XXIX", 0, 1},  {"XXVII", 0, 1}, {"y", 1, 0},
    {"zu", 1, 0},
};

// Upper case then fold, for every byte.
const std::array<char, 256>& TableNormalisation() {
  // Built on the first call, so folding also works when another initialiser needs it before
  // main().
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b) {
      unsigned char u = static_cast<unsigned char>(vb::UCaseChar(static_cast<char>(b)));
      unsigned char r = u;
      if (u >= 0xC0 && u <= 0xC5) r = 'A';
      else if (u == 0xC7) r = 'C';
      else if (u >= 0xC8 && u <= 0xCB) r = 'E';
      else if (u >= 0xCC && u <= 0xCF) r = 'I';
      else if (u == 0xD0) r = 'D';
      else if (u == 0xD1) r = 'N';
      else if ((u >= 0xD2 && u <= 0xD6) || u == 0xD8) r = 'O';
      else if (u >= 0xD9 && u <= 0xDC) r = 'U';
      else if (u == 0xDD) r = 'Y';
      else if (u == '\'' || u == '-' || u == '.' || u == '_' || u == 0x92 || u == 0xB4 ||
               u == ',' || u == ';' || u == ':')
        r = ' ';
      t[static_cast<size_t>(b)] = static_cast<char>(r);
    }
    return t;
  }();
  return table;
}

// Case-sensitive folded comparison of two texts of the same length.
bool MemesPlis(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Normaliser_Caractere(a[i]) != Normaliser_Caractere(b[i])) return false;
  return true;
}

}  // namespace

// Three parallel tables: the flags at index j belong to the particle at index j. Entry 0 is an
// empty placeholder, and the loops over particles start at 1.
std::vector<std::string> Particules;
std::vector<int16_t> ParticulesNom;
std::vector<int16_t> ParticulesPrenom;
// Particles are moved to the end of a name key only when this is "1".
std::string MotCleNom = "0";

namespace {
// Fills the tables before main() so that keys work from the start.
const bool kParticulesChargees = (Retablir_ParticulesParDefaut(), true);
}  // namespace

std::span<const ParticuleParDefaut> Particules_ParDefaut() { return kParticules; }

void Definir_Particules(std::vector<std::string> particules, std::vector<int16_t> nom,
                        std::vector<int16_t> prenom) {
  // All checks come before the first assignment, so a refused call leaves the three tables as they
  // were.
  if (particules.empty() || nom.size() != particules.size() || prenom.size() != particules.size())
    vb::Raise(vb::ErrInvalidCall);
  Particules = std::move(particules);
  ParticulesNom = std::move(nom);
  ParticulesPrenom = std::move(prenom);
}

void Retablir_ParticulesParDefaut() {
  std::vector<std::string> p{""};
  std::vector<int16_t> n{0}, f{0};
  for (const auto& d : kParticules) {
    p.emplace_back(d.particule);
    n.push_back(d.nom);
    f.push_back(d.prenom);
  }
  Definir_Particules(std::move(p), std::move(n), std::move(f));
}

char Normaliser_Caractere(char c) { return TableNormalisation()[static_cast<unsigned char>(c)]; }

void Normaliser_MajusculesSur(std::string& texte) {
  const auto& t = TableNormalisation();
  for (char& c : texte) c = t[static_cast<unsigned char>(c)];
}

std::string Normaliser_Majuscules(std::string_view texte) {
  std::string s(texte);
  Normaliser_MajusculesSur(s);
  return s;
}

namespace {

// A period of the value, in its stored form (where "." stands for a blank).
constexpr char kPointCle = '\xB7';

}  // namespace

std::string Coder_Cle(std::string_view texte) {
  std::string s;
  Ajouter_Cle(s, texte);
  return s;
}

void Ajouter_Cle(std::string& sortie, std::string_view texte) {
  // Only the bytes added by this call are converted; what the caller already had in sortie may
  // hold coded separators.
  const size_t debut = sortie.size();
  sortie.append(vb::TrimmedView(texte));
  for (size_t i = debut; i < sortie.size(); ++i) {
    char& c = sortie[i];
    // Each byte is converted once: "St. Jean" becomes "St", the B7 byte, ".", "Jean". In two
    // passes, with blanks done first, the new "." would be taken for a period of the value.
    if (c == '.') c = kPointCle;
    else if (c == ' ') c = '.';
  }
}

std::string Decoder_Cle(std::string_view texte) {
  std::string s(texte);
  for (char& c : s) {
    if (c == '.') c = ' ';
    else if (c == kPointCle) c = '.';
  }
  return vb::Trim(s);
}

bool Est_SeparateurNom(char c) {
  return c == ' ' || c == '\'' || c == '-' || c == '_' || c == '\x92' || c == '\xB4';
}

// With MotCleNom "1" and both particles flagged for names, "de la Tour" loses "de", then "la", and
// gives "Tour.(de.la)". The particles are tried once each in table order, so the order of the
// table affects the key: a particle uncovered after its turn stays in front. The comparison folds
// both sides, so "DE" is matched by "de", and the table's spelling goes into the brackets.
std::string Calculer_CleNom(std::string_view nom) {
  std::string s(nom);
  // Gives a name that is only a particle the separator the test below needs ("de" gives "(de)"),
  // and leaves a blank before the bracket.
  s += ' ';
  std::string deplaces;
  if (MotCleNom == "1") {
    for (size_t j = 1; j < Particules.size(); ++j) {
      if (j >= ParticulesNom.size() || ParticulesNom[j] != 1) continue;
      const std::string& p = Particules[j];
      if (p.empty()) continue;
      const size_t L = p.size();
      // Removed as often as it stands at the start, followed by a separator.
      while (s.size() > L && Est_SeparateurNom(s[L]) && MemesPlis(std::string_view(s).substr(0, L), p)) {
        s.erase(0, L + 1);
        deplaces += ' ';
        deplaces += p;
      }
    }
    if (!deplaces.empty()) s.append("(").append(vb::Trim(deplaces)).append(")");
  }
  // The key of a name keeps its periods as they are: keys already in a base
  // are never changed by a new stored form of values.
  s = vb::Trim(s);
  for (char& c : s)
    if (c == ' ' || c == '-' || c == '\'' || c == '_' || c == '\x92' || c == '\xB4') c = '.';
  return s;
}

// Lower-cases the text, then raises the first letter and each letter after a separator:
// "JEAN-PIERRE" gives "Jean-Pierre". For genre "N" or "P" the flagged particles then get the
// table's own spelling, so "Van Gogh" becomes "van Gogh" if "van" is flagged; any other genre
// skips that step.
std::string Mettre_Initiales(std::string_view texte, std::string_view genre) {
  std::string t = vb::LCase(texte);
  // Lets a particle at the very end of the text be followed by a separator too; the blank is
  // removed before returning.
  t += ' ';
  for (size_t i = 0; i < t.size(); ++i)
    if (i == 0 || Est_SeparateurNom(t[i - 1])) t[i] = vb::UCaseChar(t[i]);
  const std::string F = Normaliser_Majuscules(t);
  const bool nom = genre == "N";
  const bool prenom = genre == "P";
  if (nom || prenom) {
    for (size_t j = 1; j < Particules.size(); ++j) {
      const auto& drapeaux = nom ? ParticulesNom : ParticulesPrenom;
      if (j >= drapeaux.size() || drapeaux[j] != 1) continue;
      const std::string& particule = Particules[j];
      if (particule.empty()) continue;
      const std::string P = Normaliser_Majuscules(particule);
      const size_t L = P.size();
      for (size_t q = F.find(P); q != std::string::npos; q = F.find(P, q + 1)) {
        // Whole words only: the "VI" found inside "XVI" has no separator before it and is passed
        // over.
        if (q + L >= t.size() || !Est_SeparateurNom(t[q + L])) continue;
        // Particle and folded particle have the same length, so t does not shift and the positions
        // found in F stay valid.
        if (q == 0 || Est_SeparateurNom(t[q - 1])) t.replace(q, L, particule);
      }
    }
  }
  t.pop_back();
  return t;
}
