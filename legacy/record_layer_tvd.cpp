/*
 * Joins the interface that base/ works through to the functions of namespace legacy, so that the
 * same callers can work on a .tvd base. Nearly all the methods hand their arguments straight to
 * the legacy function of the same name and return its result. The settings readers differ: they
 * run base/'s own readers while the INI takeover is installed. One shared layer object is made on
 * the first request, and its store geometry is registered at that moment; callers then install the
 * layer with InstallRecordLayer.
 */
#include "legacy/record_layer_tvd.h"

#include "base/fermeture_fichiers.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_takeover.h"
#include "base/store_geometry.h"
#include "legacy/geometrie_tvd.h"
#include "legacy/base_tvd.h"
#include "legacy/listes.h"
#include "legacy/reglages.h"
#include "legacy/textes.h"
#include "legacy/valeurs.h"
#include "platform/runtime.h"

namespace legacy {

namespace {

// One object serves both interfaces and has no data members: what it reads and writes is held by
// the legacy functions and by globals, so it can be shared by all callers.
class TvdRecordLayer final : public RecordLayer, public FermetureFichiers {
 public:
  // The legacy:: prefix is needed here and in the methods below. Inside the class a bare
  // Ouvrir_Base() would find this method first and call itself without end.
  bool Ouvrir_Base() override { return legacy::Ouvrir_Base(); }
  bool Nouvelle_Base() override { return legacy::Nouvelle_Base(); }
  // The bytes are passed as a view, which does not own them, so the caller must keep them alive
  // during the call.
  std::string Refus_Fichier(std::string_view octets, const std::string& chemin) override {
    return legacy::Refus_Fichier(octets, chemin);
  }
  void Fermer_Base() override { legacy::Fermer_Base(); }
  bool Enregistrer_Base() override { return legacy::Enregistrer_Base(); }
  void Fermer_Fichiers() override { legacy::Fermer_Fichiers(); }
  // The number goes on by reference and is not copied here, so a variable that changes during the
  // call would be seen changed.
  void Maj_DebordementPersonnes(const int32_t& ancienMax) override { legacy::Maj_DebordementPersonnes(ancienMax); }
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
  std::string Lire_UnionsPersonne(const int32_t& n) override { return legacy::Lire_UnionsPersonne(n); }
  std::string Lire_EnfantsPersonne(const int32_t& n) override { return legacy::Lire_EnfantsPersonne(n); }
  std::string Lire_DocumentsPersonne(const int32_t& n) override { return legacy::Lire_DocumentsPersonne(n); }
  std::string Lire_LiensPersonne(const int32_t& n) override { return legacy::Lire_LiensPersonne(n); }
  std::string Lire_EvenementsPersonne(const int32_t& n) override { return legacy::Lire_EvenementsPersonne(n); }
  void Ecrire_UnionsPersonne(const int32_t& n, const std::string& liste) override { legacy::Ecrire_UnionsPersonne(n, liste); }
  void Ecrire_EnfantsPersonne(const int32_t& n, const std::string& liste) override { legacy::Ecrire_EnfantsPersonne(n, liste); }
  void Ecrire_DocumentsPersonne(const int32_t& n, const std::string& liste) override { legacy::Ecrire_DocumentsPersonne(n, liste); }
  void Ecrire_LiensPersonne(const int32_t& n, const std::string& liste) override { legacy::Ecrire_LiensPersonne(n, liste); }
  void Ecrire_EvenementsPersonne(const int32_t& n, const std::string& liste) override { legacy::Ecrire_EvenementsPersonne(n, liste); }
  // Neither n nor k is checked at this level; what a number out of range gives is settled in the
  // legacy function.
  int32_t Union_Personne(const int32_t& n, const int32_t& k) override { return legacy::Union_Personne(n, k); }
  int32_t Enfant_Personne(const int32_t& n, const int32_t& k) override { return legacy::Enfant_Personne(n, k); }
  int32_t Document_Personne(const int32_t& n, const int32_t& k) override { return legacy::Document_Personne(n, k); }
  int32_t Lien_Personne(const int32_t& n, const int32_t& k) override { return legacy::Lien_Personne(n, k); }
  int32_t Evenement_Personne(const int32_t& n, const int32_t& k) override { return legacy::Evenement_Personne(n, k); }
  std::string Lire_CodeLien(const int32_t& n, const int32_t& k) override { return legacy::Lire_CodeLien(n, k); }
  std::string Libelle_Lien(const int32_t& n, const int32_t& k) override { return legacy::Libelle_Lien(n, k); }
  std::string Lire_RoleEvenement(const int32_t& n, const int32_t& k) override { return legacy::Lire_RoleEvenement(n, k); }
  std::string Libelle_RoleEvenement(const int32_t& n, const int32_t& k) override { return legacy::Libelle_RoleEvenement(n, k); }
  // The operation code is passed on unread, as in the other list updates, so this layer neither
  // refuses nor translates an unknown one.
  void Maj_UnionsPersonne(const int32_t& n, const int32_t& mariage, const std::string& op) override { legacy::Maj_UnionsPersonne(n, mariage, op); }
  void Maj_EnfantsPersonne(const int32_t& n, const int32_t& enfant, const std::string& op) override { legacy::Maj_EnfantsPersonne(n, enfant, op); }
  void Maj_DocumentsPersonne(const int32_t& n, const int32_t& document, const std::string& op) override { legacy::Maj_DocumentsPersonne(n, document, op); }
  void Maj_LiensPersonne(const int32_t& n, const int32_t& autre, const std::string& texte, const std::string& op) override { legacy::Maj_LiensPersonne(n, autre, texte, op); }
  void Maj_EvenementsPersonne(const int32_t& n, const int32_t& evenement, const std::string& role, const std::string& op) override { legacy::Maj_EvenementsPersonne(n, evenement, role, op); }
  void Trier_EvenementsPersonne(const int32_t& n) override { legacy::Trier_EvenementsPersonne(n); }
  std::string Lire_Nom(const int32_t& n) override { return legacy::Lire_Nom(n); }
  std::string Lire_Prenom(const int32_t& n) override { return legacy::Lire_Prenom(n); }
  std::string Lire_AutresPrenoms(const int32_t& n) override { return legacy::Lire_AutresPrenoms(n); }
  std::string Lire_JourNaissanceCode(const int32_t& n) override { return legacy::Lire_JourNaissanceCode(n); }
  std::string Lire_JourDecesCode(const int32_t& n) override { return legacy::Lire_JourDecesCode(n); }
  // The whole identity is written as one text, such as "MARTIN;Paul" in the tests. The layer reads
  // its parts separately but has no separate writer for them.
  void Ecrire_Identite(const int32_t& n, const std::string& texte) override { legacy::Ecrire_Identite(n, texte); }
  // Anything other than "1" counts as the earlier form, a blank or empty flag included. The flag
  // is read at each call, so the answer follows it when it changes.
  bool Identites_AncienneForme() override { return IndicateurIdentite != "1"; }
  size_t Longueur_IdentiteMax() override { return legacy::kLongueurIdentiteMax; }
  std::string Lire_TextePersonne(const int32_t& n) override { return legacy::Lire_TextePersonne(n); }
  void Ecrire_TextePersonne(const int32_t& n, const std::string& texte) override { legacy::Ecrire_TextePersonne(n, texte); }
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
  std::string Lire_TexteMariage(const int32_t& m) override { return legacy::Lire_TexteMariage(m); }
  void Ecrire_TexteMariage(const int32_t& m, const std::string& texte) override { legacy::Ecrire_TexteMariage(m, texte); }
  // A union has a text when it has a text position.
  bool TexteMariage_Present(const int32_t& m, const std::string&) override {
    // Just the position decides. The text given by the caller is left unnamed and ignored, so a
    // union whose position is not zero has a text whatever was passed.
    return legacy::Lire_PositionTexteMariage(m) != 0;
  }

