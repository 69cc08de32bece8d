// Test support: a record layer that forwards every member to another one
// and writes down each call of Maj_DebordementPersonnes with the highest
// person number at that moment, so that a test sees that a creator of
// persons tells the layer each time it raises that number; a test may also
// make the close of the base fail.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "base/fermeture_fichiers.h"
#include "base/record_layer.h"

namespace testing_support {

// The calls, each as (ancienMax, NumeroMaxPersonne at the call).
using AppelsDebordement = std::vector<std::pair<int32_t, int32_t>>;

// Stands in for the wrapped layer wherever a RecordLayer is expected. It inherits
// FermetureFichiers as well, so a cast from RecordLayer to that interface also works on the spy.
// Only calls made through the spy are seen: when the wrapped layer calls one of its own members,
// the call stays inside it and is not recorded.
class EspionDebordement final : public RecordLayer, public FermetureFichiers {
 public:
  // Keeps a reference and takes no ownership, so the wrapped layer must outlive the spy.
  explicit EspionDebordement(RecordLayer& couche) : couche_(couche) {}
  // Entries are in call order and the class only appends to them. A test interested in one step
  // must clear the list, or note its size, beforehand.
  AppelsDebordement appels;
  // Run at each Fermer_Base before it is forwarded (a test makes it fail).
  void (*avantFermerBase)() = nullptr;

