// The record layer: the person and marriage records, the base open, create,
// save and close, and the settings readers sit behind this one interface,
// which main() of each program installs at start-up (Telvora2001 the .tv2
// layer of base/, Telvora99 the earlier edition's). Everything else calls
// the free procedures below, which go to the installed layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/person_texts.h"

class RecordLayer {
 public:
  virtual ~RecordLayer() = default;

  // ---- the base (CheminBase and CheminJournal set by the caller) ----------
  virtual bool Ouvrir_Base() = 0;
  virtual bool Nouvelle_Base() = 0;
  // The text of the message that refuses `octets`, the whole of the file
  // `chemin`, as a base of this layer: "" when what the open checks first
  // (its header, and what the header points at) can be a base's.
  virtual std::string Refus_Fichier(std::string_view octets, const std::string& chemin) = 0;
  virtual void Fermer_Base() = 0;
  virtual bool Enregistrer_Base() = 0;

  // Every creator of persons calls this once NumeroMaxPersonne has been
  // raised from ancienMax: the earlier edition reserves its person overflow
  // area when the highest number passes 32,000; the .tv2 layer has nothing
  // to do.
  virtual void Maj_DebordementPersonnes(const int32_t& ancienMax) = 0;
  // A hint that person n is read soon, in steps: 0 its record, 1 what its
  // record points to, 2 the records of its unions and children (as
  // Personne::Annoncer_Personne). Nothing is read, changed or counted; a
  // layer may ignore it.
  virtual void Annoncer_Personne(const int32_t&, int) {}

  // ---- person records --------------------------------------------------------
  virtual std::string Lire_Sexe(const int32_t& n) = 0;
  virtual void Ecrire_Sexe(const int32_t& n, const std::string& sexe) = 0;
  virtual int32_t Lire_Pere(const int32_t& n) = 0;
  virtual int32_t Lire_Mere(const int32_t& n) = 0;
  virtual void Ecrire_Pere(const int32_t& n, const int32_t& pere) = 0;
  virtual void Ecrire_Mere(const int32_t& n, const int32_t& mere) = 0;
  virtual std::string Lire_AnneeNaissance(const int32_t& n) = 0;
  virtual std::string Lire_AnneeDeces(const int32_t& n) = 0;
  virtual void Ecrire_AnneeNaissance(const int32_t& n, const std::string& annee) = 0;
  virtual void Ecrire_AnneeDeces(const int32_t& n, const std::string& annee) = 0;
  virtual std::string Cle_AnneeNaissance(const int32_t& n) = 0;
  virtual std::string Cle_AnneeDeces(const int32_t& n) = 0;

  // ---- person lists and texts ------------------------------------------------
  virtual std::string Lire_UnionsPersonne(const int32_t& n) = 0;
  virtual std::string Lire_EnfantsPersonne(const int32_t& n) = 0;
  virtual std::string Lire_DocumentsPersonne(const int32_t& n) = 0;
  virtual std::string Lire_LiensPersonne(const int32_t& n) = 0;
  virtual std::string Lire_EvenementsPersonne(const int32_t& n) = 0;
  virtual void Ecrire_UnionsPersonne(const int32_t& n, const std::string& liste) = 0;
  virtual void Ecrire_EnfantsPersonne(const int32_t& n, const std::string& liste) = 0;
  virtual void Ecrire_DocumentsPersonne(const int32_t& n, const std::string& liste) = 0;
  virtual void Ecrire_LiensPersonne(const int32_t& n, const std::string& liste) = 0;
  virtual void Ecrire_EvenementsPersonne(const int32_t& n, const std::string& liste) = 0;
  virtual int32_t Union_Personne(const int32_t& n, const int32_t& k) = 0;
  virtual int32_t Enfant_Personne(const int32_t& n, const int32_t& k) = 0;
  virtual int32_t Document_Personne(const int32_t& n, const int32_t& k) = 0;
  virtual int32_t Lien_Personne(const int32_t& n, const int32_t& k) = 0;
  virtual int32_t Evenement_Personne(const int32_t& n, const int32_t& k) = 0;
  virtual std::string Lire_CodeLien(const int32_t& n, const int32_t& k) = 0;
  virtual std::string Libelle_Lien(const int32_t& n, const int32_t& k) = 0;
  virtual std::string Lire_RoleEvenement(const int32_t& n, const int32_t& k) = 0;
  virtual std::string Libelle_RoleEvenement(const int32_t& n, const int32_t& k) = 0;
  virtual void Maj_UnionsPersonne(const int32_t& n, const int32_t& mariage, const std::string& op) = 0;
  virtual void Maj_EnfantsPersonne(const int32_t& n, const int32_t& enfant, const std::string& op) = 0;
  virtual void Maj_DocumentsPersonne(const int32_t& n, const int32_t& document, const std::string& op) = 0;
  virtual void Maj_LiensPersonne(const int32_t& n, const int32_t& autre, const std::string& texte, const std::string& op) = 0;
  virtual void Maj_EvenementsPersonne(const int32_t& n, const int32_t& evenement, const std::string& role, const std::string& op) = 0;
  virtual void Trier_EvenementsPersonne(const int32_t& n) = 0;
  virtual std::string Lire_Nom(const int32_t& n) = 0;
  virtual std::string Lire_Prenom(const int32_t& n) = 0;
  virtual std::string Lire_AutresPrenoms(const int32_t& n) = 0;
  virtual std::string Lire_JourNaissanceCode(const int32_t& n) = 0;
  virtual std::string Lire_JourDecesCode(const int32_t& n) = 0;
  virtual void Ecrire_Identite(const int32_t& n, const std::string& texte) = 0;
  // Whether the identity texts of the open base may hold the day-months of
  // an older version (an earlier-edition base upgraded from before 97.0),
  // so that a person saved gets its identity written again in this form.
  virtual bool Identites_AncienneForme() { return false; }
  // The longest identity text the layer stores and reads back: past it,
  // Ecrire_Identite cuts the text (Identite_Stockable).
  virtual size_t Longueur_IdentiteMax() { return Personne::kLongueurIdentiteMax; }
  virtual std::string Lire_TextePersonne(const int32_t& n) = 0;
  virtual void Ecrire_TextePersonne(const int32_t& n, const std::string& texte) = 0;

