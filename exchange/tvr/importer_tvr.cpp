#include "exchange/tvr/importer_tvr.h"

#include <algorithm>
#include <map>
#include <new>
#include <optional>
#include <unordered_map>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/person_lists.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/code_table.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "common/packed.h"
#include "exchange/base_neuve.h"
#include "exchange/tvr/fichier_tvr.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/strings.h"

namespace {

constexpr int32_t kMsgTitre = 837, kMsgPersonnes = 838, kMsgDocuments = 839, kMsgEvenements = 840,
                  kMsgMotsCles = 841, kMsgUnions = 808, kMsgNumero = 651;
constexpr int32_t kMsgEchec = 2930, kMsgLimite = 2934, kMsgRefus = 2955, kMsgRenvoisOtes = 2952, kMsgCoupes = 2953,
                  kMsgNumeroLimite = 2960;

// The settings an exchange file may give its base: those the writer puts in
// "[INI]". Any other key (the work folder, say) is no business of a file.
bool Reglage_Admis(const std::string& cle) {
  static const char* const kCles[] = {
      "Couleur Fond", "Dégradé", "Couleur Cadre Homme", "Couleur Cadre Femme", "Couleur Cadre Indéterminé",
      "Couleur Police Homme", "Couleur Police Femme", "Couleur Police Indéterminé", "Maximum Recherche Parenté",
      "Type Présentation", "Personne en cours", "De Cujus", "De Cujus 2", "Affichage Nom", "Conversion nom",
      "Conversion prénom", "Auteur"};
  for (const char* c : kCles)
    if (cle == c) return true;
  const auto numero = [&](const std::string& prefixe, int maximum) {
    if (cle.size() <= prefixe.size() || cle.compare(0, prefixe.size(), prefixe) != 0) return false;
    const std::string reste = cle.substr(prefixe.size());
    if (reste.size() > 3 || reste[0] == '0' || reste.find_first_not_of("0123456789") != std::string::npos) return false;
    const int n = std::stoi(reste);
    return n >= 1 && n <= maximum;
  };
  return numero("Nom Police ", 4) || numero("Taille Police ", 4) || numero("Nombre Cases ", 4) ||
         numero("Proportionnel ", 4) || numero("Adresse ", 8) || numero("Type Document ", 100);
}

void Progression(int32_t ligne1, int64_t n) {
  vb::JobHost& cadre = vb::Jobs();
  if (ligne1 != 0) cadre.SetLine1(Lire_Message(ligne1));
  if (n >= 0) cadre.SetLine2(Lire_Message(kMsgNumero) + " " + std::to_string(n));
  vb::Ceder();
}

std::string Paquet(const std::vector<int32_t>& v) {
  std::string l;
  l.reserve(v.size() * static_cast<size_t>(Taille_NumeroListe()));
  for (int32_t x : v) l += Coder_NumeroListe(x);
  return l;
}

}  // namespace

void Dire_RenvoisOtes(int64_t nombre) {
  if (nombre > 0) vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgRenvoisOtes), std::to_string(nombre)), vb::vbInformation);
}

void Dire_TextesCoupes(const tvr::ContenuTvr& c) {
  // The identities longer than the base keeps are cut as they are written.
  std::vector<int64_t> lignes = c.lignesCoupees;
  const size_t identite = Longueur_IdentiteMax();
  for (const tvr::PersonneTvr& p : c.personnes)
    if (p.identite.size() > identite) lignes.push_back(p.ligne);
  std::sort(lignes.begin(), lignes.end());
  Dire_LignesCoupees(kMsgCoupes, lignes);
}

std::string Message_Refus(const std::string& fichier, int64_t ligne, const std::string& cause) {
  return Remplacer_Param2(Remplacer_Param1(Lire_Message(kMsgRefus), fichier), std::to_string(ligne)) + "\n" + cause;
}

