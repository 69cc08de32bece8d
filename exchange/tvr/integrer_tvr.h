// The merge of an exchange file (.tvr) into the open base: every record of
// the file is added behind the base's own, renumbered, its keywords matched
// with the base's. The file is read and checked whole before the base is
// touched.
#pragma once

#include <cstdint>
#include <string>

// The unions the merge created, first and last (0 and 0 when none).
struct UnionsIntegrees {
  int32_t premiere = 0, derniere = 0;
};

// Merges the file named by NomFichier into the open base, then saves the
// base and opens it again. False after a message: a refused file leaves the
// base as it was; a failure during the merge (a full disk) closes the base
// without saving and opens it again at its last save.
bool Integrer_FichierExport(UnionsIntegrees* unions = nullptr);

// The 25 markers a keyword of the file gets when its own is taken in the
// base, in the order they are tried.
extern const char* const kMarqueursLibres;

// Test hook: called before each person of the file is merged (nullptr: none).
extern void (*AvantPersonneIntegree)(int32_t rang);
// Test hook: true puts the merged records into the person, document and
// event orders one by one, as the orders' own insertions do (the merge
// otherwise places them all in one pass, with the same result).
extern bool IntegrationPasAPas;
