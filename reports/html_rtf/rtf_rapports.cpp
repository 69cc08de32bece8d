#include "reports/html_rtf/rtf_rapports.h"

#include <algorithm>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/events.h"
#include "base/index.h"
#include "base/orders.h"
#include "base/person_sheet.h"
#include "base/record_layer.h"
#include "common/fichier_ecrit.h"
#include "common/edition.h"
#include "common/message.h"
#include "common/report_options.h"
#include "genealogy/asc_desc.h"
#include "genealogy/lignes_asc_desc.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "reports/etiquette_recherche.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/r_rtf.h"
#include "reports/html_rtf/rtf_fiches.h"
#include "reports/html_rtf/rtf_personne.h"
#include "reports/voies_rapports.h"

namespace {

constexpr int32_t kMsgAscendantsDe = 575, kMsgEvenements = 643, kMsgPere = 681,
                  kMsgMere = 683, kMsgDescendantsDe = 702, kMsgFiches = 745,
                  kMsgFamilleDe = 746, kMsgConjointe = 747, kMsgConjoint = 748, kMsgFils = 749, kMsgEnfant = 750,
                  kMsgFille = 751, kMsgEpouseDe = 752, kMsgEpouxDe = 753, kMsgListeAscendants = 758, kMsgSosa = 759,
                  kMsgGeneration = 760, kMsgListeDescendants = 763, kMsgParente = 768, kMsgListeRecherche = 770;
constexpr int32_t kMaxUnions = 200;

// The frame of the report's job (begun by the caller) with the report
// title, the stop request cleared; however the job ends, the document is
// closed (a stop or an error leaves it without its closing brace).
void Montrer_Cadre(vb::Job& cadre, const std::string& titre) {
  DemandeArret = false;
  vb::Jobs().SetLine1(titre);
  vb::Jobs().SetLine2("");
  cadre.AtEnd([] {
    if (Rtf88().IsOpen()) Rtf88().Close();
  });
}

// #88 opened on CheminSortie with the document head and the page header.
void Commencer_Document(const std::string& police, const std::string& titre) {
  Rtf88().Open(CheminSortie);
  RTF_EnteteDocument(police);
  RTF_EntetePage(titre);
}

// The yield and stop test after a unit of work: on a stop the frame is
// hidden and the document closed without its closing brace.
bool Arret(bool forcer = false) {
  if (!vb::Ceder(forcer) && !DemandeArret) return false;
  if (Rtf88().IsOpen()) Rtf88().Close();
  return true;
}

// The closing brace, the frame hidden, the offer to open the document.
void Finir_Document(vb::Job& cadre) {
  RTF_FinDocument();
  cadre.End();
  RTF_OffrirDocument();
}

void Fiche(int32_t p, std::string entete) { RTF_Personne(p, entete); }

// The other party of union m of p: the wife when p is not the wife, else
// the husband (0 when the union has none).
int32_t Autre_Conjoint(int32_t m, int32_t p, bool& epouse) {
  epouse = Lire_Epouse(m) != p;
  return epouse ? Lire_Epouse(m) : Lire_Epoux(m);
}

// The sheets of the other party of each union of p (at most 200, up to the
// first missing), headed `entetes[0]` for a wife and `entetes[1]` for a
// husband; `sauf` (not 0) is left out.
void Fiches_Unions(int32_t p, const std::string& epouse, const std::string& epoux, int32_t sauf = 0) {
  for (int32_t k = 1; k <= kMaxUnions; ++k) {
    const int32_t m = Union_Personne(p, k);
    if (m == 0) break;
    bool femme = false;
    const int32_t s = Autre_Conjoint(m, p, femme);
    if (s == 0 || (sauf != 0 && s == sauf)) continue;
    Fiche(s, femme ? epouse : epoux);
  }
}

// With FichesConjoints, the spouses of p headed "épouse de <p>" or
// "époux de <p>".
void Fiches_Conjoints(int32_t p, int32_t sauf = 0) {
  if (FichesConjoints == 0 || Union_Personne(p, 1) == 0) return;
  const std::string nom = Nom_Personne(p);
  Fiches_Unions(p, Remplacer_Param1(Lire_Message(kMsgEpouseDe), nom) + "#",
                Remplacer_Param1(Lire_Message(kMsgEpouxDe), nom) + "#", sauf);
}

std::string Generation(int32_t k) {
  return Lire_Message(kMsgGeneration) + " " + std::to_string(Lire_EntreeGeneration(k));
}

// The ancestor or descendant report.
void Ecrire_AscDesc(bool descendants, const int16_t& tri, const int16_t& generations, const std::string& police) {
  if (PersonneRapport == 0) return;
  const MessagesRetenus retenus;  // every sheet reads the same texts
  const std::string titre =
      Remplacer_Param1(Lire_Message(descendants ? kMsgDescendantsDe : kMsgAscendantsDe), Nom_Personne(PersonneRapport));
  vb::Job cadre(Lire_Message(descendants ? kMsgListeDescendants : kMsgListeAscendants));
  Montrer_Cadre(cadre, titre);
  int32_t nombre = 0;
  if (descendants)
    Chercher_Descendants(nombre, generations, tri);
  else
    Chercher_Ascendants(nombre, generations, tri);
  if (DemandeArret) return;
  vb::Jobs().SetLine2("Ecriture en cours");
  Commencer_Document(police, titre);
  for (int32_t k = 1; k <= nombre; ++k) {
    if (descendants && Arret()) return;
    const int32_t lien = Lire_EntreeLien(k);
    const int32_t p = Lire_EntreePersonne(k);
    if (lien != 0)
      Fiche(p, Legende_Entree(descendants ? Ligne_Descendant(k) : Ligne_Ascendant(k)));
    else if (descendants)
      Fiche(p, Generation(k) + "#");
    else
      Fiche(p, Generation(k) + " - " + Lire_Message(kMsgSosa) + " " + std::to_string(Lire_EntreeNumero(k)) + "#");
    if (!descendants && Arret()) return;
    // The other parent of the child an ancestor was reached through is
    // written at her own entry; one the search did not reach is written here
    // as a spouse.
    Fiches_Conjoints(p, descendants ? 0 : Autre_ParentListe(k));
  }
  Finir_Document(cadre);
}

}  // namespace

