/*
 * Grows the ancestor and descendant outlines step by step from the person records. A node's tag
 * gives the person to read and its key gives its place, so new keys are derived from the key of
 * the node above. Clicks and Développer share the code that adds nodes; they differ in whether a
 * key already present is refused or its node reused. The base class does the layout, drops,
 * removals and the switch to the twin window, and the two subclasses decide how a node gets its
 * children. Removals must be followed by Noeuds_Retires, or NoeudCourant would keep pointing at a
 * node that has left the outline.
 */
#include "ui/genealogy/frm_branche.h"

#include <algorithm>
#include <limits>

#include "base/display_names.h"
#include "base/person_sheet.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "common/message.h"
#include "platform/runtime.h"
#include "platform/ui/form_ways.h"
#include "ui/search/resultats.h"
#include "ui/texts/traduire_feuille.h"

namespace {

constexpr int kEchap = 27;
// kHautBarre is the height kept for Picture1 at the foot, kBouton the height of the buttons, and
// kBoutonImage the fixed width of the three output buttons.
constexpr double kHautBarre = 480, kBouton = 375, kBoutonImage = 450;
constexpr int kImageHommeFemme = 3, kImageHomme = 4, kImageFemme = 5, kImageMariage = 6, kImageOuvert = 2;
// Ancestors: nine generations a run; descendants: four.
constexpr int16_t kNiveauxAscendants = 8, kNiveauxDescendants = 3;
constexpr int32_t kMaxUnionsPere = 100;

std::string Nombre(int32_t n) { return std::to_string(n); }
// A group's tag "0" gives 0, which callers take as no person.
int32_t Personne_Noeud(const vb::Node& n) { return static_cast<int32_t>(vb::Val(n.Tag())); }

// The node added, or the one of that key when `reutiliser`; nullptr when it
// cannot be added (each failing step is left out).
vb::Node* Ajouter(vb::TreeView& arbre, vb::Node& parent, const std::string& cle, const std::string& texte,
                  int image, bool reutiliser) {
  try {
    return &arbre.Add(&parent, vb::tvwChild, cle, texte, image, kImageOuvert);
  } catch (const vb::RuntimeError& e) {
    // Développer meets nodes that earlier clicks added, so a duplicate key is an expected answer
    // there; the node found keeps its old text and image.
    if (reutiliser && e.number() == vb::ErrKeyNotUnique) return &arbre.Nodes(cle);
    return nullptr;
  }
}

// ---- ancestors ----

int64_t Sosa(const vb::Node& n) { return std::stoll(n.Key().substr(1)); }
// The inverse of Sosa, which drops the leading letter: 13 gives "I13", and "I13" gives 13 again.
std::string Cle_Sosa(int64_t s) { return "I" + std::to_string(s); }

// By which of the person's parents are known.
int Image_Parents(int32_t p) {
  const int32_t pere = Lire_Pere(p), mere = Lire_Mere(p);
  if (pere && mere) return kImageHommeFemme;
  if (pere) return kImageHomme;
  if (mere) return kImageFemme;
  return 0;
}

// The marriage of the child's father and mother, as it follows the father's
// name; "" without a mother or such a union among his first unions.
std::string Texte_Union(int32_t enfant) {
  const int32_t pere = Lire_Pere(enfant), mere = Lire_Mere(enfant);
  if (pere == 0 || mere == 0) return {};
  for (int32_t k = 1; k <= kMaxUnionsPere; ++k) {
    const int32_t u = Union_Personne(pere, k);
    if (u == 0) break;
    // The father may have had other wives, so the union is chosen by the child's mother; if he
    // married her twice, the lower rank is shown.
    if (Lire_Epouse(u) == mere) return Dates_LieuMariage(u);
  }
  return {};
}

// The father or the mother of the person of node N under it; nullptr when
// unknown or not added. Past the 62nd generation a Sosa number has no room.
vb::Node* Ajouter_Parent(vb::TreeView& arbre, vb::Node& N, bool pere, bool reutiliser) {
  const int32_t p = Personne_Noeud(N);
  const int32_t parent = pere ? Lire_Pere(p) : Lire_Mere(p);
  const int64_t s = Sosa(N);
  // The limit is 2^62 - 2, so 2 * s + 1 is at most 2^63 - 3 and cannot overflow.
  if (parent == 0 || s > std::numeric_limits<int64_t>::max() / 2 - 1) return nullptr;
  const std::string texte = pere ? Nom_DatesLieux(parent) + " " + Texte_Union(p) : Nom_DatesLieux(parent);
  // From the node "I3", the father gets "I6" and the mother "I7".
  vb::Node* n = Ajouter(arbre, N, Cle_Sosa(2 * s + (pere ? 0 : 1)), texte, Image_Parents(parent), reutiliser);
  if (n) n->SetTag(Nombre(parent));
  return n;
}

// ---- descendants ----

bool Cle_Personne(const std::string& cle) { return !cle.empty() && cle.back() >= '0' && cle.back() <= '9'; }

// Asking for rank 1 is enough, because Deployer stops reading a list at its first 0.
int Image_Descendant(int32_t c) { return Union_Personne(c, 1) != 0 || Enfant_Personne(c, 1) != 0 ? kImageHommeFemme : 0; }

// The key part of the k-th of several unions: its letter, then a number of
// its own in parentheses past the 52nd, which never ends with a digit.
std::string Marque_Union(int32_t k) {
  // The third union gives "c" and the 53rd "(53)"; the closing parenthesis keeps Cle_Personne from
  // taking that union for a person.
  const std::string lettre = Lettre_Union(k);
  return lettre.empty() ? "(" + Nombre(k) + ")" : lettre;
}

// The other spouse of union u of person p: the wife of a man, the husband of
// a woman; for a person of neither sex, whichever of the two p is not.
int32_t Conjoint(int32_t p, const std::string& sexe, int32_t u) {
  const int32_t epoux = Lire_Epoux(u), epouse = Lire_Epouse(u);
  if (sexe == "H") return epouse;
  if (sexe == "F") return epoux;
  return epoux == p ? epouse : epoux;
}

// Child c of a person of that sex belongs to the union with that spouse.
bool De_Union(int32_t c, const std::string& sexe, int32_t conjoint) {
  // A spouse of 0 matches a child whose mother is unknown, so a union without a wife takes such
  // children. With neither sex nothing matches, and the children end up in the group.
  if (sexe == "H") return Lire_Mere(c) == conjoint;
  if (sexe == "F") return Lire_Pere(c) == conjoint;
  return false;
}

}  // namespace

