/*
 * Holds the report options as plain globals, so a value stays in force until something writes it
 * again.
 */
#include "common/report_options.h"

int16_t Implexe = 0;
int32_t ProprietaireAscDesc = 0;
int16_t ModeSite = 0;
int32_t PersonneRapport = 0;

int16_t SortieRtf = 0;
int16_t SortieHtml = 0;
std::string CheminSortie;

int16_t ListeRapide = 0;
int16_t ImprParents = 0, ImprEnfants = 0, ImprConjoints = 0, ImprTexte = 0, ImprLiens = 0,
        ImprDocuments = 0, ImprEvenements = 0, ImprFratrie = 0;
int16_t FichesConjoints = 0;
int16_t FichesEvenements = 0, FichesDocuments = 0;
int16_t FichesCouples = 0;
std::string NomPolice;

int16_t TaillePoliceMaxi = 0;
int16_t FeuilletsVerticaux = 0, FeuilletsHorizontaux = 0;
int16_t ImprDates = 0;
int16_t GrapheDetaille = 0;
int16_t ImprCouleurs = 0;
int16_t Apercu = 0;

int16_t OrientationGraphe = 0;
bool GrapheCouple = false;
int16_t GrapheSansImplexe = 0;
// One Windows-1252 byte each, given as escapes: typed directly, the symbols would follow the
// encoding of the source file, and in UTF-8 º alone takes two bytes (C2 BA).
std::string AbreviationNaissance = "\xBA";  // º
std::string AbreviationMariage = "\xD7";    // ×
std::string AbreviationDeces = "\x86";      // †