  // base/'s readers with the INI files taken over; at start-up the INI file
  // is first the general one.
  void Lire_Reglages() override {
    Avec_Reprise([] { Charger_Reglages(); });
  }
  void Lire_ReglagesBase(const std::string& section) override {
    // The leading :: picks the global reader; without it the name would find this method again.
    // Capturing section by reference is enough, since the lambda is run before Avec_Reprise
    // returns.
    Avec_Reprise([&section] { ::Lire_ReglagesBase(section); });
  }

 private:
  // Runs a reader with the INI takeover in place and then puts back the one that was there before,
  // not an empty one. A call made inside another therefore gives the outer call its own takeover
  // back.
  template <typename F>
  static void Avec_Reprise(F lire) {
    RepriseReglages* avant = Installer_RepriseReglages(&Reprise_Ini());
    try {
      lire();
    } catch (...) {
      // Restored on failure as well, otherwise later readings would go on using the INI takeover.
      // The bare throw then passes the same exception on to the caller.
      Installer_RepriseReglages(avant);
      throw;
    }
    Installer_RepriseReglages(avant);
  }
};

}  // namespace

// Both statics are set on the first call, the layer first because the geometry is registered under
// its address. The comma expression runs the registration and then yields true, which gives the
// static a value; later calls skip it.
RecordLayer& Tvd_RecordLayer() {
  static TvdRecordLayer layer;
  // The shared stores of base/ lie in a .tvd base as this layer says.
  static const bool geometrie = (Enregistrer_Geometrie(&layer, &Geometrie_Tvd()), true);
  (void)geometrie;
  // The same object is returned at each call and lives until the program ends, so its address can
  // stay installed.
  return layer;
}

}  // namespace legacy
