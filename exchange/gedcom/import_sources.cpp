// The header, submitter, note and source records of the GEDCOM import: the
// document that describes the base, the author and address, a document per
// note record, an event per source record, and the documents of the events.
#include "base/base_file.h"
#include "base/documents.h"
#include "base/event_types.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/ranks.h"
#include "base/settings_base.h"
#include "common/code_table.h"
#include "common/date_display.h"
#include "common/dates.h"
#include "common/folding.h"
#include "common/message.h"
#include "common/packed.h"
#include "exchange/gedcom/import_gedcom.h"
#include "exchange/gedcom/lignes_gedcom.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace gedcom {

namespace {
// A document record: its comment position, then its texts.
constexpr size_t kLongueurFicheMax = kLongueurTexteMax - 4;
}  // namespace

void Ajouter_TypeSource() {
  const std::string type = Lire_Message(kMsgTypeSource), role = "M " + Lire_Message(kMsgRoleSource);
  int ligne = 1;
  while (ligne <= TableTypesEvenements.Derniere() && TableTypesEvenements(0, ligne) != type) ++ligne;
  if (ligne > TableTypesEvenements.Derniere()) {
    TableTypesEvenements.Redimensionner(ligne);
    TableTypesEvenements(0, ligne) = type;
  }
  for (int c = 1; c <= TableTypes::kDerniereColonne; ++c) {
    std::string& r = TableTypesEvenements(c, ligne);
    if (r.size() > 2 && r.substr(2) == role.substr(2)) return;
    if (r.empty()) {
      r = role;
      return;
    }
  }
}

void Import::Debuter_NoteOuSource(std::string_view sorte) {
  notes.clear();
  const std::string suite = valeur.size() >= 6 ? std::string(valeur.substr(5)) : renvoi;
  if (sorte == "SOUR") {
    libelle = suite;
    // A source that says of no event it records is a source: its own type,
    // which the event-type table holds.
    typeEvenement = Message(kMsgTypeSource);
    lieu.clear();
    // Undated until its DATE line is read: never a day of the calendar.
    cleDate = kJourSansDate;
  } else {
    titre = suite;
    fichier.clear();
    type.clear();
  }
}

bool Import::Ligne_Specifique() {
  const std::string_view sorte = pile[0];
  const std::string_view b = balise;
  const std::string v(valeur);
  if (sorte == "HEAD") {
    if (b == "SOUR" && niveau == 1 && vb::UCase(v) == "TELVORA") concAvecBlanc = true;
    if (b == "NOTE") {
      if (!v.empty()) titre = v;
      return true;
    }
    return false;
  }
  if (sorte == "NOTE" || sorte == "TITL") {
    if (b == "TYPE") {
      type = v;
      return true;
    }
    if (b == "REFN" && sorte == "NOTE") {
      // Kept as the document's file name; the import never opens it.
      fichier = v;
      return true;
    }
    return false;
  }
  if (sorte != "SOUR") return false;
  if (b == "TITL") {
    libelle = v;
  } else if (b == "EVEN") {
    typeEvenement = Sans_Parentheses(v);
  } else if (b == "DATE") {
    if (parent == "EVEN") {
      // A Julian day is dated on the Gregorian day it is.
      const std::string w = v.find("@*DJULIAN@") != std::string::npos ? Julien_EnGregorien(v) : v;
      if (w != v) {
        std::string ecrite = v;
        ecrite[ecrite.find("@*D") + 1] = '#';
        Signaler(Omission::Julien, "EVEN DATE", ecrite + " = " + w);
      }
      std::string d = Remplacer_Premier(w);
      if (!Tester_Date(d)) d = Normaliser_Date(w);
      if (Tester_Date(d)) cleDate = Calculer_NumeroJour(d);
      // A date that cannot be read is a line of its own.
      else notes += kCrLf + Traduction_Retenue(v);
    } else {
      notes += Traduction_Retenue(v);
    }
  } else if (b == "PLAC") {
    if (parent == "EVEN") lieu = v;
    else if (!v.empty()) notes += kCrLf + Libelle_Parent() + " - " + Message(757) + v;
  } else {
    return false;
  }
  return true;
}

void Import::Ligne_Soumetteur() {
  if (balise == "NAME") {
    Auteur = valeur;
  } else if (balise == "ADDR") {
    Adresse[1] = valeur;
  } else if ((balise == "CONT" && parent == "ADDR") || balise == "PHON") {
    for (int i = 2; i <= 8; ++i) {
      if (Adresse[i].empty()) {
        Adresse[i] = valeur;
        break;
      }
    }
  }
}

