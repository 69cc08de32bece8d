/*
 * Two walks over the sorted persons rewrite stored names or the marked values in their texts. Each
 * hands one person at a time to a treatment that builds the new text in memory and writes it only
 * when it differs, through a helper that updates the index as well. A walk does not start while
 * another job is visible, and a stop request ends it between two persons, with those already
 * treated left changed.
 */
#include "base/reprises.h"

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/messages_commands.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/strings.h"

namespace Reprises {

namespace {

constexpr char kNom = '|';
// Markers are single chars, so texts are searched in a one-byte encoding, where ¶ is B6 and not a
// UTF-8 pair.
constexpr char kPrenom = '\xB6';  // ¶
// A marked value ends at the first of these or at the end of the text, so a name with spaces must
// be coded first to stay in one piece.
const char* const kFinValeur = "\t\r ";

// Every changed text keeps the index of typed values in step, whatever the
// marker whose value changed.
void Ecrire_Texte(int32_t p, const std::string& ancien, const std::string& nouveau) {
  Maj_IndexPersonne(p, ancien, nouveau);
  Ecrire_TextePersonne(p, nouveau);
}

// Puts a marked value at the head of the first line.
std::string Mettre_EnTete(const std::string& texte, const std::string& motCle) {
  // An empty text needs a line end of its own, and an empty first line needs no space after the
  // value: "" gives "|KEY\r\n", "\r\nnotes" gives "|KEY\r\nnotes".
  if (texte.empty()) return motCle + "\r\n";
  if (texte[0] == '\r') return motCle + texte;
  return motCle + " " + texte;
}

// True means that the user has been told and the caller must give up.
bool Job_EnCours() {
  if (!vb::Jobs().Visible()) return false;
  vb::MsgBox(Lire_Message(kMsgTraitementEnCours));
  return true;
}

// Walks the persons under the job `titre`, yielding once per person and
// stopping on request.
template <class Traitement>
void Parcourir(int32_t titre, Traitement traiter) {
  const vb::Job travail(Lire_Message(titre));
  vb::Jobs().SetLine1(Lire_Message(kMsgPatientez));
  vb::Jobs().SetLine2("");
  for (int32_t r = 1; r <= NbPersonnesTriees; ++r) {
    vb::DoEvents();
    // Tested after the events and before the treatment, so the person in hand when the stop
    // arrives is left as it was.
    if (DemandeArret) break;
    int32_t p = Personne_Triee(r);
    if (p > 0) traiter(p);
  }
}

std::string Identite(const std::string& nom, const std::string& prenom, const std::string& autres,
                     int32_t p) {
  std::string texte = nom + ";" + prenom + ";" + autres;
  std::string naissance = Lire_JourNaissanceCode(p), deces = Lire_JourDecesCode(p);
  // Both day codes are added as soon as one exists, which keeps their positions: a death code
  // alone gives "Martin;Jean;Pierre;;0204".
  if (!naissance.empty() || !deces.empty()) texte += ";" + naissance + ";" + deces;
  return texte;
}

std::string Convertir(const std::string& texte, const std::string& reglage, const char* genre) {
  if (reglage == "1") return vb::UCase(texte);
  if (reglage == "2") return Mettre_Initiales(texte, genre);
  return texte;
}

void Reprendre_Casse(int32_t p) {
  std::string nom = Lire_Nom(p), prenom = Lire_Prenom(p), autres = Lire_AutresPrenoms(p);
  std::string nouveauNom = Convertir(nom, ConversionNom, "N");
  std::string nouveauPrenom = Convertir(prenom, ConversionPrenom, "P");
  std::string nouveauxAutres = Convertir(autres, ConversionPrenom, "P");
  // Leaving here keeps an unchanged person from being written, even when its text has no surname
  // value.
  if (nouveauNom == nom && nouveauPrenom == prenom && nouveauxAutres == autres) return;
  vb::Jobs().SetLine2(Lire_Message(kMsgRepriseCasse) + nouveauNom + " " + nouveauPrenom);
  std::string texte = Lire_TextePersonne(p);
  // The surname value is set again even if only a first name changed; the first-name value is not
  // touched.
  std::string nouveau = Remplacer_Valeur(texte, kNom, Coder_Cle(nouveauNom));
  if (nouveau != texte) Ecrire_Texte(p, texte, nouveau);
  Ecrire_Identite(p, Identite(nouveauNom, nouveauPrenom, nouveauxAutres, p));
}

void Reprendre_MotsCles(int32_t p) {
  std::string texte = Lire_TextePersonne(p);
  std::string nouveau = texte;
  std::string nom = Lire_Nom(p);
  if (!nom.empty()) nouveau = Remplacer_Valeur(nouveau, kNom, Calculer_CleNom(nom));
  std::string prenom = Lire_Prenom(p);
  // A space would end the value, so "Jean Pierre" becomes "Jean.Pierre" unless the setting is "1".
  if (MotClePrenom != "1") prenom = vb::Replace(prenom, " ", ".");
  // Must follow the surname step: a surname value just put at the head is what the first name is
  // placed after.
  nouveau = Placer_Prenom(nouveau, std::string(1, kPrenom) + prenom);
  if (nouveau == texte) return;
  vb::Jobs().SetLine2(Lire_Message(kMsgRepriseMotsCles) + Nom_DatesVie(p));
  Ecrire_Texte(p, texte, nouveau);
}

// K1: indexed definitions of the name values would lose their index.
bool Confirmer_MotsClesIndexes() {
  for (int16_t n = 1; n <= NombreMotsCles; ++n) {
    std::string indice = Lire_Indice(n);
    if ((indice == std::string(1, kPrenom) || indice == std::string(1, kNom)) && Lire_PositionIndice(n) != 0)
      return vb::MsgBox(Lire_Message(kMsgMotClesIndexes), vb::vbOKCancel) == vb::vbOK;
  }
  return true;
}

void Ajouter_DefinitionPrenom() {
  for (int16_t n = 1; n <= NombreMotsCles; ++n) {
    std::string indice = Lire_Indice(n);
    // Looks at the first character alone, while the question about indexed definitions compares
    // the whole marker.
    if (!indice.empty() && indice[0] == kPrenom) return;
  }
  if (NombreMotsCles >= kMaxMotsCles) return;  // the directory is full
  ++NombreMotsCles;
  std::string libelle = "Prénom";
  Ecrire_Indice(NombreMotsCles, std::string(1, kPrenom), libelle, 0);
  BaseModifiee = "1";
}

}  // namespace

std::string Remplacer_Valeur(const std::string& texte, char marqueur, const std::string& valeur) {
  size_t debut = texte.find(marqueur);
  if (debut == std::string::npos) return Mettre_EnTete(texte, std::string(1, marqueur) + valeur);
  // Steps past the marker, which stays. An empty value makes both bounds equal, so "| ¶Jean"
  // simply receives the new value: "|KEY ¶Jean".
  ++debut;
  size_t fin = texte.find_first_of(kFinValeur, debut);
  if (fin == std::string::npos) fin = texte.size();
  return texte.substr(0, debut) + valeur + texte.substr(fin);
}

std::string Placer_Prenom(const std::string& texte, const std::string& motCle) {
  if (motCle.size() <= 1) return texte;
  size_t trouve = texte.find(motCle);
  if (trouve != std::string::npos) {
    size_t apres = trouve + motCle.size();
    // Only a whole value counts as present: ¶Jean is found in "¶Jeanne", but the next character is
    // "n", so the replacement below runs.
    if (apres == texte.size() || std::string_view(kFinValeur).find(texte[apres]) != std::string_view::npos)
      return texte;
  }
  size_t prenom = texte.find(kPrenom);
  if (prenom != std::string::npos) {
    size_t fin = texte.find_first_of(kFinValeur, prenom + 1);
    if (fin == std::string::npos) fin = texte.size();
    // The cut starts at the marker itself, because motCle brings its own.
    return texte.substr(0, prenom) + motCle + texte.substr(fin);
  }
  size_t nom = texte.find(kNom);
  if (nom != std::string::npos) {
    // A lone surname marker at the very end leaves the text as it is.
    if (nom + 1 == texte.size()) return texte;
    size_t fin = texte.find_first_of(kFinValeur, nom + 1);
    if (fin == std::string::npos) return texte + " " + motCle;
    return texte.substr(0, fin) + " " + motCle + texte.substr(fin);
  }
  return Mettre_EnTete(texte, motCle);
}

void Reprise_MinMaj() {
  if (Job_EnCours()) return;
  Parcourir(kMsgTitreRepriseCasse, Reprendre_Casse);
}

void Reprise_MotsCles() {
  if (Job_EnCours()) return;
  // Asked before the walk, so a refusal leaves the texts and the definitions unchanged.
  if (!Confirmer_MotsClesIndexes()) return;
  Parcourir(kMsgTitreRepriseMotsCles, Reprendre_MotsCles);
  Ajouter_DefinitionPrenom();
}

}  // namespace Reprises