// ---- the frame ----

FrmBranche::FrmBranche(bool ascendants)
    : vb::Form(ascendants ? "FrmBrancheAsc" : "FrmBrancheDesc", true),
      CmdAutre(*this, ascendants ? "CmdDescendant" : "CmdAscendant"),
      ascendants_(ascendants) {
  SetCaption("Arborescence");
  Move(0, 0, 6000, 5000);
  vb::CommandButton* boutons[] = {&CmdDévelopper, &CmdEcarter, &CmdMaj, &CmdGraphe,
                                  &CmdAutre,      &CmdImprimer, &CmdRTF, &CmdHTML};
  // The buttons sit inside Picture1, so their positions are relative to the bar and they follow it
  // when the window is resized.
  for (vb::CommandButton* b : boutons) b->SetContainer(&Picture1);
  CmdDévelopper.SetCaption("Développer");
  CmdEcarter.SetCaption("Écarter");
  CmdMaj.SetCaption("Fiche");
  CmdGraphe.SetCaption("Famille");
  CmdAutre.SetCaption(ascendants ? "Descendants" : "Ascendants");

  // OutBranche_NodeClick is pure virtual in this class; the lambda delays the call until an event,
  // when the subclass is fully built.
  OutBranche.NodeClick = [this](vb::Node& n) { OutBranche_NodeClick(n); };
  OutBranche.DragDrop = [this](const vb::DragSource& s, double, double) { OutBranche_DragDrop(s); };
  CmdDévelopper.Click = [this] { CmdDévelopper_Click(); };
  CmdEcarter.Click = [this] { CmdEcarter_Click(); };
  CmdMaj.Click = [this] { CmdMaj_Click(); };
  CmdGraphe.Click = [this] { CmdGraphe_Click(); };
  CmdAutre.Click = [this] { CmdAutre_Click(); };
  CmdImprimer.Click = [this] { CmdImprimer_Click(); };
  CmdRTF.Click = [this] { CmdRTF_Click(); };
  CmdHTML.Click = [this] { CmdHTML_Click(); };
  textes::Poser_LignesAide({{&OutBranche, 1187}});
}

