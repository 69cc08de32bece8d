#include "maintenance/fusion_ecriture.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/events.h"
#include "base/index.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/person_lists.h"
#include "base/person_texts.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "maintenance/unite_ecriture.h"
#include "common/dates.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace {

constexpr int32_t kMsgAnneeEstimee = 981;
constexpr int32_t kMsgFusionDefaite = 1339;

bool Marque_Vide(const std::string& code) { return code.empty() || code == " "; }

std::string Completer4(const std::string& annee) {
  std::string s = annee;
  if (s.size() < 4) s.append(4 - s.size(), ' ');
  return s;
}

// ---- lists: packed numbers, and pairs of a packed number and a 4-byte text
// position ----

size_t Taille_Numero() { return static_cast<size_t>(EditionCourante().TailleNumero()); }

std::vector<int32_t> Numeros(const std::string& liste) {
  const size_t t = Taille_Numero();
  std::vector<int32_t> v;
  for (size_t i = 0; i + t <= liste.size(); i += t)
    v.push_back(EditionCourante().Decoder_Numero(std::string_view(liste).substr(i, t)));
  return v;
}

struct Paire {
  int32_t numero;
  std::string entree;  // the whole entry as stored
};

std::vector<Paire> Paires(const std::string& liste) {
  const size_t t = Taille_Numero() + 4;
  std::vector<Paire> v;
  for (size_t i = 0; i + t <= liste.size(); i += t) {
    std::string entree = liste.substr(i, t);
    v.push_back({EditionCourante().Decoder_Numero(std::string_view(entree).substr(0, Taille_Numero())), entree});
  }
  return v;
}

// The entry with another number, its code position kept.
std::string Repointer(const std::string& entree, int32_t numero) {
  return EditionCourante().Coder_Numero(numero).append(entree.substr(Taille_Numero()));
}

// The partner of union m that is not p (its husband when p is neither).
int32_t Autre_Conjoint(int32_t m, int32_t p) {
  const int32_t h = Lire_Epoux(m), w = Lire_Epouse(m);
  return h == p ? w : h;
}

// Puts `nouveau` in the field of union m that holds `ancien`; when neither
// spouse is `ancien`, in the field the sex code of `nouveau` gives.
void Remplacer_Conjoint(int32_t m, int32_t ancien, int32_t nouveau) {
  if (Lire_Epoux(m) == ancien)
    Ecrire_Epoux(m, nouveau);
  else if (Lire_Epouse(m) == ancien)
    Ecrire_Epouse(m, nouveau);
  else if (Lire_Sexe(nouveau) == "H")
    Ecrire_Epoux(m, nouveau);
  else
    Ecrire_Epouse(m, nouveau);
}

// The same for the parent of child c.
void Remplacer_Parent(int32_t c, int32_t ancien, int32_t nouveau, int32_t selonSexe) {
  if (Lire_Pere(c) == ancien)
    Ecrire_Pere(c, nouveau);
  else if (Lire_Mere(c) == ancien)
    Ecrire_Mere(c, nouveau);
  else if (Lire_Sexe(selonSexe) == "H")
    Ecrire_Pere(c, nouveau);
  else
    Ecrire_Mere(c, nouveau);
}

void Retirer_DeOrdre(int32_t p) {
  if (const int32_t rang = Chercher_RangPersonne(p)) {
    Maj_TriPersonnes(rang, p, "S");
    --NbPersonnesTriees;
  }
}

void Inserer_DansOrdre(int32_t p) {
  const int32_t rang = Calculer_RangInsertion(p);
  ++NbPersonnesTriees;
  Maj_TriPersonnes(rang, p, "A");
  TriPersonnesModifie = "1";
}

// The keyword values of union m: rows 1 to 3 of each defined keyword.
TableDonneesFusion Mots_Union(int32_t m) {
  TableMotsCles lus;
  Lire_MotsClesMariage(m, lus);
  TableDonneesFusion t{};
  for (int j = 1; j <= 10 && !Marque_Vide(CodesDonneesMariage[j]); ++j)
    if (static_cast<size_t>(j) < lus.size())
      for (int r = 1; r <= 3; ++r) t[j][r] = lus[j][r];
  return t;
}

