// The printed reports made of a run of person sheets, each with a label of
// its own (and the individual sheet report): the ancestors and the descendants of PersonneRapport, the
// persons of the tree viewer's boxes (kinship) and the persons of a search
// result. With FichesConjoints each sheet is followed by the sheets of the
// person's spouses (a union without the other spouse gives none); the
// events and documents the sheets marked follow the last sheet, each once
// (FichesEvenements, FichesDocuments). The execution frame shows while they
// run; the stop request is honoured after (ancestors, kinship) or before
// (descendants, search result) each entry: a stopped report ends the job
// itself (Terminer_Impression), with no marked records.
#pragma once

#include <cstdint>
#include <string>

// The ancestors (descendants) of PersonneRapport over `generations`
// generations, in the order of sort kind `tri` (0 the walk, 1 generation, 2
// birth year, 3 name), in font `police`. Nothing at all without a report
// person; a stop during the search prints nothing. Labels: the root
// "Génération  1 - Sosa  1" (descendants "Génération  1"), the other entries
// every place of the person in the tree. An ancestor's spouse who is the
// other parent of the child it was reached through is left out (that
// person has an entry of its own). On a normal end the caller ends the job
// (Terminer_Impression).
void Impression_Ascendants(const int16_t& tri, const int16_t& generations, const std::string& police);
void Impression_Descendants(const int16_t& tri, const int16_t& generations, const std::string& police);

// The family of `personne` as one job titled message 746 (its name), in
// font `police`: its own sheet, then its parents' ("Père", "Mère"), its
// spouses' and its children's sheets ("Enfant k - Fils"), the spouses of
// the children with FichesConjoints, and the marked events and documents.
// With FichesCouples a person with unions gets the couple sheets of its
// unions in place of its own, the parents one couple sheet when the father
// has a union with the mother, and no spouse sheets are printed. The stop
// request is honoured after the person, after the parents and after the
// spouses; a stop ends the job here. On a normal end the caller ends the job.
void Impression_Famille(const int32_t& personne, const std::string& police);

// The kinship report of the tree viewer, from its six lists of packed
// numbers (the persons as the edition packs record numbers, the others 4
// characters each, Coder_Long): the person of each box, its
// first and second linked boxes (0 none), its level, the boxes row after row
// and the number of positions of each row. Row k of R shows the boxes of
// level R - k + 1; another box in it is passed over. Each box is labelled
// "fils de"/"fille de"/"enfant de" its first linked person, " et de " its
// second. In NomPolice; the job is ended here, also on a normal end.
void Impression_Parente(const std::string& VisuPersonnes, const std::string& VisuLiens1,
                        const std::string& VisuLiens2, const std::string& VisuNiveaux, const std::string& VisuOrdre,
                        const std::string& VisuRangees);

// The persons of a search result `liste` (person numbers as the edition
// packs them), titled
// motCle + " " + cherche, each labelled with the data that matched
// (Lignes_Recherche, MarqueDonnee); a person listed several times in a row
// gets one sheet. In NomPolice. On a normal end the frame stays shown and
// the job open: the caller may print another list into it (which starts on
// a new page with its own header), then hides the frame and ends the job.
void Impression_ListeRecherche(const std::string& liste, const std::string& motCle, const std::string& cherche);

// The individual sheet report "Fiche de <name>" of `personne` in font
// `police`: with FichesCouples and at least one union, the couple sheets of
// its unions (at most 200) and no person or spouse sheet; otherwise its
// sheet, then with FichesConjoints its spouses' sheets ("Conjointe",
// "Conjoint"). A stop is honoured after the person sheet and after the
// spouses'. Nothing at all for person 0. The caller ends the job.
void Impression_FicheIndividuelle(const int32_t& personne, const std::string& police);
