#include "base/record_layer.h"

#include "base/ouverture.h"
#include "base/personne.h"
#include "platform/runtime.h"

namespace {

class Tv2Layer final : public RecordLayer {
 public:
  bool Ouvrir_Base() override { return Ouverture::Ouvrir_Base(); }
  bool Nouvelle_Base() override { return Ouverture::Nouvelle_Base(); }
  void Fermer_Base() override { Ouverture::Fermer_Base(); }
  bool Enregistrer_Base() override { return Ouverture::Enregistrer_Base(); }

  std::string Lire_Sexe(const int32_t& n) override { return Personne::Lire_Sexe(n); }
  void Ecrire_Sexe(const int32_t& n, const std::string& s) override { Personne::Ecrire_Sexe(n, s); }
  int32_t Lire_Pere(const int32_t& n) override { return Personne::Lire_Pere(n); }
  int32_t Lire_Mere(const int32_t& n) override { return Personne::Lire_Mere(n); }
  void Ecrire_Pere(const int32_t& n, const int32_t& p) override { Personne::Ecrire_Pere(n, p); }
  void Ecrire_Mere(const int32_t& n, const int32_t& m) override { Personne::Ecrire_Mere(n, m); }
  std::string Lire_AnneeNaissance(const int32_t& n) override { return Personne::Lire_AnneeNaissance(n); }
  std::string Lire_AnneeDeces(const int32_t& n) override { return Personne::Lire_AnneeDeces(n); }
  void Ecrire_AnneeNaissance(const int32_t& n, const std::string& a) override { Personne::Ecrire_AnneeNaissance(n, a); }
  void Ecrire_AnneeDeces(const int32_t& n, const std::string& a) override { Personne::Ecrire_AnneeDeces(n, a); }
  std::string Cle_AnneeNaissance(const int32_t& n) override { return Personne::Cle_AnneeNaissance(n); }
  std::string Cle_AnneeDeces(const int32_t& n) override { return Personne::Cle_AnneeDeces(n); }
};

RecordLayer* g_layer = nullptr;

}  // namespace

RecordLayer& Tv2RecordLayer() {
  static Tv2Layer layer;
  return layer;
}

RecordLayer& Records() {
  if (!g_layer) vb::Raise(vb::ErrInvalidCall, "Aucune couche d'enregistrements installée");
  return *g_layer;
}

RecordLayer* InstallRecordLayer(RecordLayer* layer) {
  RecordLayer* previous = g_layer;
  g_layer = layer;
  return previous;
}

bool Ouvrir_Base() { return Records().Ouvrir_Base(); }
bool Nouvelle_Base() { return Records().Nouvelle_Base(); }
void Fermer_Base() { Records().Fermer_Base(); }
bool Enregistrer_Base() { return Records().Enregistrer_Base(); }

std::string Lire_Sexe(const int32_t& n) { return Records().Lire_Sexe(n); }
void Ecrire_Sexe(const int32_t& n, const std::string& sexe) { Records().Ecrire_Sexe(n, sexe); }
int32_t Lire_Pere(const int32_t& n) { return Records().Lire_Pere(n); }
int32_t Lire_Mere(const int32_t& n) { return Records().Lire_Mere(n); }
void Ecrire_Pere(const int32_t& n, const int32_t& pere) { Records().Ecrire_Pere(n, pere); }
void Ecrire_Mere(const int32_t& n, const int32_t& mere) { Records().Ecrire_Mere(n, mere); }
std::string Lire_AnneeNaissance(const int32_t& n) { return Records().Lire_AnneeNaissance(n); }
std::string Lire_AnneeDeces(const int32_t& n) { return Records().Lire_AnneeDeces(n); }
void Ecrire_AnneeNaissance(const int32_t& n, const std::string& a) { Records().Ecrire_AnneeNaissance(n, a); }
void Ecrire_AnneeDeces(const int32_t& n, const std::string& a) { Records().Ecrire_AnneeDeces(n, a); }
std::string Cle_AnneeNaissance(const int32_t& n) { return Records().Cle_AnneeNaissance(n); }
std::string Cle_AnneeDeces(const int32_t& n) { return Records().Cle_AnneeDeces(n); }
