#include "exchange/tvr/exporter_tvr.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/directory_blocks.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/folding.h"
#include "common/message.h"
#include "exchange/selection_export.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace {

constexpr int32_t kMsgTitre = 535, kMsgUnions = 647, kMsgDocuments = 648, kMsgEvenements = 649,
                  kMsgMotsCles = 650, kMsgNumero = 651;
constexpr int32_t kMaxListe = 200;

std::string Simple(int64_t n) { return std::to_string(n); }

class Ecriture {
 public:
  FinExport Executer();

 private:
  // A line and CR LF, to the file or, while the persons are gathered, to
  // their text.
  void Ligne(std::string_view l) {
    if (!recueil_) return sortie_.Print(l);
    recueil_->append(l);
    recueil_->append("\r\n");
  }
  // A number: its sign position, its digits and one blank.
  void Nombre(int32_t n) { Ligne(vb::Str(n) + " "); }
  // A one-line field: a line break in it would shift every line after it.
  void Champ(std::string texte) {
    for (char& c : texte)
      if (c == '\r' || c == '\n') c = ' ';
    Ligne(texte);
  }
  // A stored text, one line per part, without a line after its last part.
  void Bloc(const std::string& texte) {
    if (texte.empty()) return;
    size_t debut = 0;
    for (size_t fin; (fin = texte.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
      Ligne(std::string_view(texte).substr(debut, fin - debut));
    Ligne(std::string_view(texte).substr(debut));
  }
  void Ceder(bool test) {
    vb::Ceder(true);
    if (test && DemandeArret) throw ArretExport{};
  }
  bool Prise(int32_t p) const { return Personne_Exportee(p); }
  // Section 10 writes the marked documents of the document order: an
  // event names no other, a deleted one among them.
  bool Document_Ecrit(int32_t d) const { return d >= 0 && static_cast<size_t>(d) < documents_.size() && documents_[d]; }
  bool Evenement_Ecrit(int32_t e) const {
    return tout_ || (e >= 0 && static_cast<size_t>(e) < evenements_.size() && evenements_[e]);
  }

  void Reglages();
  // The lines of each number of `numeros`, by `ecrire`, in that order.
  template <class Ecrire>
  void Ecrire_Numeros(const std::vector<int32_t>& numeros, Ecrire ecrire);
  void Ecrire_Personnes();
  void Ecrire_Personne(int32_t p);
  void Ecrire_Evenements();
  void Ecrire_Document(int32_t d);
  void Ecrire_Evenement(int32_t e);

  vb::TextWriter sortie_;
  std::string* recueil_ = nullptr;
  std::vector<char> documents_, evenements_;
  std::vector<int32_t> unions_;
  bool tout_ = false;  // the whole base without the 1900 filter
};

void Ecriture::Reglages() {
  Ligne("[INI]");
  Ligne("Couleur Fond=" + Simple(CouleurFond));
  Ligne("Dégradé=" + Degrade);
  Ligne("Couleur Cadre Homme=" + Simple(CouleurCadreHomme));
  Ligne("Couleur Cadre Femme=" + Simple(CouleurCadreFemme));
  Ligne("Couleur Cadre Indéterminé=" + Simple(CouleurCadreIndetermine));
  Ligne("Couleur Police Homme=" + Simple(CouleurPoliceHomme));
  Ligne("Couleur Police Femme=" + Simple(CouleurPoliceFemme));
  Ligne("Couleur Police Indéterminé=" + Simple(CouleurPoliceIndetermine));
  Ligne("Maximum Recherche Parenté=" + Simple(MaximumRechercheParente));
  Ligne("Type Présentation=" + Simple(TypePresentation));
  for (int k = 1; k <= 4; ++k) Champ("Nom Police " + Simple(k) + "=" + PoliceNiveau[k]);
  for (int k = 1; k <= 4; ++k) Ligne("Taille Police " + Simple(k) + "=" + vb::CStr(TaillePoliceNiveau[k]));
  for (int k = 1; k <= 4; ++k) Ligne("Nombre Cases " + Simple(k) + "=" + Simple(NombreCasesNiveau[k]));
  for (int k = 1; k <= 4; ++k) Champ("Proportionnel " + Simple(k) + "=" + ProportionnelNiveau[k]);
  if (Prise(PersonneAffichee) && PersonneAffichee != 0) Ligne("Personne en cours=" + Simple(PersonneAffichee));
  if (DeCujus1 != 0 && Prise(DeCujus1)) Ligne("De Cujus=" + Simple(DeCujus1));
  if (DeCujus2 != 0 && Prise(DeCujus2)) Ligne("De Cujus 2=" + Simple(DeCujus2));
  std::string affichage;
  for (int k = 1; k <= 10 && !AffichageNom[k].empty(); ++k) affichage += AffichageNom[k] + "/";
  Champ("Affichage Nom=" + affichage);
  Champ("Conversion nom=" + ConversionNom);
  Champ("Conversion prénom=" + ConversionPrenom);
  if (!Auteur.empty()) Champ("Auteur=" + Auteur);
  for (int k = 1; k <= 8; ++k)
    if (!Adresse[k].empty()) Champ("Adresse " + Simple(k) + "=" + Adresse[k]);
  for (size_t k = 1; k < TypesDocument.size(); ++k) Champ("Type Document " + Simple(static_cast<int64_t>(k)) + "=" + TypesDocument[k]);
  Ligne("[FIN INI]");
}

void Ecriture::Ecrire_Personne(int32_t p) {
  Nombre(p);
  Champ(Lire_Nom(p) + ";" + Lire_Prenom(p) + ";" + Lire_AutresPrenoms(p) + ";" + Lire_JourNaissanceCode(p) + ";" +
        Lire_JourDecesCode(p));
  Champ(Lire_Sexe(p));
  Champ(vb::RTrim(Lire_AnneeNaissance(p)));
  Champ(vb::RTrim(Lire_AnneeDeces(p)));
  const int32_t pere = Lire_Pere(p), mere = Lire_Mere(p);
  Nombre(pere != 0 && Prise(pere) ? pere : 0);
  Nombre(mere != 0 && Prise(mere) ? mere : 0);
  Bloc(Lire_TextePersonne(p));
  Ligne("#");
  for (int32_t k = 1;; ++k) {
    const int32_t d = Document_Personne(p, k);
    if (d == 0) break;
    if (Position_Document(d) == 0) continue;
    Nombre(d);
    if (static_cast<size_t>(d) < documents_.size()) documents_[d] = 1;
  }
  Ligne("#");
  for (int32_t k = 1;; ++k) {
    const int32_t lie = Lien_Personne(p, k);
    if (lie == 0) break;
    if (!Prise(lie)) continue;
    Nombre(lie);
    Champ(Lire_CodeLien(p, k));
  }
  if (Union_Personne(p, 1) != 0) {
    Ligne("{Mariages}");
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t m = Union_Personne(p, k);
      if (m == 0) break;
      if (m > 0 && static_cast<size_t>(m) < unions_.size() && unions_[m] != 0) Ligne(Simple(unions_[m]));
    }
  }
  if (Evenement_Personne(p, 1) != 0) {
    Ligne("{Evénements}");
    for (int32_t k = 1; k <= kMaxListe; ++k) {
      const int32_t e = Evenement_Personne(p, k);
      if (e == 0) break;
      Champ(Simple(e) + ";" + Lire_RoleEvenement(p, k));
      if (e > 0 && static_cast<size_t>(e) < evenements_.size()) evenements_[e] = 1;
    }
  }
  Ligne("#");
}

// While a record block or a directory block waits to be written back, a
// read may write it, at a place that depends on the order of the reads:
// the persons and the events are then read in the order they are written.
bool Lectures_SansEcriture() {
  return Records().Fiches_AuDisque() && !Repertoire_Documents().Modifie() && !Repertoire_Evenements().Modifie();
}

// Else no read writes, and the lines of each person or event depend on its
// own records alone: they are gathered in the order of the numbers, which
// reads the blocks of records one after the other rather than one for
// nearly every record of a large base, then written in the order asked.
// The lines go into pieces of 1 MB, each given its room once, rather than
// into one text that would be copied each time it grows.
template <class Ecrire>
void Ecriture::Ecrire_Numeros(const std::vector<int32_t>& numeros, Ecrire ecrire) {
  if (!Lectures_SansEcriture()) {
    for (size_t k = 0; k < numeros.size(); ++k) {
      if ((k + 1) % 100 == 0) Ceder(true);
      ecrire(numeros[k]);
    }
    return;
  }
  constexpr size_t kPiece = size_t{1} << 20, kMarge = size_t{1} << 16;
  std::vector<int32_t> lus = numeros;
  std::sort(lus.begin(), lus.end());
  lus.erase(std::unique(lus.begin(), lus.end()), lus.end());
  std::vector<std::string> pieces;
  struct Place {
    size_t piece, debut, fin;
  };
  std::vector<Place> places(lus.size());
  // Lines go to the file again, whatever stops the gathering.
  struct Remise {
    std::string*& recueil;
    ~Remise() { recueil = nullptr; }
  } remise{recueil_};
  for (size_t k = 0; k < lus.size(); ++k) {
    if ((k + 1) % 100 == 0) Ceder(true);
    if (pieces.empty() || pieces.back().size() + kMarge > pieces.back().capacity()) {
      pieces.emplace_back();
      pieces.back().reserve(kPiece);
    }
    std::string& piece = pieces.back();
    recueil_ = &piece;
    places[k].piece = pieces.size() - 1;
    places[k].debut = piece.size();
    ecrire(lus[k]);
    places[k].fin = piece.size();
  }
  recueil_ = nullptr;
  // The texts in the order asked lie all over the pieces: each is asked of
  // the memory a few texts ahead of its write.
  std::vector<std::string_view> textes;
  textes.reserve(numeros.size());
  for (int32_t n : numeros) {
    const Place& l = places[static_cast<size_t>(std::lower_bound(lus.begin(), lus.end(), n) - lus.begin())];
    textes.push_back(std::string_view(pieces[l.piece]).substr(l.debut, l.fin - l.debut));
  }
  constexpr size_t kAvance = 8;
  for (size_t i = 0; i < textes.size(); ++i) {
    if (i + kAvance < textes.size()) {
      const std::string_view t = textes[i + kAvance];
      for (size_t o = 0; o < t.size(); o += 64) __builtin_prefetch(t.data() + o);
    }
    sortie_.Write(textes[i]);
  }
}

// The persons taken, in the person order.
void Ecriture::Ecrire_Personnes() {
  std::vector<int32_t> personnes;
  personnes.reserve(static_cast<size_t>(std::max(NbPersonnesTriees, 0)));
  for (int32_t i = 1; i <= NbPersonnesTriees; ++i) {
    const int32_t p = Personne_Triee(i);
    if (p >= 1 && p <= NumeroMaxPersonne && Prise(p)) personnes.push_back(p);
  }
  Ecrire_Numeros(personnes, [&](int32_t p) { Ecrire_Personne(p); });
}

// The events written, in the date order.
void Ecriture::Ecrire_Evenements() {
  vb::JobHost& cadre = vb::Jobs();
  cadre.SetLine1(Lire_Message(kMsgEvenements));
  std::vector<int32_t> evenements;
  evenements.reserve(static_cast<size_t>(std::max(NombreEvenements, 0)));
  for (int32_t i = 1; i <= NombreEvenements; ++i) {
    const int32_t e = Evenement_Trie(i);
    if (e >= 1 && e <= NumeroMaxEvenement && Evenement_Ecrit(e)) evenements.push_back(e);
  }
  int32_t n = 0;
  Ecrire_Numeros(evenements, [&](int32_t e) {
    if (++n % 100 == 0) cadre.SetLine2(Lire_Message(kMsgNumero) + " " + Simple(n));
    Ecrire_Evenement(e);
  });
}

void Ecriture::Ecrire_Document(int32_t d) {
  Nombre(d);
  Champ(Lire_TitreDocument(d));
  // The type follows the file name as in the document's record, after a
  // byte 255 (which no file name holds).
  const std::string type = Lire_TypeDocument(d);
  Champ(type.empty() ? Lire_FichierDocument(d) : Lire_FichierDocument(d) + '\xFF' + type);
  const std::string commentaire = Lire_CommentaireDocument(d);
  if (commentaire.empty()) Ligne("");
  else Bloc(commentaire);
  Ligne("#");
}

void Ecriture::Ecrire_Evenement(int32_t e) {
  Nombre(e);
  Ligne(Simple(Lire_DateEvenement(e)));
  Champ(Lire_LieuEvenement(e));
  Champ(Lire_TypeEvenement(e));
  Champ(Lire_LibelleEvenement(e));
  std::string liste;
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t p = Lien_Evenement(e, k);
    if (p == 0) break;
    if (Prise(p)) liste += Simple(p) + ";";
  }
  Ligne(liste);
  liste.clear();
  for (int32_t k = 1; k <= kMaxListe; ++k) {
    const int32_t d = Document_Evenement(e, k);
    if (d == 0) break;
    if (Document_Ecrit(d)) liste += Simple(d) + ";";
  }
  Ligne(liste);
  const std::string commentaire = Lire_CommentaireEvenement(e);
  if (commentaire.empty()) Ligne("");
  else Bloc(commentaire);
  Ligne("#");
}

