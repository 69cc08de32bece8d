// The record layer: the person and marriage records, the base open, create,
// save and close, and the settings readers sit behind this one interface,
// which main() of each program installs at start-up (Telvora2001 the .tv2
// layer of base/, Telvora99 the earlier edition's). Everything else calls
// the free procedures below, which go to the installed layer.
#pragma once

#include <cstdint>
#include <string>

class RecordLayer {
 public:
  virtual ~RecordLayer() = default;

  // ---- the base (CheminBase and CheminJournal set by the caller) ----------
  virtual bool Ouvrir_Base() = 0;
  virtual bool Nouvelle_Base() = 0;
  virtual void Fermer_Base() = 0;
  virtual bool Enregistrer_Base() = 0;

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
  // The person lists and texts, the marriage records and the settings
  // readers join this interface with their stores.
};

// The layer in use; run-time error 5 when none is installed.
RecordLayer& Records();
// Installs a layer (nullptr: none); returns the previous one.
RecordLayer* InstallRecordLayer(RecordLayer* layer);
// The layer of the current edition, over the .tv2 base file.
RecordLayer& Tv2RecordLayer();

bool Ouvrir_Base();
bool Nouvelle_Base();
void Fermer_Base();
bool Enregistrer_Base();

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
