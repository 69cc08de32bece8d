/*
 * Routes calls on person records, marriage records, the base and the settings through one
 * replaceable object. A call to a free procedure goes to Records(), which gives the installed
 * layer, then to that layer's virtual member; for Tv2Layer, the member passes it on to the
 * procedure of the same name in Ouverture, Personne, Mariage or the global settings readers. The
 * only state kept here is the pointer to the installed layer, so a layer must be installed before
 * the first forwarded call. Arguments and results pass through unchecked and unchanged.
 */
#include "base/record_layer.h"

#include "base/fermeture_fichiers.h"
#include "base/ouverture.h"
#include "base/marriages.h"
#include "base/person_lists.h"
#include "base/person_texts.h"
#include "base/personne.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/store_geometry.h"
#include "platform/runtime.h"

namespace {

// Holds no data of its own: whatever the base keeps in memory belongs to the namespaces it calls,
// so a second instance would act on the same base. It derives from FermetureFichiers as well as
// RecordLayer, which is what lets the free Fermer_Fichiers find it by a cast.
class Tv2Layer final : public RecordLayer, public FermetureFichiers {
 public:
  // The namespace prefix is needed here and in the other forwarding members. Inside the class the
  // bare name Ouvrir_Base finds the member itself, so without Ouverture:: the call would recurse
  // until the stack runs out. For the same reason the procedures called must not go back through
  // the free procedure of the same name.
  bool Ouvrir_Base() override { return Ouverture::Ouvrir_Base(); }
  bool Nouvelle_Base() override { return Ouverture::Nouvelle_Base(); }
  // octets is a view, not a copy: the caller's buffer has to stay alive and unchanged until the
  // call returns. The message comes back as a string of its own.
  std::string Refus_Fichier(std::string_view octets, const std::string& chemin) override {
    return Ouverture::Refus_Fichier(octets, chemin);
  }
  void Fermer_Base() override { Ouverture::Fermer_Base(); }
  bool Enregistrer_Base() override { return Ouverture::Enregistrer_Base(); }
  // Overrides the member of FermetureFichiers; RecordLayer declares no such operation, so it
  // cannot be called through a plain RecordLayer reference.
  void Fermer_Fichiers() override { Ouverture::Fermer_Fichiers(); }
  // Empty but required: the member is pure virtual in RecordLayer, and without a definition this
  // class could not be instantiated.
  void Maj_DebordementPersonnes(const int32_t&) override {}
  // Replaces the default of RecordLayer, which ignores the hint.
  void Annoncer_Personne(const int32_t& n, int etape) override { Personne::Annoncer_Personne(n, etape); }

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

