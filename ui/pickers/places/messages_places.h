// Numbers of the catalogue messages of the places base and its window
// (French texts in data/messages/fr/56-places.txt).
#pragma once

#include <cstdint>

constexpr int32_t kMsgTraitementEnCoursCommunes = 503;  // another long job runs
constexpr int32_t kMsgFichierCommunesAbsent = 742;      // no places base file
constexpr int32_t kMsgNomCommuneRefuse = 743;           // more than case, accents, punctuation
constexpr int32_t kMsgAideQuitter = 1039;
constexpr int32_t kMsgAidePremiereCommune = 1284;       // help lines 1284 to 1299
// The places base "&1" cannot be opened for writing.
constexpr int32_t kMsgCommunesNonModifiable = 2981;
// The header of the places base "&1" does not fit the file (&2).
constexpr int32_t kMsgCommunesEndommagees = 2982;
// The record of place "&1" would be longer than a place record can be.
constexpr int32_t kMsgFicheCommuneTropLongue = 2983;
// The reorganisation could not write or put in place "&1" (&2).
constexpr int32_t kMsgReorganisationCommunesImpossible = 2984;
// The places base "&1" could not be opened again after its reorganisation (&2).
constexpr int32_t kMsgCommunesNonRouvertes = 2985;
