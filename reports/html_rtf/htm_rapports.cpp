#include "reports/html_rtf/htm_rapports.h"

#include <functional>
#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/events.h"
#include "base/index.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/packed.h"
#include "common/report_options.h"
#include "genealogy/asc_desc.h"
#include "genealogy/lignes_asc_desc.h"
#include "platform/jobs.h"
#include "reports/etiquette_recherche.h"
#include "reports/html_rtf/htm_document.h"
#include "reports/html_rtf/htm_evenement.h"
#include "reports/html_rtf/htm_personne.h"
#include "reports/html_rtf/htm_tableaux.h"
#include "reports/html_rtf/r_html.h"
#include "reports/voies_rapports.h"

namespace {

constexpr int32_t kMsgAscendantsDe = 575;
constexpr int32_t kMsgPere = 681;
constexpr int32_t kMsgMere = 683;
constexpr int32_t kMsgDescendantsDe = 702;
constexpr int32_t kMsgEnCours = 745;
constexpr int32_t kMsgFamilleDe = 746;
constexpr int32_t kMsgConjointe = 747;
constexpr int32_t kMsgConjoint = 748;
constexpr int32_t kMsgFils = 749;
constexpr int32_t kMsgEnfant = 750;
constexpr int32_t kMsgFille = 751;
constexpr int32_t kMsgEpouseDe = 752;
constexpr int32_t kMsgEpouxDe = 753;
constexpr int32_t kMsgListeAscendants = 758;
constexpr int32_t kMsgSosa = 759;
constexpr int32_t kMsgGeneration = 760;
constexpr int32_t kMsgListeDescendants = 763;
constexpr int32_t kMsgFilsDe = 764;
constexpr int32_t kMsgFilleDe = 765;
constexpr int32_t kMsgEnfantDe = 766;
constexpr int32_t kMsgParente = 768;
constexpr int32_t kMsgEtDe = 769;
constexpr int32_t kMsgListeRecherche = 770;
constexpr int32_t kMsgFicheDe = 975;
constexpr int32_t kMaxListe = 200;

const std::string kFin(1, '\0');

// One subtitle line: the text escaped, then its NUL.
std::string Ligne(const std::string& texte) { return Cnvt_HtmlPage(texte) + kFin; }

// A number after a blank, as a signed number turns into text.
std::string Nombre(int32_t n) { return " " + std::to_string(n); }

// The spouse of p in its union m: the wife of a man, else the husband.
int32_t Conjoint(int32_t p, int32_t m) { return Lire_Sexe(p) == "H" ? Lire_Epouse(m) : Lire_Epoux(m); }

// The spouses of p in union order (at most 200 unions); a union without the
// other spouse gives none.
std::vector<int32_t> Conjoints(int32_t p) {
  std::vector<int32_t> conjoints;
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t m = Union_Personne(p, k);
    if (m == 0) break;
    if (const int32_t s = Conjoint(p, m); s != 0) conjoints.push_back(s);
  }
  return conjoints;
}

// Person p belongs to the output with its events and documents.
void Marquer(int32_t p) {
  if (p == 0) return;
  Marquer_Htm(MarquesPersonnesHtm, p, '1');
  HTM_MarquerEvenements(p);
  HTM_MarquerDocuments(p);
}
void Marquer_AvecConjoints(int32_t p) {
  Marquer(p);
  if (FichesConjoints != 0)
    for (int32_t s : Conjoints(p)) Marquer(s);
}

// "épouse de &1" (p a man) or "époux de &1", escaped, "&1" then replaced by
// `nom` (ready HTML), ended by its NUL.
std::string Sous_TitreConjoint(int32_t p, const std::string& nom) {
  return Remplacer_Param1(Cnvt_HtmlPage(Lire_Message(Lire_Sexe(p) == "H" ? kMsgEpouseDe : kMsgEpouxDe)), nom) + kFin;
}

// The sheets of p's spouses captioned by `sousTitre`, `sauf` (not 0) left
// out; nothing unless FichesConjoints.
void Fiches_Conjoints(int32_t p, const std::string& sousTitre, int32_t sauf = 0) {
  if (FichesConjoints == 0) return;
  for (int32_t s : Conjoints(p))
    if (s != sauf) HTM_Personne(s, sousTitre);
}
void Fiches_ConjointsNommes(int32_t p) {
  Fiches_Conjoints(p, Sous_TitreConjoint(p, Cnvt_HtmlPage(Nom_PersonneSeul(p))));
}

// The link to person p in the report: its page in the site's main frame, or
// its anchor in a single page.
std::string Lien_Personne(int32_t p) {
  const std::string n = std::to_string(p);
  return (ModeSite == 1 ? "<A HREF=\"i" + n + ".htm\" TARGET=\"M\">" : "<A HREF=\"#i" + n + "\">") +
         Cnvt_HtmlPage(Nom_PersonneSeul(p)) + "</A>";
}

