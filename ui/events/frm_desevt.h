// FrmDesEvt: the window of one event, a child of the main window. Each use
// makes a new instance; its Tag names what it shows: "E" and the event
// number, "E0" for a new event, "F" and a person number for a new event of
// that person (turned into "E0" at the first activation, the person kept),
// "" while it closes. The fields are written to the base by CmdMaj only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/basic_controls.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/rich_text_box.h"
#include "ui/events/report_evenement.h"

class FrmDesEvt : public vb::Form {
 public:
  FrmDesEvt();

  vb::ComboBox CboTypeEvt{*this, "CboTypeEvt"};
  vb::TextBox TxtDate{*this, "TxtDate"};
  vb::Label LblJourEvt{*this, "LblJourEvt"};
  vb::TextBox TxtLieu{*this, "TxtLieu"};
  vb::TextBox TxtLib{*this, "TxtLib"};
  vb::SSTab SSTab1{*this, "SSTab1", -1, 3};
  vb::ControlArray<vb::Frame> Panel3D3{*this, "Panel3D3"};
  // tab 0: the comment
  vb::RichTextBox TxtComment{*this, "TxtComment"};
  vb::CommandButton CmdTxtComment{*this, "CmdTxtComment"};
  // tab 1: the participants
  vb::MSFlexGrid GrdLien{*this, "GrdLien"};
  vb::ComboBox CboRole{*this, "CboRole"};
  vb::CommandButton CmdCréLien{*this, "CmdCréLien"};
  vb::CommandButton CmdRechLien{*this, "CmdRechLien"};
  vb::CommandButton CmdSupLien{*this, "CmdSupLien"};
  vb::CommandButton CmdLienUp{*this, "CmdLienUp"};
  vb::CommandButton CmdLienDown{*this, "CmdLienDown"};
  vb::CommandButton CmdMajInd{*this, "CmdMajInd"};
  // tab 2: the documents
  vb::MSFlexGrid GrdDocument{*this, "GrdDocument"};
  vb::CommandButton CmdNouveauDoc{*this, "CmdNouveauDoc"};
  vb::CommandButton CmdCréationDoc{*this, "CmdCréationDoc"};
  vb::CommandButton CmdDesImage{*this, "CmdDesImage"};
  vb::CommandButton CmdVisuImage{*this, "CmdVisuImage"};
  vb::CommandButton CmdSuppDoc{*this, "CmdSuppDoc"};
  vb::CommandButton CmdDocUp{*this, "CmdDocUp"};
  vb::CommandButton CmdDocDown{*this, "CmdDocDown"};
  // the window's buttons and captions
  vb::CommandButton CmdMaj{*this, "CmdMaj"};
  vb::CommandButton CmdQuitter{*this, "CmdQuitter"};
  vb::CommandButton CmdImprimer{*this, "CmdImprimer"};
  vb::ControlArray<vb::Label> Panel3D{*this, "Panel3D"};
  vb::ControlArray<vb::Label> Etiquette{*this, "Etiquette"};

  // ---- the window's state ----
  int32_t NumeroEvenement = 0;     // the event shown; 0 until a new one is saved
  int32_t EvenementAffiche = -1;   // the event displayed last (-1: none yet)
  int32_t PersonneEvenement = 0;   // the person of a new event opened with "F"
  bool EvenementModifie = false;   // a field changed since the last display or save

  // ---- showing ----
  void Afficher_Evenement();
  void Afficher_DocumentsEvenement();
  void Afficher_LiensEvenement();
  void GrdLien_Click();
  void GrdDocument_Click();
  // ---- saving (frm_desevt_maj.cpp) ----
  void CmdMaj_Click();
  // ---- participants (frm_desevt_liens.cpp) ----
  void CmdRechLien_Click();
  void CmdSupLien_Click();
  void CmdLienUp_Click();
  void CmdLienDown_Click();
  void CmdMajInd_Click();
  void GrdLien_DragOver(const vb::DragSource& Source, int State);
  void GrdLien_DragDrop(const vb::DragSource& Source);
  void CmdCréLien_Click();
  // ---- documents (frm_desevt_documents.cpp) ----
  void CmdCréationDoc_Click();
  void CmdNouveauDoc_Click();
  void CmdDesImage_Click();
  void CmdVisuImage_Click();
  void CmdSuppDoc_Click();
  void CmdDocUp_Click();
  void CmdDocDown_Click();
  void GrdDocument_DragOver(const vb::DragSource& Source, int State);
  void GrdDocument_DragDrop(const vb::DragSource& Source);
  // What the boxes hold, for the rules that carry the event into persons.
  EvenementEnCours Evenement_EnCours() const;
  // Adds a type and a role typed by the user to the event-type table.
  static void Ajouter_TypeRole(const std::string& type, const std::string& role);

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;

  void CmdQuitter_Click();
  // The event's sheet to the printer, RTF or HTML.
  void CmdImprimer_Click();
  void CmdTxtComment_Click();
  void CboTypeEvt_DropDown();
  void CboRole_DropDown();
  void TxtDate_LostFocus();
  void SSTab1_Click(int PreviousTab);

 private:
  // The save's steps; false when the save stopped on a refusal.
  bool Valider(int32_t& jour);
  // Puts a year typed alone into the comment, where an undated event's year is kept.
  void Porter_AnneeCommentaire(int annee);
  void Maj_EvenementExistant(int32_t jour);
  void Creer_Evenement(int32_t jour);
  void Lier_PersonneEvenement();
  // False when the participant's sex refused the role (message 936).
  bool Maj_RoleParticipant();
  void Afficher_JourSemaine(int32_t jour);
  // The comment as it is stored: "" for an empty box.
  std::string Commentaire() const;
  void Selectionner_DerniereLigne();
  void Brancher_Liens();
  void Brancher_Documents();
  // The document of the selected row, 0 without one.
  int32_t Document_Selectionne() const;
  void Deplacer_Document(int sens);
  // A type or role with "#" is refused (message 2966).
  bool Role_Refuse() const;
  // The person of the selected participant row, 0 without one.
  int32_t Participant_Selectionne() const;
  // Before a participant joins: a new event is saved first; false when its
  // save was refused (the save said why).
  bool Enregistrer_AvantParticipant();
  // After a participant joined: the person window refreshed, this window
  // kept in front.
  void Montrer_Participant(int32_t personne);
  // Links p in the role of the role box after carrying the event into it.
  void Ajouter_Participant(int32_t p);
  // The participant dropped or dragged: the person the tag names when the
  // role box's label lets its sex take that role, else 0.
  int32_t Personne_Glissee(const std::string& tag) const;
  void Deplacer_Participant(int sens);
  // The sex the type table asks of a role of a type ("H", "F"; ' ' either).
  static char Sexe_Role(const std::string& type, const std::string& role);
  // The person window's event grid refilled when it shows this person.
  static void Rafraichir_Fiche(int32_t personne);
  // After a person joined with the family rules: the person window shows its
  // person again (only its events when an edit is pending).
  static void Rafraichir_FicheFamille(int32_t personne);
};

// Entries a and b (from 0) of a packed list of numbers change places;
// false when either is outside the list.
bool Echanger_Numeros(std::string& liste, int a, int b);
// The window's caption for event n: its type, then its label, which is
// given alone when it already begins with the type ("Mariage Dupont-Martin").
std::string Titre_Evenement(int32_t n);
// The day number of a typed date ("12/5/1850", "12 mai 1850", "1er mai
// 1850"); false when it is not one complete, real date.
bool Jour_DateSaisie(const std::string& texte, int32_t& jour);
