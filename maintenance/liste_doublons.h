// The candidate pairs of the duplicate merge window and the list file that
// keeps them between two openings: `<stem>.fus` beside the base, one person
// record number a line (a blank, the digits, CR LF), two lines a pair, first
// the person that survives a merge, no header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

// The pair list: entries from 1 in the order they were added; an entry is
// live while its first number is not 0, and dismissing it sets both to 0.
// A hash set of the live pairs, kept beside the entries, answers "is this
// pair listed, in either order" without a scan.
class PairesDoublons {
 public:
  PairesDoublons() { Vider(); }
  // The highest entry number (dismissed entries included).
  int32_t Nombre() const { return static_cast<int32_t>(entrees_.size()) - 1; }
  int32_t Premier(int32_t k) const { return entrees_[k].first; }
  int32_t Second(int32_t k) const { return entrees_[k].second; }
  bool Vivante(int32_t k) const { return entrees_[k].first != 0; }
  int32_t NombreVivantes() const { return static_cast<int32_t>(vivantes_.size()); }
  // True when (a, b) or (b, a) is a live pair.
  bool Existe(int32_t a, int32_t b) const { return vivantes_.count(Cle(a, b)) != 0; }
  // Adds (a, b) as a new last entry unless it is listed in either order;
  // true when added.
  bool Ajouter(int32_t a, int32_t b);
  // Entry k given other numbers (both 0: dismissed).
  void Changer(int32_t k, int32_t a, int32_t b);
  void Ecarter(int32_t k) { Changer(k, 0, 0); }
  // Drops the dismissed entries, the live ones keeping their order.
  void Compacter();
  void Vider();
  // The live pairs in order.
  std::vector<std::pair<int32_t, int32_t>> Vivantes() const;

 private:
  static uint64_t Cle(int32_t a, int32_t b) {
    const auto x = static_cast<uint32_t>(a), y = static_cast<uint32_t>(b);
    return x < y ? (uint64_t{x} << 32 | y) : (uint64_t{y} << 32 | x);
  }
  std::vector<std::pair<int32_t, int32_t>> entrees_;
  std::unordered_set<uint64_t> vivantes_;
};

// The list file of the open base: CheminBase with its last three characters
// replaced by "fus" ("FUS" in the earlier edition); "" when no base is open,
// a path that the reading, writing and deleting below leave alone.
std::string Chemin_ListeDoublons();

enum class LectureListe {
  Absente,   // no file: an empty list
  Lue,       // read (its bad lines skipped)
  Illisible  // the file is there but could not be read: leave it alone
};
// The pairs of the file at `chemin`, two lines a pair, blanks around a number
// skipped; a line that is not a whole number from 0 to 2,147,483,647 reads as
// 0, so that its pair names no person; an odd last line is left out.
LectureListe Lire_ListeDoublons(const std::string& chemin, std::vector<std::pair<int32_t, int32_t>>& paires);
// The number of one line of the file, read as above.
int32_t Numero_LigneDoublons(std::string_view ligne);
// The bytes of the file for these pairs.
std::string Texte_ListeDoublons(const std::vector<std::pair<int32_t, int32_t>>& paires);
// Writes the whole file (a new file renamed over the old one: a failed write
// leaves the previous list); raises the file error.
void Ecrire_ListeDoublons(const std::string& chemin, const std::vector<std::pair<int32_t, int32_t>>& paires);
// Deletes the file; no error when there is none.
void Supprimer_ListeDoublons(const std::string& chemin);
