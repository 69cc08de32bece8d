#include "legacy/record_layer_tvd.h"

#include "base/record_layer.h"
#include "legacy/valeurs.h"
#include "platform/runtime.h"

namespace legacy {

namespace {

// The members still to come fail as a call the layer cannot answer.
[[noreturn]] void Pas_Encore(const char* nom) {
  vb::Raise(vb::ErrInvalidCall, std::string(nom).append(" : pas encore disponible pour les bases .tvd"));
}

class TvdRecordLayer : public RecordLayer {
 public:
  bool Ouvrir_Base() override { Pas_Encore("Ouvrir_Base"); }
  bool Nouvelle_Base() override { Pas_Encore("Nouvelle_Base"); }
  void Fermer_Base() override { Pas_Encore("Fermer_Base"); }
  bool Enregistrer_Base() override { Pas_Encore("Enregistrer_Base"); }
  std::string Lire_Sexe(const int32_t& n) override { return legacy::Lire_Sexe(n); }
  void Ecrire_Sexe(const int32_t& n, const std::string& sexe) override { legacy::Ecrire_Sexe(n, sexe); }
  int32_t Lire_Pere(const int32_t& n) override { return legacy::Lire_Pere(n); }
  int32_t Lire_Mere(const int32_t& n) override { return legacy::Lire_Mere(n); }
  void Ecrire_Pere(const int32_t& n, const int32_t& pere) override { legacy::Ecrire_Pere(n, pere); }
  void Ecrire_Mere(const int32_t& n, const int32_t& mere) override { legacy::Ecrire_Mere(n, mere); }
  std::string Lire_AnneeNaissance(const int32_t& n) override { return legacy::Lire_AnneeNaissance(n); }
  std::string Lire_AnneeDeces(const int32_t& n) override { return legacy::Lire_AnneeDeces(n); }
  void Ecrire_AnneeNaissance(const int32_t& n, const std::string& annee) override { legacy::Ecrire_AnneeNaissance(n, annee); }
  void Ecrire_AnneeDeces(const int32_t& n, const std::string& annee) override { legacy::Ecrire_AnneeDeces(n, annee); }
  std::string Cle_AnneeNaissance(const int32_t& n) override { return legacy::Cle_AnneeNaissance(n); }
  std::string Cle_AnneeDeces(const int32_t& n) override { return legacy::Cle_AnneeDeces(n); }
  std::string Lire_UnionsPersonne(const int32_t&) override { Pas_Encore("Lire_UnionsPersonne"); }
  std::string Lire_EnfantsPersonne(const int32_t&) override { Pas_Encore("Lire_EnfantsPersonne"); }
  std::string Lire_DocumentsPersonne(const int32_t&) override { Pas_Encore("Lire_DocumentsPersonne"); }
  std::string Lire_LiensPersonne(const int32_t&) override { Pas_Encore("Lire_LiensPersonne"); }
  std::string Lire_EvenementsPersonne(const int32_t&) override { Pas_Encore("Lire_EvenementsPersonne"); }
  void Ecrire_UnionsPersonne(const int32_t&, const std::string&) override { Pas_Encore("Ecrire_UnionsPersonne"); }
  void Ecrire_EnfantsPersonne(const int32_t&, const std::string&) override { Pas_Encore("Ecrire_EnfantsPersonne"); }
  void Ecrire_DocumentsPersonne(const int32_t&, const std::string&) override { Pas_Encore("Ecrire_DocumentsPersonne"); }
  void Ecrire_LiensPersonne(const int32_t&, const std::string&) override { Pas_Encore("Ecrire_LiensPersonne"); }
  void Ecrire_EvenementsPersonne(const int32_t&, const std::string&) override { Pas_Encore("Ecrire_EvenementsPersonne"); }
  int32_t Union_Personne(const int32_t&, const int32_t&) override { Pas_Encore("Union_Personne"); }
  int32_t Enfant_Personne(const int32_t&, const int32_t&) override { Pas_Encore("Enfant_Personne"); }
  int32_t Document_Personne(const int32_t&, const int32_t&) override { Pas_Encore("Document_Personne"); }
  int32_t Lien_Personne(const int32_t&, const int32_t&) override { Pas_Encore("Lien_Personne"); }
  int32_t Evenement_Personne(const int32_t&, const int32_t&) override { Pas_Encore("Evenement_Personne"); }
  std::string Lire_CodeLien(const int32_t&, const int32_t&) override { Pas_Encore("Lire_CodeLien"); }
  std::string Libelle_Lien(const int32_t&, const int32_t&) override { Pas_Encore("Libelle_Lien"); }
  std::string Lire_RoleEvenement(const int32_t&, const int32_t&) override { Pas_Encore("Lire_RoleEvenement"); }
  std::string Libelle_RoleEvenement(const int32_t&, const int32_t&) override { Pas_Encore("Libelle_RoleEvenement"); }
  void Maj_UnionsPersonne(const int32_t&, const int32_t&, const std::string&) override { Pas_Encore("Maj_UnionsPersonne"); }
  void Maj_EnfantsPersonne(const int32_t&, const int32_t&, const std::string&) override { Pas_Encore("Maj_EnfantsPersonne"); }
  void Maj_DocumentsPersonne(const int32_t&, const int32_t&, const std::string&) override { Pas_Encore("Maj_DocumentsPersonne"); }
  void Maj_LiensPersonne(const int32_t&, const int32_t&, const std::string&, const std::string&) override { Pas_Encore("Maj_LiensPersonne"); }
  void Maj_EvenementsPersonne(const int32_t&, const int32_t&, const std::string&, const std::string&) override { Pas_Encore("Maj_EvenementsPersonne"); }
  void Trier_EvenementsPersonne(const int32_t&) override { Pas_Encore("Trier_EvenementsPersonne"); }
  std::string Lire_Nom(const int32_t&) override { Pas_Encore("Lire_Nom"); }
  std::string Lire_Prenom(const int32_t&) override { Pas_Encore("Lire_Prenom"); }
  std::string Lire_AutresPrenoms(const int32_t&) override { Pas_Encore("Lire_AutresPrenoms"); }
  std::string Lire_JourNaissanceCode(const int32_t&) override { Pas_Encore("Lire_JourNaissanceCode"); }
  std::string Lire_JourDecesCode(const int32_t&) override { Pas_Encore("Lire_JourDecesCode"); }
  std::string Lire_JourNaissance(const int32_t&) override { Pas_Encore("Lire_JourNaissance"); }
  std::string Lire_JourDeces(const int32_t&) override { Pas_Encore("Lire_JourDeces"); }
  void Ecrire_Identite(const int32_t&, const std::string&) override { Pas_Encore("Ecrire_Identite"); }
  std::string Lire_TextePersonne(const int32_t&) override { Pas_Encore("Lire_TextePersonne"); }
  void Ecrire_TextePersonne(const int32_t&, const std::string&) override { Pas_Encore("Ecrire_TextePersonne"); }
  std::string Lire_LieuNaissance(const int32_t&) override { Pas_Encore("Lire_LieuNaissance"); }
  std::string Lire_LieuDeces(const int32_t&) override { Pas_Encore("Lire_LieuDeces"); }
  std::string Lire_NotesPersonne(const int32_t&) override { Pas_Encore("Lire_NotesPersonne"); }
  void Lire_MotsClesPersonne(const int32_t&, TableMotsCles&) override { Pas_Encore("Lire_MotsClesPersonne"); }
  std::string Lire_TexteComplet(const int32_t&) override { Pas_Encore("Lire_TexteComplet"); }
  std::string Lire_NotesCompletes(const int32_t&) override { Pas_Encore("Lire_NotesCompletes"); }
  std::string Construire_NotesRtf(const int32_t&) override { Pas_Encore("Construire_NotesRtf"); }
  int32_t Lire_Epoux(const int32_t& m) override { return legacy::Lire_Epoux(m); }
  int32_t Lire_Epouse(const int32_t& m) override { return legacy::Lire_Epouse(m); }
  void Ecrire_Epoux(const int32_t& m, const int32_t& personne) override { legacy::Ecrire_Epoux(m, personne); }
  void Ecrire_Epouse(const int32_t& m, const int32_t& personne) override { legacy::Ecrire_Epouse(m, personne); }
  std::string Lire_AnneeDebutMariage(const int32_t& m) override { return legacy::Lire_AnneeDebutMariage(m); }
  std::string Lire_AnneeFinMariage(const int32_t& m) override { return legacy::Lire_AnneeFinMariage(m); }
  void Ecrire_AnneeDebutMariage(const int32_t& m, const std::string& annee) override { legacy::Ecrire_AnneeDebutMariage(m, annee); }
  void Ecrire_AnneeFinMariage(const int32_t& m, const std::string& annee) override { legacy::Ecrire_AnneeFinMariage(m, annee); }
  std::string Cle_AnneeDebutMariage(const int32_t& m) override { return legacy::Cle_AnneeDebutMariage(m); }
  std::string Cle_AnneeFinMariage(const int32_t& m) override { return legacy::Cle_AnneeFinMariage(m); }
  std::string Lire_TexteMariage(const int32_t&) override { Pas_Encore("Lire_TexteMariage"); }
  void Ecrire_TexteMariage(const int32_t&, const std::string&) override { Pas_Encore("Ecrire_TexteMariage"); }
  std::string Lire_JourMariageCode(const int32_t&) override { Pas_Encore("Lire_JourMariageCode"); }
  std::string Lire_JourMariage(const int32_t&) override { Pas_Encore("Lire_JourMariage"); }
  std::string Lire_LieuMariage(const int32_t&) override { Pas_Encore("Lire_LieuMariage"); }
  std::string Lire_NotesMariage(const int32_t&) override { Pas_Encore("Lire_NotesMariage"); }
  void Lire_MotsClesMariage(const int32_t&, TableMotsCles&) override { Pas_Encore("Lire_MotsClesMariage"); }
  std::string Lire_TexteUnions(const int32_t&) override { Pas_Encore("Lire_TexteUnions"); }
  std::string Lire_NotesUnions(const int32_t&) override { Pas_Encore("Lire_NotesUnions"); }
  std::string Dates_LieuMariage(const int32_t&) override { Pas_Encore("Dates_LieuMariage"); }
};

}  // namespace

RecordLayer& Tvd_RecordLayer() {
  static TvdRecordLayer layer;
  return layer;
}

}  // namespace legacy
