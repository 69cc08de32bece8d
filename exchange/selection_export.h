// The export marks: which persons of the open base an export writes, how the
// export window and the windows that export their result sets fill them, and
// how the writers read them.
//
// One mark per person number, from 0 (which stands for a missing spouse) to
// NumeroMaxPersonne. No mark ('\0') or a blank: not selected. While marking:
// '1' a person walked or of a result set (never walked again), '3' a spouse
// of such a person, '2' a collateral (a child of an ancestor and its spouses,
// a parent of a descendant, a linked person). Normalisation then leaves '3'
// for the selected persons and '4' for the collaterals.
#pragma once

#include <cstdint>
#include <string>

// The marks, element p for person p; empty while the export window is not
// loaded (sized when it loads, released when it unloads and after a run).
extern std::string SelectionExport;

// The export window's check boxes as the writers read them (true: ticked);
// the window keeps them up to date.
struct CasesExport {
  bool collateraux = false;  // the collaterals ('4') are exported too
  bool complet = false;      // the whole base is exported
  bool sans1900 = false;     // the persons born after 1900 are left out
};
extern CasesExport CasesSelectionExport;

// Sizes the marks to 0 .. NumeroMaxPersonne, none marked.
void Dimensionner_SelectionExport();
// Releases the marks and clears the check boxes' copy.
void Liberer_SelectionExport();
// Makes room for the marks up to person p (at most NumeroMaxPersonne): a
// person created since the marks were sized gets no mark; the other marks
// stay as they are. Callers that mark persons of their own call it first.
void Etendre_SelectionExport(int32_t p);

// The walks from person p at generation g (0 for the start person). The
// limit is tested after p and its spouses, collaterals and linked persons
// are marked: with limit N the parents or children of generation N + 1 are
// the last walked. A person already marked '1' is not walked again.
void Marquer_Ascendants(const int32_t& p, const int32_t& g, int32_t limite);
void Marquer_Descendants(const int32_t& p, const int32_t& g, int32_t limite);

// Every mark from 0 to NumeroMaxPersonne set to `marque` ('3' the whole
// base, ' ' none). Slot 0 too: the writers judge a missing spouse by it.
void Marquer_Tout(char marque);

// Normalises the marks 1 .. NumeroMaxPersonne ('1' and '3' become '3', '2'
// and '4' become '4'; slot 0 is left as it is) and counts them: the persons
// marked '3', and those marked '3' or '4'.
void Normaliser_SelectionExport(int32_t& nbSelection, int32_t& nbSelectionCollateraux);

// True when an export writes person p (0: the missing spouse of a union):
// its mark is '3', or any mark from '1' up while the collaterals are
// exported. A person beyond the marks is not exported.
bool Personne_Exportee(const int32_t& p);
