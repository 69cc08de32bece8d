/*
 * Finds and reads INI files without keeping anything between calls. A reader first resolves the
 * path without regard to case, loads the whole file as Windows-1252 text, then walks its lines
 * with a small state that tells whether the wanted section has begun. Section names compare
 * exactly, while keys compare as prefixes in the value reader. A file that cannot be read gives an
 * empty value or no result, never an exception from the read.
 */
#include "legacy/ini.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/strings.h"
#include "platform/utf8_text.h"

namespace legacy {

namespace {

namespace fs = std::filesystem;

// The error code form makes a failed lookup, such as a folder without access, count as absent
// instead of throwing.
bool Existe(const std::string& chemin) {
  std::error_code ec;
  return fs::exists(vb::OsPath(chemin), ec);
}

// The name in the folder that equals `nom` without regard to case; empty
// when none does.
std::string NomSansCasse(const std::string& dossier, const std::string& nom) {
  std::error_code ec;
  for (fs::directory_iterator it(vb::OsPath(dossier.empty() ? std::string(".") : dossier), ec), fin;
       !ec && it != fin; it.increment(ec)) {
    // The directory order is unspecified, so between two names that differ only in case either may
    // be returned.
    const std::string present = vb::ProgramPath(it->path().filename());
    if (vb::EqualsText(present, nom)) return present;
  }
  return {};
}

// The whole file as Windows-1252 text; nothing when it cannot be read.
std::optional<std::string> TexteIni(const std::string& fichier) {
  try {
    // ReadAll reports failure by throwing; the handler below turns that into no text, so a missing
    // file and a folder end alike.
    return cp1252::FromFileText(vb::ReadAll(Chemin_SansCasse(fichier)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool Commence(const std::string& ligne, const std::string& debut) {
  return ligne.compare(0, debut.size(), debut) == 0;
}

std::string Entete(const std::string& section) { return std::string("[").append(section).append("]"); }

}  // namespace

std::string Lire_RepertoireWindows() {
  const char* designe = std::getenv("TELVORA_INI_DIR");
  // A variable that is set but empty counts as not set.
  const std::string dossier =
      designe && *designe ? vb::ProgramPath(fs::path(designe)) : vb::ConfigFolder();
  return vb::DirExists(dossier) ? dossier : std::string("<Unknown>");
}

std::string Chemin_SansCasse(const std::string& chemin) {
  // A path that exists as written wins over other spellings and comes back untouched, backslashes
  // included.
  if (chemin.empty() || Existe(chemin)) return chemin;
  const std::vector<std::string> parties = vb::Split(vb::Replace(chemin, "\\", "/"), "/");
  // The folder the path starts from: the root, or the current folder.
  std::string courant = parties.front().empty() ? std::string("/") : parties.front();
  // The first part is already in `courant`, as the root or as a relative name, so the walk starts
  // at the second.
  size_t i = 1;
  if (!parties.front().empty() && !Existe(courant)) {
    courant = NomSansCasse("", parties.front());
    if (courant.empty()) return chemin;
  }
  for (; i < parties.size(); ++i) {
    // Doubled or trailing slashes leave empty parts; they name no folder.
    if (parties[i].empty()) continue;
    std::string suivant = vb::JoinPath(courant, parties[i]);
    if (!Existe(suivant)) {
      const std::string nom = NomSansCasse(courant, parties[i]);
      // One part without an answer gives up the whole path: the caller gets its own spelling back,
      // not a half-corrected one.
      if (nom.empty()) return chemin;
      suivant = vb::JoinPath(courant, nom);
    }
    courant = std::move(suivant);
  }
  return courant;
}

std::string Lire_ValeurIni(const std::string& fichier, const std::string& section, const std::string& cle,
                           const std::vector<std::string>& autres) {
  const std::optional<std::string> texte = TexteIni(fichier);
  if (!texte) return {};
  const std::string entete = Entete(section);
  vb::LineReader lignes;
  lignes.OpenView(*texte);
  bool dans = false;
  std::string ligne;
  while (lignes.ReadLine(ligne)) {
    if (ligne.empty()) continue;
    if (ligne == entete) {
      dans = true;
    } else if (dans) {
      if (ligne.front() == '[') return {};
      if (Commence(ligne, cle)) {
        const long egal = vb::InStr(ligne, "=");
        // InStr counts from 1, so for "Aide=x.chm" it gives 5: Left takes 4 characters for the
        // key, and substr(5) below starts just after the sign.
        if (egal > 0 && !autres.empty() &&
            std::find(autres.begin(), autres.end(), vb::Trim(vb::Left(ligne, egal - 1))) != autres.end())
          continue;
        return vb::Trim(egal == 0 ? std::string_view(ligne) : std::string_view(ligne).substr(egal));
      }
    }
  }
  return {};
}

std::optional<int32_t> Lire_SectionsIni(const std::string& fichier, std::vector<std::string>& liste) {
  liste.clear();
  const std::optional<std::string> texte = TexteIni(fichier);
  if (!texte) return std::nullopt;
  vb::LineReader lignes;
  lignes.OpenView(*texte);
  std::string ligne;
  while (lignes.ReadLine(ligne)) {
    if (ligne.empty() || ligne.front() != '[') continue;
    // A lone "[" has no last character to drop. The names already found are dropped too, so no
    // partial list goes out.
    if (ligne.size() < 2) {
      liste.clear();
      return std::nullopt;
    }
    liste.push_back(ligne.substr(1, ligne.size() - 2));
  }
  return static_cast<int32_t>(liste.size());
}

std::optional<int32_t> Lire_ClesIni(const std::string& fichier, const std::string& section,
                                    std::vector<std::string>& liste) {
  liste.clear();
  const std::optional<std::string> texte = TexteIni(fichier);
  if (!texte) return std::nullopt;
  const std::string entete = Entete(section);
  vb::LineReader lignes;
  lignes.OpenView(*texte);
  int32_t n = 0;
  std::string ligne;
  while (lignes.ReadLine(ligne)) {
    if (ligne.empty()) continue;
    if (ligne == entete) {
      n = 1;
      // The empty entry at position 0 keeps key k at index k, and n equal to the size of the list.
      // With two keys, n ends at 3.
      liste.assign(1, {});
    } else if (n > 0) {
      // The first other header ends the reading, so later occurrences of the section add nothing.
      if (ligne.front() == '[') break;
      const long egal = vb::InStr(ligne, "=");
      if (egal == 0) {
        liste.clear();
        return std::nullopt;
      }
      liste.push_back(vb::Trim(vb::Left(ligne, egal - 1)));
      ++n;
    }
  }
  return n;
}

}  // namespace legacy
