/*
 * Writes the display list as text, one record at a time, through a single writer object shared by
 * all the functions. The Ajouter functions format their arguments into a line and hand it to
 * Ecrire, which opens the file and writes the header when NbEnregistrements is 0. That count is
 * the sole sign of a new list: closing or deleting the file does not reset it, so it must be set
 * to 0 before the next chart is written.
 */
#include "charts/liste_affichage.h"

#include <charconv>
#include <system_error>

#include "base/chemins.h"
#include "base/settings_general.h"
#include "charts/r_graphe.h"
#include "common/report_options.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace R_GRAPHE {

int32_t NbEnregistrements = 0;
int32_t CentreCaseX = 0, CentreCaseY = 0;
std::string NomFichier;

namespace {

vb::TextWriter& Fichier() {
  static vb::TextWriter fichier;
  return fichier;
}

std::string Nombre(int32_t n) { return std::to_string(n); }

// The shortest decimal text that reads back as the same Single.
std::string Taille_Texte(float taille) {
  char texte[64];
  // The fixed format keeps exponents out of the file; the largest Single takes 39 digits, which
  // the buffer holds.
  const auto fin = std::to_chars(texte, texte + sizeof texte, taille, std::chars_format::fixed);
  return fin.ec == std::errc() ? std::string(texte, fin.ptr) : "0";
}

// Opens the list when none is open, then counts and writes one record.
void Ecrire(const std::string& enregistrement) {
  vb::TextWriter& fichier = Fichier();
  if (NbEnregistrements == 0) {
    // The list of an earlier chart may still be open on the shared writer.
    fichier.Close();
    NomFichier = vb::JoinPath(DossierTravail, NomBase + ".tvp");
    fichier.Open(NomFichier);
    fichier.Print(Nombre(FeuilletsVerticaux) + "," + Nombre(FeuilletsHorizontaux) + "," + Nombre(HauteurGraphe) +
                  "," + Nombre(LargeurGraphe));
  }
  // The header is not counted, so the file has one line more than the count.
  ++NbEnregistrements;
  fichier.Print(enregistrement);
}

}  // namespace

void Ajouter_Case(const int32_t& X, const int32_t& Y, const int32_t& DemiLargeur, const int32_t& DemiHauteur,
                  const int16_t& Epaisseur, const int32_t& Couleur) {
  CentreCaseX = X;
  CentreCaseY = Y;
  Ecrire("\"C\"," + Nombre(X) + "," + Nombre(Y) + "," + Nombre(DemiLargeur) + "," + Nombre(DemiHauteur) + "," +
         Nombre(Epaisseur) + "," + Nombre(Couleur));
}

void Ajouter_Ligne(const int32_t& X1, const int32_t& Y1, const int32_t& X2, const int32_t& Y2,
                   const int32_t& Couleur) {
  Ecrire("\"L\"," + Nombre(X1) + "," + Nombre(Y1) + "," + Nombre(X2) + "," + Nombre(Y2) + "," + Nombre(Couleur));
}

void Ajouter_Texte(const std::string& Texte, const int32_t& X, const int32_t& Y, const float& Taille) {
  std::string copie;
  // No byte is replaced by more than one, so the copy never outgrows this size.
  copie.reserve(Texte.size());
  for (size_t i = 0; i < Texte.size(); ++i) {
    const char c = Texte[i];
    if (c == '"')
      copie += '\x94';  // the closing quote of Windows-1252
    else if (c == '\r' || c == '\n') {
      copie += '#';
      // Skips the LF of a CR LF pair, so that Jean, CR LF, Martin gives Jean#Martin with a single
      // #.
      if (c == '\r' && i + 1 < Texte.size() && Texte[i + 1] == '\n') ++i;
    } else
      copie += c;
  }
  Ecrire("\"T\",\"" + copie + "\"," + Nombre(X) + "," + Nombre(Y) + "," + Taille_Texte(Taille));
}

void Fermer_ListeAffichage() { Fichier().Close(); }

void Supprimer_ListeAffichage() {
  Fermer_ListeAffichage();
  if (!NomFichier.empty() && vb::FileExists(NomFichier)) vb::Kill(NomFichier);
}

}  // namespace R_GRAPHE