void Lire_FichierExport(const tvr::ContenuTvr& c) {
  if (c.parametres) {
    MotCleNom = c.motCleNom;
    MotClePrenom = c.motClePrenom;
  }
  DocumentTitre = c.description;

  if (c.sectionMotsCles) {
    NombreMotsCles = 0;
    for (const auto& [marqueur, code] : c.motsCles) {
      ++NombreMotsCles;
      Progression(NombreMotsCles == 1 ? kMsgMotsCles : 0, NombreMotsCles);
      std::string texte = code;
      Ecrire_Indice(NombreMotsCles, std::string(1, marqueur), texte, 0);
    }
  }
  const auto donnees = [&](const std::vector<std::pair<char, std::string>>& lues, std::string* codes,
                           std::string* affichage, std::string* libelles) {
    for (int k = 1; k <= 10; ++k) codes[k] = affichage[k] = " ";
    int k = 0;
    for (const auto& [code, montre] : lues) {
      ++k;
      codes[k] = std::string(1, code);
      affichage[k] = montre;
      for (const auto& m : c.motsCles) {
        if (m.first != code) continue;
        libelles[k] = m.second;
        break;
      }
    }
  };
  if (c.donneesIndividus) donnees(c.codesIndividus, CodesDonneesIndividu, AffichageDonneesIndividu, LibellesDonneesIndividu);
  if (c.donneesMariages) donnees(c.codesMariages, CodesDonneesMariage, AffichageDonneesMariage, LibellesDonneesMariage);

  // Persons: the file's order becomes the person order; the records are
  // written in the order of their numbers, so that each block of records is
  // filled once and written back once, whatever order the file has.
  vb::Jobs().SetLine1(Lire_Message(kMsgPersonnes));
  const size_t nombre = c.personnes.size();
  std::unordered_map<int32_t, int32_t> rangDe;
  rangDe.reserve(nombre);
  TriPersonnes.clear();
  TriPersonnes.reserve(nombre * static_cast<size_t>(Taille_NumeroListe()));
  NbPersonnesTriees = 0;
  NumeroMaxPersonne = 0;
  // The relation and role codes are stored once each, as the file first
  // names them.
  std::map<std::string_view, int32_t> relations, roles;
  for (size_t i = 0; i < nombre; ++i) {
    const tvr::PersonneTvr& p = c.personnes[i];
    rangDe.emplace(p.numero, static_cast<int32_t>(i));
    ++NbPersonnesTriees;
    TriPersonnes += Coder_NumeroListe(p.numero);
    for (const auto& l : p.liens) {
      auto [it, nouveau] = relations.try_emplace(l.second, FinBase + 1);
      if (nouveau) Personne::Ajouter_CodeLien(std::string(l.second));
    }
    for (const auto& e : p.evenements) {
      auto [it, nouveau] = roles.try_emplace(e.second, FinBase + 1);
      if (nouveau) Personne::Ajouter_CodeRole(Convertir_LibelleCode(std::string(e.second)));
    }
  }
  std::vector<int32_t> ordre(nombre);
  for (size_t i = 0; i < nombre; ++i) ordre[i] = static_cast<int32_t>(i);
  if (OrdreEcriturePersonnes == OrdrePersonnes::Numeros)
    std::sort(ordre.begin(), ordre.end(), [&](int32_t a, int32_t b) {
      return c.personnes[static_cast<size_t>(a)].numero < c.personnes[static_cast<size_t>(b)].numero;
    });
  std::vector<std::string> cles(nombre);
  std::string lien;
  for (size_t k = 0; k < nombre; ++k) {
    const size_t i = static_cast<size_t>(ordre[k]);
    const tvr::PersonneTvr& p = c.personnes[i];
    const int32_t n = p.numero;
    if ((k + 1) % 100 == 0) Progression(0, static_cast<int64_t>(k + 1));
    const int32_t ancienMax = NumeroMaxPersonne;
    NumeroMaxPersonne = std::max(NumeroMaxPersonne, n);
    Maj_DebordementPersonnes(ancienMax);
    Ecrire_AnneeNaissance(n, std::string(p.naissance));
    cles[i] = Cle_AnneeNaissance(n);
    Ecrire_AnneeDeces(n, std::string(p.deces));
    Ecrire_Identite(n, std::string(p.identite));
    Ecrire_Sexe(n, std::string(p.sexe));
    if (p.pere != 0) Ecrire_Pere(n, p.pere);
    if (p.mere != 0) Ecrire_Mere(n, p.mere);
    if (!p.texte.empty()) Ecrire_TextePersonne(n, std::string(p.texte));
    if (!p.documents.empty()) Ecrire_DocumentsPersonne(n, Paquet(p.documents));
    if (!p.liens.empty()) {
      lien.clear();
      for (const auto& [autre, texte] : p.liens) lien += Coder_NumeroListe(autre) + Coder_Long(relations.at(texte));
      Ecrire_LiensPersonne(n, lien);
    }
    if (!p.unions.empty()) Ecrire_UnionsPersonne(n, Paquet(p.unions));
    if (!p.evenements.empty()) {
      // The events come later in the file: the list keeps the file's order,
      // which is the date order of the base that wrote it.
      lien.clear();
      for (const auto& [e, role] : p.evenements) lien += Coder_NumeroListe(e) + Coder_Long(roles.at(role));
      Ecrire_EvenementsPersonne(n, lien);
    }
  }
  bool ordonne = true;
  for (size_t i = 1; i < nombre; ++i)
    if (cles[i] < cles[i - 1]) ordonne = false;
  // Out of birth-year order, a file in name order is that of a base sorted
  // by name, and gives one.
  bool parNom = !ordonne;
  if (parNom) {
    std::string avant, cle;
    for (size_t i = 0; i < nombre && parNom; ++i) {
      cle = Cle_NomPersonne(c.personnes[i].numero);
      parNom = i == 0 || !(cle < avant);
      avant = std::move(cle);
    }
  }
  // The children of each parent, by birth year, equal years in file order;
  // the parents in the order their records were written.
  {
    std::vector<std::vector<int32_t>> enfants(nombre);
    for (size_t i = 0; i < nombre; ++i) {
      for (int32_t parent : {c.personnes[i].pere, c.personnes[i].mere})
        if (parent != 0) enfants[static_cast<size_t>(rangDe.at(parent))].push_back(static_cast<int32_t>(i));
    }
    std::vector<int32_t> numeros;
    for (int32_t j : ordre) {
      std::vector<int32_t>& liste = enfants[static_cast<size_t>(j)];
      if (liste.empty()) continue;
      std::stable_sort(liste.begin(), liste.end(),
                       [&](int32_t a, int32_t b) { return cles[static_cast<size_t>(a)] < cles[static_cast<size_t>(b)]; });
      numeros.clear();
      for (int32_t i : liste) numeros.push_back(c.personnes[static_cast<size_t>(i)].numero);
      Ecrire_EnfantsPersonne(c.personnes[static_cast<size_t>(j)].numero, Paquet(numeros));
    }
  }

  vb::Jobs().SetLine1(Lire_Message(kMsgUnions));
  NumeroMaxMariage = 0;
  for (const tvr::UnionTvr& u : c.unions) {
    const int32_t m = ++NumeroMaxMariage;
    if (m % 100 == 0) Progression(0, m);
    Ecrire_Epoux(m, u.epoux);
    Ecrire_Epouse(m, u.epouse);
    Ecrire_AnneeDebutMariage(m, std::string(u.debut));
    Ecrire_AnneeFinMariage(m, std::string(u.fin));
    if (!u.texte.empty()) Ecrire_TexteMariage(m, std::string(u.texte));
  }

  vb::Jobs().SetLine1(Lire_Message(kMsgDocuments));
  TriDocuments.clear();
  NombreDocuments = 0;
  NumeroMaxDocument = 0;
  for (const tvr::DocumentTvr& d : c.documents) {
    ++NombreDocuments;
    if (NombreDocuments % 100 == 0) Progression(0, NombreDocuments);
    TriDocuments += Coder_NumeroListe(d.numero);
    NumeroMaxDocument = std::max(NumeroMaxDocument, d.numero);
    int32_t commentaire = 0;
    if (!d.commentaire.empty()) {
      commentaire = FinBase + 1;
      Ecrire_TexteBase(commentaire, std::string(d.commentaire));
    }
    Ecrire_Document(d.numero, Construire_FicheDocument(commentaire, std::string(d.titre), std::string(d.fichier),
                                                       std::string(d.type)));
  }

  vb::Jobs().SetLine1(Lire_Message(kMsgEvenements));
  TriEvenements.clear();
  NombreEvenements = 0;
  NumeroMaxEvenement = 0;
  std::string champs;
  for (const tvr::EvenementTvr& e : c.evenements) {
    ++NombreEvenements;
    if (NombreEvenements % 100 == 0) Progression(0, NombreEvenements);
    TriEvenements += Coder_NumeroListe(e.numero);
    NumeroMaxEvenement = std::max(NumeroMaxEvenement, e.numero);
    int32_t commentaire = 0;
    if (!e.commentaire.empty()) {
      commentaire = FinBase + 1;
      Ecrire_TexteBase(commentaire, std::string(e.commentaire));
    }
    const int32_t texte = FinBase + 1;
    champs.assign(e.lieu).append(1, '\0').append(e.libelle).append(1, '\0').append(e.type);
    Ecrire_TexteBase(texte, champs);
    Ecrire_EnteteEvenement(e.numero, Construire_EnteteEvenement(e.jour, commentaire, 0, 0, texte));
    if (!e.personnes.empty()) Ecrire_LiensEvenement(e.numero, Paquet(e.personnes));
    if (!e.documents.empty()) Ecrire_DocumentsEvenement(e.numero, Paquet(e.documents));
  }

  BaseModifiee = "1";
  TriPersonnesModifie = "1";
  // Without either order, the person order keeps the file's and new persons
  // go to its end.
  ModeTri = ordonne ? "1" : parNom ? "2" : "0";
  if (NumeroMaxDocument != 0) TriDocumentsModifie = "1";
  if (NumeroMaxEvenement != 0) TriEvenementsModifie = "1";
}

