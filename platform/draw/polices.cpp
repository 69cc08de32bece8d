/*
 * Turns a stored font name into the name of a family that is installed here. The lookup tries the
 * name itself, whatever its case, then the table of replacements, and gives the name back
 * unchanged when both fail. Each distinct name is looked up once and its answer kept, so a family
 * installed later in the run is not seen for a name already asked.
 */
#include "platform/draw/polices.h"

#include <QFontDatabase>
#include <QStringList>
#include <unordered_map>

#include "platform/cp1252.h"

namespace vb {

namespace {

struct Equivalence {
  const char* windows;
  const char* famille;
};

constexpr Equivalence kEquivalences[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

// The installed family of that name whatever its case, or "".
QString Installee(const QString& nom) {
  for (const QString& famille : QFontDatabase::families())
    if (famille.compare(nom, Qt::CaseInsensitive) == 0) return famille;
  return {};
}

std::string Chercher_Famille(const std::string& nom) {
  if (nom.empty()) return nom;
  if (const QString famille = Installee(Q(nom)); !famille.isEmpty()) return S(famille);
  for (const Equivalence& e : kEquivalences) {
    if (Q(nom).compare(QString::fromLatin1(e.windows), Qt::CaseInsensitive) != 0) continue;
    // A replacement that is not installed does not end the search: the loop goes on, and the name
    // itself is returned at the end.
    if (const QString famille = Installee(QString::fromLatin1(e.famille)); !famille.isEmpty()) return S(famille);
  }
  return nom;
}

}  // namespace

std::string Famille_Installee(const std::string& nom) {
  // Every change of font asks: the answers are kept for the run.
  static std::unordered_map<std::string, std::string> trouvees;
  auto it = trouvees.find(nom);
  if (it == trouvees.end()) it = trouvees.emplace(nom, Chercher_Famille(nom)).first;
  return it->second;
}

}  // namespace vb