int32_t Import::Ecrire_Commentaire(const std::string& texte, std::string* ecrit) {
  if (texte.empty()) return 0;
  const int32_t position = FinBase + 1;
  std::string t = Texte_Coupe(texte);
  Ecrire_TexteBase(position, t);
  if (ecrit) *ecrit = std::move(t);
  return position;
}

void Import::Inserer_Document(int32_t d, const std::string& titreDocument) {
  // The binary search of the document order, on the folded titles kept here.
  const std::string cle = Normaliser_Majuscules(titreDocument);
  clesDocuments.resize(static_cast<size_t>(d) + 1);
  clesDocuments[static_cast<size_t>(d)] = cle;
  const int32_t r = Rang_Insertion(static_cast<int32_t>(triDocuments.size()), cle, [this](int32_t i) -> const std::string& {
    return clesDocuments[static_cast<size_t>(triDocuments[static_cast<size_t>(i - 1)])];
  });
  triDocuments.insert(triDocuments.begin() + (r - 1), d);
  ++NombreDocuments;
  TriDocumentsModifie = "1";
}

void Import::Inserer_Evenement(int32_t e, int64_t cle) {
  clesEvenements.resize(static_cast<size_t>(e) + 1);
  clesEvenements[static_cast<size_t>(e)] = cle;
  const int32_t r = Rang_Insertion(static_cast<int32_t>(triEvenements.size()), cle, [this](int32_t i) {
    return clesEvenements[static_cast<size_t>(triEvenements[static_cast<size_t>(i - 1)])];
  });
  triEvenements.insert(triEvenements.begin() + (r - 1), e);
  ++NombreEvenements;
  TriEvenementsModifie = "1";
}

void Import::Fermer_Entete() {
  if (notes.empty() && titre.empty()) return;
  const int32_t d = ++NumeroMaxDocument;
  const std::string ligne1 = " " + titre;
  Progression(&ligne1, Message(646) + " Numéro d'ordre " + std::to_string(d));
  const int32_t commentaire = Ecrire_Commentaire(notes);
  Parties_Coupees({{"NOTE", &titre}}, kLongueurFicheMax);
  Ecrire_Document(d, Construire_FicheDocument(commentaire, titre, "", Message(967)));
  Inserer_Document(d, titre);
  DocumentTitre = d;
}

void Import::Fermer_Note() {
  const int32_t d = ++NumeroMaxDocument;
  const std::string ligne1 = type + " " + titre;
  Progression(&ligne1, Message(646) + " Numéro d'ordre " + std::to_string(d));
  renvoisNotes.Placer(renvoi, d);
  const int32_t commentaire = Ecrire_Commentaire(notes);
  Parties_Coupees({{"NOTE", &titre}, {"REFN", &fichier}, {"TYPE", &type}}, kLongueurFicheMax);
  Ecrire_Document(d, Construire_FicheDocument(commentaire, titre, fichier, type));
  Inserer_Document(d, titre);
  // What a family's pointer to the note brings: its text, without the
  // cross-reference that stands for a title when it has none.
  std::string texte = (titre == renvoi ? std::string() : titre) + notes;
  if (texte.compare(0, 2, kCrLf) == 0) texte.erase(0, 2);
  if (textesNotes.size() <= static_cast<size_t>(d)) textesNotes.resize(static_cast<size_t>(d) + 1);
  textesNotes[static_cast<size_t>(d)] = std::move(texte);
}

void Import::Fermer_Source() {
  const int32_t e = ++NumeroMaxEvenement;
  renvoisSources.Placer(renvoi, e);
  std::string ecrit;
  const int32_t commentaire = Ecrire_Commentaire(notes, &ecrit);
  lieu = vb::Trim(lieu);
  libelle = vb::Trim(libelle);
  typeEvenement = vb::Trim(typeEvenement);
  if (typeEvenement == Message(kMsgTypeSource)) typeSource = true;
  Parties_Coupees({{"PLAC", &lieu}, {"TITL", &libelle}, {"EVEN", &typeEvenement}}, kLongueurTexteMax);
  const int32_t texte = FinBase + 1;
  Ecrire_TexteBase(texte, lieu + std::string(1, '\0') + libelle + std::string(1, '\0') + typeEvenement);
  Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(cleDate, commentaire, 0, 0, texte));
  // A date it could not place on a day stays in the comment, where its year
  // places the event in the date order.
  Inserer_Evenement(e, Cle_OrdreEvenement(cleDate, cleDate == kJourSansDate ? Annee_LigneDate(ecrit) : 0));
}

void Import::Ligne_SourcePasse2() {
  if ((balise != "NOTE" && balise != "TITL") || valeur.empty() || valeur[0] != '@') return;
  const int32_t e = Evenement(renvoi), d = Document(valeur);
  if (e != 0 && d != 0) liaisons->DocumentEvenement(e, d);
}

}  // namespace gedcom