  // ---- marriage records --------------------------------------------------------
  virtual int32_t Lire_Epoux(const int32_t& m) = 0;
  virtual int32_t Lire_Epouse(const int32_t& m) = 0;
  virtual void Ecrire_Epoux(const int32_t& m, const int32_t& personne) = 0;
  virtual void Ecrire_Epouse(const int32_t& m, const int32_t& personne) = 0;
  virtual std::string Lire_AnneeDebutMariage(const int32_t& m) = 0;
  virtual std::string Lire_AnneeFinMariage(const int32_t& m) = 0;
  virtual void Ecrire_AnneeDebutMariage(const int32_t& m, const std::string& annee) = 0;
  virtual void Ecrire_AnneeFinMariage(const int32_t& m, const std::string& annee) = 0;
  virtual std::string Cle_AnneeDebutMariage(const int32_t& m) = 0;
  virtual std::string Cle_AnneeFinMariage(const int32_t& m) = 0;
  virtual std::string Lire_TexteMariage(const int32_t& m) = 0;
  virtual void Ecrire_TexteMariage(const int32_t& m, const std::string& texte) = 0;

  // Whether union m has a text, its text read being texte: the current
  // edition tells by the text, the earlier one by the text's position.
  virtual bool TexteMariage_Present(const int32_t& m, const std::string& texte) = 0;

  // Whether every person and union block the layer holds in memory is as
  // the base file holds it, so that reading records, in whatever order,
  // writes nothing to the file. A layer that cannot tell answers false.
  virtual bool Fiches_AuDisque() { return false; }

  // ---- the settings readers ------------------------------------------------------
  // The start-up reader (the main window's load) and the per-base reader
  // (section: the base's full path), with the earlier edition's INI files
  // taken over where it has them.
  virtual void Lire_Reglages() = 0;
  virtual void Lire_ReglagesBase(const std::string& section) = 0;
};

// The layer in use; run-time error 5 when none is installed.
RecordLayer& Records();
// Installs a layer (nullptr: none); returns the previous one.
RecordLayer* InstallRecordLayer(RecordLayer* layer);
// The layer of the current edition, over the .tv2 base file.
RecordLayer& Tv2RecordLayer();

bool Ouvrir_Base();
bool Nouvelle_Base();
std::string Refus_Fichier(std::string_view octets, const std::string& chemin);
void Fermer_Base();
bool Enregistrer_Base();
void Maj_DebordementPersonnes(const int32_t& ancienMax);
void Annoncer_Personne(const int32_t& n, int etape);

// The readers derived from the texts and lists (places, notes, keyword
// tables, the unions' texts ...) are plain procedures over the members
// (base/derived_readers.cpp), the same for both layers.

std::string Lire_Sexe(const int32_t& n);
void Ecrire_Sexe(const int32_t& n, const std::string& sexe);
int32_t Lire_Pere(const int32_t& n);
int32_t Lire_Mere(const int32_t& n);
void Ecrire_Pere(const int32_t& n, const int32_t& pere);
void Ecrire_Mere(const int32_t& n, const int32_t& mere);
std::string Lire_AnneeNaissance(const int32_t& n);
std::string Lire_AnneeDeces(const int32_t& n);
void Ecrire_AnneeNaissance(const int32_t& n, const std::string& annee);
void Ecrire_AnneeDeces(const int32_t& n, const std::string& annee);
std::string Cle_AnneeNaissance(const int32_t& n);
std::string Cle_AnneeDeces(const int32_t& n);