  // Lists cross the interface whole, as one string each. The members taking n and k below give one
  // entry as a number or a text, so callers need not take the string apart themselves.
  std::string Lire_UnionsPersonne(const int32_t& n) override { return Personne::Lire_UnionsPersonne(n); }
  std::string Lire_EnfantsPersonne(const int32_t& n) override { return Personne::Lire_EnfantsPersonne(n); }
  std::string Lire_DocumentsPersonne(const int32_t& n) override { return Personne::Lire_DocumentsPersonne(n); }
  std::string Lire_LiensPersonne(const int32_t& n) override { return Personne::Lire_LiensPersonne(n); }
  std::string Lire_EvenementsPersonne(const int32_t& n) override { return Personne::Lire_EvenementsPersonne(n); }
  void Ecrire_UnionsPersonne(const int32_t& n, const std::string& liste) override { Personne::Ecrire_UnionsPersonne(n, liste); }
  void Ecrire_EnfantsPersonne(const int32_t& n, const std::string& liste) override { Personne::Ecrire_EnfantsPersonne(n, liste); }
  void Ecrire_DocumentsPersonne(const int32_t& n, const std::string& liste) override { Personne::Ecrire_DocumentsPersonne(n, liste); }
  void Ecrire_LiensPersonne(const int32_t& n, const std::string& liste) override { Personne::Ecrire_LiensPersonne(n, liste); }
  void Ecrire_EvenementsPersonne(const int32_t& n, const std::string& liste) override { Personne::Ecrire_EvenementsPersonne(n, liste); }
  int32_t Union_Personne(const int32_t& n, const int32_t& k) override { return Personne::Union_Personne(n, k); }
  int32_t Enfant_Personne(const int32_t& n, const int32_t& k) override { return Personne::Enfant_Personne(n, k); }
  int32_t Document_Personne(const int32_t& n, const int32_t& k) override { return Personne::Document_Personne(n, k); }
  int32_t Lien_Personne(const int32_t& n, const int32_t& k) override { return Personne::Lien_Personne(n, k); }
  int32_t Evenement_Personne(const int32_t& n, const int32_t& k) override { return Personne::Evenement_Personne(n, k); }
  std::string Lire_CodeLien(const int32_t& n, const int32_t& k) override { return Personne::Lire_CodeLien(n, k); }
  std::string Libelle_Lien(const int32_t& n, const int32_t& k) override { return Personne::Libelle_Lien(n, k); }
  std::string Lire_RoleEvenement(const int32_t& n, const int32_t& k) override { return Personne::Lire_RoleEvenement(n, k); }
  std::string Libelle_RoleEvenement(const int32_t& n, const int32_t& k) override { return Personne::Libelle_RoleEvenement(n, k); }
  void Maj_UnionsPersonne(const int32_t& n, const int32_t& mariage, const std::string& op) override { Personne::Maj_UnionsPersonne(n, mariage, op); }
  void Maj_EnfantsPersonne(const int32_t& n, const int32_t& enfant, const std::string& op) override { Personne::Maj_EnfantsPersonne(n, enfant, op); }
  void Maj_DocumentsPersonne(const int32_t& n, const int32_t& document, const std::string& op) override { Personne::Maj_DocumentsPersonne(n, document, op); }
  // texte comes before op, and both are strings: a call with the two swapped still compiles. The
  // same holds for role and op in Maj_EvenementsPersonne.
  void Maj_LiensPersonne(const int32_t& n, const int32_t& autre, const std::string& texte, const std::string& op) override { Personne::Maj_LiensPersonne(n, autre, texte, op); }
  void Maj_EvenementsPersonne(const int32_t& n, const int32_t& evenement, const std::string& role, const std::string& op) override { Personne::Maj_EvenementsPersonne(n, evenement, role, op); }
  void Trier_EvenementsPersonne(const int32_t& n) override { Personne::Trier_EvenementsPersonne(n); }
  std::string Lire_Nom(const int32_t& n) override { return Personne::Lire_Nom(n); }
  std::string Lire_Prenom(const int32_t& n) override { return Personne::Lire_Prenom(n); }
  std::string Lire_AutresPrenoms(const int32_t& n) override { return Personne::Lire_AutresPrenoms(n); }
  std::string Lire_JourNaissanceCode(const int32_t& n) override { return Personne::Lire_JourNaissanceCode(n); }
  std::string Lire_JourDecesCode(const int32_t& n) override { return Personne::Lire_JourDecesCode(n); }
  // This class leaves Longueur_IdentiteMax at its default, Personne::kLongueurIdentiteMax. The
  // limit told to callers therefore follows that constant, and has to agree with what
  // Personne::Ecrire_Identite stores.
  void Ecrire_Identite(const int32_t& n, const std::string& texte) override { Personne::Ecrire_Identite(n, texte); }
  std::string Lire_TextePersonne(const int32_t& n) override { return Personne::Lire_TextePersonne(n); }
  void Ecrire_TextePersonne(const int32_t& n, const std::string& texte) override { Personne::Ecrire_TextePersonne(n, texte); }
  // From here to the texts of the unions, the number is that of a marriage, not of a person. Both
  // are int32_t, so the compiler does not notice one passed for the other.
  int32_t Lire_Epoux(const int32_t& m) override { return Mariage::Lire_Epoux(m); }
  int32_t Lire_Epouse(const int32_t& m) override { return Mariage::Lire_Epouse(m); }
  void Ecrire_Epoux(const int32_t& m, const int32_t& personne) override { Mariage::Ecrire_Epoux(m, personne); }
  void Ecrire_Epouse(const int32_t& m, const int32_t& personne) override { Mariage::Ecrire_Epouse(m, personne); }
  std::string Lire_AnneeDebutMariage(const int32_t& m) override { return Mariage::Lire_AnneeDebutMariage(m); }
  std::string Lire_AnneeFinMariage(const int32_t& m) override { return Mariage::Lire_AnneeFinMariage(m); }
  void Ecrire_AnneeDebutMariage(const int32_t& m, const std::string& annee) override { Mariage::Ecrire_AnneeDebutMariage(m, annee); }
  void Ecrire_AnneeFinMariage(const int32_t& m, const std::string& annee) override { Mariage::Ecrire_AnneeFinMariage(m, annee); }
  std::string Cle_AnneeDebutMariage(const int32_t& m) override { return Mariage::Cle_AnneeDebutMariage(m); }
  std::string Cle_AnneeFinMariage(const int32_t& m) override { return Mariage::Cle_AnneeFinMariage(m); }
  std::string Lire_TexteMariage(const int32_t& m) override { return Mariage::Lire_TexteMariage(m); }
  void Ecrire_TexteMariage(const int32_t& m, const std::string& texte) override { Mariage::Ecrire_TexteMariage(m, texte); }
  // The answer rests on texte alone, so the number is left unnamed: the caller must have read the
  // text of that same union first. "" gives false, and a text of a single space gives true.
  bool TexteMariage_Present(const int32_t&, const std::string& texte) override { return !texte.empty(); }
  // Both halves must hold: with the person blocks unmodified but one marriage block modified, the
  // result is true && false, so false. A new kind of record block held in memory would have to be
  // added to this test, or the promise made by true would no longer hold.
  bool Fiches_AuDisque() override { return !Personne::Blocs_Modifies() && !Mariage::Blocs_Modifies(); }