class Ecriture {
 public:
  Ecriture(const EntreesFusion& e, const PuitsPaires& paire, const QuestionAnnee& question)
      : e_(e), paire_(paire), question_(question), p1_(e.personne1), p2_(e.personne2) {}

  bool Ecrire() {
    DonneesMotsCles.clear();
    Personne();
    Parents();
    Unions();
    Enfants();
    Documents_Evenements();
    Liens();
    Vider_Personne2();
    if (anneeModifiee_) {
      for (int32_t parent : {Lire_Pere(p1_), Lire_Mere(p1_)})
        if (parent != 0) {
          Maj_EnfantsPersonne(parent, p1_, "S");
          Maj_EnfantsPersonne(parent, p1_, "A");
        }
    }
    return anneeModifiee_;
  }

 private:
  int32_t Choisie(int index) const { return index == 0 ? p1_ : p2_; }

  void Personne() {
    const int32_t pNom = Choisie(e_.nom), pPrenom = Choisie(e_.prenom);
    const std::string nom = Lire_Nom(pNom), prenom = Lire_Prenom(pPrenom);
    const std::string autres = e_.autresPrenomsDuPrenom ? Lire_Prenom(pPrenom == p1_ ? p2_ : p1_)
                                                        : Lire_AutresPrenoms(Choisie(e_.autresPrenoms));
    const int32_t pNaiss = Choisie(e_.dateNaissance), pDeces = Choisie(e_.dateDeces);
    const std::string identite = std::string(nom).append(";").append(prenom).append(";").append(autres).append(";")
                                     .append(Lire_JourNaissanceCode(pNaiss)).append(";")
                                     .append(Lire_JourDecesCode(pDeces));
    const std::string anneeNaissance = Lire_AnneeNaissance(pNaiss), anneeDeces = Lire_AnneeDeces(pDeces);

    std::string texte = Ligne_Valeurs(nom, prenom, Lire_LieuNaissance(Choisie(e_.lieuNaissance)),
                                      Lire_LieuDeces(Choisie(e_.lieuDeces)));
    texte += Lignes_MotsCles(e_.donneesRetenues, CodesDonneesIndividu, LibellesDonneesIndividu);
    if (e_.texte == 0)
      texte += Lire_NotesPersonne(p1_);
    else if (e_.texte == 1)
      texte += Lire_NotesPersonne(p2_);
    else
      texte += Joindre_Notes(Lire_NotesPersonne(p1_), Lire_NotesPersonne(p2_));

    const std::string s1 = Lire_Sexe(p1_), s2 = Lire_Sexe(p2_);
    if (s1 != s2 && (s2 == "H" || s2 == "F")) Ecrire_Sexe(p1_, s2);
    if (Lire_AnneeDeces(p1_) != anneeDeces) Ecrire_AnneeDeces(p1_, anneeDeces);
    // Found in the order under its old name and year, put back under the new.
    Retirer_DeOrdre(p1_);
    Ecrire_Identite(p1_, identite);
    if (Lire_AnneeNaissance(p1_) != anneeNaissance) {
      Ecrire_AnneeNaissance(p1_, anneeNaissance);
      anneeModifiee_ = true;
    }
    Inserer_DansOrdre(p1_);
    Maj_IndexPersonne(p1_, Lire_TextePersonne(p1_), texte);
    Ecrire_TextePersonne(p1_, texte);
  }

  // Person 2 leaves the children of its parent, and its parent field is cleared.
  void Detacher(int32_t parent, bool pere) {
    Maj_EnfantsPersonne(parent, p2_, "S");
    pere ? Ecrire_Pere(p2_, 0) : Ecrire_Mere(p2_, 0);
  }

