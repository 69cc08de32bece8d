// Fichier > Relevé: a parish-register transcription (a text or CSV file)
// imported into a new base beside it, named after it, which is then shown.
#pragma once

#include <functional>
#include <string_view>

class MDIForm1;

// The steps every register command runs around its import: refused during
// a long job; the pending edit settled and the open base closed; the file
// taken (the pending one, else the dialog); the new base's names derived
// beside it (a base already there replaced only on Yes, and only once the
// new one is complete); the main window emptied; then the import, and the
// new base shown on its family chart, saved once. A cancel, a No, or a
// file or folder that cannot give a base gives the base that was open back
// as it was. `importer` reads NomFichier into a new base at CheminBase; it
// is called with no base open, PersonneAffichee 0 and the other windows
// unloaded, and returns true when the new base is open, false after its own
// message when no base is (the base open before then comes back).
void Executer_Releve(MDIForm1& principale, const std::function<bool()>& importer);

// Relevé > Mariage.
void MnuRelevéMariage_Click(MDIForm1& principale);
// Relevé > Ascendance.
void MnuRelevéAscendance_Click(MDIForm1& principale);

// The Relevé menu and its items.
inline constexpr const char* kMenusReleve[] = {"MnuRelevé", "MnuRelevéMariage", "MnuBaptème", "MnuSépulture",
                                               "MnuRelevéAscendance"};

// Wires the items of the Relevé menu whose import is there.
void Brancher_Releves(MDIForm1& principale);
// True for an item of the Relevé menu whose import is not there yet.
bool Releve_EnAttente(std::string_view menu);
