// Numbers of the catalogue messages of the reorganisation and the link
// repair (French texts in data/messages/fr/90-maintenance.txt).
#pragma once

#include <cstdint>

constexpr int32_t kMsgTitreReorganisation = 545;
constexpr int32_t kMsgNumeroProgression = 651;  // followed by the count
constexpr int32_t kMsgCopieAvantTravail = 842;  // keep a backup copy first?
constexpr int32_t kMsgTitreDepannage = 843;
// The reorganisation could not be made ("&1" the reason): the base is as it was.
constexpr int32_t kMsgReorganisationImpossible = 2994;
// The run left out data that nothing tied to the base any more; then, each
// with its count ("&1"), the kinds that were.
constexpr int32_t kMsgPertesReorganisation = 2995;
constexpr int32_t kMsgPertesReferences = 2996;
constexpr int32_t kMsgPertesUnions = 2998;
constexpr int32_t kMsgPertesIndex = 2999;
// The repair could not start ("&1" the reason): nothing was changed.
constexpr int32_t kMsgDepannageImpossible = 2988;
// The repair is made but its list could not be written ("&1" the reason).
constexpr int32_t kMsgListeDepannageImpossible = 2601;
// A full disk ended the repair before its end ("&1" the reason).
constexpr int32_t kMsgDepannageArrete = 2602;