  void Parents() {
    const int32_t f1 = Lire_Pere(p1_), f2 = Lire_Pere(p2_), m1 = Lire_Mere(p1_), m2 = Lire_Mere(p2_);
    const bool simple = !(f1 != 0 && f2 != 0) && !(m1 != 0 && m2 != 0);
    struct Cote {
      int32_t un, deux;
      bool pere;
      int option;
      bool cadre;
    } const cotes[] = {{f1, f2, true, e_.pere, e_.cadrePere}, {m1, m2, false, e_.mere, e_.cadreMere}};
    for (const Cote& c : cotes) {
      if (simple) {
        if (c.deux == 0) continue;
        c.pere ? Ecrire_Pere(p1_, c.deux) : Ecrire_Mere(p1_, c.deux);
        Maj_EnfantsPersonne(c.deux, p1_, "A");
        Detacher(c.deux, c.pere);
        continue;
      }
      if (c.un == 0 && c.deux == 0) continue;
      if (c.option == 0) {
        if (c.deux != 0) Detacher(c.deux, c.pere);
      } else if (c.option == 1) {
        if (c.deux == 0) continue;
        if (c.un != 0) Maj_EnfantsPersonne(c.un, p1_, "S");
        c.pere ? Ecrire_Pere(p1_, c.deux) : Ecrire_Mere(p1_, c.deux);
        Maj_EnfantsPersonne(c.deux, p1_, "A");
        Detacher(c.deux, c.pere);
      } else {
        if (c.cadre) paire_(c.un, c.deux);
        if (c.deux != 0) Detacher(c.deux, c.pere);
      }
    }
  }

  void Unions() {
    // A union of the two persons with each other would join person 1 to
    // itself: it is emptied and leaves both union lists.
    std::vector<int32_t> entreEux;
    for (int32_t k = 1, u; (u = Union_Personne(p2_, k)) != 0; ++k)
      if (Autre_Conjoint(u, p2_) == p1_) entreEux.push_back(u);
    for (int32_t u : entreEux) Vider_Union2(u);
    auto entre_eux = [&](int32_t u) { return std::find(entreEux.begin(), entreEux.end(), u) != entreEux.end(); };
    for (size_t k = 1; k < e_.unionsAppariees.size(); ++k) {
      const auto& u = e_.unionsAppariees[k];
      const int32_t u1 = u[1], u2 = u[2];
      if (u2 == 0 || entre_eux(u1) || entre_eux(u2)) continue;
      if (u1 == 0) {
        const std::string texte = Lire_TexteMariage(u2);
        Maj_IndexPersonne(p2_, texte, "");
        Maj_IndexPersonne(p1_, "", texte);
        Maj_UnionsPersonne(p1_, u2, "A");
        Remplacer_Conjoint(u2, p2_, p1_);
        Ecrire_UnionsPersonne(p2_, "");
      } else {
        Fusionner_Unions(k, u1, u2);
      }
    }
  }

  int16_t Choix(const std::vector<int16_t>& v, size_t k) const { return k < v.size() ? v[k] : 0; }

  void Fusionner_Unions(size_t k, int32_t u1, int32_t u2) {
    const auto& u = e_.unionsAppariees[k];
    if (u[3] != 0 && u[4] != 0) paire_(u[3], u[4]);
    std::string ligne;
    if (Choix(e_.choixDate, k) != 0) {
      ligne = Lire_JourMariageCode(u2);
      Ecrire_AnneeDebutMariage(u1, Lire_AnneeDebutMariage(u2));
    } else {
      ligne = Lire_JourMariageCode(u1);
    }
    const std::string lieu = Choix(e_.choixLieu, k) != 0 ? Lire_LieuMariage(u2) : Lire_LieuMariage(u1);
    if (!lieu.empty()) ligne.append(" @").append(Coder_Cle(lieu)).append(" ");
    ligne += "\r\n";
    const TableDonneesFusion mots1 = Mots_Union(u1), mots2 = Mots_Union(u2);
    TableDonneesFusion mots{};
    const auto choix = k < e_.choixMots.size() ? e_.choixMots[k] : std::array<std::array<int16_t, 3>, 11>{};
    for (int j = 1; j <= 10; ++j) {
      const TableDonneesFusion& date = choix[j][1] != 0 ? mots2 : mots1;
      const TableDonneesFusion& valeur = choix[j][2] != 0 ? mots2 : mots1;
      mots[j][1] = date[j][1];
      mots[j][2] = date[j][2];
      mots[j][3] = valeur[j][3];
    }
    std::string texte = ligne + Lignes_MotsCles(mots, CodesDonneesMariage, LibellesDonneesMariage);
    const int16_t notes = Choix(e_.choixTexte, k);
    if (notes == 0)
      texte += Lire_NotesMariage(u1);
    else if (notes == 1)
      texte += Lire_NotesMariage(u2);
    else
      texte += Joindre_Notes(Lire_NotesMariage(u1), Lire_NotesMariage(u2));
    if (texte == "\r\n") texte.clear();

    const int32_t s2 = Vider_Union2(u2);
    // Person 1's union takes the merged text.
    const std::string texte1 = Lire_TexteMariage(u1);
    Maj_IndexPersonne(p1_, texte1, texte);
    const int32_t s1 = Autre_Conjoint(u1, p1_);
    if (s1 != 0) Maj_IndexPersonne(s1, texte1, texte);
    Ecrire_TexteMariage(u1, texte);

    const std::string annee = Lire_AnneeDebutMariage(u1);
    if (!annee.empty()) {
      Estimer_Naissances(p1_, s1, annee);
      Estimer_Naissances(p2_, s2, annee);
    }
    Ecrire_UnionsPersonne(p2_, "");
  }

