// The link repair (module R_REORG): every union and every person of the
// order walked once, so that the two sides of each family link agree. Links
// that point past the highest person number, or that the other side does
// not confirm, are removed; the entries missing from a spouse's union list
// or a parent's child list are added. Each change is a line of the repair
// list, "<NomBase>.txt" in the work folder, which the desktop then opens.
// The changes stay in the open base, unsaved.
#pragma once

#include <string>

namespace R_REORG {

// The repair list's path: "<NomBase>.txt" in DossierTravail (".TXT" in the
// earlier edition), the file of the base check's anomaly list.
std::string Chemin_ListeDepannage();

// Set, the walk of the persons reads every person of the order in full,
// without first surveying the links in record order: the tests compare the
// two walks.
extern bool DepannageSansReleve;

// The Repair command's run, from the question on. True when it went to its end.
bool Depanner_Base();

}  // namespace R_REORG
