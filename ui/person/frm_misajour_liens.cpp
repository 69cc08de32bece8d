// The links tab of the person window: a person chosen in the link chooser,
// created on the spot or dragged onto the links grid is linked with a
// relation asked for, and may get a link back; a link is removed, moved up
// or down, or its person opened; the relation box.
#include <string>
#include <utility>

#include "base/base_file.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/ui/system_colors.h"
#include "ui/main/frm_debut.h"
#include "ui/main/r_affich.h"
#include "ui/person/fiche_outils.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/champ_usuel.h"
#include "ui/pickers/choix_pages.h"
#include "ui/pickers/choix_personnes.h"
#include "ui/pickers/frm_creation.h"
#include "ui/pickers/textes_fiche.h"

namespace {

bool Refuse_Tag(const std::string& tag) { return !tag.empty() && (tag[0] == 'I' || tag[0] == 'E'); }

// Asked until the answer is not empty.
std::string Demander_Relation() {
  std::string r;
  while (r.empty()) r = vb::InputBox(Lire_Message(633), "", "");
  return Texte_Protege(r);
}

// Bytes of one entry of a link list: the person (as the edition packs
// record numbers) and the relation's place (4 bytes).
size_t Taille_EntreeLien() { return static_cast<size_t>(Taille_NumeroListe()) + 4; }

}  // namespace

void FrmMisajour::Brancher_Liens() {
  CmdRechLien.Click = [this] { Choisir_Lien(); };
  CmdCréLien.Click = [this] { Creer_Lien(); };
  CmdSupLien.Click = [this] { Supprimer_Lien(); };
  CmdLienUp.Click = [this] { Deplacer_Lien(true); };
  CmdLienDown.Click = [this] { Deplacer_Lien(false); };
  GrdLiens.DblClick = [this] {
    if (GrdLiens.Rows() == 0) return;
    GrdLiens.SetCol(0);
    LienChoisi = static_cast<int32_t>(vb::Val(GrdLiens.TextMatrix(GrdLiens.Row(), 0)));
    if (Personne_Valide(LienChoisi) == 0) return;
    if (SaisieEnCours && !Valider_FicheEnCours()) return;
    PersonneCourante = LienChoisi;
    Afficher_Personne();
  };
  GrdLiens.DragOver = [this](const vb::DragSource& s, double, double, int etat) {
    if (etat == vb::vbOver || Lien_Depose(s) == 0) return;
    GrdLiens.SetBackColor(vb::SystemColor(etat == vb::vbEnter ? 13 : 5));
  };
  GrdLiens.DragDrop = [this](const vb::DragSource& s, double, double) {
    const int32_t L = Lien_Depose(s);
    if (L == 0 || GrdLiens.BackColor() != vb::SystemColor(13)) return;
    GrdLiens.SetBackColor(vb::SystemColor(5));
    LienChoisi = L;
    Ajouter_Lien(L);
    Remplir_GrilleLiens();
    Marquer_Onglets();
  };
  TxtLien.Change = [this] {
    if (LienEnChargement != "1") SaisieEnCours = 1;
  };
  TxtLien.GotFocus = [this] {
    const long longueur = static_cast<long>(TxtLien.Text().size());
    if (TxtLien.SelStart() == 0 || TxtLien.SelStart() >= longueur) {
      TxtLien.SetSelStart(0);
      TxtLien.SetSelLength(longueur);
    }
    Cibler_ChampUsuel(TxtLien);
  };
  TxtLien.LostFocus = [] { Relacher_ChampUsuel(false); };
}

int32_t FrmMisajour::Lien_Depose(const vb::DragSource& source) const {
  if (Refuse_Tag(source.Tag)) return 0;
  const int32_t L = Personne_Valide(Numero_Tag(source.Tag));
  return L == PersonneCourante ? 0 : L;
}

void FrmMisajour::Ajouter_Lien(int32_t L) {
  const int32_t PC = PersonneCourante;
  // A link to nobody would end the list where it is written.
  if (L == 0 || PC == 0) return;
  Maj_LiensPersonne(PC, L, Demander_Relation(), "A");
  if (vb::MsgBox(Lire_Message(632), vb::vbYesNo) == vb::vbYes) Maj_LiensPersonne(L, PC, Demander_Relation(), "A");
}

void FrmMisajour::Choisir_Lien() {
  PersonneLiens = PersonneCourante;
  LienChoisi = 0;
  LienEnChargement = "1";
  TxtLien.SetText("");
  LienEnChargement = "";
  Montrer_Modal(vb::NewForm<FrmLiens>());
  const int32_t L = LienChoisi;
  if (L == 0 || L == PersonneCourante || Personne_Valide(L) == 0) return;
  Ajouter_Lien(L);
  Remplir_GrilleLiens();
  Marquer_Onglets();
}

void FrmMisajour::Creer_Lien() {
  // A person not saved yet has no list to hold the link.
  if (PersonneCourante == 0) return;
  const int32_t avant = NumeroMaxPersonne;
  Montrer_Modal(vb::NewForm<FrmCréation>());
  if (NumeroMaxPersonne != avant) {
    Ajouter_Lien(NumeroMaxPersonne);
    Remplir_GrilleLiens();
  }
  Marquer_Onglets();
}

void FrmMisajour::Supprimer_Lien() {
  if (vb::MsgBox(Lire_Message(617), vb::vbYesNo) != vb::vbYes) return;
  Maj_LiensPersonne(PersonneCourante, LienChoisi, TxtLien.Text(), "S");
  Remplir_GrilleLiens();
  // The tab's count follows the links.
  Marquer_Onglets();
}

void FrmMisajour::Deplacer_Lien(bool monter) {
  // The rows' own entries of the stored list: a link whose person is gone
  // has no row and is never moved.
  const int r = GrdLiens.Row();
  const int autre = monter ? r - 1 : r + 1;
  const int lignes = static_cast<int>(PositionsLiens.size());
  if (r < 0 || r >= lignes || autre < 0 || autre >= lignes) return;
  const int32_t PC = PersonneCourante;
  std::string liste = Lire_LiensPersonne(PC);
  const size_t entree = Taille_EntreeLien();
  const size_t a = static_cast<size_t>(PositionsLiens[static_cast<size_t>(r)] - 1) * entree;
  const size_t b = static_cast<size_t>(PositionsLiens[static_cast<size_t>(autre)] - 1) * entree;
  if (a + entree > liste.size() || b + entree > liste.size()) return;
  const std::string ea = liste.substr(a, entree);
  liste.replace(a, entree, liste.substr(b, entree));
  liste.replace(b, entree, ea);
  Ecrire_LiensPersonne(PC, liste);
  Remplir_GrilleLiens();
}
