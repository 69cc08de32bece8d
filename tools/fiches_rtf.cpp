// Writes RTF sheets of a base into one document, to look at them in a word
// processor: the full sheet of a person (with every data item, a second
// union, a rich-text note and the sheets of its events and documents after
// it), then quick-list rows of the base's first persons, events and
// documents. The base is copied first; the additions go into the copy only.
// Usage: fiches_rtf <base.tv2> <person number> <out.rtf>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/base_file.h"
#include "base/events.h"
#include "base/marriages.h"
#include "base/person_lists.h"
#include "base/personne.h"
#include "base/record_layer.h"
#include "common/report_options.h"
#include "platform/rtf.h"
#include "reports/html_rtf/r_rtf.h"
#include "reports/html_rtf/rtf_fiches.h"
#include "reports/html_rtf/rtf_personne.h"
#include "tools/copie_base.h"

namespace {

// A note with a bold, centred first line, an italic word and accents.
std::string Note() {
  rtf::Document note;
  rtf::Paragraph titre;
  titre.alignment = rtf::Alignment::Center;
  titre.runs = {{"Notes de famille", rtf::Format(true)}};
  rtf::Paragraph texte;
  texte.runs = {{"D'après le curé de Saint-Étienne, il fut ", {}},
                {"tisserand", rtf::Format(false, true)},
                {" à Lyon ; ses frères {Noël et Zoé} restèrent à la ferme.", {}}};
  note.paragraphs = {titre, texte};
  return rtf::Write(note);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fiches_rtf <base.tv2> <person number> <out.rtf>\n");
    return 2;
  }
  const std::string sortie = argv[3];
  const std::string copie = sortie + ".tv2";
  if (!Ouvrir_CopieBase(argv[1], copie)) return 1;
  const int32_t personne = std::atoi(argv[2]);
  // A second union, to show the union letters.
  Ajouter_Union(personne, 12, "1910", "ABT 12 MAR @Saint-Étienne");
  Ecrire_TextePersonne(personne, Lire_TextePersonne(personne).substr(0, Lire_TextePersonne(personne).find('\r')) +
                                     "\r\n" + Note());
  Ajouter_DocumentsEvenement(Evenement_Personne(personne, 1));

  ImprParents = ImprEnfants = ImprConjoints = ImprTexte = ImprLiens = ImprDocuments = ImprEvenements =
      ImprFratrie = 1;
  FichesEvenements = FichesDocuments = 1;
  Rtf88().Open(sortie);
  RTF_EnteteDocument("DejaVu Serif");
  RTF_EntetePage("Fiche individuelle de la famille");
  ListeRapide = 0;
  std::string entete = "Sosa 2#Père du sujet#";
  RTF_Personne(personne, entete);
  ListeRapide = 1;
  for (int32_t n = 1; n <= 12 && n <= NumeroMaxPersonne; ++n) {
    std::string e = n % 3 == 0 ? "Génération " + std::to_string(n / 3) + "#Branche paternelle#" : "";
    RTF_Personne(n, e);
  }
  for (int32_t e = 1; e <= 12 && e <= NumeroMaxEvenement; ++e) RTF_Evenement(e);
  for (int32_t d = 1; d <= NumeroMaxDocument; ++d) RTF_Document(d);
  RTF_FinDocument();
  Fermer_CopieBase(copie);
  return 0;
}
