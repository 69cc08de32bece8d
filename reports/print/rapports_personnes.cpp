#include "reports/print/rapports_personnes.h"

#include <string_view>
#include <vector>

#include "base/display_names.h"
#include "base/index.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "genealogy/asc_desc.h"
#include "genealogy/lignes_asc_desc.h"
#include "platform/draw/surface.h"
#include "platform/jobs.h"
#include "reports/etiquette_recherche.h"
#include "reports/print/marques_impression.h"
#include "reports/print/r1fiche.h"

namespace {

constexpr int32_t kMsgAscendantsDe = 575;
constexpr int32_t kMsgPere = 681;
constexpr int32_t kMsgMere = 683;
constexpr int32_t kMsgFamilleDe = 746;
constexpr int32_t kMsgFils = 749;
constexpr int32_t kMsgEnfant = 750;
constexpr int32_t kMsgFille = 751;
constexpr int32_t kMsgDescendantsDe = 702;
constexpr int32_t kMsgEpouseDe = 752;
constexpr int32_t kMsgEpouxDe = 753;
constexpr int32_t kMsgListeAscendants = 758;
constexpr int32_t kMsgSosa = 759;
constexpr int32_t kMsgGeneration = 760;
constexpr int32_t kMsgListeDescendants = 763;
constexpr int32_t kMsgParente = 768;
constexpr int32_t kMsgListeRecherche = 770;
constexpr int32_t kMsgImpressionEnCours = 745;
constexpr int32_t kMsgConjointe = 747;
constexpr int32_t kMsgConjoint = 748;
constexpr int32_t kMaxUnions = 200;

// The frame of the report's job (begun by the caller with its title) with
// its two lines, the stop request cleared.
void Montrer_Cadre(const std::string& ligne1) {
  DemandeArret = false;
  vb::Jobs().SetLine1(ligne1);
  vb::Jobs().SetLine2("");
}

// The report's font at 8 points and its first page header.
void Commencer_Pages(const std::string& police, const std::string& titre) {
  PoliceImpression = police;
  SurfaceImpression().SetFontName(PoliceImpression);
  SurfaceImpression().SetFontSize(kPoliceBloc);
  TitreImpression = titre;
  Impression_EntetePage(TitreImpression);
}

// A stopped report: the printer job ended and the printer restored (the
// caller's return ends the job and hides the frame).
void Arreter_Rapport() { Terminer_Impression(); }

void Imprimer(int32_t p, std::string etiquette) { Impression_Personne(p, etiquette); }

// The sheets of p's spouses, in union order (at most 200 unions), labelled
// "<épouse|époux> de <p>"; `sauf` (not 0) is left out. A union without the
// other spouse has no sheet.
void Imprimer_Conjoints(int32_t p, int32_t sauf = 0) {
  if (FichesConjoints == 0 || Union_Personne(p, 1) == 0) return;
  const bool homme = Lire_Sexe(p) == "H";
  const std::string etiquette = Remplacer_Param1(Lire_Message(homme ? kMsgEpouseDe : kMsgEpouxDe), Nom_Personne(p)) + "#";
  for (int32_t u = 1; u <= kMaxUnions; ++u) {
    const int32_t m = Union_Personne(p, u);
    if (m == 0) break;
    const int32_t s = homme ? Lire_Epouse(m) : Lire_Epoux(m);
    if (s == 0 || (sauf != 0 && s == sauf)) continue;
    Imprimer(s, etiquette);
  }
}


// The enumeration common to both reports; false (nothing printed) without
// a report person or when stopped.
bool Enumerer(bool descendants, const int16_t& tri, const int16_t& generations, const std::string& police,
              int32_t& nombre) {
  Impression_InitMarques();
  if (PersonneRapport == 0) return false;
  const std::string titre =
      Remplacer_Param1(Lire_Message(descendants ? kMsgDescendantsDe : kMsgAscendantsDe), Nom_Personne(PersonneRapport));
  Montrer_Cadre(titre);
  nombre = 0;
  if (descendants)
    Chercher_Descendants(nombre, generations, tri);
  else
    Chercher_Ascendants(nombre, generations, tri);
  if (DemandeArret) return false;
  Commencer_Pages(police, titre);
  return true;
}

std::string Generation(int32_t k) {
  return Lire_Message(kMsgGeneration) + " " + std::to_string(Lire_EntreeGeneration(k));
}

}  // namespace

