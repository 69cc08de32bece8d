// The RTF reports made of person sheets (reports/html_rtf/r_rtf.h): each
// writes one document to CheminSortie with the execution frame shown, one
// person sheet per person of the report with a heading that tells its place
// in it, the spouses', events' and documents' sheets the options ask for
// (FichesConjoints, FichesEvenements, FichesDocuments), then offers to open
// the finished document (RTF_OffrirDocument). A stop request, honoured
// after each unit of work, leaves the document without its closing brace,
// hides the frame and asks nothing. A union without the other spouse gives
// no spouse sheet.
#pragma once

#include <cstdint>
#include <string>

// The events of `liste` (event numbers as the edition packs them), titled "Événements :":
// their sheets in list order, then with FichesEvenements the sheets of
// their participants in the person order, each followed by its events not
// yet written (every event once in the document), then with FichesDocuments
// the documents of the listed events and of the sheets, in title order.
void RTF_ListeEvenements(const std::string& liste, const std::string& police);
// The family of `personne` ("Famille de <name>"): its sheet, its parents'
// ("Père", "Mère"), its spouses' ("Conjoint", "Conjointe"), its children's
// ("Enfant k - Fils") with FichesConjoints their spouses'. Nothing for 0.
void RTF_Famille(const int32_t& personne, const std::string& police);
// The ancestors (descendants) of PersonneRapport over `generations`
// generations in the order of sort kind `tri`; the root is headed
// "Génération 1 - Sosa 1" ("Génération 1"), the other entries by their
// places in the tree. An ancestor's spouse who is the other parent of the
// child it was reached through has an entry of its own and no spouse sheet.
// Nothing without a report person; a stop during the search writes nothing.
void RTF_Ascendants(const int16_t& tri, const int16_t& generations, const std::string& police);
void RTF_Descendants(const int16_t& tri, const int16_t& generations, const std::string& police);
// The kinship report of the tree viewer in NomPolice, from its six lists of
// packed numbers (as Impression_Parente, reports/print/rapports_personnes.h).
void RTF_Parente(const std::string& VisuPersonnes, const std::string& VisuLiens1, const std::string& VisuLiens2,
                 const std::string& VisuNiveaux, const std::string& VisuOrdre, const std::string& VisuRangees);
// "Fiche de <name>": the sheet of `personne`, then with FichesConjoints its
// spouses' headed "Conjoint"/"Conjointe". Nothing for 0.
void RTF_FicheIndividuelle(const int32_t& personne, const std::string& police);
// The persons of a search result `liste` (person numbers as the edition
// packs them), headed by
// the data that matched (Lignes_Recherche, MarqueDonnee) under the page
// header motCle + " " + cherche; equal neighbours give one sheet. The
// caller opens #88 and writes the document head before, and after it hides
// the frame, ends the document (RTF_FinDocument) and offers it
// (RTF_OffrirDocument) unless DemandeArret is set. The frame stays shown.
void RTF_ListeRecherche(const std::string& liste, const std::string& motCle, const std::string& cherche);

// Question 569; on Yes CheminSortie opened in the desktop's program for its
// type, message 701 when that fails.
void RTF_OffrirDocument();

// Installs the family, individual, ancestor and descendant documents as the
// report command's RTF back-ends (reports/voies_rapports.h).
void Installer_VoiesRtf();
