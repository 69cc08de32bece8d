// The output of the chosen day: one section for each pair of the day table
// with records that day, in column order, written to the printer, an RTF
// document, one HTML page or an HTML site.
#include <cctype>
#include <exception>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/index.h"
#include "base/record_layer.h"
#include "common/code_table.h"
#include "common/edition.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/print_surface.h"
#include "common/report_options.h"
#include "platform/draw/surface.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "reports/html_rtf/htm_rapports.h"
#include "reports/html_rtf/r_html.h"
#include "reports/html_rtf/r_rtf.h"
#include "reports/html_rtf/rtf_fiches.h"
#include "reports/html_rtf/rtf_personne.h"
#include "reports/print/r1fiche.h"
#include "ui/reports/sortie_liste.h"
#include "ui/statistics/frm_anniv.h"

namespace {

constexpr int kMsgTitre = 953, kMsgNaissances = 754, kMsgDeces = 755, kMsgUnions = 642, kMsgEvenement = 644;
constexpr int kMsgTitreFichier = 567, kMsgTitreHtml = 568;
constexpr char kTable[] = R"(<TABLE WIDTH="100%" class="defaut">)";

enum class Genre { Personne, Union, Evenement };

struct Section {
  std::string titre, marque, compte;
  Genre genre = Genre::Personne;
  const vb::MSFlexGrid* liste = nullptr;
  std::vector<int32_t> numeros;
};

// The leading number of a text (blanks skipped); 0 when it starts with none.
int32_t Valeur(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  int64_t v = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && v < 1000000000; ++i) v = v * 10 + (s[i] - '0');
  return static_cast<int32_t>(v);
}

// The record numbers of a list cell: " 12/ 40/".
std::vector<int32_t> Numeros(const std::string& cellule) {
  std::vector<int32_t> numeros;
  std::string reste = cellule;
  while (!reste.empty()) {
    const size_t barre = reste.find('/');
    numeros.push_back(Valeur(reste.substr(0, barre)));
    if (barre == std::string::npos) break;
    reste.erase(0, barre + 1);
  }
  return numeros;
}

// The sections of day `ligne`: the pairs whose count is not 0.
std::vector<Section> Sections_Jour(FrmAnniv& f, int32_t ligne) {
  std::vector<Section> sections;
  const vb::MSFlexGrid& g = f.GrdCalendrier;
  for (int32_t p = 1; 2 * p < g.Cols(); ++p) {
    Section s;
    s.compte = g.TextMatrix(ligne, 2 * p - 1);
    if (Valeur(s.compte) == 0) continue;
    s.numeros = Numeros(g.TextMatrix(ligne, 2 * p));
    if (p == 1) {
      s = {Lire_Message(kMsgNaissances), "$", s.compte, Genre::Personne, &f.GrdNaissance, s.numeros};
    } else if (p == 2) {
      s = {Lire_Message(kMsgDeces), "~", s.compte, Genre::Personne, &f.GrdDécès, s.numeros};
    } else if (p == 3) {
      s = {Lire_Message(kMsgUnions), "@", s.compte, Genre::Union, &f.GrdMariage, s.numeros};
    } else {
      const std::string cle = g.TextMatrix(0, 2 * p);
      s.titre = g.TextMatrix(0, 2 * p - 1);
      s.marque = cle.size() > 1 ? cle.substr(1) : "";
      s.liste = &f.GrdMot(p - 4);
      if (!cle.empty() && (cle[0] == 'I' || cle[0] == 'M')) {
        const bool personne = cle[0] == 'I';
        const std::string(&codes)[11] = personne ? CodesDonneesIndividu : CodesDonneesMariage;
        const std::string(&libelles)[11] = personne ? LibellesDonneesIndividu : LibellesDonneesMariage;
        for (int j = 1; j <= 10; ++j)
          if (codes[j] == s.marque) {
            s.titre = Convertir_CodeLibelle(libelles[j]);
            break;
          }
        s.genre = personne ? Genre::Personne : Genre::Union;
      } else {
        s.titre = Lire_Message(kMsgEvenement);
        s.marque.clear();
        s.genre = Genre::Evenement;
        s.liste = nullptr;
      }
    }
    sections.push_back(std::move(s));
  }
  return sections;
}

// The heading line of the record on row `rang` of the section's day list,
// with the sheet writers' separator.
std::string Entete(const Section& s, int32_t rang) {
  std::string ligne = s.titre;
  ligne.append(" ");
  if (s.liste && rang < s.liste->Rows()) ligne.append(s.liste->TextMatrix(rang, 0));
  ligne.append(" ");
  if (s.liste && rang < s.liste->Rows()) ligne.append(s.liste->TextMatrix(rang, 3));
  return ligne.append("#");
}

// Each record of a section through the writers of one destination: a union
// gives its husband, then its wife (a partner not recorded gives nothing).
template <class FPersonne, class FEvenement>
void Parcourir(const Section& s, FPersonne personne, FEvenement evenement) {
  for (size_t k = 1; k <= s.numeros.size(); ++k) {
    const int32_t n = s.numeros[k - 1];
    switch (s.genre) {
      case Genre::Personne:
        personne(n, Entete(s, static_cast<int32_t>(k)));
        break;
      case Genre::Union: {
        const std::string entete = Entete(s, static_cast<int32_t>(2 * k - 1));
        const int32_t epoux = Lire_Epoux(n), epouse = Lire_Epouse(n);
        if (epoux != 0) personne(epoux, entete);
        if (epouse != 0) personne(epouse, entete);
        break;
      }
      case Genre::Evenement:
        evenement(n);
        break;
    }
  }
}