std::string Lire_UnionsPersonne(const int32_t& n);
std::string Lire_EnfantsPersonne(const int32_t& n);
std::string Lire_DocumentsPersonne(const int32_t& n);
std::string Lire_LiensPersonne(const int32_t& n);
std::string Lire_EvenementsPersonne(const int32_t& n);
void Ecrire_UnionsPersonne(const int32_t& n, const std::string& liste);
void Ecrire_EnfantsPersonne(const int32_t& n, const std::string& liste);
void Ecrire_DocumentsPersonne(const int32_t& n, const std::string& liste);
void Ecrire_LiensPersonne(const int32_t& n, const std::string& liste);
void Ecrire_EvenementsPersonne(const int32_t& n, const std::string& liste);
int32_t Union_Personne(const int32_t& n, const int32_t& k);
int32_t Enfant_Personne(const int32_t& n, const int32_t& k);
int32_t Document_Personne(const int32_t& n, const int32_t& k);
int32_t Lien_Personne(const int32_t& n, const int32_t& k);
int32_t Evenement_Personne(const int32_t& n, const int32_t& k);
std::string Lire_CodeLien(const int32_t& n, const int32_t& k);
std::string Libelle_Lien(const int32_t& n, const int32_t& k);
std::string Lire_RoleEvenement(const int32_t& n, const int32_t& k);
std::string Libelle_RoleEvenement(const int32_t& n, const int32_t& k);
void Maj_UnionsPersonne(const int32_t& n, const int32_t& mariage, const std::string& op);
void Maj_EnfantsPersonne(const int32_t& n, const int32_t& enfant, const std::string& op);
void Maj_DocumentsPersonne(const int32_t& n, const int32_t& document, const std::string& op);
void Maj_LiensPersonne(const int32_t& n, const int32_t& autre, const std::string& texte, const std::string& op);
void Maj_EvenementsPersonne(const int32_t& n, const int32_t& evenement, const std::string& role, const std::string& op);
void Trier_EvenementsPersonne(const int32_t& n);
std::string Lire_Nom(const int32_t& n);
std::string Lire_Prenom(const int32_t& n);
std::string Lire_AutresPrenoms(const int32_t& n);
std::string Lire_JourNaissanceCode(const int32_t& n);
std::string Lire_JourDecesCode(const int32_t& n);
std::string Lire_JourNaissance(const int32_t& n);
std::string Lire_JourDeces(const int32_t& n);
void Ecrire_Identite(const int32_t& n, const std::string& texte);
bool Identites_AncienneForme();
size_t Longueur_IdentiteMax();
std::string Lire_TextePersonne(const int32_t& n);
void Ecrire_TextePersonne(const int32_t& n, const std::string& texte);
std::string Lire_LieuNaissance(const int32_t& n);
std::string Lire_LieuDeces(const int32_t& n);
std::string Lire_NotesPersonne(const int32_t& n);
void Lire_MotsClesPersonne(const int32_t& n, TableMotsCles& table);
std::string Lire_TexteComplet(const int32_t& n);
std::string Lire_NotesCompletes(const int32_t& n);
std::string Construire_NotesRtf(const int32_t& n);
int32_t Lire_Epoux(const int32_t& m);
int32_t Lire_Epouse(const int32_t& m);
void Ecrire_Epoux(const int32_t& m, const int32_t& personne);
void Ecrire_Epouse(const int32_t& m, const int32_t& personne);
std::string Lire_AnneeDebutMariage(const int32_t& m);
std::string Lire_AnneeFinMariage(const int32_t& m);
void Ecrire_AnneeDebutMariage(const int32_t& m, const std::string& annee);
void Ecrire_AnneeFinMariage(const int32_t& m, const std::string& annee);
std::string Cle_AnneeDebutMariage(const int32_t& m);
std::string Cle_AnneeFinMariage(const int32_t& m);
std::string Lire_TexteMariage(const int32_t& m);
void Ecrire_TexteMariage(const int32_t& m, const std::string& texte);
std::string Lire_JourMariageCode(const int32_t& m);
std::string Lire_JourMariage(const int32_t& m);
std::string Lire_LieuMariage(const int32_t& m);
std::string Lire_NotesMariage(const int32_t& m);
void Lire_MotsClesMariage(const int32_t& m, TableMotsCles& table);
std::string Lire_TexteUnions(const int32_t& n);
std::string Lire_NotesUnions(const int32_t& n);
std::string Dates_LieuMariage(const int32_t& m);
