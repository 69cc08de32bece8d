/*
 * Opens a copy of a base as the current base, adds unions and documents to it, and deletes it at
 * the end. The functions share the globals of the one open base, such as its path and highest
 * record numbers, so Ouvrir_CopieBase has to succeed before anything is added, and
 * Fermer_CopieBase comes last.
 */
#include "tools/copie_base.h"

#include <cstdio>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/event_types.h"
#include "base/events.h"
#include "base/ouverture.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "common/dates.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/paths.h"

bool Ouvrir_CopieBase(const std::string& base, const std::string& copie) {
  vb::FileCopy(base, copie);
  InstallRecordLayer(&Tv2RecordLayer());
  CheminBase = copie;
  CheminJournal = Ouverture::Chemin_Journal(CheminBase);
  if (!Ouvrir_Catalogue(vb::ProgramFolder() + "/Français.mes") || !Ouvrir_Base()) {
    std::fprintf(stderr, "cannot open the catalogue or the base\n");
    return false;
  }
  Lire_ListeEvenements();
  Detecter_OrdreDate();
  // Day first when no date order could be detected.
  if (OrdreDate.empty()) OrdreDate = "dd/mm/yyyy";
  return true;
}

void Fermer_CopieBase(const std::string& copie) {
  Ouverture::Fermer_Fichiers();
  // The base is closed before its file is deleted.
  FichierBase().Close();
  vb::Kill(copie);
}

int32_t Ajouter_Union(int32_t epoux, int32_t epouse, const std::string& annee, const std::string& texte) {
  const int32_t m = ++NumeroMaxMariage;
  Ecrire_Epoux(m, epoux);
  Ecrire_Epouse(m, epouse);
  Ecrire_AnneeDebutMariage(m, annee);
  if (!texte.empty()) Ecrire_TexteMariage(m, texte);
  // The union is entered in the lists of both spouses as well, so it can be reached from either
  // person.
  Maj_UnionsPersonne(epoux, m, "A");
  Maj_UnionsPersonne(epouse, m, "A");
  return m;
}

void Ajouter_DocumentsEvenement(int32_t evenement) {
  const struct {
    const char* titre;
    const char* fichier;
    const char* type;
    const char* commentaire;
  } documents[] = {
      {"Acte de naissance", "actes/naissance_1871.jpg", "Acte d'état civil",
       "Copie intégrale délivrée par la mairie, signée du maire et de deux témoins."},
      {"Registre paroissial de Saint-Étienne", "", "", ""},
      {"Carte postale de la maison natale", "https://archives.exemple.fr/cp/1204", "Photographie", ""},
  };
  for (const auto& d : documents) {
    const int32_t n = ++NumeroMaxDocument;
    ++NombreDocuments;
    int32_t commentaire = 0;
    if (*d.commentaire) {
      // The text goes just past the current end of the base, and the document keeps that position;
      // 0 stands for no comment.
      commentaire = FinBase + 1;
      Ecrire_TexteBase(commentaire, d.commentaire);
    }
    Ecrire_Document(n, Construire_FicheDocument(commentaire, d.titre, d.fichier, d.type));
    Placer_TriDocuments(NombreDocuments, n);
    Maj_DocumentsEvenement(evenement, n, "A");
  }
  std::string commentaire = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard ";
  // Twelve numbered paragraphs make a long RTF comment; the group opened above is closed only when
  // it is written.
  for (int k = 1; k <= 12; ++k)
    commentaire += "Baptis\\'e9 le lendemain \\'e0 l'\\'e9glise Saint-Pierre ; parrain son oncle Jean-Baptiste, "
                   "marraine sa tante Marie, qui signent avec le curé. Note " +
                   std::to_string(k) + ".\\par ";
  Ecrire_CommentaireEvenement(evenement, commentaire + "}");
}