  // Person 2's union u2 emptied, out of his union list and of his partner's;
  // that partner (0: none).
  int32_t Vider_Union2(int32_t u2) {
    const std::string texte2 = Lire_TexteMariage(u2);
    Maj_IndexPersonne(p2_, texte2, "");
    const int32_t s2 = Autre_Conjoint(u2, p2_);
    if (s2 != 0) {
      Maj_IndexPersonne(s2, texte2, "");
      Maj_UnionsPersonne(s2, u2, "S");
    }
    Ecrire_TexteMariage(u2, "");
    Ecrire_AnneeDebutMariage(u2, "");
    Ecrire_Epoux(u2, 0);
    Ecrire_Epouse(u2, 0);
    Maj_UnionsPersonne(p2_, u2, "S");
    return s2;
  }

  // The children of `parent` with `autre` as their other parent and no birth
  // year: on Yes to the question, born after the union's start year.
  void Estimer_Naissances(int32_t parent, int32_t autre, const std::string& annee) {
    for (int32_t c : Numeros(Lire_EnfantsPersonne(parent))) {
      if (c == 0) break;
      const int32_t pere = Lire_Pere(c), mere = Lire_Mere(c);
      const bool duCouple = (pere == parent && mere == autre) || (mere == parent && pere == autre);
      if (!duCouple || !Lire_AnneeNaissance(c).empty()) continue;
      const std::string texte = Remplacer_Param2(Remplacer_Param1(Lire_Message(kMsgAnneeEstimee), Nom_Personne(c)), annee);
      const bool oui = question_ ? question_(texte) : vb::MsgBox(texte, vb::vbYesNo) == vb::vbYes;
      if (!oui) continue;
      Retirer_DeOrdre(c);
      Ecrire_AnneeNaissance(c, annee);
      const std::string identite = Lire_Nom(c).append(";").append(Lire_Prenom(c)).append(";")
                                       .append(Lire_AutresPrenoms(c)).append(";AFT;").append(Lire_JourDecesCode(c));
      Inserer_DansOrdre(c);
      Ecrire_Identite(c, identite);
    }
  }

  void Enfants() {
    for (size_t j = 1; j < e_.enfantsApparies.size(); ++j) {
      const int32_t c1 = e_.enfantsApparies[j][1], c2 = e_.enfantsApparies[j][2];
      if (c2 == 0) continue;
      if (c1 != 0) {
        paire_(c1, c2);
        Maj_EnfantsPersonne(p2_, c2, "S");
        Remplacer_Parent(c2, p2_, 0, p1_);
      } else if (Lire_Pere(c2) == p1_ || Lire_Mere(c2) == p1_) {
        // A child of both persons is already in person 1's child list; it
        // keeps him as its parent once, as its father or mother by his sex
        // (in the field that names him when his sex is neither).
        if (Lire_Pere(c2) == p2_ || Lire_Mere(c2) == p2_) {
          const std::string sexe = Lire_Sexe(p1_);
          const bool pere = sexe == "H" || (sexe != "F" && Lire_Pere(c2) == p1_);
          Ecrire_Pere(c2, pere ? p1_ : 0);
          Ecrire_Mere(c2, pere ? 0 : p1_);
        }
      } else {
        Maj_EnfantsPersonne(p1_, c2, "A");
        Remplacer_Parent(c2, p2_, p1_, p1_);
      }
    }
    Ecrire_EnfantsPersonne(p2_, "");
  }

