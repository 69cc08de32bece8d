// Settings taken over from outside the settings store. The start-up reader
// and the per-base reader (base/settings_general.h, base/settings_base.h)
// consult the installed takeover: on the first run for each general setting,
// the event types, the usual-word lists and the image formats, and when a
// base has no settings of its own. With none installed (the current edition)
// nothing is taken over; the earlier edition installs the one over its INI
// files.
#pragma once

#include <string>
#include <vector>

// The two name-display options, one character each: IndicateurNouvelleBase
// "1" puts the surname first, "3" adds the father's surname;
// IndicateurImport "1" adds the other first names.
extern std::string IndicateurNouvelleBase;
extern std::string IndicateurImport;

// An event type taken over: its type as written and its role texts (codes or
// catalogue labels), in their order.
struct TypeEvenementRepris {
  std::string type;
  std::vector<std::string> roles;
};

class RepriseReglages {
 public:
  virtual ~RepriseReglages() = default;

  // ---- the first run ----
  // The value of a general setting of "Defaut"; empty when there is none.
  virtual std::string Valeur_Generale(const std::string& cle) = 0;
  // The event types to take over; false when there are none to take (the
  // default types are then written). True with no type at all is possible.
  virtual bool Types_Evenements(std::vector<TypeEvenementRepris>& types) = 0;
  // True when the usual words of the category ("TITL", "RELA", "EVEN") are
  // kept outside: its default list is then not written.
  virtual bool Liste_Usuelle(const std::string& categorie) = 0;
  // The value of an image format of "Graphisme" ("BMP" ...); empty for none.
  virtual std::string Format_Image(const std::string& format) = 0;

  // ---- a base (its section is the base's full path) ----
  // Whether the store holds the base's own settings.
  virtual bool Base_A_Reglages(const std::string& section) = 0;
  // Chooses where a base without settings of its own takes them from;
  // Valeur_Base then gives each of its values (empty: none).
  virtual void Choisir_Base(const std::string& section) = 0;
  virtual std::string Valeur_Base(const std::string& cle) = 0;
};

// The takeover in use, nullptr when none.
RepriseReglages* Reprise_Reglages();
// Installs a takeover (nullptr: none); returns the previous one.
RepriseReglages* Installer_RepriseReglages(RepriseReglages* reprise);