// A yield, then true when the user asked to stop.
bool Arret() {
  vb::DoEvents();
  return DemandeArret;
}

// The sheets of every section to the printer or the RTF document; false when
// stopped.
template <class FPersonne, class FEvenement>
bool Ecrire_Fiches(const std::vector<Section>& sections, FPersonne personne, FEvenement evenement) {
  for (const Section& s : sections) {
    if (Arret()) return false;
    MarqueDonnee = s.marque;
    Parcourir(s, personne, evenement);
  }
  return !Arret();
}

// The page of the day on Htm88(), opened by the caller; false when stopped
// (the page is left without its foot).
bool Ecrire_Html(const std::vector<Section>& sections, const std::string& jour) {
  FichierHtml& f = Htm88();
  HTM_Entete(std::string(Lire_Message(kMsgTitre)).append(" ").append(jour), "Index");
  f.Print(kTable);
  for (const Section& s : sections) {
    if (Arret()) return false;
    // The link and its anchor are one text, safe in an attribute.
    f.Print(std::string("<TR><TH><A HREF=\"#")
                .append(Cnvt_HtmlAttribut(s.titre))
                .append("\">")
                .append(Cnvt_HtmlPage(s.titre))
                .append("</A></TH>"));
    f.Print(std::string("<TD>").append(Cnvt_HtmlPage(s.compte)).append("</TD></TR>"));
  }
  f.Print("</TABLE>");
  f.Print("<HR>");
  const bool cadre = ListeRapide == 1 || ModeSite == 1;
  for (const Section& s : sections) {
    if (Arret()) return false;
    MarqueDonnee = s.marque;
    std::string liste;
    Parcourir(
        s, [&](int32_t n, const std::string&) { liste.append(Coder_NumeroListe(n)); },
        [&](int32_t n) { liste.append(Coder_NumeroListe(n)); });
    f.Print(std::string("<H2><A NAME=\"")
                .append(Cnvt_HtmlAttribut(s.titre))
                .append("\">")
                .append(Cnvt_HtmlPage(s.titre))
                .append("</A></H2>"));
    if (cadre) f.Print(kTable);
    if (s.genre == Genre::Evenement)
      HTM_ListeEvenements(liste);
    else
      HTM_ListeRecherche(liste, s.titre, jour);
    if (cadre) f.Print("</TABLE>");
    if (DemandeArret) return false;
  }
  if (cadre) f.Print(kTable);
  HTM_PiedPage();
  return true;
}

}  // namespace

void FrmAnniv::CmdDate_Click() {
  const int32_t ligne = GrdCalendrier.Row();
  if (ligne < 1 || ligne >= GrdCalendrier.Rows() || sortieEnCours_ || enCours_) return;
  GrdCalendrier.SetCol(0);
  const std::string jour = GrdCalendrier.TextMatrix(ligne, 0);
  const std::string titre = std::string(Caption()).append(" ").append(jour);
  const std::vector<Section> sections = Sections_Jour(*this, ligne);

  SortieListe sortie;
  sortie.preReglages = [](FrmPrinter1&) { DemandeArret = false; };
  sortie.titreRtf = kMsgTitreFichier;
  sortie.extensionRtf = "tmp.rtf";
  sortie.titreHtml = kMsgTitreHtml;
  sortie.offrirRtf = true;
  sortie.Imprimer = [&] {
    Preparer_Impression(titre);
    PoliceImpression = NomPolice;
    SurfaceImpression().SetFontName(PoliceImpression);
    SurfaceImpression().SetFontSize(kPoliceBloc);
    Impression_EntetePage(titre);
    // A stopped printout is dropped rather than printed half done.
    const bool fini = Ecrire_Fiches(
        sections,
        [](int32_t n, const std::string& entete) {
          std::string lignes = entete;
          Impression_Personne(n, lignes);
        },
        [](int32_t n) { Impression_Evenement(n); });
    if (!fini) Abandonner_Impression();
  };
  sortie.EcrireRtf = [&] {
    try {
      Rtf88().Open(CheminSortie);
      RTF_EnteteDocument(NomPolice);
      RTF_EntetePage(titre);
      const bool fini = Ecrire_Fiches(
          sections,
          [](int32_t n, const std::string& entete) {
            std::string lignes = entete;
            RTF_Personne(n, lignes);
          },
          [](int32_t n) { RTF_Evenement(n); });
      if (fini)
        RTF_FinDocument();
      else
        Rtf88().Close();
    } catch (const vb::RuntimeError&) {
      // A document that cannot be created or written: the dispatch says so.
      throw;
    } catch (const std::exception&) {
      if (Rtf88().IsOpen()) Rtf88().Close();
      DemandeArret = true;
    }
  };
  sortie.EcrireHtml = [&] { Ecrire_Html(sections, jour); };

  sortieEnCours_ = true;
  Sortie_Liste(sortie);
  sortieEnCours_ = false;
  // The grid's current row is left as found.
  if (GrdCalendrier.Row() != ligne) GrdCalendrier.SetRow(ligne);
  GrdCalendrier.SetCol(0);
  if (fermerApres_) Unload();
}