  // Every document and event of person 2 (however many) goes to person 1;
  // each event lists person 1 where it listed person 2. A moved event keeps
  // person 2's stored role.
  void Documents_Evenements() {
    Ecrire_DocumentsPersonne(p1_, Lire_DocumentsPersonne(p1_) + Lire_DocumentsPersonne(p2_));
    const std::string evenements = Lire_EvenementsPersonne(p2_);
    if (!evenements.empty()) {
      Ecrire_EvenementsPersonne(p1_, Lire_EvenementsPersonne(p1_) + evenements);
      Trier_EvenementsPersonne(p1_);
    }
    const size_t t = Taille_Numero();
    for (const Paire& ev : Paires(evenements)) {
      std::string liens = Lire_LiensEvenement(ev.numero);
      for (size_t i = 0; i + t <= liens.size(); i += t)
        if (EditionCourante().Decoder_Numero(std::string_view(liens).substr(i, t)) == p2_) {
          liens.replace(i, t, EditionCourante().Coder_Numero(p1_));
          break;
        }
      Ecrire_LiensEvenement(ev.numero, liens);
    }
    Ecrire_DocumentsPersonne(p2_, "");
    Ecrire_EvenementsPersonne(p2_, "");
  }

  // Each person linked to person 2 is linked to person 1 instead, with the
  // same relations; links between the two persons are dropped, person 1's
  // to person 2 whether or not person 2 had one back.
  void Liens() {
    std::string gardes1;
    bool sansLui = true;
    for (const Paire& lien : Paires(Lire_LiensPersonne(p1_))) {
      if (lien.numero != p2_) gardes1 += lien.entree;
      else sansLui = false;
    }
    if (!sansLui) Ecrire_LiensPersonne(p1_, gardes1);
    std::string nouveaux;
    for (const Paire& lien : Paires(Lire_LiensPersonne(p2_))) {
      const int32_t o = lien.numero;
      if (o == 0) break;
      if (o == p2_ || o == p1_) continue;
      std::string gardes, repointes;
      for (const Paire& sien : Paires(Lire_LiensPersonne(o))) {
        if (sien.numero != p2_) gardes += sien.entree;
        else repointes += Repointer(sien.entree, p1_);
      }
      if (!repointes.empty()) Ecrire_LiensPersonne(o, gardes + repointes);
      nouveaux += lien.entree;
    }
    if (!nouveaux.empty()) Ecrire_LiensPersonne(p1_, Lire_LiensPersonne(p1_) + nouveaux);
    Ecrire_LiensPersonne(p2_, "");
  }

  void Vider_Personne2() {
    const int32_t rang = Chercher_RangPersonne(p2_);
    Ecrire_AnneeNaissance(p2_, "");
    Ecrire_AnneeDeces(p2_, "");
    const std::string texte = Lire_TextePersonne(p2_);
    if (!texte.empty()) Maj_IndexPersonne(p2_, texte, "");
    Ecrire_TextePersonne(p2_, "");
    Ecrire_Identite(p2_, "");
    Ecrire_Sexe(p2_, "");
    for (auto ecrire : {&::Ecrire_EnfantsPersonne, &::Ecrire_UnionsPersonne, &::Ecrire_DocumentsPersonne,
                        &::Ecrire_LiensPersonne, &::Ecrire_EvenementsPersonne})
      ecrire(p2_, "");
    if (rang != 0) {
      Maj_TriPersonnes(rang, p2_, "S");
      --NbPersonnesTriees;
    }
    TriPersonnesModifie = "1";
  }

  const EntreesFusion& e_;
  const PuitsPaires& paire_;
  const QuestionAnnee& question_;
  const int32_t p1_, p2_;
  bool anneeModifiee_ = false;
};

// The base as it was saved before the merge: the file closed without
// writing anything back, then opened again, which replays the journal of
// what changed since that save and drops every cache.
void Revenir_AuPointDeReprise() {
  FichierBase().Close();
  BaseOuverte.clear();
  Personne::Vider_CachesListes();
  Personne::Vider_CachesTextes();
  Ouvrir_Base();
}

}  // namespace