// An entry line of the enumerator (NUL-led segments) as a subtitle
// (NUL-ended lines).
std::string Sous_TitreEntree(const std::string& ligne) {
  return (ligne.starts_with('\0') ? ligne.substr(1) : ligne) + kFin;
}

// The execution frame of a driver's job (begun by the caller with its
// title) with its first line, the stop request cleared.
void Montrer_Cadre(const std::string& ligne1) {
  DemandeArret = false;
  vb::Jobs().SetLine1(ligne1);
  vb::Jobs().SetLine2("");
}

// The skeleton of the page drivers: the page opened under `titre`, the
// records marked by `marquer`, the index head, the sheets by `ecrire`
// (false: stopped), then the foot. A stop closes the page without its
// foot. The frame is shown by the caller.
void Ecrire_Rapport(const std::string& titre, const std::function<void()>& marquer,
                    const std::function<bool()>& ecrire) {
  const NomsRetenus noms;
  try {
    HTM_InitMarques();
    Htm88().Open(CheminSortie);
    TitreRapport = titre;
    vb::Jobs().SetLine1(TitreRapport);
    marquer();
    HTM_EnteteIndex(TitreRapport);
    const bool complet = ecrire();
    if (complet) HTM_PiedPage();
    Htm88().Close();
  } catch (const ErreurSortieHtml& erreur) {
    Abandonner_SortieHtml(erreur);
  } catch (...) {
    // Any other error: the page is closed as it stands, for the next output.
    Htm88().Abandonner();
    throw;
  }
}

// The ancestor or descendant report. The enumeration comes first: stopped,
// it leaves the output untouched.
void Rapport_AscDesc(bool descendants, const int16_t& tri, const int16_t& generations) {
  if (PersonneRapport == 0) return;
  const MessagesRetenus retenus;
  const vb::Job cadre(Lire_Message(descendants ? kMsgListeDescendants : kMsgListeAscendants));
  Montrer_Cadre("");
  const std::string titre =
      Remplacer_Param1(Lire_Message(descendants ? kMsgDescendantsDe : kMsgAscendantsDe), Nom_Personne(PersonneRapport));
  vb::Jobs().SetLine1(titre);
  int32_t nombre = 0;
  if (descendants)
    Chercher_Descendants(nombre, generations, tri);
  else
    Chercher_Ascendants(nombre, generations, tri);
  if (DemandeArret) return;
  vb::Jobs().SetLine2("Ecriture en cours");
  Ecrire_Rapport(
      titre,
      [&] {
        for (int32_t k = 1; k <= nombre; ++k) Marquer_AvecConjoints(Lire_EntreePersonne(k));
      },
      [&] {
        for (int32_t k = 1; k <= nombre; ++k) {
          if (k > 1 && vb::Ceder()) return false;
          const int32_t p = Lire_EntreePersonne(k);
          const int32_t lien = Lire_EntreeLien(k);
          std::string sousTitre;
          if (lien != 0)
            sousTitre = Sous_TitreEntree(descendants ? HTM_LigneDescendant(k) : HTM_LigneAscendant(k));
          else if (descendants)
            sousTitre = Ligne(Lire_Message(kMsgGeneration) + Nombre(Lire_EntreeGeneration(k)));
          else
            sousTitre = Ligne(Lire_Message(kMsgGeneration) + Nombre(Lire_EntreeGeneration(k)) + " - " +
                              Lire_Message(kMsgSosa) + Nombre(Lire_EntreeNumero(k)));
          HTM_Personne(p, sousTitre);
          // Above the root, the other parent of the child p was reached
          // through gets her sheet at her own entry; without one, here.
          Fiches_Conjoints(p, Sous_TitreConjoint(p, Lien_Personne(p)), descendants ? 0 : Autre_ParentListe(k));
        }
        return true;
      });
}

}  // namespace

void HTM_Ascendants(const int16_t& tri, const int16_t& generations) { Rapport_AscDesc(false, tri, generations); }

void HTM_Descendants(const int16_t& tri, const int16_t& generations) { Rapport_AscDesc(true, tri, generations); }

