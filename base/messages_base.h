// Numbers of the catalogue messages of the base file (French texts in
// data/messages/fr/20-base.txt).
#pragma once

#include <cstdint>

// "&1" is not a base (or it is damaged); the reason follows as "&2".
constexpr int32_t kMsgPasUneBase = 20101;
// The base file "&1" does not exist.
constexpr int32_t kMsgBaseIntrouvable = 20102;
// The base file "&1" cannot be opened: "&2".
constexpr int32_t kMsgOuvertureImpossible = 20103;
// The journal "&1" does not match the base: apply it, open without it, or cancel?
constexpr int32_t kMsgJournalDouteux = 20104;
// Reasons given with kMsgPasUneBase.
constexpr int32_t kMsgBaseTropCourte = 20105;
constexpr int32_t kMsgFinBaseHorsFichier = 20106;
constexpr int32_t kMsgComptesIncoherents = 20107;
constexpr int32_t kMsgTableHorsBase = 20108;
