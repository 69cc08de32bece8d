// The reorganisation of an earlier-edition base (module R_REORG): the
// renumbering and the run of maintenance/reorganisation.h, the work file
// "Reorg.fic" written in this base's layout, strictly forward:
//   1 to 3572    NUL (the parameter area and the three event maps, filled
//                at the end; 3473 to 3572 stay NUL)
//   3573         the person overflow area (1664 NUL) above 32,000 persons,
//                then the index overflow area (384 NUL) above 25,600 entries
//   ...          the keyword definitions, unpadded, each indexed one
//                followed at once by its list (2-byte count and entries)
//   per 400 index entries: each entry's person list and key text, then the
//                4000-byte block
//   per 1000 persons: the order block; the birth, death, father and mother
//                blocks (left out when blank or NUL throughout), the sex
//                block; each person's child list, union list, identity,
//                text, document list, link codes and list, role codes and
//                event list; the identity and text position blocks, the
//                other position blocks (left out when NUL throughout)
//   per 1000 unions: the husband, wife, start and end blocks (left out when
//                NUL or blank throughout), the texts, the text block
//   per 1000 documents: the order block, each record and its comment, the
//                directory block
//   per 1000 events: the order block, each event's link list, document
//                list, comment, main text and header, the directory block
// The maps are complete in memory; the parameter area is written last, as
// the close writes it, and the file then takes the base file's place.
#pragma once

#include <string>

namespace R_REORG {
class EditionReorg;
struct EtatReorg;
}  // namespace R_REORG

namespace legacy {

// The earlier edition's part of the reorganisation.
R_REORG::EditionReorg& EditionReorgTvd();

// The backup beside the base: its file name up to the first "." (the whole
// name when it has none) followed by ".SAV".
std::string Chemin_SauvegardeTvd(const std::string& cheminBase);

// Every stage from "Recopie fichier" to "Recopie Evénements", over the
// renumbering tables of `e`.
void Recopier_BaseTvd(R_REORG::EtatReorg& e);

}  // namespace legacy
