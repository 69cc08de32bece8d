#include "ui/keywords/frm_remplacement.h"

#include <functional>
#include <set>

#include "base/base_file.h"
#include "base/index.h"
#include "base/keyword_values.h"
#include "base/keywords.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/folding.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "ui/main/choix_valeur.h"

namespace {

constexpr int kUnionsMax = 200;

// Replaces in `texte` each value of `marqueur` whose compared form is
// `cherchee` by `code`, each replacement applied to the text as the previous
// one left it; `ecrire` receives the text before and after each of them.
void Remplacer_Dans(std::string& texte, char marqueur, const std::string& cherchee, const std::string& code,
                    const std::function<void(const std::string&, const std::string&)>& ecrire) {
  for (size_t s = 0;;) {
    const auto v = Valeur_Suivante(texte, marqueur, s);
    if (!v) return;
    if (Forme_Comparee(v->Texte(texte)) != cherchee) {
      s = Reprise_Apres(*v);
      continue;
    }
    const std::string avant = texte;
    texte = texte.substr(0, v->debut) + code + texte.substr(v->fin);
    ecrire(avant, texte);
    s = v->debut + code.size();
  }
}

}  // namespace

FrmRemplacement::FrmRemplacement() : vb::Form("FrmRemplacement", true) {
  for (int i = 0; i <= 1; ++i) {
    T_Recherche.Add(i);
    C_MotClé.Add(i);
  }
  Combo1.Click = [this] { Combo1_Click(); };
  C_MotClé.Wire([this](vb::CommandButton& b) { b.Click = [this, i = b.Index()] { C_MotClé_Click(i); }; });
  CmdRemplacer.Click = [this] { CmdRemplacer_Click(); };
}

void FrmRemplacement::Form_Load() {
  SetCaption("Remplacement");
  ChkTout.SetCaption("Tous index");
  CmdRemplacer.SetCaption("Remplacer");
  Combo1.Move(120, 120, 4215, 315);
  for (int i = 0; i <= 1; ++i) {
    T_Recherche(i).Move(120, 555 + 435 * i, 3840, 315);
    C_MotClé(i).Move(3990, 555 + 435 * i, 345, 315);
    C_MotClé(i).SetFontName("Wingdings");
    C_MotClé(i).SetCaption("\xF2");
  }
  ChkTout.Move(120, 1485, 2175, 315);
  CmdRemplacer.Move(2715, 1455, 1620, 375);

  for (int16_t n = 1; n <= NombreMotsCles; ++n) {
    const std::string libelle = Lire_LibelleIndice(n);
    Combo1.AddItem(libelle.empty() ? libelle : libelle.substr(1));
  }
}

// Once shown, the window takes its design size inside its frame.
void FrmRemplacement::Form_Activate() {
  if (dimensionnee_ || !Visible()) return;
  dimensionnee_ = true;
  Move(Left(), Top(), 4455 + (Width() - ScaleWidth()), 1950 + (Height() - ScaleHeight()));
}

void FrmRemplacement::Combo1_Click() {
  if (Combo1.ListIndex() < 0) return;
  MarqueRemplacement = Lire_Indice(static_cast<int16_t>(Combo1.ListIndex() + 1)).substr(0, 1);
}

void FrmRemplacement::C_MotClé_Click(int Index) {
  if (MarqueRemplacement.empty()) return;
  if (auto valeur = Choisir_ValeurIndexee(MarqueRemplacement, T_Recherche(Index).Text()))
    T_Recherche(Index).SetText(*valeur);
}

void FrmRemplacement::CmdRemplacer_Click() {
  const std::string s = T_Recherche(0).Text();
  std::string r = T_Recherche(1).Text();
  if (MarqueRemplacement.empty() || s.empty() || r.empty()) return;
  const std::string cherchee = vb::RTrim(Normaliser_Majuscules(s));
  // The new value goes into "#"-ended texts and the index keys: a "#" or a
  // byte 255 in it would cut them.
  for (char& c : r)
    if (c == '#' || c == '\xFF') c = '*';
  const std::string code = Coder_Cle(r);
  const bool tout = ChkTout.Value() == vb::vbChecked;
  for (int16_t d = 1; d <= NombreMotsCles; ++d) {
    const std::string marqueur = Lire_Indice(d).substr(0, 1);
    if (marqueur.empty() || (marqueur != MarqueRemplacement && !tout)) continue;
    if (Lire_PositionIndice(d) == 0) {
      if (!tout) vb::MsgBox("Le type de mot-clé doit être indexé", vb::vbOKOnly);
      continue;
    }
    SetMousePointer(vb::vbHourglass);
    Remplacer_Type(d, cherchee, code);
    SetMousePointer(vb::vbDefault);
  }
}

void FrmRemplacement::Remplacer_Type(int16_t d, const std::string& cherchee, const std::string& code) {
  const int32_t entree = Chercher_EntreeIndex(d, cherchee);
  if (entree == 0) return;
  const char m = Lire_Indice(d)[0];
  // The persons are those of the entry before any change.
  const std::string personnes = Lire_ListeIndex(entree);
  std::set<int32_t> vues, unionsVues;
  for (int32_t i = 1; i <= Nombre_NumerosListe(personnes); ++i) {
    const int32_t n = Lire_NumeroListe(personnes, i);
    // A person listed twice (the value twice in its texts) is done once.
    if (n < 1 || n > NumeroMaxPersonne || !vues.insert(n).second) continue;
    std::string texte = Lire_TextePersonne(n);
    Remplacer_Dans(texte, m, cherchee, code, [n](const std::string& avant, const std::string& apres) {
      Maj_IndexPersonne(n, avant, apres);
      Ecrire_TextePersonne(n, apres);
    });
    // Every union of a listed person, whoever its husband is, and once.
    for (int32_t k = 1; k <= kUnionsMax; ++k) {
      const int32_t u = Union_Personne(n, k);
      if (u == 0) break;
      if (u < 1 || u > NumeroMaxMariage || !unionsVues.insert(u).second) continue;
      std::string texteUnion = Lire_TexteMariage(u);
      Remplacer_Dans(texteUnion, m, cherchee, code, [u](const std::string& avant, const std::string& apres) {
        for (int32_t conjoint : {Lire_Epoux(u), Lire_Epouse(u)})
          if (conjoint != 0) Maj_IndexPersonne(conjoint, avant, apres);
        Ecrire_TexteMariage(u, apres);
      });
    }
  }
}