OrdrePersonnes OrdreEcriturePersonnes = OrdrePersonnes::Numeros;

bool Importer_FichierExport() {
  const std::string fichier = CheminExport;
  vb::JobHost& cadre = vb::Jobs();
  tvr::ContenuTvr contenu;
  try {
    vb::Hourglass sablier;
    contenu = tvr::Lire_FichierTvr(vb::ReadAll(fichier));
    // The file's own numbers, within the installed layout's: the earlier
    // edition cannot write a higher one.
    tvr::Verifier_LimitesTvr(contenu, {}, Lire_Message(kMsgNumeroLimite));
  } catch (const tvr::ErreurTvr& e) {
    vb::MsgBox(Message_Refus(fichier, e.ligne, e.cause), vb::vbOKOnly | vb::vbExclamation);
    return false;
  } catch (const vb::RuntimeError& e) {
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgEchec), e.description()), vb::vbOKOnly | vb::vbExclamation);
    return false;
  } catch (const std::bad_alloc&) {
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgEchec), Lire_Message(kMsgLimite)), vb::vbOKOnly | vb::vbExclamation);
    return false;
  }

  // The job, from its frame's showing to its end; however the import
  // leaves, the frame goes with it.
  std::optional<vb::Job> travail;
  const auto fermer_cadre = [&travail] { travail.reset(); };
  try {
    vb::Hourglass sablier;
    BaseNeuve base;
    if (!base.Commencer()) return false;
    FichierBase().HoldAppends(1 << 20);
    DemandeArret = false;
    travail.emplace(Lire_Message(kMsgTitre));
    // The import cannot be stopped: a base half read is no base.
    cadre.SetCancelEnabled(false);
    cadre.SetLine1("");
    cadre.SetLine2("");
    PersonneAffichee = 0;
    Lire_FichierExport(contenu);

    // The settings of the file, and none other, become those of the base,
    // read through a section of the work file's name that goes at once:
    // those of the base replaced stay as they are until the new one is in
    // its place.
    {
      vb::SettingsBatch lot;
      const std::string& provisoire = base.Provisoire();
      vb::DeleteSetting(kAppReglages, provisoire);
      for (const auto& [cle, valeur] : contenu.reglages)
        if (Reglage_Admis(cle)) vb::SaveSetting(kAppReglages, provisoire, cle, valeur);
      Lire_ReglagesBase(provisoire);
      vb::DeleteSetting(kAppReglages, provisoire);
    }
    if (Personne_Valide(DeCujus1) == 0) DeCujus1 = 0;
    if (Personne_Valide(DeCujus2) == 0) DeCujus2 = 0;
    Numeroter_References();
    // A file without "[INDEX]" gives a base whose surnames are indexed. The
    // indexes are built in the work file: what can fail is done before the
    // new base takes the place of the old one.
    base.Ecrire();
    Construire_Indexes(contenu.index ? contenu.marqueursIndex : std::string("|"));
    if (!base.Mettre_EnPlace(BaseNeuve::Reglages::Seuls)) {
      fermer_cadre();
      return false;
    }
    BaseModifiee = " ";
    fermer_cadre();
  } catch (const vb::RuntimeError& e) {
    fermer_cadre();
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgEchec), e.description()), vb::vbOKOnly | vb::vbExclamation);
    return false;
  } catch (const std::bad_alloc&) {
    fermer_cadre();
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgEchec), Lire_Message(kMsgLimite)), vb::vbOKOnly | vb::vbExclamation);
    return false;
  }

  // The person the file names, when the base has it; else the first.
  if (Personne_Valide(PersonneAffichee) == 0) PersonneAffichee = NbPersonnesTriees > 0 ? Personne_Triee(1) : 0;
  Dire_RenvoisOtes(contenu.renvoisOtes);
  Dire_TextesCoupes(contenu);
  return true;
}
