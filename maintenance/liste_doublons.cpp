/*
 * Holds the duplicate candidate pairs in memory and carries them to and from their list file. In
 * memory, the entry vector gives order and numbering while the hash set answers whether a pair is
 * listed, so each change to one has to be matched in the other. On disk, the path is derived from
 * the open base, reading turns lines into pairs, and writing builds the full text before replacing
 * the file.
 */
#include "maintenance/liste_doublons.h"

#include <charconv>
#include <string_view>

#include "base/base_file.h"
#include "common/edition.h"
#include "platform/runtime.h"
#include "platform/files.h"

// The set insertion is itself the duplicate test: the key puts the smaller number first, so (34,
// 12) collides with (12, 34) and nothing is appended.
bool PairesDoublons::Ajouter(int32_t a, int32_t b) {
  if (!vivantes_.insert(Cle(a, b)).second) return false;
  entrees_.emplace_back(a, b);
  return true;
}

void PairesDoublons::Changer(int32_t k, int32_t a, int32_t b) {
  auto& e = entrees_[k];
  // The old key goes before the new one is added: swapping (12, 34) to (34, 12) keeps the same
  // key, and the reverse order would unlist it.
  if (e.first != 0) vivantes_.erase(Cle(e.first, e.second));
  e = {a, b};
  if (a != 0) vivantes_.insert(Cle(a, b));
}

void PairesDoublons::Compacter() {
  // m is the next slot to fill and never passes k, so no entry is overwritten before it is read.
  // With entry 1 dismissed and entry 2 live, entry 2 moves to 1 and the size becomes 2.
  size_t m = 1;
  vivantes_.clear();
  for (size_t k = 1; k < entrees_.size(); ++k)
    if (entrees_[k].first != 0) {
      entrees_[m++] = entrees_[k];
      vivantes_.insert(Cle(entrees_[k].first, entrees_[k].second));
    }
  entrees_.resize(m);
}

void PairesDoublons::Vider() {
  // Slot 0 is a placeholder that lets numbering start at 1; an empty list therefore has size 1 and
  // Nombre() 0.
  entrees_.assign(1, {0, 0});
  vivantes_.clear();
}

std::vector<std::pair<int32_t, int32_t>> PairesDoublons::Vivantes() const {
  std::vector<std::pair<int32_t, int32_t>> v;
  v.reserve(vivantes_.size());
  for (size_t k = 1; k < entrees_.size(); ++k)
    if (entrees_[k].first != 0) v.push_back(entrees_[k]);
  return v;
}

std::string Chemin_ListeDoublons() {
  const char* extension = EditionCourante().Programme() == Edition::Telvora99 ? "FUS" : "fus";
  // No base, no list: never a file named after nothing in the current folder.
  if (CheminBase.size() < 3) return {};
  return CheminBase.substr(0, CheminBase.size() - 3).append(extension);
}

int32_t Numero_LigneDoublons(std::string_view ligne) {
  const size_t debut = ligne.find_first_not_of(" \t");
  if (debut == std::string_view::npos) return 0;
  const size_t fin = ligne.find_last_not_of(" \t");
  // from_chars does not skip leading blanks, so they are cut off first.
  ligne = ligne.substr(debut, fin - debut + 1);
  int32_t n = 0;
  const auto [p, ec] = std::from_chars(ligne.data(), ligne.data() + ligne.size(), n);
  // The end pointer must reach the end of the line: "12x" parses as 12 but stops at the x, and
  // gives 0.
  if (ec != std::errc() || p != ligne.data() + ligne.size() || n < 0) return 0;
  return n;
}

LectureListe Lire_ListeDoublons(const std::string& chemin, std::vector<std::pair<int32_t, int32_t>>& paires) {
  // Cleared before any return, so the caller never keeps old pairs when the file is absent or
  // unreadable.
  paires.clear();
  if (chemin.empty()) return LectureListe::Absente;
  // Something else than a file in its place cannot be read either.
  if (!vb::FileExists(chemin)) return vb::DirExists(chemin) ? LectureListe::Illisible : LectureListe::Absente;
  std::string octets;
  try {
    octets = vb::ReadAll(chemin);
  } catch (const vb::RuntimeError&) {
    return LectureListe::Illisible;
  }
  vb::LineReader lecteur;
  lecteur.OpenView(octets);
  std::string_view a, b;
  while (lecteur.ReadLine(a) && lecteur.ReadLine(b)) paires.emplace_back(Numero_LigneDoublons(a), Numero_LigneDoublons(b));
  return LectureListe::Lue;
}

std::string Texte_ListeDoublons(const std::vector<std::pair<int32_t, int32_t>>& paires) {
  std::string texte;
  // A size estimate only; longer numbers make the string grow.
  texte.reserve(paires.size() * 16);
  for (const auto& [a, b] : paires)
    for (int32_t n : {a, b}) texte.append(" ").append(std::to_string(n)).append("\r\n");
  return texte;
}

void Ecrire_ListeDoublons(const std::string& chemin, const std::vector<std::pair<int32_t, int32_t>>& paires) {
  if (chemin.empty()) return;
  vb::AtomicReplace(chemin, Texte_ListeDoublons(paires));
}

void Supprimer_ListeDoublons(const std::string& chemin) {
  try {
    if (!chemin.empty() && vb::FileExists(chemin)) vb::Kill(chemin);
  } catch (const vb::RuntimeError&) {
  }
}