void FrmBranche::Disposer_Boutons() {
  double gauche = 60;
  for (vb::CommandButton* b : {&CmdDévelopper, &CmdEcarter, &CmdMaj, &CmdGraphe, &CmdAutre}) {
    // The width follows the caption with 240 to spare, and never falls below 900.
    const double largeur = std::max(900.0, TextWidth(b->Caption()) + 240);
    b->Move(gauche, 45, largeur, kBouton);
    gauche += largeur + 30;
  }
  gauche += 90;
  for (vb::CommandButton* b : {&CmdImprimer, &CmdRTF, &CmdHTML}) {
    b->Move(gauche, 45, kBoutonImage, kBouton);
    gauche += kBoutonImage + 30;
  }
}

void FrmBranche::Form_Load() {
  // The texts come before Disposer_Boutons, which measures the captions to size the buttons.
  textes::Traduire_Feuille(*this);
  // Lets Form_KeyPress see Escape even when the outline or a button has the focus.
  SetKeyPreview(true);
  Disposer_Boutons();
  // The left half of the main window's inside, or the right half.
  if (vb::MDIForm* cadre = vb::TheMDIFrame()) {
    const double largeur = cadre->ScaleWidth() / 2;
    // In a frame 15000 wide, both windows are 7500 wide, the ancestors at 0 and the descendants at
    // 7500.
    Move(ascendants_ ? 0 : cadre->ScaleWidth() - largeur, 0, largeur, cadre->ScaleHeight());
  }
  OutBranche.Move(0, 0, ScaleWidth(), ScaleHeight() - kHautBarre);
  Picture1.Move(0, ScaleHeight() - kHautBarre, ScaleWidth(), kHautBarre);
}

void FrmBranche::Form_Resize() {
  if (ScaleHeight() < 2000) {
    if (WindowState() != vb::vbMinimized) SetHeight(kHautBarre + 800);
    return;
  }
  OutBranche.Move(0, 0, ScaleWidth(), ScaleHeight() - kHautBarre);
  Picture1.Move(0, ScaleHeight() - kHautBarre, ScaleWidth(), kHautBarre);
}

void FrmBranche::Form_Activate() {
  // Activation comes again and again, and a second root would clash on the key "I1". An empty
  // outline means a new window, or one whose twin has just changed its Tag and cleared it.
  if (OutBranche.Count() == 0) Construire_Racine();
}

void FrmBranche::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != kEchap) return;
  // A zero swallows the key, so the focused control does not receive it.
  KeyAscii = 0;
  Unload();
}

int32_t FrmBranche::Personne_Choisie() const {
  const vb::Node* n = OutBranche.SelectedItem();
  return n ? Personne_Noeud(*n) : 0;
}

void FrmBranche::OutBranche_DragDrop(const vb::DragSource& Source) {
  const std::string& tag = Source.Tag;
  if (!tag.empty() && (tag[0] == 'I' || tag[0] == 'E')) return;
  const int32_t p = Personne_Valide(tag);
  if (p == 0 || Nombre(p) == Tag()) return;
  // The old nodes go first because the new root takes the same key "I1", and the Tag is set before
  // Construire_Racine, which reads the person from it.
  Effacer();
  SetTag(Nombre(p));
  Construire_Racine();
  ZOrder(0);
}

void FrmBranche::CmdDévelopper_Click() {
  vb::Node* n = OutBranche.SelectedItem();
  if (!n) return;
  NoeudCourant = n;
  Développer(n->Index(), 0);
  // Neither Développer changes NoeudCourant, so this is still the node the user started from.
  OutBranche.SetSelectedItem(NoeudCourant);
}

void FrmBranche::CmdEcarter_Click() {
  vb::Node* n = OutBranche.SelectedItem();
  if (!n || n->Index() == 1) return;
  // The removal comes first, so that Noeuds_Retires reads the selection among the nodes that
  // remain.
  OutBranche.Remove(n->Index());
  Noeuds_Retires();
}