  // The leading :: picks the global reader; the bare name would be this member again and recurse.
  // That global procedure is the reader itself and not a forwarder like those below, so it must
  // not be turned into a call to Records().
  void Lire_Reglages() override { ::Lire_Reglages(); }
  void Lire_ReglagesBase(const std::string& section) override { ::Lire_ReglagesBase(section); }
};

// Not owned: nothing here deletes the layer, so whoever installs one keeps it alive while it is
// installed. The null start value is a constant, set before any constructor of a global object
// runs.
RecordLayer* g_layer = nullptr;

}  // namespace

// The layer is built at the first call and lives until the program ends, so its address can stay
// installed throughout. Calling this does not install it; that takes
// InstallRecordLayer(&Tv2RecordLayer()).
RecordLayer& Tv2RecordLayer() {
  static Tv2Layer layer;
  return layer;
}

RecordLayer& Records() {
  // The dereference below relies on Raise not returning.
  if (!g_layer) vb::Raise(vb::ErrInvalidCall, "Aucune couche d'enregistrements installée");
  return *g_layer;
}

// Gives null where Records() would raise, so a caller can test whether a layer is installed
// without causing an error.
RecordLayer* Couche_Installee() { return g_layer; }

// Only swaps the pointer: the former layer is neither closed nor saved, and a base open in it
// stays as it was. The result allows a temporary change: with A installed, installing B returns A,
// and installing A again afterwards returns B and restores the first state.
RecordLayer* InstallRecordLayer(RecordLayer* layer) {
  RecordLayer* previous = g_layer;
  g_layer = layer;
  return previous;
}