void HTM_Famille(const int32_t& personne) {
  const int32_t p = personne;
  if (p == 0) return;
  const MessagesRetenus retenus;
  const vb::Job cadre(Lire_Message(kMsgEnCours));
  Montrer_Cadre("");
  const int32_t pere = Lire_Pere(p), mere = Lire_Mere(p);
  std::vector<int32_t> enfants;
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t e = Enfant_Personne(p, k);
    if (e == 0) break;
    enfants.push_back(e);
  }
  const auto marquer = [&] {
    Marquer(p);
    for (int32_t s : Conjoints(p)) Marquer(s);
    // The parents' other spouses are linked from their sheets but get none.
    Marquer_AvecConjoints(pere);
    Marquer_AvecConjoints(mere);
    for (int32_t e : enfants) Marquer_AvecConjoints(e);
  };
  const auto ecrire = [&] {
    HTM_Personne(p, kFin);
    if (vb::Ceder()) return false;
    if (pere != 0) HTM_Personne(pere, Ligne(Lire_Message(kMsgPere)));
    if (mere != 0) HTM_Personne(mere, Ligne(Lire_Message(kMsgMere)));
    if (vb::Ceder()) return false;
    const std::string conjoint = Ligne(Lire_Message(Lire_Sexe(p) == "H" ? kMsgConjointe : kMsgConjoint));
    for (int32_t s : Conjoints(p)) HTM_Personne(s, conjoint);
    if (vb::Ceder()) return false;
    for (size_t k = 0; k < enfants.size(); ++k) {
      const int32_t e = enfants[k];
      const std::string sexe = Lire_Sexe(e);
      std::string texte = Lire_Message(kMsgEnfant) + Nombre(static_cast<int32_t>(k + 1));
      if (sexe == "H" || sexe == "F") texte += " - " + Lire_Message(sexe == "H" ? kMsgFils : kMsgFille);
      HTM_Personne(e, Ligne(texte));
      // A daughter's husbands, any other child's wives.
      if (FichesConjoints != 0) {
        const int32_t msg = sexe == "F" ? kMsgEpouxDe : kMsgEpouseDe;
        const std::string sousTitre = Ligne(Remplacer_Param1(Lire_Message(msg), Nom_Personne(e)));
        for (int32_t u = 1; u <= kMaxListe; ++u) {
          const int32_t m = Union_Personne(e, u);
          if (m == 0) break;
          if (const int32_t s = sexe == "F" ? Lire_Epoux(m) : Lire_Epouse(m); s != 0) HTM_Personne(s, sousTitre);
        }
      }
    }
    return true;
  };
  Ecrire_Rapport(Remplacer_Param1(Lire_Message(kMsgFamilleDe), Nom_Personne(p)), marquer, ecrire);
}

void HTM_FicheIndividuelle(const int32_t& personne) {
  const int32_t p = personne;
  if (p == 0) return;
  const MessagesRetenus retenus;
  const vb::Job cadre(Lire_Message(kMsgEnCours));
  Montrer_Cadre("");
  Ecrire_Rapport(
      Remplacer_Param1(Lire_Message(kMsgFicheDe), Nom_Personne(p)), [&] { Marquer_AvecConjoints(p); },
      [&] {
        HTM_Personne(p, kFin);
        const std::string sousTitre = Ligne(Lire_Message(Lire_Sexe(p) == "H" ? kMsgConjointe : kMsgConjoint));
        if (FichesConjoints != 0)
          for (int32_t s : Conjoints(p)) {
            if (vb::Ceder()) return false;
            HTM_Personne(s, sousTitre);
          }
        return true;
      });
}

void HTM_Parente(const std::string& personnes, const std::string& liens1, const std::string& liens2,
                 const std::string& niveaux, const std::string& ordre, const std::string& groupes) {
  const MessagesRetenus retenus;
  const vb::Job cadre(Lire_Message(kMsgParente));
  Montrer_Cadre("");
  const auto personne = [&](int32_t entree) { return Numero_Liste(personnes, entree); };
  Ecrire_Rapport(
      Lire_Message(kMsgParente),
      [&] {
        for (int32_t i = 1; i <= Nombre_NumerosListe(personnes); ++i) Marquer_AvecConjoints(personne(i));
      },
      [&] {
        const int32_t nombreGroupes = Nombre_Numeros(groupes);
        int32_t debut = 0;
        for (int32_t g = 1; g <= nombreGroupes; ++g) {
          const int32_t taille = Lire_Numero(groupes, g);
          for (int32_t i = debut + 1; i <= debut + taille; ++i) {
            const int32_t e = Lire_Numero(ordre, i);
            if (Lire_Numero(niveaux, e) != nombreGroupes - g + 1) continue;
            const int32_t p = personne(e);
            std::string texte;
            if (const int32_t a = Lire_Numero(liens1, e); a != 0) {
              const std::string sexe = Lire_Sexe(p);
              texte = Remplacer_Param1(Lire_Message(sexe == "H"   ? kMsgFilsDe
                                                    : sexe == "F" ? kMsgFilleDe
                                                                  : kMsgEnfantDe),
                                       Nom_Personne(personne(a)));
              if (const int32_t b = Lire_Numero(liens2, e); b != 0)
                texte += Remplacer_Param1(Lire_Message(kMsgEtDe) + "&1", Nom_Personne(personne(b)));
            }
            HTM_Personne(p, Ligne(texte));
            if (vb::Ceder()) return false;
            Fiches_ConjointsNommes(p);
          }
          debut += taille;
        }
        return true;
      });
}

