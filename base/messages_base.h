// Numbers of the catalogue messages of the base file (French texts in
// data/messages/fr/20-base.txt).
#pragma once

#include <cstdint>

// "&1" is not a base (or it is damaged); the reason follows as "&2".
constexpr int32_t kMsgPasUneBase = 2901;
// The base file "&1" does not exist.
constexpr int32_t kMsgBaseIntrouvable = 2902;
// The base file "&1" cannot be opened: "&2".
constexpr int32_t kMsgOuvertureImpossible = 2903;
// The journal "&1" does not match the base: apply it, open without it, or cancel?
constexpr int32_t kMsgJournalDouteux = 2904;
// Reasons given with kMsgPasUneBase.
constexpr int32_t kMsgBaseTropCourte = 2905;
constexpr int32_t kMsgFinBaseHorsFichier = 2906;
constexpr int32_t kMsgComptesIncoherents = 2907;
constexpr int32_t kMsgTableHorsBase = 2908;
// A record the opening reads could not be taken.
constexpr int32_t kMsgBaseEndommagee = 2909;