// The layer is looked up anew at each call, here and in the procedures below, so a newly installed
// one serves from the next call on. false is the layer's own answer; having no layer raises an
// error instead.
bool Ouvrir_Base() { return Records().Ouvrir_Base(); }
bool Nouvelle_Base() { return Records().Nouvelle_Base(); }
std::string Refus_Fichier(std::string_view octets, const std::string& chemin) {
  return Records().Refus_Fichier(octets, chemin);
}
void Fermer_Base() { Records().Fermer_Base(); }
bool Enregistrer_Base() { return Records().Enregistrer_Base(); }
void Fermer_Fichiers() {
  // A cast across to a sibling base class, which only the run-time type of the object can settle.
  // Records() has already raised if no layer is installed, so null here means just one thing: the
  // installed layer does not implement FermetureFichiers.
  auto* couche = dynamic_cast<FermetureFichiers*>(&Records());
  // Carries the same error number as the one in Records(); only the message tells the two cases
  // apart.
  if (!couche) vb::Raise(vb::ErrInvalidCall, "Cette couche d'enregistrements n'écrit pas sa base sans ses réglages");
  couche->Fermer_Fichiers();
}
void Maj_DebordementPersonnes(const int32_t& ancienMax) { Records().Maj_DebordementPersonnes(ancienMax); }
void Annoncer_Personne(const int32_t& n, int etape) { Records().Annoncer_Personne(n, etape); }

// Record numbers are not checked on the way: 0 or a number above the highest reaches the layer as
// given. They travel by reference, so the layer reads the caller's own variable, and would see a
// new value if that variable changed during the call.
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