ResultatFusion Maj_Fusion(const EntreesFusion& e, const PuitsPaires& paire, const QuestionAnnee& question) {
  ResultatFusion r;
  // The checkpoint the merge can go back to.
  bool sauvee = false;
  try {
    sauvee = Enregistrer_Base();
  } catch (const vb::RuntimeError& err) {
    // Nothing of the merge was written. The base stays open as it is: going
    // back to its last save would drop the changes this save was to keep.
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgFusionDefaite), err.description()), vb::vbExclamation);
  }
  if (!sauvee) return r;
  UniteEcriture unite;
  std::string erreur;
  try {
    Ecriture ecriture(e, paire, question);
    r.anneeNaissanceModifiee = ecriture.Ecrire();
    if (!Enregistrer_Base()) erreur = " ";
  } catch (const vb::RuntimeError& err) {
    erreur = err.description();
  } catch (const std::exception& err) {
    erreur = err.what();
  }
  unite.Finir();
  if (erreur.empty()) {
    r.issue = IssueFusion::Ecrite;
    return r;
  }
  Revenir_AuPointDeReprise();
  r.issue = IssueFusion::Annulee;
  r.anneeNaissanceModifiee = false;
  vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgFusionDefaite), erreur), vb::vbExclamation);
  return r;
}

std::string Lignes_MotsCles(const TableDonneesFusion& t, const std::string (&codes)[11],
                            const std::string (&libelles)[11]) {
  std::string lignes;
  for (int j = 1; j <= 10 && !Marque_Vide(codes[j]); ++j) {
    const std::string &d1 = t[j][1], &d2 = t[j][2], &d3 = t[j][3];
    if (d1.empty() && d2.empty() && d3.empty()) continue;
    lignes += libelles[j];
    if (d1.empty() && d2.empty())
      lignes += "     ";
    else if (d1.empty())
      lignes.append(" ").append(Completer4(d2));
    else if (std::isdigit(static_cast<unsigned char>(d1[0])) && Tester_Date(std::string(d1).append("/").append(d2)))
      lignes.append(" ").append(d1).append("/").append(d2);
    else
      lignes.append(" ").append(d1).append(" ").append(Completer4(d2));
    if (!d3.empty()) lignes.append(" ").append(codes[j]).append(Coder_Cle(d3));
    lignes += "\r\n";
  }
  return lignes;
}

std::string Joindre_Notes(const std::string& premier, const std::string& second) {
  std::string r = premier + second;
  size_t depart = 0;
  for (;;) {
    const size_t p = r.find("}\r\n{\\rtf1", depart);
    if (p == std::string::npos) break;
    // The first group of the second document's header, scanned to its end.
    const size_t g = r.find('{', p + 7);
    size_t fin = std::string::npos;
    int niveau = 0;
    for (size_t i = g; g != std::string::npos && i < r.size(); ++i) {
      if (r[i] == '{') ++niveau;
      if (r[i] == '}' && --niveau == 0) {
        fin = i;
        break;
      }
    }
    // A group that does not close: the two texts stay as they are joined.
    if (fin == std::string::npos) break;
    r = r.substr(0, p) + r.substr(fin + 1);
    depart = p;
  }
  return r;
}

std::string Ligne_Valeurs(const std::string& nom, const std::string& prenom, const std::string& lieuNaissance,
                          const std::string& lieuDeces) {
  std::string ligne;
  const std::string nomRogne = vb::Trim(nom);
  if (!nomRogne.empty()) ligne.append("|").append(Calculer_CleNom(nomRogne)).append(" ");
  if (!prenom.empty()) {
    std::string p = prenom;
    if (MotClePrenom != "1")
      for (char& c : p)
        if (c == ' ') c = '.';
    ligne.append("\xB6").append(p).append(" ");
  }
  if (!lieuNaissance.empty()) ligne.append("$").append(Coder_Cle(lieuNaissance)).append(" ");
  if (!lieuDeces.empty()) ligne.append("~").append(Coder_Cle(lieuDeces)).append(" ");
  return ligne + "\r\n";
}