void RTF_OffrirDocument() {
  if (Demander_Affichage(CheminSortie)) Ouvrir_AvecBureau(CheminSortie);
}

void RTF_ListeEvenements(const std::string& liste, const std::string& police) {
  const MessagesRetenus retenus;
  MarquesPersonnesRtf.assign(static_cast<size_t>(std::max<int32_t>(NumeroMaxPersonne, 0)) + 1, ' ');
  vb::Job cadre(Lire_Message(kMsgFiches));
  Montrer_Cadre(cadre, Lire_Message(kMsgEvenements));
  Commencer_Document(police, Lire_Message(kMsgEvenements));
  const int32_t nombre = Nombre_NumerosListe(liste);
  for (int32_t i = 1; i <= nombre; ++i) {
    const int32_t e = Numero_Liste(liste, i);
    if (FichesEvenements != 0) {
      for (int32_t k = 1; k <= kMaxListeFiche; ++k) {
        const int32_t p = Lien_Evenement(e, k);
        if (p == 0) break;
        Marquer_Htm(MarquesPersonnesRtf, p, '1');
      }
    }
    if (FichesDocuments != 0)
      for (const int32_t d : Documents_Existants(Document_Evenement, e)) Marquer_Htm(MarquesDocumentsRtf, d, '1');
    RTF_Evenement(e);
    // A listed event is not written again after a participant's sheet.
    if (FichesEvenements != 0) Marquer_Htm(MarquesEvenementsRtf, e, '1');
    if (Arret()) return;
  }
  if (FichesEvenements != 0) {
    for (int32_t k = 1; k <= NbPersonnesTriees; ++k) {
      const int32_t p = Personne_Triee(k);
      if (Marque_Htm(MarquesPersonnesRtf, p) != '1') continue;
      Fiche(p, "#");
      if (Arret()) return;
    }
  }
  if (FichesDocuments != 0) RTF_DocumentsMarques();
  RTF_FinDocument();
  RTF_OffrirDocument();
}