  // Each member must pass its arguments on unchanged and return the wrapped layer's answer. A
  // virtual member with a default body added to RecordLayer needs its forward here too, or the spy
  // would run the default instead of the wrapped layer's version.
  bool Ouvrir_Base() override { return couche_.Ouvrir_Base(); }
  bool Nouvelle_Base() override { return couche_.Nouvelle_Base(); }
  std::string Refus_Fichier(std::string_view octets, const std::string& chemin) override {
    return couche_.Refus_Fichier(octets, chemin);
  }
  // An exception thrown by avantFermerBase leaves before the forward, so the wrapped layer is not
  // closed and a test sees the state after a failed close. With a null pointer the call goes
  // straight through. Being a plain function pointer, the hook accepts a lambda only if it
  // captures nothing.
  void Fermer_Base() override {
    if (avantFermerBase) avantFermerBase();
    couche_.Fermer_Base();
  }
  // The wrapped layer is known only as a RecordLayer, hence the cast across to the other
  // interface. On a reference a failed cast throws std::bad_cast, so a layer without
  // FermetureFichiers cannot be closed this way. The spy does not run avantFermerBase on this
  // path.
  void Fermer_Fichiers() override { dynamic_cast<FermetureFichiers&>(couche_).Fermer_Fichiers(); }
  bool Enregistrer_Base() override { return couche_.Enregistrer_Base(); }
  void Maj_DebordementPersonnes(const int32_t& ancienMax) override {
    // Recorded before the forward, so the pair shows the numbers as the caller left them, whatever
    // the layer does next. A caller that raised NumeroMaxPersonne from 10 to 12 and passes 10
    // gives (10, 12); one that calls before raising it gives (10, 10). The pair holds copies, so a
    // later change to either variable does not alter it.
    appels.push_back({ancienMax, NumeroMaxPersonne});
    couche_.Maj_DebordementPersonnes(ancienMax);
  }
  // From here on the members only forward: nothing is recorded or checked, and a number out of
  // range gets whatever answer the wrapped layer gives.
  std::string Lire_Sexe(const int32_t& n) override { return couche_.Lire_Sexe(n); }
  void Ecrire_Sexe(const int32_t& n, const std::string& sexe) override { couche_.Ecrire_Sexe(n, sexe); }
  int32_t Lire_Pere(const int32_t& n) override { return couche_.Lire_Pere(n); }
  int32_t Lire_Mere(const int32_t& n) override { return couche_.Lire_Mere(n); }
  void Ecrire_Pere(const int32_t& n, const int32_t& pere) override { couche_.Ecrire_Pere(n, pere); }
  void Ecrire_Mere(const int32_t& n, const int32_t& mere) override { couche_.Ecrire_Mere(n, mere); }
  std::string Lire_AnneeNaissance(const int32_t& n) override { return couche_.Lire_AnneeNaissance(n); }
  std::string Lire_AnneeDeces(const int32_t& n) override { return couche_.Lire_AnneeDeces(n); }
  void Ecrire_AnneeNaissance(const int32_t& n, const std::string& annee) override { couche_.Ecrire_AnneeNaissance(n, annee); }
  void Ecrire_AnneeDeces(const int32_t& n, const std::string& annee) override { couche_.Ecrire_AnneeDeces(n, annee); }
  std::string Cle_AnneeNaissance(const int32_t& n) override { return couche_.Cle_AnneeNaissance(n); }
  std::string Cle_AnneeDeces(const int32_t& n) override { return couche_.Cle_AnneeDeces(n); }
  std::string Lire_UnionsPersonne(const int32_t& n) override { return couche_.Lire_UnionsPersonne(n); }
  std::string Lire_EnfantsPersonne(const int32_t& n) override { return couche_.Lire_EnfantsPersonne(n); }
  std::string Lire_DocumentsPersonne(const int32_t& n) override { return couche_.Lire_DocumentsPersonne(n); }
  std::string Lire_LiensPersonne(const int32_t& n) override { return couche_.Lire_LiensPersonne(n); }
  std::string Lire_EvenementsPersonne(const int32_t& n) override { return couche_.Lire_EvenementsPersonne(n); }
  // The list goes through as the encoded string received; the spy neither decodes it nor counts
  // its entries.
  void Ecrire_UnionsPersonne(const int32_t& n, const std::string& liste) override { couche_.Ecrire_UnionsPersonne(n, liste); }
  void Ecrire_EnfantsPersonne(const int32_t& n, const std::string& liste) override { couche_.Ecrire_EnfantsPersonne(n, liste); }
  void Ecrire_DocumentsPersonne(const int32_t& n, const std::string& liste) override { couche_.Ecrire_DocumentsPersonne(n, liste); }
  void Ecrire_LiensPersonne(const int32_t& n, const std::string& liste) override { couche_.Ecrire_LiensPersonne(n, liste); }
  void Ecrire_EvenementsPersonne(const int32_t& n, const std::string& liste) override { couche_.Ecrire_EvenementsPersonne(n, liste); }
  // The rank k is passed on as it is, so its first value and the answer past the end are the
  // wrapped layer's rules.
  int32_t Union_Personne(const int32_t& n, const int32_t& k) override { return couche_.Union_Personne(n, k); }
  int32_t Enfant_Personne(const int32_t& n, const int32_t& k) override { return couche_.Enfant_Personne(n, k); }
  int32_t Document_Personne(const int32_t& n, const int32_t& k) override { return couche_.Document_Personne(n, k); }
  int32_t Lien_Personne(const int32_t& n, const int32_t& k) override { return couche_.Lien_Personne(n, k); }
  int32_t Evenement_Personne(const int32_t& n, const int32_t& k) override { return couche_.Evenement_Personne(n, k); }
  std::string Lire_CodeLien(const int32_t& n, const int32_t& k) override { return couche_.Lire_CodeLien(n, k); }
  std::string Libelle_Lien(const int32_t& n, const int32_t& k) override { return couche_.Libelle_Lien(n, k); }
  std::string Lire_RoleEvenement(const int32_t& n, const int32_t& k) override { return couche_.Lire_RoleEvenement(n, k); }
  std::string Libelle_RoleEvenement(const int32_t& n, const int32_t& k) override { return couche_.Libelle_RoleEvenement(n, k); }
  // The operation code in op is not interpreted here, so a code the wrapped layer does not know is
  // not caught by the spy.
  void Maj_UnionsPersonne(const int32_t& n, const int32_t& mariage, const std::string& op) override { couche_.Maj_UnionsPersonne(n, mariage, op); }
  void Maj_EnfantsPersonne(const int32_t& n, const int32_t& enfant, const std::string& op) override { couche_.Maj_EnfantsPersonne(n, enfant, op); }
  void Maj_DocumentsPersonne(const int32_t& n, const int32_t& document, const std::string& op) override { couche_.Maj_DocumentsPersonne(n, document, op); }
  void Maj_LiensPersonne(const int32_t& n, const int32_t& autre, const std::string& texte, const std::string& op) override { couche_.Maj_LiensPersonne(n, autre, texte, op); }
  void Maj_EvenementsPersonne(const int32_t& n, const int32_t& evenement, const std::string& role, const std::string& op) override { couche_.Maj_EvenementsPersonne(n, evenement, role, op); }
  void Trier_EvenementsPersonne(const int32_t& n) override { couche_.Trier_EvenementsPersonne(n); }
  std::string Lire_Nom(const int32_t& n) override { return couche_.Lire_Nom(n); }
  std::string Lire_Prenom(const int32_t& n) override { return couche_.Lire_Prenom(n); }
  std::string Lire_AutresPrenoms(const int32_t& n) override { return couche_.Lire_AutresPrenoms(n); }
  std::string Lire_JourNaissanceCode(const int32_t& n) override { return couche_.Lire_JourNaissanceCode(n); }
  std::string Lire_JourDecesCode(const int32_t& n) override { return couche_.Lire_JourDecesCode(n); }
  void Ecrire_Identite(const int32_t& n, const std::string& texte) override { couche_.Ecrire_Identite(n, texte); }
  // Answered by the wrapped layer, as is the greatest identity length below, so code that adapts
  // to the stored form behaves the same with the spy in place.
  bool Identites_AncienneForme() override { return couche_.Identites_AncienneForme(); }
  size_t Longueur_IdentiteMax() override { return couche_.Longueur_IdentiteMax(); }
  std::string Lire_TextePersonne(const int32_t& n) override { return couche_.Lire_TextePersonne(n); }
  void Ecrire_TextePersonne(const int32_t& n, const std::string& texte) override { couche_.Ecrire_TextePersonne(n, texte); }
  int32_t Lire_Epoux(const int32_t& m) override { return couche_.Lire_Epoux(m); }
  int32_t Lire_Epouse(const int32_t& m) override { return couche_.Lire_Epouse(m); }
  void Ecrire_Epoux(const int32_t& m, const int32_t& personne) override { couche_.Ecrire_Epoux(m, personne); }
  void Ecrire_Epouse(const int32_t& m, const int32_t& personne) override { couche_.Ecrire_Epouse(m, personne); }
  std::string Lire_AnneeDebutMariage(const int32_t& m) override { return couche_.Lire_AnneeDebutMariage(m); }
  std::string Lire_AnneeFinMariage(const int32_t& m) override { return couche_.Lire_AnneeFinMariage(m); }
  void Ecrire_AnneeDebutMariage(const int32_t& m, const std::string& annee) override { couche_.Ecrire_AnneeDebutMariage(m, annee); }
  void Ecrire_AnneeFinMariage(const int32_t& m, const std::string& annee) override { couche_.Ecrire_AnneeFinMariage(m, annee); }
  std::string Cle_AnneeDebutMariage(const int32_t& m) override { return couche_.Cle_AnneeDebutMariage(m); }
  std::string Cle_AnneeFinMariage(const int32_t& m) override { return couche_.Cle_AnneeFinMariage(m); }
  std::string Lire_TexteMariage(const int32_t& m) override { return couche_.Lire_TexteMariage(m); }
  void Ecrire_TexteMariage(const int32_t& m, const std::string& texte) override { couche_.Ecrire_TexteMariage(m, texte); }
  bool TexteMariage_Present(const int32_t& m, const std::string& texte) override { return couche_.TexteMariage_Present(m, texte); }
  void Lire_Reglages() override { couche_.Lire_Reglages(); }
  void Lire_ReglagesBase(const std::string& section) override { couche_.Lire_ReglagesBase(section); }

 private:
  // Being a reference, it cannot be pointed at another layer later; wrapping a different one takes
  // a new spy.
  RecordLayer& couche_;
};

// Installs a layer for the test's time.
struct PoseCouche {
  // Keeps what InstallRecordLayer returns, for the destructor to put back. Create it after any
  // BaseDeTest, whose constructor installs its own layer and would replace this one.
  explicit PoseCouche(RecordLayer* couche) : avant(InstallRecordLayer(couche)) {}
  // Nested instances must end in the reverse order of their creation, as local variables do, or an
  // older layer would be put back too early. The installed layer should be declared before this
  // object, so that it still exists until the other one is restored.
  ~PoseCouche() { InstallRecordLayer(avant); }
  RecordLayer* avant;
};

}  // namespace testing_support