void HTM_ListeEvenements(const std::string& liste) {
  const MessagesRetenus retenus;
  const vb::Job cadre(Lire_Message(kMsgEnCours));
  Montrer_Cadre("");
  HTM_InitMarques();
  for (int32_t i = 1; i <= Nombre_NumerosListe(liste); ++i) {
    const int32_t e = Lire_NumeroListe(liste, i);
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t p = FichesEvenements != 0 ? Lien_Evenement(e, k) : 0;
      if (p == 0) break;
      Marquer_Htm(MarquesPersonnesHtm, p, '1');
    }
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t d = FichesDocuments != 0 ? Document_Evenement(e, k) : 0;
      if (d == 0) break;
      if (Document_Existe(d)) Marquer_Htm(MarquesDocumentsHtm, d, '1');
    }
    HTM_Evenement(e);
    // Written: linked from the persons' sheets, not written again after them.
    Marquer_Htm(MarquesEvenementsHtm, e, '2');
    if (vb::Ceder()) return;
  }
  if (FichesEvenements != 0)
    for (int32_t pos = 1; pos <= NbPersonnesTriees; ++pos) {
      const int32_t p = Personne_Triee(pos);
      if (Marque_Htm(MarquesPersonnesHtm, p) != '1') continue;
      HTM_Personne(p, kFin);
      if (vb::Ceder()) return;
    }
  if (FichesDocuments != 0) HTM_DocumentsMarques();
}

namespace {

// The entries of the search list: the persons marked, then one sheet each.
// False when stopped.
bool Entrees_Recherche(const std::string& liste, const std::string& libelle, const std::string& valeur) {
  const int32_t nombre = Nombre_NumerosListe(liste);
  for (int32_t i = 1; i <= nombre; ++i) Marquer_AvecConjoints(Lire_NumeroListe(liste, i));
  for (int32_t i = 1; i <= nombre; ++i) {
    if (vb::Ceder()) return false;
    const int32_t p = Lire_NumeroListe(liste, i);
    if (i < nombre && Lire_NumeroListe(liste, i + 1) == p) continue;
    std::string sousTitre;
    for (const std::string& ligne : Lignes_Recherche(p, MarqueDonnee, libelle, valeur)) sousTitre += Ligne(ligne);
    HTM_Personne(p, sousTitre.empty() ? kFin : sousTitre);
    Fiches_ConjointsNommes(p);
  }
  return true;
}

// Person p and its spouses unmarked with their events and documents.
void Demarquer_AvecConjoints(int32_t p) {
  const auto demarquer = [](int32_t n) {
    if (n == 0) return;
    Marquer_Htm(MarquesPersonnesHtm, n, ' ');
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t e = Evenement_Personne(n, k);
      if (e == 0) break;
      Marquer_Htm(MarquesEvenementsHtm, e, ' ');
    }
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t d = Document_Personne(n, k);
      if (d == 0) break;
      Marquer_Htm(MarquesDocumentsHtm, d, ' ');
    }
  };
  demarquer(p);
  if (FichesConjoints != 0)
    for (int32_t s : Conjoints(p)) demarquer(s);
}

}  // namespace

void HTM_ListeRecherche(const std::string& liste, const std::string& libelle, const std::string& valeur) {
  const MessagesRetenus retenus;
  HTM_InitMarques();
  TitreRapport = libelle + " " + valeur;
  const vb::Job cadre(Lire_Message(kMsgListeRecherche));
  Montrer_Cadre(TitreRapport);
  Entrees_Recherche(liste, libelle, valeur);
}

bool HTM_EntreesRecherche(const std::string& liste, const std::string& libelle, const std::string& valeur) {
  const MessagesRetenus retenus;
  TitreRapport = libelle + " " + valeur;
  vb::Jobs().SetLine1(TitreRapport);
  const bool fini = Entrees_Recherche(liste, libelle, valeur);
  const int32_t nombre = Nombre_NumerosListe(liste);
  for (int32_t i = 1; i <= nombre; ++i) Demarquer_AvecConjoints(Lire_NumeroListe(liste, i));
  return fini;
}

void Installer_RapportsHtml() {
  VoiesRapports& v = Voies_Rapports();
  v.HTM_Ascendants = HTM_Ascendants;
  v.HTM_Descendants = HTM_Descendants;
  v.HTM_Famille = HTM_Famille;
  v.HTM_FicheIndividuelle = HTM_FicheIndividuelle;
  v.HTM_TableauAscendants = HTM_TableauAscendants;
  v.HTM_TableauDescendants = HTM_TableauDescendants;
}
