// The entry fields of the person window: the identity, birth and death
// fields, the notes, the selected union's fields, the data keyword rows and
// the link relation. Edits mark the window as edited (the union fields the
// union too); names and places are capitalised by the base's settings; the
// fields that take usual words become ChampUsuel while they have the focus.
#include <cstdint>
#include <string>

#include "base/settings_base.h"
#include "ui/main/r_affich.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/champ_usuel.h"
#include "ui/pickers/frm_texte.h"
#include "ui/pickers/regles_saisie.h"

namespace {

constexpr int16_t kVrai = -1;

void Marquer() { SaisieEnCours = kVrai; }

// A box of names or places: capitalised while typing by its setting.
void Capitaliser_EnSaisie(vb::TextBox& boite, const std::string* reglage, const char* genre) {
  boite.Change = [&boite, reglage, genre, marquer = boite.Change] {
    if (marquer) marquer();
    Convertir_EnSaisie(boite, *reglage, genre);
  };
}

// The focus handlers of a box that takes usual words: selected on entry,
// the target while it has the focus, then `enSortie` once released.
void Cible_Usuelle(vb::TextBox& boite, bool aussiCommune, std::function<void()> enSortie = {}) {
  boite.GotFocus = [&boite, aussiCommune] {
    Selectionner_EnEntree(boite);
    Cibler_ChampUsuel(boite, aussiCommune);
  };
  boite.LostFocus = [aussiCommune, enSortie] {
    Relacher_ChampUsuel(aussiCommune);
    if (enSortie) enSortie();
  };
}

// The notes boxes keep the handlers that take the default-button role away,
// and take usual words and places too.
void Cible_Notes(vb::RichTextBox& boite) {
  boite.GotFocus = [&boite, avant = boite.GotFocus] {
    if (avant) avant();
    Cibler_ChampUsuel(boite, true);
  };
  boite.LostFocus = [avant = boite.LostFocus] {
    Relacher_ChampUsuel(true);
    if (avant) avant();
  };
}

}  // namespace

void FrmMisajour::Brancher_Saisie() {
  // ---- identity, birth and death ----
  auto unionMarquee = [this] {
    if (UnionEnChargement == "1") return;
    SaisieEnCours = kVrai;
    SaisieMariageEnCours = kVrai;
  };
  struct Nom {
    vb::TextBox* boite;
    const std::string* reglage;
    const char* genre;
  };
  for (const Nom& n : {Nom{&T_Nom, &ConversionNom, "N"}, Nom{&T_Prénom, &ConversionPrenom, "P"},
                       Nom{&Tx_PrénomAutres, &ConversionPrenom, "P"}}) {
    vb::TextBox& boite = *n.boite;
    boite.Change = Marquer;
    Capitaliser_EnSaisie(boite, n.reglage, n.genre);
    // Names keep their caret when converted on leaving.
    Cible_Usuelle(boite, false);
    boite.LostFocus = [&boite, reglage = n.reglage, genre = n.genre] {
      Convertir_EnSortie(boite, *reglage, genre, true);
      Relacher_ChampUsuel(false);
    };
  }
  for (vb::TextBox* lieu : {&TxtLieuNaiss, &TxtLieuDécès}) {
    lieu->Change = Marquer;
    Capitaliser_EnSaisie(*lieu, &ConversionLieu, "N");
    Cible_Usuelle(*lieu, true, [lieu] { Convertir_EnSortie(*lieu, ConversionLieu, "N", false); });
  }
  struct JourAnnee {
    vb::TextBox* jour;
    vb::TextBox* annee;
  };
  for (const JourAnnee& j : {JourAnnee{&TxtJNaiss, &T_Naiss}, JourAnnee{&TxtJDécès, &T_Décès}}) {
    j.jour->Change = Marquer;
    Cible_Usuelle(*j.jour, false, [j] {
      Prendre_Annee(*j.jour, *j.annee);
      Reecrire_JourMois(*j.jour);
    });
  }
  for (vb::TextBox* annee : {&T_Naiss, &T_Décès}) {
    annee->Change = Marquer;
    annee->GotFocus = [annee] { Selectionner_EnEntree(*annee); };
  }
  for (int i : O_Sexe.Indexes()) O_Sexe(i).Click = Marquer;
  TxtInd.Change = Marquer;
  Cible_Notes(TxtInd);
  C_Texte.Click = [this] {
    Editer_Texte(TxtInd);
    Marquer_Onglets();
  };

  // ---- the selected union ----
  for (vb::TextBox* annee : {&T_Dmar, &T_Fmar}) {
    annee->Change = [this] {
      if (UnionEnChargement != "1") SaisieEnCours = kVrai;
    };
    annee->GotFocus = [annee] { Selectionner_EnEntree(*annee); };
  }
  TxtJMar.Change = unionMarquee;
  Cible_Usuelle(TxtJMar, false, [this] {
    Prendre_Annee(TxtJMar, T_Dmar);
    Reecrire_JourMois(TxtJMar);
  });
  TxtLieuMar.Change = unionMarquee;
  Capitaliser_EnSaisie(TxtLieuMar, &ConversionLieu, "N");
  Cible_Usuelle(TxtLieuMar, true, [this] { Convertir_EnSortie(TxtLieuMar, ConversionLieu, "N", false); });
  TxtMar.Change = unionMarquee;
  Cible_Notes(TxtMar);
  CmdTxtMar.Click = [this] {
    // Only with a union row selected.
    if (L_Conjoint.Rows() == 0 || LigneConjoint < 1) return;
    Editer_Texte(TxtMar);
    Marquer_Onglets();
  };

  // ---- the data keyword rows: the person's, and the selected union's ----
  auto rangees = [](vb::ControlArray<vb::TextBox>& jours, vb::ControlArray<vb::TextBox>& annees,
                    vb::ControlArray<vb::TextBox>& valeurs, std::function<void()> marquer) {
    annees.Wire([marquer](vb::TextBox& annee) {
      annee.Change = marquer;
      annee.GotFocus = [&annee] { Selectionner_EnEntree(annee); };
    });
    jours.Wire([marquer](vb::TextBox& jour) {
      jour.Change = marquer;
      Cible_Usuelle(jour, false, [&jour] { Reecrire_JourMois(jour); });
    });
    valeurs.Wire([marquer](vb::TextBox& valeur) {
      valeur.Change = marquer;
      Capitaliser_EnSaisie(valeur, &ConversionLieu, "N");
      Cible_Usuelle(valeur, true, [&valeur] { Convertir_EnSortie(valeur, ConversionLieu, "N", false); });
    });
  };
  rangees(TxtIndJ, TxtIndA, TxtIndL, Marquer);
  rangees(TxtMarJ, TxtMarA, TxtMarL, unionMarquee);
  // The rows slide in their clipping boxes.
  VscInd.Change = [this] { Onglet(0).SetTop(-VscInd.Value()); };
  VscMar.Change = [this] { Onglet(2).SetTop(-VscMar.Value()); };

  // ---- the relation of the selected link ----
  TxtLien.Change = [this] {
    if (LienEnChargement != "1") Marquer();
  };
  Cible_Usuelle(TxtLien, false);
}
