/*
 * Keeps the table of event types in memory in step with the settings store. One section lists the
 * types as keys, and each type has a section of its own whose keys are roles and whose values are
 * the two characters for kind and sex. Loading fills the table from these sections and falls back
 * on the defaults when no type is found. Both ways of writing first forget what the stored list
 * names, then write the table row by row.
 */
#include "base/event_types.h"

#include "base/settings_general.h"
#include "common/code_table.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/strings.h"

TableTypes TableTypesEvenements;

namespace {

const char* const kListe = "Liste Evénements";
const char* const kPrefixeRoles = "Evénements\\";

// The order here becomes the order of rows and role columns. A type may have at most 20 roles, or
// filling the table raises a subscript error.
struct TypeParDefaut {
  const char* type;
  std::vector<const char*> roles;
};

const std::vector<TypeParDefaut>& TypesParDefaut() {
  static const std::vector<TypeParDefaut> types = {
      {"BIRT", {"M CHIL", " HFATH", " FMOTH", "  WITN"}},
      {"CHR", {"M CHIL", " HFATH", " FMOTH", " HGODF", " FGODM"}},
      {"MARR", {"MHHUSB", "MFWIFE", " HFATH", " FMOTH", "  WITN"}},
      {"DEAT", {"M DEAD", " HWIDR", " FWIDW", " HSON", " FDAUG", "  WITN"}},
      {"BURI", {"M DEAD", " HWIDR", " FWIDW", " HSON", " FDAUG", "  WITN"}},
      {"ADOP", {"M CHIL", " HFATH", " FMOTH"}},
      {"BARM", {"MHCHIL", " HFATH", " FMOTH"}},
      {"BASM", {"MFCHIL", " HFATH", " FMOTH"}},
      {"ORDN", {"M MAIN"}},
      {"CENS", {"M MAIN"}},
      {"FCOM", {"M CHIL", " HFATH", " FMOTH"}},
      {"CONF", {"M CHIL", " HFATH", " FMOTH"}},
      {"CREM", {"M DEAD", " HWIDR", " FWIDW"}},
      {"EMIG", {"M MAIN"}},
      {"GRAD", {"M MAIN"}},
      {"IMMI", {"M MAIN"}},
      {"NATU", {"M MAIN"}},
      {"RETI", {"M MAIN"}},
      {"PROB", {"M MAIN"}},
      {"WILL", {"M DEAD", " HWIDR", " FWIDW", " HSON", " FDAUG"}},
      {"ANUL", {"MHHUSB", "MFWIFE"}},
      {"DIV", {"MHHUSB", "MFWIFE"}},
      {"DIVF", {"MHHUSB", "MFWIFE"}},
      {"ENGA", {"MHHUSB", "MFWIFE"}},
      {"MARC", {"MHHUSB", "MFWIFE"}},
      {"MARL", {"MHHUSB", "MFWIFE"}},
  };
  return types;
}

// Writes one type and its roles; the type's roles section is written anew,
// so that it holds no role the table no longer has.
void EcrireType(int t) {
  // The store receives codes where the catalogue knows the label. The list key and the section
  // name must both come from c, or loading would not find the roles.
  const std::string c = Convertir_LibelleCode(TableTypesEvenements(0, t));
  vb::SaveSetting(kAppReglages, kListe, c, "");
  const std::string section = kPrefixeRoles + c;
  vb::DeleteSetting(kAppReglages, section);
  for (int r = 1; r <= TableTypes::kDerniereColonne; ++r) {
    const std::string& role = TableTypesEvenements(r, t);
    // The first empty column ends the roles, so a role emptied in the middle also hides those
    // after it.
    if (role.empty()) break;
    // "M CHIL" is split into the key CHIL and the value "M ".
    vb::SaveSetting(kAppReglages, section, Convertir_LibelleCode(vb::Mid(role, 3)), vb::Left(role, 2));
  }
}

// Forgets the stored list and the roles sections of the types it names.
void OublierListe() {
  // The stored list is what tells which roles sections exist, so it is read before it is deleted.
  // An empty key is passed over, as it would give the bare prefix as a section name.
  for (const auto& [type, valeur] : vb::GetAllSettings(kAppReglages, kListe))
    if (!type.empty()) vb::DeleteSetting(kAppReglages, kPrefixeRoles + type);
  vb::DeleteSetting(kAppReglages, kListe);
}

}  // namespace

// Row 0 exists from the start, so Derniere() is 0 while there is no type.
TableTypes::TableTypes() : lignes_(1) {}

std::string& TableTypes::operator()(int colonne, int ligne) {
  if (colonne < 0 || colonne > kDerniereColonne || ligne < 0 || ligne > Derniere())
    vb::Raise(vb::ErrSubscript);
  return lignes_[ligne][colonne];
}

const std::string& TableTypes::operator()(int colonne, int ligne) const {
  // The cast lets both forms share one bounds check; the other operator changes nothing itself.
  return const_cast<TableTypes&>(*this)(colonne, ligne);
}

void TableTypes::Redimensionner(int derniere) {
  if (derniere < 0) vb::Raise(vb::ErrSubscript);
  lignes_.resize(derniere + 1);
}

void TableTypes::Vider(int derniere) {
  // Without the clearing, the resize would keep the old texts of the remaining rows.
  lignes_.clear();
  Redimensionner(derniere);
}

void Ecrire_ListeEvenements() {
  const auto& types = TypesParDefaut();
  TableTypesEvenements.Vider(static_cast<int>(types.size()));
  for (size_t t = 0; t < types.size(); ++t) {
    const int ligne = static_cast<int>(t) + 1;
    TableTypesEvenements(0, ligne) = types[t].type;
    for (size_t r = 0; r < types[t].roles.size(); ++r)
      TableTypesEvenements(static_cast<int>(r) + 1, ligne) = types[t].roles[r];
  }
  vb::SettingsBatch lot;
  // Must come before the writing loop, which would otherwise have its new list deleted.
  OublierListe();
  for (int t = 1; t <= TableTypesEvenements.Derniere(); ++t) EcrireType(t);
}

void Lire_ListeEvenements() {
  const auto liste = vb::GetAllSettings(kAppReglages, kListe);
  TableTypesEvenements.Vider(0);
  int n = 0;
  for (const auto& [type, valeur] : liste) {
    if (type.empty()) continue;
    // Counts only the types kept, so a skipped key leaves no empty row.
    ++n;
    TableTypesEvenements.Redimensionner(n);
    // The type stays as stored, because its roles section bears that same name; it is turned into
    // a code on saving. The roles are converted here already.
    TableTypesEvenements(0, n) = type;
    int k = 0;
    for (const auto& [role, genre] : vb::GetAllSettings(kAppReglages, kPrefixeRoles + type)) {
      if (role.empty()) continue;
      // The table has room for 20 roles; further keys are disregarded.
      if (k == TableTypes::kDerniereColonne) break;
      // Raised only for a role that is kept: a gap in the columns would hide the roles after it.
      ++k;
      // The kind and the sex are two characters; an empty value stands for
      // another participant of either sex.
      TableTypesEvenements(k, n) = vb::LSet(genre, 2) + Convertir_LibelleCode(role);
    }
  }
  if (n == 0) Ecrire_ListeEvenements();
}

// A type whose column 0 was emptied is left out of the store, while its row stays in memory until
// the next load.
void Sauver_ListeEvenements() {
  vb::SettingsBatch lot;
  OublierListe();
  for (int t = 1; t <= TableTypesEvenements.Derniere(); ++t)
    if (!TableTypesEvenements(0, t).empty()) EcrireType(t);
}
