/*
 * Turns the header of a column base from its fields into a fixed block of kTailleEntete bytes, and
 * back. Ecrire_Entete starts from a block of zeros and overwrites fields in place, while
 * Lire_Entete cuts or pads its input to the same size and decodes each field from the same
 * position. Positions count from 1, so the helpers subtract 1 before indexing. A field moved in
 * one direction must be moved in the other, and bytes with no field are written as zero.
 */
#include "legacy/entete.h"

#include "common/packed.h"

namespace legacy {

namespace {

void Placer(std::string& h, int32_t octet, const std::string& valeur) { h.replace(static_cast<size_t>(octet - 1), valeur.size(), valeur); }

// Keeps only the first character. An empty value leaves the zero byte, which Caractere turns back
// into an empty string.
void Placer_Caractere(std::string& h, int32_t octet, const std::string& valeur) {
  if (!valeur.empty()) h[static_cast<size_t>(octet - 1)] = valeur[0];
}

std::string Caractere(const std::string& h, int32_t octet) {
  char c = h[static_cast<size_t>(octet - 1)];
  return c == '\0' ? std::string() : std::string(1, c);
}

int32_t Nombre(const std::string& h, int32_t octet) { return Decoder_EntierPositif(h.substr(static_cast<size_t>(octet - 1), 2)); }

// Two spaces count as 0; decoded as a number, 0x2020 would give 8224.
int32_t Nombre_OuBlancs(const std::string& h, int32_t octet) {
  return h.compare(static_cast<size_t>(octet - 1), 2, "  ") == 0 ? 0 : Nombre(h, octet);
}

int32_t Long(const std::string& h, int32_t octet) { return Decoder_Long(h.substr(static_cast<size_t>(octet - 1), 4)); }

}  // namespace

std::string Ecrire_Entete(const EnteteBaseColonnes& e) {
  std::string h(kTailleEntete, '\0');
  std::string banniere = e.Banniere.substr(0, kTailleBanniere);
  banniere.resize(kTailleBanniere, ' ');
  Placer(h, 1, banniere);
  Placer(h, 31, Coder_Long(e.FinBase));
  Placer(h, 35, Coder_EntierPositif(e.NbPersonnesTriees));
  Placer(h, 37, Coder_EntierPositif(e.NumeroMaxPersonne));
  Placer(h, 39, Coder_EntierPositif(e.NumeroMaxEvenement));
  Placer(h, 41, Coder_EntierPositif(e.NombreEvenements));
  Placer(h, 43, Coder_EntierPositif(e.NumeroMaxMariage));
  Placer_Caractere(h, 45, e.ModeTri);
  Placer(h, 46, Coder_Entier(e.NombreMotsCles));
  Placer(h, 48, Coder_Entier(e.TypePresentation));
  Placer(h, 50, Coder_Long(e.PositionCarteRepertoireEvenements));
  Placer(h, 54, Coder_Long(e.PositionCarteTriEvenements));
  Placer(h, 58, Coder_Long(e.PositionCarteEvenements));
  Placer(h, 66, Coder_EntierPositif(e.NombreEntreesIndex));
  Placer(h, 101, Coder_EntierPositif(e.NumeroMaxDocument));
  Placer(h, 103, Coder_EntierPositif(e.NombreDocuments));
  // An empty MotClePrenom is stored as "0" and so comes back as "0", not empty.
  Placer_Caractere(h, 105, e.MotClePrenom.empty() ? std::string("0") : e.MotClePrenom);
  Placer_Caractere(h, 106, e.MotCleNom);
  Placer_Caractere(h, 107, e.IndicateurGedcom);
  Placer_Caractere(h, 108, e.IndicateurIdentite);
  // Code and display flag alternate: k = 1 uses bytes 109 and 110 for a person and 129 and 130 for
  // a marriage, and k = 10 ends at 128 and 148.
  for (int k = 1; k <= 10; ++k) {
    Placer_Caractere(h, 107 + 2 * k, e.CodesDonneesIndividu[k - 1]);
    Placer_Caractere(h, 108 + 2 * k, e.AffichageDonneesIndividu[k - 1]);
    Placer_Caractere(h, 127 + 2 * k, e.CodesDonneesMariage[k - 1]);
    Placer_Caractere(h, 128 + 2 * k, e.AffichageDonneesMariage[k - 1]);
  }
  Placer(h, 149, e.DocumentTitre != 0 ? "1" : "0");
  Placer(h, 150, Coder_EntierPositif(e.DocumentTitre));
  Placer(h, 161, Coder_Long(e.PositionDebordementPersonnes));
  Placer(h, 165, Coder_Long(e.PositionDebordementIndex));
  Placer(h, 169, Coder_Long(e.PositionDebordementMariages));
  return h;
}

EnteteBaseColonnes Lire_Entete(const std::string& octets) {
  // A short input is padded with zeros, so no later read goes past the end and missing numbers
  // come out as 0.
  std::string h = octets.substr(0, kTailleEntete);
  h.resize(kTailleEntete, '\0');
  EnteteBaseColonnes e;
  e.Banniere = h.substr(0, kTailleBanniere);
  e.FinBase = Long(h, 31);
  e.NbPersonnesTriees = Nombre(h, 35);
  e.NumeroMaxPersonne = Nombre(h, 37);
  e.NumeroMaxEvenement = Nombre(h, 39);
  e.NombreEvenements = Nombre(h, 41);
  e.NumeroMaxMariage = Nombre(h, 43);
  e.ModeTri = Caractere(h, 45);
  e.NombreMotsCles = Nombre(h, 46);
  e.TypePresentation = Decoder_Entier(h.substr(47, 2));
  e.PositionCarteRepertoireEvenements = Long(h, 50);
  e.PositionCarteTriEvenements = Long(h, 54);
  e.PositionCarteEvenements = Long(h, 58);
  e.NombreEntreesIndex = Nombre_OuBlancs(h, 66);
  e.NumeroMaxDocument = Nombre_OuBlancs(h, 101);
  e.NombreDocuments = Nombre_OuBlancs(h, 103);
  e.MotClePrenom = Caractere(h, 105);
  e.MotCleNom = Caractere(h, 106);
  e.IndicateurGedcom = Caractere(h, 107);
  e.IndicateurIdentite = Caractere(h, 108);
  for (int k = 1; k <= 10; ++k) {
    e.CodesDonneesIndividu[k - 1] = Caractere(h, 107 + 2 * k);
    e.AffichageDonneesIndividu[k - 1] = Caractere(h, 108 + 2 * k);
    e.CodesDonneesMariage[k - 1] = Caractere(h, 127 + 2 * k);
    e.AffichageDonneesMariage[k - 1] = Caractere(h, 128 + 2 * k);
  }
  // Index 148 is byte 149, the flag; without "1" there, the number in bytes 150 and 151 is
  // ignored.
  e.DocumentTitre = h[148] == '1' ? Nombre(h, 150) : 0;
  e.PositionDebordementPersonnes = Long(h, 161);
  e.PositionDebordementIndex = Long(h, 165);
  e.PositionDebordementMariages = Long(h, 169);
  return e;
}

}  // namespace legacy