void Impression_Ascendants(const int16_t& tri, const int16_t& generations, const std::string& police) {
  const MessagesRetenus retenus;  // every sheet reads the same texts
  int32_t nombre = 0;
  const vb::Job cadre(Lire_Message(kMsgListeAscendants));
  if (!Enumerer(false, tri, generations, police, nombre)) return;
  for (int32_t k = 1; k <= nombre; ++k) {
    const int32_t lien = Lire_EntreeLien(k);
    const int32_t p = Lire_EntreePersonne(k);
    Imprimer(p, lien == 0 ? Generation(k) + " - " + Lire_Message(kMsgSosa) + " " +
                                std::to_string(Lire_EntreeNumero(k)) + "#"
                          : Legende_Entree(Ligne_Ascendant(k)));
    if (vb::Ceder()) {
      Arreter_Rapport();
      return;
    }
    // The other parent of the child p was reached through is printed at her
    // own entry; one the search did not reach is printed here as a spouse.
    Imprimer_Conjoints(p, Autre_ParentListe(k));
  }
  Imprimer_FichesMarquees();
}

void Impression_Descendants(const int16_t& tri, const int16_t& generations, const std::string& police) {
  const MessagesRetenus retenus;  // every sheet reads the same texts
  int32_t nombre = 0;
  const vb::Job cadre(Lire_Message(kMsgListeDescendants));
  if (!Enumerer(true, tri, generations, police, nombre)) return;
  for (int32_t k = 1; k <= nombre; ++k) {
    if (vb::Ceder()) {
      Arreter_Rapport();
      return;
    }
    const int32_t p = Lire_EntreePersonne(k);
    Imprimer(p, Lire_EntreeLien(k) == 0 ? Generation(k) + "#" : Legende_Entree(Ligne_Descendant(k)));
    Imprimer_Conjoints(p);
  }
  Imprimer_FichesMarquees();
}

void Impression_Parente(const std::string& VisuPersonnes, const std::string& VisuLiens1,
                        const std::string& VisuLiens2, const std::string& VisuNiveaux, const std::string& VisuOrdre,
                        const std::string& VisuRangees) {
  const MessagesRetenus retenus;  // every sheet reads the same texts
  Impression_InitMarques();
  const std::string titre = Lire_Message(kMsgParente);
  const vb::Job cadre(titre);
  Montrer_Cadre("");
  Commencer_Pages(NomPolice, titre);
  for (const int32_t b : Entrees_Parente(VisuNiveaux, VisuOrdre, VisuRangees)) {
    const int32_t p = Numero_Liste(VisuPersonnes, b);
    Imprimer(p, Entete_Parente(VisuPersonnes, VisuLiens1, VisuLiens2, b) + "#");
    if (vb::Ceder()) {
      Arreter_Rapport();
      return;
    }
    Imprimer_Conjoints(p);
  }
  Imprimer_FichesMarquees();
  Terminer_Impression();
}

void Impression_ListeRecherche(const std::string& liste, const std::string& motCle, const std::string& cherche) {
  const MessagesRetenus retenus;  // every sheet reads the same texts
  Impression_InitMarques();
  const std::string titre = motCle + " " + cherche;
  const vb::Job cadre(Lire_Message(kMsgListeRecherche));
  Montrer_Cadre(titre);
  // A further list of the same job starts a page of its own.
  if (Impression_EnCours()) SurfaceImpression().NewPage();
  Commencer_Pages(NomPolice, titre);
  const int32_t nombre = Nombre_NumerosListe(liste);
  for (int32_t k = 1; k <= nombre; ++k) {
    if (vb::Ceder()) {
      Arreter_Rapport();
      return;
    }
    const int32_t p = Numero_Liste(liste, k);
    if (k < nombre && Numero_Liste(liste, k + 1) == p) continue;
    std::string etiquette;
    for (const std::string& ligne : Lignes_Recherche(p, MarqueDonnee, motCle, cherche)) etiquette += ligne + "#";
    Imprimer(p, etiquette.empty() ? "#" : etiquette);
    Imprimer_Conjoints(p);
  }
  Imprimer_FichesMarquees();
}

void Impression_FicheIndividuelle(const int32_t& personne, const std::string& police) {
  const int32_t p = personne;
  if (p == 0) return;
  const MessagesRetenus retenus;
  const vb::Job cadre(Lire_Message(kMsgImpressionEnCours));
  Montrer_Cadre("");
  Impression_InitMarques();
  const std::string titre = "Fiche de " + Nom_Personne(p);
  vb::Jobs().SetLine1(titre);
  Commencer_Pages(police, titre);
  if (FichesCouples != 0 && Union_Personne(p, 1) != 0) {
    for (int32_t u = 1; u <= kMaxUnions; ++u) {
      const int32_t m = Union_Personne(p, u);
      if (m == 0) break;
      std::string legende = "#";
      Impression_Couple(m, legende);
    }
  } else {
    Imprimer(p, "#");
    if (vb::Ceder(true)) {
      Arreter_Rapport();
      return;
    }
    if (FichesConjoints != 0) {
      const bool homme = Lire_Sexe(p) == "H";
      for (int32_t u = 1; u <= kMaxUnions; ++u) {
        const int32_t m = Union_Personne(p, u);
        if (m == 0) break;
        // A union without the other spouse has no sheet for it.
        if (const int32_t s = homme ? Lire_Epouse(m) : Lire_Epoux(m); s != 0)
          Imprimer(s, Lire_Message(homme ? kMsgConjointe : kMsgConjoint) + "#");
      }
    }
    if (vb::Ceder(true)) {
      Arreter_Rapport();
      return;
    }
  }
  Imprimer_FichesMarquees();
}

