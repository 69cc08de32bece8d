// Numbers of the catalogue messages of the backup, restore and name-rewrite
// commands (French texts in data/messages/fr/42-commands.txt).
#pragma once

#include <cstdint>

constexpr int32_t kMsgTitreSauvegarde = 41;      // title of the backup dialog
constexpr int32_t kMsgTraitementEnCours = 503;   // another long job runs
constexpr int32_t kMsgPatientez = 505;           // first progress line
constexpr int32_t kMsgRemplacerBase = 537;       // "replace the base" + path + "?"
constexpr int32_t kMsgTitreRemplacer = 538;
constexpr int32_t kMsgTitreRepriseCasse = 546;
constexpr int32_t kMsgRepriseCasse = 547;        // + surname and first name
constexpr int32_t kMsgTitreRepriseMotsCles = 548;
constexpr int32_t kMsgRepriseMotsCles = 549;     // + name and life dates
constexpr int32_t kMsgTitreRestauration = 836;   // title of the restore dialog
constexpr int32_t kMsgMotClesIndexes = 920;      // indexed name keywords exist: go on?
// The backup cannot be written over the open base "&1" or its journal.
constexpr int32_t kMsgSauvegardeSurBase = 2971;
// The copy from "&1" could not be made: "&2".
constexpr int32_t kMsgCopieImpossible = 2972;
// The backup "&1" is itself a base file: it cannot be restored over itself.
constexpr int32_t kMsgRestaurationSurSoi = 2973;
// The open base could not be written back ("&1" the cause): it stays open
// with its changes (text in data/messages/fr/40-main.txt).
constexpr int32_t kMsgEnregistrementImpossible = 2603;