FinExport Ecriture::Executer() {
  ErreurExport.clear();
  const CasesExport cases = CasesSelectionExport;
  tout_ = cases.complet && !cases.sans1900;
  documents_.assign(static_cast<size_t>(std::max(NumeroMaxDocument, 0)) + 1, 0);
  evenements_.assign(static_cast<size_t>(std::max(NumeroMaxEvenement, 0)) + 1, 0);
  unions_.assign(static_cast<size_t>(std::max(NumeroMaxMariage, 0)) + 1, 0);
  if (cases.sans1900) {
    for (int32_t i = 1; i <= NbPersonnesTriees; ++i) {
      const int32_t p = Personne_Triee(i);
      if (p >= 0 && static_cast<size_t>(p) < SelectionExport.size() &&
          static_cast<unsigned char>(SelectionExport[p]) >= '1' && Cle_AnneeNaissance(p) > "1900")
        SelectionExport[p] = ' ';
    }
  }
  if (DocumentTitre > 0 && static_cast<size_t>(DocumentTitre) < documents_.size()) documents_[DocumentTitre] = 1;
  // The whole base: every document of the order that has a record.
  if (tout_) {
    for (int32_t i = 1; i <= NombreDocuments; ++i) {
      const int32_t d = Document_Trie(i);
      if (d >= 1 && d <= NumeroMaxDocument && Position_Document(d) != 0) documents_[static_cast<size_t>(d)] = 1;
    }
  }
  // A union is written when both its spouses are taken; a missing spouse
  // is judged by slot 0's mark, the husband as the wife.
  int32_t numero = 0;
  for (int32_t m = 1; m <= NumeroMaxMariage; ++m) {
    const int32_t epoux = Lire_Epoux(m), epouse = Lire_Epouse(m);
    if (epoux == 0 && epouse == 0) continue;
    if (Prise(epoux) && Prise(epouse)) unions_[m] = ++numero;
  }

  vb::FileDialogRequest demande;
  demande.title = Lire_Message(kMsgTitre);
  demande.filter = "Export Telvora (*.tvr) |*.tvr|";
  demande.initialFolder = DossierTravail;
  demande.fileName = NomBase + ".tvr";
  demande.defaultExt = "tvr";
  demande.overwritePrompt = true;
  demande.fileMustExist = false;
  const std::string chemin = vb::Messages().GetSaveFileName(demande);
  if (chemin.empty()) return FinExport::Complete;
  CheminExport = chemin;

  vb::JobHost& cadre = vb::Jobs();
  try {
    sortie_.Open(chemin, false, true);
    Ligne("[Telvora Version 2001.0]");
    Ligne("[PARAMETRES]");
    Champ(MotCleNom);
    Champ(MotClePrenom);
    Ligne("[FIN PARAMETRES]");
    Reglages();
    if (DocumentTitre != 0) {
      Ligne("[DESCRIPTION]");
      Ligne(Simple(DocumentTitre));
      Ligne("[FIN DESCRIPTION]");
    }
    Ligne("[MOTS CLES]");
    cadre.SetLine1(Lire_Message(kMsgMotsCles));
    for (int16_t k = 1; k <= NombreMotsCles; ++k) {
      cadre.SetLine2(Lire_Message(kMsgNumero) + " " + Simple(k));
      const std::string indice = Lire_Indice(k);
      Champ(indice.substr(0, 1));
      Champ(indice.empty() ? std::string() : indice.substr(1));
    }
    Ligne("[FIN MOTS CLES]");
    for (const bool mariage : {false, true}) {
      Ligne(mariage ? "[DONNEES MARIAGES]" : "[DONNEES INDIVIDUS]");
      const std::string* codes = mariage ? CodesDonneesMariage : CodesDonneesIndividu;
      const std::string* affichage = mariage ? AffichageDonneesMariage : AffichageDonneesIndividu;
      for (int k = 1; k <= 10 && !codes[k].empty() && codes[k] != " "; ++k) {
        Champ(codes[k]);
        Champ(affichage[k]);
      }
      Ligne(mariage ? "[FIN DONNEES MARIAGES]" : "[FIN DONNEES INDIVIDUS]");
    }

    Ligne("[INDIVIDUS]");
    Ecrire_Personnes();
    Ligne("[FIN INDIVIDUS]");

    Ligne("[MARIAGES]");
    for (int32_t m = 1; m <= NumeroMaxMariage; ++m) {
      if (m % 100 == 0) {
        cadre.SetLine1(Lire_Message(kMsgUnions));
        cadre.SetLine2(Lire_Message(kMsgNumero) + " " + Simple(m));
        Ceder(true);
      }
      if (unions_[m] == 0) continue;
      Nombre(Lire_Epoux(m));
      Nombre(Lire_Epouse(m));
      Champ(Lire_AnneeDebutMariage(m));
      Champ(Lire_AnneeFinMariage(m));
      Bloc(Lire_TexteMariage(m));
      Ligne("#");
    }
    Ligne("[FIN MARIAGES]");

    Ligne("[IMAGES]");
    cadre.SetLine1(Lire_Message(kMsgDocuments));
    for (int32_t i = 1; i <= NombreDocuments; ++i) {
      if (i % 100 == 0) {
        cadre.SetLine2(Lire_Message(kMsgNumero) + " " + Simple(i));
        Ceder(true);
      }
      const int32_t d = Document_Trie(i);
      if (d >= 1 && d <= NumeroMaxDocument && Document_Ecrit(d)) Ecrire_Document(d);
    }
    Ligne("[FIN IMAGES]");

    Ligne("[EVENEMENTS]");
    Ecrire_Evenements();
    Ligne("[FIN EVENEMENTS]");

    Ligne("[INDEX]");
    for (int16_t k = 1; k <= NombreMotsCles; ++k)
      if (Lire_PositionIndice(k) != 0) Champ(Lire_Indice(k).substr(0, 1));
    Ligne("[FIN INDEX]");
    Ligne("[FIN]");
    sortie_.Close();
  } catch (...) {
    return Fin_SurException();
  }
  return FinExport::Complete;
}

}  // namespace

FinExport Exporter_FichierExport() {
  Ecriture e;
  return e.Executer();
}
