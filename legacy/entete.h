// The 200-byte header of an earlier-edition base (EnteteBaseColonnes).
#pragma once

#include <cstdint>
#include <string>

#include "legacy/format.h"

namespace legacy {

struct EnteteBaseColonnes {
  std::string Banniere = kBanniere;                 // 1-30, blank-padded
  int32_t FinBase = kFinBaseNouvelle;               // 31-34 LongCode
  int32_t NbPersonnesTriees = 0;                    // 35-36
  int32_t NumeroMaxPersonne = 0;                    // 37-38
  int32_t NumeroMaxEvenement = 0;                   // 39-40
  int32_t NombreEvenements = 0;                     // 41-42
  int32_t NumeroMaxMariage = 0;                     // 43-44
  std::string ModeTri;                              // 45
  int32_t NombreMotsCles = 0;                       // 46-47
  int32_t TypePresentation = 0;                     // 48-49
  int32_t PositionCarteRepertoireEvenements = 0;    // 50-53
  int32_t PositionCarteTriEvenements = 0;           // 54-57
  int32_t PositionCarteEvenements = 0;              // 58-61
  int32_t NombreEntreesIndex = 0;                   // 66-67
  int32_t NumeroMaxDocument = 0;                    // 101-102
  int32_t NombreDocuments = 0;                      // 103-104
  std::string MotClePrenom, MotCleNom;              // 105, 106
  std::string IndicateurGedcom;                     // 107
  std::string IndicateurIdentite = "1";             // 108
  std::string CodesDonneesIndividu[10], AffichageDonneesIndividu[10];  // 109-128
  std::string CodesDonneesMariage[10], AffichageDonneesMariage[10];    // 129-148
  int32_t DocumentTitre = 0;                        // 149 flag, 150-151
  int32_t PositionDebordementPersonnes = 0;         // 161-164
  int32_t PositionDebordementIndex = 0;             // 165-168
  int32_t PositionDebordementMariages = 0;          // 169-172
};

// The 200 bytes this edition writes: bytes not listed are NUL. A count out
// of 0 to 65535 fails with run-time error 5 before anything is made.
std::string Ecrire_Entete(const EnteteBaseColonnes& e);
// The fields of a header of this edition's layout (200 bytes; a shorter text
// reads as padded with NUL). Two blanks in 66-67, 101-102, 103-104 read as 0.
EnteteBaseColonnes Lire_Entete(const std::string& octets);

}  // namespace legacy
