// FrmBrancheAsc and FrmBrancheDesc: a person's ancestors, or descendants,
// as an outline grown on demand. A click on a person adds the next
// generation under it; Développer adds up to nine generations of ancestors
// or four of descendants at once. The two windows are twins built on one
// frame, each a single child window: the ancestors in the left half of the
// main window, the descendants in the right half.
//
// An opener sets the window's Tag to the root person's number and brings it
// forward; its activation builds the root while the outline is empty. A
// person dropped on the outline starts it again from that person.
//
// Ancestor nodes are keyed "I" and the Sosa number of their place (father
// 2n, mother 2n + 1, in 64 bits), their tag the person. Descendant nodes
// are keyed from their parent's key: a union adds its letter ("." for a
// single union), a child its number in the union, the group of children of
// no union "*"; a person's key ends with a digit, a union's or group's not.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"

class FrmBranche : public vb::Form {
 public:
  vb::TreeView OutBranche{*this, "OutBranche"};
  vb::ImageList ImageList1{*this, "ImageList1"};
  vb::PictureBox Picture1{*this, "Picture1"};
  vb::CommandButton CmdDévelopper{*this, "CmdDévelopper"};
  vb::CommandButton CmdEcarter{*this, "CmdEcarter"};
  vb::CommandButton CmdMaj{*this, "CmdMaj"};
  vb::CommandButton CmdGraphe{*this, "CmdGraphe"};
  // CmdDescendant in the ancestor outline, CmdAscendant in the other.
  vb::CommandButton CmdAutre;
  vb::CommandButton CmdImprimer{*this, "CmdImprimer"};
  vb::CommandButton CmdRTF{*this, "CmdRTF"};
  vb::CommandButton CmdHTML{*this, "CmdHTML"};

  // The node the last click or command worked on.
  vb::Node* NoeudCourant = nullptr;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_KeyPress(int& KeyAscii) override;

  // The first click on a node adds the next generation under it; a node
  // that has children already changes nothing.
  virtual void OutBranche_NodeClick(vb::Node& Node) = 0;
  // A person dropped: the outline starts again from that person. Documents,
  // events, a tag that names no single live person and the root's own
  // person change nothing.
  void OutBranche_DragDrop(const vb::DragSource& Source);
  // Adds the generations below the node at `position`, `niveau` below the
  // node where the user started (0 there), reusing the nodes present.
  virtual void Développer(int32_t position, int16_t niveau) = 0;
  void CmdDévelopper_Click();
  // The selected node and its branch go; not the root.
  void CmdEcarter_Click();
  void CmdMaj_Click();
  void CmdGraphe_Click();
  // The other outline on the selected person: re-rooted when it is open on
  // another person, left alone when it is on this one, else opened.
  void CmdAutre_Click();

  // The outputs of the branch under the selected node, to the depth shown:
  // printed on the current printer, written to an RTF document or to an
  // HTML page chosen in the save dialog (message 701 when that fails or is
  // cancelled). Refused with message 503 while a long job runs; nothing
  // without a selected node. The selection follows the walk and comes back
  // to the starting node.
  void CmdImprimer_Click();
  void CmdRTF_Click();
  void CmdHTML_Click();
  // The walks behind them: the node at `position` in the collection, `niveau`
  // below the starting node (0 there), and its branch, except what lies in
  // a folded branch. Print and RTF write one line per node, HTML one list
  // item with the nesting of the outline.
  void Impression_Arbre(int32_t position, int16_t niveau);
  void RTF_Arbre(int32_t position, int16_t niveau);
  void HTM_Arbre(int32_t position, int16_t niveau);

  // The title of the last output: the window's title for the starting node.
  std::string TitreArbre;

 protected:
  explicit FrmBranche(bool ascendants);
  // The root node of the outline for the person of the window's Tag.
  void Construire_Racine();
  // The person of the selected node (0: none, or a group).
  int32_t Personne_Choisie() const;
  // Every node removed; the node references that pointed into a removed
  // branch are forgotten.
  void Effacer();
  virtual void Noeuds_Retires();

 private:
  void Disposer_Boutons();
  // The line of a node for print and RTF.
  std::string Ligne_Noeud(const vb::Node& n, int16_t niveau) const;
  // The starting node chosen and TitreArbre set; false when none is selected
  // or a long job runs (503).
  bool Commencer_Sortie();
  const bool ascendants_;
};

class FrmBrancheAsc : public FrmBranche {
 public:
  FrmBrancheAsc();
  vb::CommandButton& CmdDescendant = CmdAutre;

  void OutBranche_NodeClick(vb::Node& Node) override;
  void Développer(int32_t position, int16_t niveau) override;
};

class FrmBrancheDesc : public FrmBranche {
 public:
  FrmBrancheDesc();
  vb::CommandButton& CmdAscendant = CmdAutre;
  // The child node the last click added.
  vb::Node* NoeudEnfant = nullptr;

  void OutBranche_NodeClick(vb::Node& Node) override;
  void Développer(int32_t position, int16_t niveau) override;

 protected:
  void Noeuds_Retires() override;

 private:
  // The unions of the person of node N with their children, then the group
  // of the children of no union. `niveau` < 0: a click, which adds under a
  // node without children; else Développer at that level, which reuses the
  // nodes present and goes down each child.
  void Deployer(vb::Node& N, int16_t niveau);
};

// Registers both windows with the program; called once at start-up.
void Enregistrer_FenetresBranche();
