/*
 * Defines the three shared strings; they start empty.
 */
#include "exchange/gedcom/chemins_gedcom.h"

std::string NomFichier;
std::string CheminGedcom;
std::string NomBase;
