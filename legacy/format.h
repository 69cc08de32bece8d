// Layout of the earlier edition's base file (.tvd). Positions are 1-based
// byte positions; one character is one byte.
#pragma once

#include <cstdint>

namespace legacy {

constexpr const char* kBanniere = "[Telvora Version 99.0]";
constexpr int32_t kTailleBanniere = 30;
constexpr int32_t kTailleEntete = 200;

// The fixed parameter area.
constexpr int32_t kPositionEntete = 1;
constexpr int32_t kPositionRepertoireMotsCles = 201;
constexpr int32_t kTailleRepertoireMotsCles = 200;  // 50 LongCode positions
constexpr int32_t kPositionCarteTriPersonnes = 401;
constexpr int32_t kPositionCarteSexe = 529;
constexpr int32_t kPositionCarteNaissance = 657;
constexpr int32_t kPositionCarteDeces = 785;
constexpr int32_t kPositionCartePere = 913;
constexpr int32_t kPositionCarteMere = 1041;
constexpr int32_t kPositionCarteNom = 1169;
constexpr int32_t kPositionCarteTexte = 1297;
constexpr int32_t kPositionCarteEnfants = 1425;
constexpr int32_t kPositionCarteUnions = 1553;
constexpr int32_t kPositionCarteEpoux = 1681;
constexpr int32_t kPositionCarteEpouse = 1809;
constexpr int32_t kPositionCarteDebutMariage = 1937;
constexpr int32_t kPositionCarteFinMariage = 2065;
constexpr int32_t kPositionCarteIndex = 2193;  // entries 1 to 64 (256 bytes)
constexpr int32_t kPositionCarteRepertoireDocuments = 2449;
constexpr int32_t kPositionCarteTriDocuments = 2577;
constexpr int32_t kPositionCarteDocuments = 2705;
constexpr int32_t kPositionCarteTexteMariage = 2833;
constexpr int32_t kPositionCarteLiens = 2961;
// The three event maps of a new base; they move once, at the first close
// with events, to the end of the file.
constexpr int32_t kPositionCarteRepertoireEvenementsNouvelle = 3089;
constexpr int32_t kPositionCarteEvenementsNouvelle = 3217;
constexpr int32_t kPositionCarteTriEvenementsNouvelle = 3345;
// Bytes 3473 to 3573 of a new base are never written.
constexpr int32_t kFinBaseNouvelle = 3573;

// Map lengths in memory (4 bytes an entry) and the part held in the
// parameter area.
constexpr int32_t kTailleCarteColonne = 256;  // 64 blocks of 1000 records
constexpr int32_t kTaillePartieFixe = 128;    // entries 1 to 32
constexpr int32_t kTailleCarteIndex = 640;    // 160 blocks; 257-640 overflow
constexpr int32_t kTaillePartieFixeIndex = 256;
constexpr int32_t kTailleCarteStore = 128;    // the directories, the document and event orders

// Overflow areas: reserved once, at the end of the file.
constexpr int32_t kTailleDebordementPersonnes = 1664;  // 13 x 128
constexpr int32_t kTailleDebordementMariages = 640;    // 5 x 128
constexpr int32_t kTailleDebordementIndex = 384;
constexpr int32_t kSeuilDebordementPersonnes = 32000;  // in use above it
constexpr int32_t kSeuilDebordementMariages = 32000;
constexpr int32_t kSeuilDebordementIndex = 25600;
// Offsets in the person overflow area: +0 the person order, then the twelve
// person columns (kFormatColonnes); in the union area the five union
// columns from +0.
constexpr int32_t kDecalageDebordementTriPersonnes = 0;

// The header of a base older than version 3.0: bytes 1-38, 43-47, 66-67 and
// 105-107 as above; bytes 39-100 hold display settings, read once at open
// and never written in this form. Such a base has no events, no documents
// and no title document.
namespace ancienne {
constexpr int32_t kOctetPersonneAffichee = 39;      // 2-byte number
constexpr int32_t kOctetRangPersonneAffichee = 41;  // 2-byte number
constexpr int32_t kOctetTypePresentation = 48;      // Decoder_Entier
// The LongCode positions of the display records of chart layouts 1 to 4.
constexpr int32_t kOctetsAffichages[4] = {50, 54, 58, 62};
constexpr int32_t kOctetIndicateurNouvelleBase = 68;  // other than "1" or "2" reads as "1"
constexpr int32_t kOctetIndicateurImport = 69;
constexpr int32_t kOctetCouleursPresentes = 70;  // "1": bytes 71-98 hold colours
// CouleurFond, CouleurCadreHomme, CouleurCadreFemme, CouleurCadreIndetermine,
// CouleurPoliceHomme, CouleurPoliceFemme, CouleurPoliceIndetermine: 7 LongCode.
constexpr int32_t kOctetCouleurs = 71;
constexpr int32_t kNombreCouleurs = 7;
constexpr int32_t kOctetAssistant = 99;
constexpr int32_t kOctetBarreMenus = 100;
// A display record: font name, "#", size as decimal text, "#", the
// proportional flag, in 50 bytes.
constexpr int32_t kTailleAffichage = 50;
}  // namespace ancienne

// The columns: every field of a person or a union, 1000 entries a block.
// `PositionFixe` holds entries 1 to 32 of the map (0: the event-list column,
// whose map lies at PositionCarteEvenements); entries 33 to 64 lie at
// `Decalage` in the person overflow area (person columns) or in the union
// overflow area. A never-written block reads as blanks in the text columns,
// as NUL bytes in the others.
struct FormatColonne {
  const char* Champ;
  int32_t Largeur;  // bytes an entry: 1, 2 or 4
  bool Blancs;
  bool Personne;  // indexed by person number, else by union number
  int32_t PositionFixe;
  int32_t Decalage;
};
constexpr FormatColonne kFormatColonnes[17] = {
    {"Sexe", 1, true, true, kPositionCarteSexe, 128},
    {"Naissance", 4, true, true, kPositionCarteNaissance, 256},
    {"Deces", 4, true, true, kPositionCarteDeces, 384},
    {"Pere", 2, false, true, kPositionCartePere, 512},
    {"Mere", 2, false, true, kPositionCarteMere, 640},
    {"Nom", 4, false, true, kPositionCarteNom, 768},
    {"Texte", 4, false, true, kPositionCarteTexte, 896},
    {"Enfants", 4, false, true, kPositionCarteEnfants, 1024},
    {"Unions", 4, false, true, kPositionCarteUnions, 1152},
    {"Documents", 4, false, true, kPositionCarteDocuments, 1280},
    {"Liens", 4, false, true, kPositionCarteLiens, 1408},
    {"Evenements", 4, false, true, 0, 1536},
    {"Epoux", 2, false, false, kPositionCarteEpoux, 0},
    {"Epouse", 2, false, false, kPositionCarteEpouse, 128},
    {"DebutMariage", 4, true, false, kPositionCarteDebutMariage, 256},
    {"FinMariage", 4, true, false, kPositionCarteFinMariage, 384},
    {"TexteMariage", 4, false, false, kPositionCarteTexteMariage, 512},
};

// Blocks and capacities.
constexpr int32_t kEntreesParBloc = 1000;
constexpr int32_t kBlocsColonne = 64;
constexpr int32_t kMaxPersonnes = 64000;
constexpr int32_t kMaxMariages = 64000;
constexpr int32_t kMaxEvenements = 32000;
constexpr int32_t kMaxDocuments = 32000;
constexpr int32_t kMaxEntreesIndex = 64000;
constexpr int32_t kMaxMotsCles = 50;
constexpr int32_t kTailleBlocTri = 2000;        // 1000 two-byte numbers
constexpr int32_t kTailleBlocRepertoire = 4000;  // 1000 LongCode positions
constexpr int32_t kTailleBlocIndex = 4000;       // 400 entries of 10 bytes

}  // namespace legacy