void FrmBranche::Effacer() {
  OutBranche.Clear();
  Noeuds_Retires();
}

void FrmBranche::Noeuds_Retires() { NoeudCourant = OutBranche.SelectedItem(); }

void FrmBranche::CmdMaj_Click() { recherche::Ouvrir_Fiche(Personne_Choisie()); }

void FrmBranche::CmdGraphe_Click() { recherche::Centrer_Graphique(Personne_Choisie()); }

void FrmBranche::CmdAutre_Click() {
  const int32_t t = Personne_Choisie();
  if (t == 0) return;
  const char* autre = ascendants_ ? "FrmBrancheDesc" : "FrmBrancheAsc";
  if (auto* f = dynamic_cast<FrmBranche*>(vb::FindForm(autre))) {
    if (f->Tag() == Nombre(t)) return;
    f->SetTag(Nombre(t));
    // The other window is only emptied here; its activation builds the root from the Tag just set.
    f->Effacer();
    f->ZOrder(0);
    return;
  }
  if (vb::Form* f = vb::DefaultForm(autre)) {
    // The Tag must be in place before the window comes forward, since activation builds the root
    // from it.
    f->SetTag(Nombre(t));
    vb::BringForward(f);
  }
}

void FrmBranche::Construire_Racine() {
  const int32_t p = static_cast<int32_t>(vb::Val(Tag()));
  SetCaption(Remplacer_Param1(Lire_Message(ascendants_ ? 575 : 702), Nom_Personne(p)));
  const int image = ascendants_ ? Image_Parents(p) : Image_Descendant(p);
  // "I1" suits both outlines: it is Sosa number 1 for the ancestors, and it ends with a digit, as
  // a person's key must among the descendants.
  vb::Node& racine = OutBranche.Add(nullptr, vb::tvwLast, "I1", Nom_DatesLieux(p), image, kImageOuvert);
  racine.SetTag(Tag());
  NoeudCourant = &racine;
  OutBranche.Refresh();
}

// ---- the ancestors ----

FrmBrancheAsc::FrmBrancheAsc() : FrmBranche(true) {}

void FrmBrancheAsc::OutBranche_NodeClick(vb::Node& noeud) {
  NoeudCourant = &noeud;
  // A node that lost one parent to CmdEcarter still has a child here, so a click does not bring
  // the other back; Développer does.
  if (noeud.Children() > 0) return;
  Ajouter_Parent(OutBranche, noeud, true, false);
  Ajouter_Parent(OutBranche, noeud, false, false);
  if (noeud.Children() > 0) noeud.SetExpanded(true);
}

void FrmBrancheAsc::Développer(int32_t position, int16_t niveau) {
  // Levels 0 to 8 each add one generation; from a lone root that gives at most 2^10 - 1 = 1023
  // nodes.
  if (niveau > kNiveauxAscendants) return;
  vb::Node& N = OutBranche.Nodes(position);
  for (bool pere : {true, false}) {
    vb::Node* parent = Ajouter_Parent(OutBranche, N, pere, true);
    if (!parent) continue;
    N.SetExpanded(true);
    Développer(parent->Index(), static_cast<int16_t>(niveau + 1));
  }
}

// ---- the descendants ----

FrmBrancheDesc::FrmBrancheDesc() : FrmBranche(false) {}

void FrmBrancheDesc::Noeuds_Retires() {
  FrmBranche::Noeuds_Retires();
  // Cleared whichever branch was removed, since nothing records whether the child lay in it.
  NoeudEnfant = nullptr;
}

void FrmBrancheDesc::OutBranche_NodeClick(vb::Node& noeud) {
  NoeudCourant = &noeud;
  if (noeud.Children() > 0 || !Cle_Personne(noeud.Key())) return;
  Deployer(noeud, -1);
  OutBranche.SetSelectedItem(&noeud);
}

void FrmBrancheDesc::Développer(int32_t position, int16_t niveau) {
  // A level is one generation, its unions and their children together, so levels 0 to 3 add four.
  if (niveau > kNiveauxDescendants) return;
  vb::Node& N = OutBranche.Nodes(position);
  if (Cle_Personne(N.Key())) Deployer(N, niveau);
}

