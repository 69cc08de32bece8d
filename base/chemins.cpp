/*
 * Cuts a base's path into folder, stem and extension, and fills the global paths of its companion
 * files from that stem. The extensions are looked up from the current edition at each call, so the
 * edition has to be chosen first; paths derived earlier keep their old extensions after a change.
 * The last functions compare a path with the opposite edition's extension and turn such a base
 * away with a message.
 */
#include "base/chemins.h"

#include "base/base_file.h"
#include "base/settings_general.h"
#include "common/edition_base.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/strings.h"

std::string NomFichier;
std::string CheminGedcom;
std::string NomBase;
std::string CheminExport;

namespace {
constexpr int kMsgBaseAutreEdition = 2875;
}  // namespace

std::string Nom_Fichier(const std::string& chemin) {
  const size_t slash = chemin.find_last_of('/');
  return slash == std::string::npos ? chemin : chemin.substr(slash + 1);
}

std::string Chemin_Derive(const std::string& chemin, const std::string& extension) {
  // Index where the file name starts. A dot before it belongs to a folder: in "/b.c/base" the name
  // starts at 5 and the last dot is at 2, so the extension is appended.
  const size_t debutNom = chemin.size() - Nom_Fichier(chemin).size();
  const size_t point = chemin.find_last_of('.');
  if (point == std::string::npos || point < debutNom) return chemin + "." + extension;
  return chemin.substr(0, point + 1) + extension;
}

std::string NomBase_Choisi(const std::string& chemin) {
  const std::string nom = Nom_Fichier(chemin);
  return nom.substr(0, nom.find('.'));
}

std::string NomBase_Demande(const std::string& chemin) {
  const std::string nom = Nom_Fichier(chemin);
  // The search is in capitals but the cut is made in the original name, which needs vb::UCase to
  // keep the length.
  const size_t fin = vb::UCase(nom).find(vb::UCase(std::string(".").append(Extensions_Base(EditionCourante()).base)));
  return fin == std::string::npos ? nom : nom.substr(0, fin);
}

void Deriver_Chemins(const std::string& fichier) {
  const ExtensionsBase extensions = Extensions_Base(EditionCourante());
  CheminBase = fichier;
  CheminExport = Chemin_Derive(fichier, extensions.echange);
  CheminJournal = Chemin_Derive(fichier, extensions.journal);
  CheminGedcom = Chemin_Derive(fichier, extensions.gedcom);
}

std::string Extension_Dialogue() { return vb::LCase(Extensions_Base(EditionCourante()).base); }

std::string Filtre_Bases() {
  const std::string motif = std::string("*.").append(Extension_Dialogue());
  return std::string("Généalogie (").append(motif).append(") |").append(motif).append("|");
}

namespace {
EditionProgramme Autre_Edition() {
  const bool courante = EditionCourante().Programme() == Edition::Telvora2001;
  return EditionProgramme(courante ? Edition::Telvora99 : Edition::Telvora2001);
}
}  // namespace

std::string Dossier_Bases() {
  for (const ElementHistorique& e : HistoriqueBases.elements) {
    if (!e.Visible || e.Tag.empty()) continue;
    const size_t barre = e.Tag.find_last_of("/\\");
    // A file directly under the root has its slash at 0 and yields no folder; the search goes on
    // to the next entry.
    if (barre != std::string::npos && barre > 0) return e.Tag.substr(0, barre);
  }
  return {};
}

bool Base_AutreEdition(const std::string& chemin) {
  const std::string extension = vb::UCase(std::string(".").append(Extensions_Base(Autre_Edition()).base));
  // The dot is compared too, so a name merely ending in "tvd" does not match.
  return vb::UCase(vb::Right(chemin, static_cast<long>(extension.size()))) == extension;
}

bool Refuser_BaseAutreEdition(const std::string& chemin) {
  if (!Base_AutreEdition(chemin)) return false;
  const EditionProgramme autre = Autre_Edition();
  vb::MsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(kMsgBaseAutreEdition), chemin), autre.Banniere()),
             vb::vbOKOnly | vb::vbExclamation);
  return true;
}
