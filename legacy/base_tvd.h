// The life of an earlier-edition base (.tvd): creating a new one over the
// open file, opening one (of this layout or of an older version, converted
// in memory), writing the parameter area back at close with a checkpoint,
// and the person overflow area reserved when the highest person number
// passes 32,000. The record layer of legacy/record_layer_tvd.cpp answers the
// base members of the seam with these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace legacy {

// Header fields held in memory besides base/'s counters.
extern std::string IndicateurIdentite;  // "1" in a base of this edition, "0" upgraded from before 97.0
extern std::string IndicateurGedcom;
extern int32_t PositionCarteRepertoireEvenements, PositionCarteEvenements, PositionCarteTriEvenements;
extern int32_t PositionDebordementPersonnes, PositionDebordementMariages, PositionDebordementIndex;
// FinBase as the file holds it since the last save (0 for a new base):
// only what lies below it is journalled before being rewritten.
extern int32_t FinBaseSauvee;

// The version tests on a banner (header bytes 1-30), upper-cased and
// trimmed, compared character by character.
struct VersionBase {
  bool avant30 = false;    // sorts below "[TELVORA VERSION 3.0]"
  bool depuis970 = false;  // sorts at or above "[TELVORA VERSION 97.0]"
  bool depuis972 = false;  // without its last character, at or above "[TELVORA VERSION 97.2"
};
VersionBase Version_Banniere(std::string_view banniere);

// The journal beside a base: its extension becomes "LOG".
std::string Chemin_Journal(const std::string& cheminBase);

// 0 when a 200-byte header can be that of an earlier-edition base of
// `taille` bytes, else the message that says why not (with 2901 as the
// reason, or 2914 alone for a current-edition base).
int32_t Verifier_Entete(std::string_view entete, int64_t taille);
// The text of the message that refuses `octets`, the whole of the file
// `chemin`, as an earlier-edition base (as the open would refuse its
// header): "" when its header can be one.
std::string Refus_Fichier(std::string_view octets, const std::string& chemin);

void Creer_Base();
void Lire_Parametres();
// The part of the file that the close rewrites in place, from the state in
// memory: the keyword directory, the fixed maps, the overflow areas and the
// event maps (reserved first at FinBase + 1 when the counts need them), the
// header last.
struct Ecriture {
  int32_t position;
  std::string octets;
};
std::vector<Ecriture> Ecritures_Parametres();
void Ecrire_Parametres();
void Valider_Journal();
bool Ouvrir_Fichiers();
bool Ouvrir_Base();
// CheminBase becomes a new empty base: the file is created or emptied and a
// journal left beside it deleted; false with a message when it cannot be.
bool Nouvelle_Base();
void Fermer_Fichiers();
void Fermer_Base();
// A save: the base closed, its file opened again, the caches kept.
bool Enregistrer_Base();

// Reserves the person overflow area: 1664 NUL bytes at FinBase + 1.
void Allouer_DebordementPersonnes();
// Called by every creator of persons once NumeroMaxPersonne was raised from
// ancienMax: the area is reserved when the number passes 32,000.
void Maj_DebordementPersonnes(int32_t ancienMax);

}  // namespace legacy