void FrmBrancheDesc::Deployer(vb::Node& N, int16_t niveau) {
  const bool developper = niveau >= 0;
  const int32_t p = Personne_Noeud(N);
  const std::string K = N.Key();
  const std::string sexe = Lire_Sexe(p);
  // One mark for each child rank, rank j at index j - 1; a blank means that no union has claimed
  // the child yet.
  std::string marques(kMaxListeFiche, ' ');
  // A child added or found: marked, and under Développer its own branch.
  auto placer = [&](vb::Node& sous, const std::string& cle, int32_t j, int32_t c) {
    vb::Node* enfant = Ajouter(OutBranche, sous, cle, Nom_DatesLieux(c), Image_Descendant(c), developper);
    // Marked even when the node could not be added, so that a union's child is not listed again in
    // the group.
    marques[static_cast<size_t>(j - 1)] = '1';
    if (!enfant) return;
    enfant->SetTag(Nombre(c));
    sous.SetExpanded(true);
    if (developper) Développer(enfant->Index(), static_cast<int16_t>(niveau + 1));
    else NoeudEnfant = enfant;
  };
  const bool plusieurs = Union_Personne(p, 2) != 0;
  for (int32_t k = 1; k <= kMaxListeFiche; ++k) {
    const int32_t u = Union_Personne(p, k);
    if (u == 0) break;
    const int32_t conjoint = Conjoint(p, sexe, u);
    int image = 0;
    // The image is needed when the union node is created, so the children are searched once before
    // they are placed.
    for (int32_t j = 1; j <= kMaxListeFiche; ++j) {
      const int32_t c = Enfant_Personne(p, j);
      if (c == 0) break;
      if (De_Union(c, sexe, conjoint)) {
        image = kImageMariage;
        break;
      }
    }
    const std::string U = K + (plusieurs ? Marque_Union(k) : ".");
    const std::string texte = (developper ? " " : "") + Dates_LieuMariage(u) + " " + Nom_DatesLieux(conjoint);
    vb::Node* noeudUnion = Ajouter(OutBranche, N, U, texte, image, developper);
    // The children of a union that could not be added stay unmarked, and so go to the group.
    if (!noeudUnion) continue;
    noeudUnion->SetTag(Nombre(conjoint));
    N.SetExpanded(true);
    if (!developper) NoeudCourant = noeudUnion;
    int32_t n = 0;
    for (int32_t j = 1; j <= kMaxListeFiche; ++j) {
      const int32_t c = Enfant_Personne(p, j);
      if (c == 0) break;
      // The number counts within the union, not in the person's list: children of ranks 1 and 3 in
      // union "I1b" become "I1b1" and "I1b2".
      if (De_Union(c, sexe, conjoint)) placer(*noeudUnion, U + Nombre(++n), j, c);
    }
  }
  // The children of no union, in a group of their own.
  const size_t libre = marques.find(' ');
  if (libre == std::string::npos) return;
  const int32_t premier = static_cast<int32_t>(libre) + 1;
  // With three children all placed, the first blank is at index 3, rank 4, where there is no
  // child, so no group is made.
  if (Enfant_Personne(p, premier) == 0) return;
  vb::Node* groupe = Ajouter(OutBranche, N, K + "*", "(....)", kImageMariage, developper);
  if (!groupe) return;
  groupe->SetTag("0");
  N.SetExpanded(true);
  if (!developper) NoeudCourant = groupe;
  int32_t n = 0;
  for (int32_t j = premier; j <= kMaxListeFiche; ++j) {
    const int32_t c = Enfant_Personne(p, j);
    if (c == 0) break;
    if (marques[static_cast<size_t>(j - 1)] != '1') placer(*groupe, K + "*" + Nombre(++n), j, c);
  }
}

void Enregistrer_FenetresBranche() {
  // The names must match those the constructor gives the forms and those CmdAutre_Click looks up.
  vb::RegisterForm("FrmBrancheAsc", [] { return new FrmBrancheAsc; });
  vb::RegisterForm("FrmBrancheDesc", [] { return new FrmBrancheDesc; });
}