void RTF_Famille(const int32_t& personne, const std::string& police) {
  const int32_t p = personne;
  if (p == 0) return;
  const MessagesRetenus retenus;
  const std::string titre = Remplacer_Param1(Lire_Message(kMsgFamilleDe), Nom_Personne(p));
  vb::Job cadre(Lire_Message(kMsgFiches));
  Montrer_Cadre(cadre, titre);
  Commencer_Document(police, titre);
  Fiche(p, "#");
  if (Arret(true)) return;
  if (const int32_t pere = Lire_Pere(p); pere != 0) Fiche(pere, Lire_Message(kMsgPere) + "#");
  if (const int32_t mere = Lire_Mere(p); mere != 0) Fiche(mere, Lire_Message(kMsgMere) + "#");
  if (Arret(true)) return;
  Fiches_Unions(p, Lire_Message(kMsgConjointe) + "#", Lire_Message(kMsgConjoint) + "#");
  if (Arret(true)) return;
  for (int32_t k = 1; k <= kMaxUnions; ++k) {
    const int32_t c = Enfant_Personne(p, k);
    if (c == 0) break;
    const std::string sexe = Lire_Sexe(c);
    std::string entete = Lire_Message(kMsgEnfant) + " " + std::to_string(k);
    if (sexe == "H") entete += " - " + Lire_Message(kMsgFils);
    if (sexe == "F") entete += " - " + Lire_Message(kMsgFille);
    Fiche(c, entete + "#");
    if (FichesConjoints != 0) {
      const std::string nom = Nom_Personne(c);
      Fiches_Unions(c, Remplacer_Param1(Lire_Message(kMsgEpouseDe), nom) + "#",
                    Remplacer_Param1(Lire_Message(kMsgEpouxDe), nom) + "#");
    }
  }
  Finir_Document(cadre);
}

void RTF_Ascendants(const int16_t& tri, const int16_t& generations, const std::string& police) {
  Ecrire_AscDesc(false, tri, generations, police);
}

void RTF_Descendants(const int16_t& tri, const int16_t& generations, const std::string& police) {
  Ecrire_AscDesc(true, tri, generations, police);
}

void RTF_Parente(const std::string& VisuPersonnes, const std::string& VisuLiens1, const std::string& VisuLiens2,
                 const std::string& VisuNiveaux, const std::string& VisuOrdre, const std::string& VisuRangees) {
  const MessagesRetenus retenus;
  const std::string titre = Lire_Message(kMsgParente);
  vb::Job cadre(Lire_Message(kMsgParente));
  Montrer_Cadre(cadre, titre);
  Commencer_Document(NomPolice, titre);
  for (const int32_t k : Entrees_Parente(VisuNiveaux, VisuOrdre, VisuRangees)) {
    const int32_t p = Numero_Liste(VisuPersonnes, k);
    Fiche(p, Entete_Parente(VisuPersonnes, VisuLiens1, VisuLiens2, k) + "#");
    if (Arret()) return;
    Fiches_Conjoints(p);
  }
  Finir_Document(cadre);
}

void RTF_FicheIndividuelle(const int32_t& personne, const std::string& police) {
  const int32_t p = personne;
  if (p == 0) return;
  const MessagesRetenus retenus;
  const std::string titre = "Fiche de " + Nom_Personne(p);
  vb::Job cadre(Lire_Message(kMsgFiches));
  Montrer_Cadre(cadre, titre);
  Commencer_Document(police, titre);
  Fiche(p, "#");
  if (Arret(true)) return;
  if (FichesConjoints != 0) Fiches_Unions(p, Lire_Message(kMsgConjointe) + "#", Lire_Message(kMsgConjoint) + "#");
  if (Arret(true)) return;
  Finir_Document(cadre);
}

void RTF_ListeRecherche(const std::string& liste, const std::string& motCle, const std::string& cherche) {
  const MessagesRetenus retenus;
  const std::string titre = motCle + " " + cherche;
  // A stage of the caller's job, which has opened the document and closes it.
  vb::Job cadre(Lire_Message(kMsgListeRecherche));
  DemandeArret = false;
  vb::Jobs().SetLine1(titre);
  vb::Jobs().SetLine2("");
  RTF_EntetePage(titre);
  const int32_t nombre = Nombre_NumerosListe(liste);
  for (int32_t i = 1; i <= nombre; ++i) {
    if (vb::Ceder() || DemandeArret) return;
    const int32_t p = Numero_Liste(liste, i);
    if (i < nombre && Numero_Liste(liste, i + 1) == p) continue;
    std::string entete;
    for (const std::string& ligne : Lignes_Recherche(p, MarqueDonnee, motCle, cherche)) entete += ligne + "#";
    Fiche(p, entete.empty() ? "#" : entete);
    Fiches_Conjoints(p);
  }
}

void Installer_VoiesRtf() {
  VoiesRapports& v = Voies_Rapports();
  v.RTF_Famille = RTF_Famille;
  v.RTF_FicheIndividuelle = RTF_FicheIndividuelle;
  v.RTF_Ascendants = RTF_Ascendants;
  v.RTF_Descendants = RTF_Descendants;
}