std::string Lire_UnionsPersonne(const int32_t& n) { return Records().Lire_UnionsPersonne(n); }
std::string Lire_EnfantsPersonne(const int32_t& n) { return Records().Lire_EnfantsPersonne(n); }
std::string Lire_DocumentsPersonne(const int32_t& n) { return Records().Lire_DocumentsPersonne(n); }
std::string Lire_LiensPersonne(const int32_t& n) { return Records().Lire_LiensPersonne(n); }
std::string Lire_EvenementsPersonne(const int32_t& n) { return Records().Lire_EvenementsPersonne(n); }
void Ecrire_UnionsPersonne(const int32_t& n, const std::string& liste) { Records().Ecrire_UnionsPersonne(n, liste); }
void Ecrire_EnfantsPersonne(const int32_t& n, const std::string& liste) { Records().Ecrire_EnfantsPersonne(n, liste); }
void Ecrire_DocumentsPersonne(const int32_t& n, const std::string& liste) { Records().Ecrire_DocumentsPersonne(n, liste); }
void Ecrire_LiensPersonne(const int32_t& n, const std::string& liste) { Records().Ecrire_LiensPersonne(n, liste); }
void Ecrire_EvenementsPersonne(const int32_t& n, const std::string& liste) { Records().Ecrire_EvenementsPersonne(n, liste); }
int32_t Union_Personne(const int32_t& n, const int32_t& k) { return Records().Union_Personne(n, k); }
int32_t Enfant_Personne(const int32_t& n, const int32_t& k) { return Records().Enfant_Personne(n, k); }
int32_t Document_Personne(const int32_t& n, const int32_t& k) { return Records().Document_Personne(n, k); }
int32_t Lien_Personne(const int32_t& n, const int32_t& k) { return Records().Lien_Personne(n, k); }
int32_t Evenement_Personne(const int32_t& n, const int32_t& k) { return Records().Evenement_Personne(n, k); }
std::string Lire_CodeLien(const int32_t& n, const int32_t& k) { return Records().Lire_CodeLien(n, k); }
std::string Libelle_Lien(const int32_t& n, const int32_t& k) { return Records().Libelle_Lien(n, k); }
std::string Lire_RoleEvenement(const int32_t& n, const int32_t& k) { return Records().Lire_RoleEvenement(n, k); }
std::string Libelle_RoleEvenement(const int32_t& n, const int32_t& k) { return Records().Libelle_RoleEvenement(n, k); }
// op goes down uninterpreted, here and in the four procedures below that take it; what an unknown
// value does is up to the layer.
void Maj_UnionsPersonne(const int32_t& n, const int32_t& mariage, const std::string& op) { Records().Maj_UnionsPersonne(n, mariage, op); }
void Maj_EnfantsPersonne(const int32_t& n, const int32_t& enfant, const std::string& op) { Records().Maj_EnfantsPersonne(n, enfant, op); }
void Maj_DocumentsPersonne(const int32_t& n, const int32_t& document, const std::string& op) { Records().Maj_DocumentsPersonne(n, document, op); }
void Maj_LiensPersonne(const int32_t& n, const int32_t& autre, const std::string& texte, const std::string& op) { Records().Maj_LiensPersonne(n, autre, texte, op); }
void Maj_EvenementsPersonne(const int32_t& n, const int32_t& evenement, const std::string& role, const std::string& op) { Records().Maj_EvenementsPersonne(n, evenement, role, op); }
void Trier_EvenementsPersonne(const int32_t& n) { Records().Trier_EvenementsPersonne(n); }
std::string Lire_Nom(const int32_t& n) { return Records().Lire_Nom(n); }
std::string Lire_Prenom(const int32_t& n) { return Records().Lire_Prenom(n); }
std::string Lire_AutresPrenoms(const int32_t& n) { return Records().Lire_AutresPrenoms(n); }
std::string Lire_JourNaissanceCode(const int32_t& n) { return Records().Lire_JourNaissanceCode(n); }
std::string Lire_JourDecesCode(const int32_t& n) { return Records().Lire_JourDecesCode(n); }
void Ecrire_Identite(const int32_t& n, const std::string& texte) { Records().Ecrire_Identite(n, texte); }
// With Tv2Layer installed this is false, since that class keeps the default of RecordLayer.
bool Identites_AncienneForme() { return Records().Identites_AncienneForme(); }
size_t Longueur_IdentiteMax() { return Records().Longueur_IdentiteMax(); }
std::string Lire_TextePersonne(const int32_t& n) { return Records().Lire_TextePersonne(n); }
void Ecrire_TextePersonne(const int32_t& n, const std::string& texte) { Records().Ecrire_TextePersonne(n, texte); }
int32_t Lire_Epoux(const int32_t& m) { return Records().Lire_Epoux(m); }
int32_t Lire_Epouse(const int32_t& m) { return Records().Lire_Epouse(m); }
void Ecrire_Epoux(const int32_t& m, const int32_t& personne) { Records().Ecrire_Epoux(m, personne); }
void Ecrire_Epouse(const int32_t& m, const int32_t& personne) { Records().Ecrire_Epouse(m, personne); }
std::string Lire_AnneeDebutMariage(const int32_t& m) { return Records().Lire_AnneeDebutMariage(m); }
std::string Lire_AnneeFinMariage(const int32_t& m) { return Records().Lire_AnneeFinMariage(m); }
void Ecrire_AnneeDebutMariage(const int32_t& m, const std::string& annee) { Records().Ecrire_AnneeDebutMariage(m, annee); }
void Ecrire_AnneeFinMariage(const int32_t& m, const std::string& annee) { Records().Ecrire_AnneeFinMariage(m, annee); }
std::string Cle_AnneeDebutMariage(const int32_t& m) { return Records().Cle_AnneeDebutMariage(m); }
std::string Cle_AnneeFinMariage(const int32_t& m) { return Records().Cle_AnneeFinMariage(m); }
std::string Lire_TexteMariage(const int32_t& m) { return Records().Lire_TexteMariage(m); }
// Fiches_AuDisque, TexteMariage_Present and the two settings readers have no forwarder in this
// list: they are called on the layer object, as in Records().Fiches_AuDisque().
void Ecrire_TexteMariage(const int32_t& m, const std::string& texte) { Records().Ecrire_TexteMariage(m, texte); }