namespace {

// The couple sheets of p's unions (at most 200), each captioned `legende`.
void Imprimer_Couples(int32_t p, const std::string& legende) {
  for (int32_t u = 1; u <= kMaxUnions; ++u) {
    const int32_t m = Union_Personne(p, u);
    if (m == 0) break;
    std::string lignes = legende;
    Impression_Couple(m, lignes);
  }
}

// The other spouse of each union of p, captioned `epouse` when it is the
// wife of the union, else `epoux`; a union without it gives no sheet.
void Imprimer_ConjointsUnions(int32_t p, const std::string& epouse, const std::string& epoux) {
  for (int32_t u = 1; u <= kMaxUnions; ++u) {
    const int32_t m = Union_Personne(p, u);
    if (m == 0) break;
    const bool femme = Lire_Epouse(m) != p;
    if (const int32_t s = femme ? Lire_Epouse(m) : Lire_Epoux(m); s != 0) Imprimer(s, femme ? epouse : epoux);
  }
}

// The union of `pere` whose wife is `mere`; 0 when none (the search ends at
// the first union without a wife).
int32_t Union_Parents(int32_t pere, int32_t mere) {
  for (int32_t u = 1; u <= kMaxUnions; ++u) {
    const int32_t m = Union_Personne(pere, u);
    const int32_t epouse = m == 0 ? 0 : Lire_Epouse(m);
    if (epouse == 0) return 0;
    if (epouse == mere) return m;
  }
  return 0;
}

// A stop point of the family sheet: true when the user asked to stop, the
// job then ended and the printer restored.
bool Arret_Famille() {
  if (!vb::Ceder(true) && !DemandeArret) return false;
  Arreter_Rapport();
  return true;
}

}  // namespace

void Impression_Famille(const int32_t& personne, const std::string& police) {
  if (personne == 0) return;
  const MessagesRetenus retenus;  // every sheet reads the same texts
  const vb::Job cadre(Lire_Message(kMsgImpressionEnCours));
  Montrer_Cadre("");
  Impression_InitMarques();
  const std::string titre = Remplacer_Param1(Lire_Message(kMsgFamilleDe), Nom_Personne(personne));
  vb::Jobs().SetLine1(titre);
  PositionLigne = Geometrie_Impression().SH / 40;
  Commencer_Pages(police, titre);
  const bool couples = FichesCouples != 0;

  if (couples && Union_Personne(personne, 1) != 0) {
    Imprimer_Couples(personne, "#");
  } else {
    Imprimer(personne, "#");
  }
  if (Arret_Famille()) return;

  const int32_t pere = Lire_Pere(personne), mere = Lire_Mere(personne);
  const int32_t parents = couples && pere != 0 && mere != 0 ? Union_Parents(pere, mere) : 0;
  if (parents != 0) {
    std::string lignes = Lire_Message(kMsgPere) + "-" + Lire_Message(kMsgMere) + "#";
    Impression_Couple(parents, lignes);
  } else {
    if (pere != 0) Imprimer(pere, Lire_Message(kMsgPere) + "#");
    if (mere != 0) Imprimer(mere, Lire_Message(kMsgMere) + "#");
  }
  if (Arret_Famille()) return;

  if (!couples) Imprimer_ConjointsUnions(personne, Lire_Message(kMsgConjointe) + "#", Lire_Message(kMsgConjoint) + "#");
  if (Arret_Famille()) return;

  for (int32_t k = 1; k <= kMaxUnions; ++k) {
    const int32_t c = Enfant_Personne(personne, k);
    if (c == 0) break;
    const std::string sexe = Lire_Sexe(c);
    std::string legende = Lire_Message(kMsgEnfant) + " " + std::to_string(k);
    if (sexe == "H") legende += " - " + Lire_Message(kMsgFils);
    if (sexe == "F") legende += " - " + Lire_Message(kMsgFille);
    legende += "#";
    if (couples && Union_Personne(c, 1) != 0) {
      // A child of neither sex gets its couple sheets too, captioned with
      // its number only.
      Imprimer_Couples(c, legende);
      continue;
    }
    Imprimer(c, legende);
    if (FichesConjoints != 0)
      Imprimer_ConjointsUnions(c, Remplacer_Param1(Lire_Message(kMsgEpouseDe), Nom_Personne(c)) + "#",
                               Remplacer_Param1(Lire_Message(kMsgEpouxDe), Nom_Personne(c)) + "#");
  }
  Imprimer_FichesMarquees();
}
