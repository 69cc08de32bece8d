// Bringing the base into line with an event when a person joins it: the
// birth or death fields of the person, the family facts the event implies
// (parents, unions, the partners' children, godparents) and the date and
// place of an existing union. No window here: the event window hands over
// what its boxes hold, every read is made from the base at the moment of the
// call, and each change is offered as a question through the message service
// first.
#pragma once

#include <cstdint>
#include <string>

// What the event window holds when a participant is added.
struct EvenementEnCours {
  int32_t numero = 0;  // the event's record number
  std::string type;    // the type box: a type label ("Naissance")
  std::string role;    // the role box: the new participant's role label
  std::string date;    // the date box, as shown: "12 mai 1850"
  std::string lieu;    // the place box, as typed
};

// The year and the day-month the date box gives: its last four characters
// and the rest, outer blanks removed; both empty unless the box holds a
// complete date.
struct DateEvenement {
  bool complete = false;
  std::string annee, jour;
};
DateEvenement Decouper_DateEvenement(const std::string& date);

// Carries the event into person p before p joins it (the event's list holds
// the other participants only): the birth fields for a child at a birth, the
// death fields for the deceased at a death (question 939), then the family
// rules of the event type and p's role.
void Reporter_EvenementPersonne(const EvenementEnCours& e, const int32_t& p);
// Offers the event's year, day-month and place to union m (question 939).
void Reporter_EvenementMariage(const EvenementEnCours& e, const int32_t& m);
// The family rules alone, for n just created in the role of the role box:
// every entry of each participant for this event is looked at (a godparent's
// godchild once).
void Lier_NouveauParticipant(const EvenementEnCours& e, const int32_t& n);

// Text with the value after the marker's first occurrence replaced by
// `valeur` (up to the first blank or CR after it); without the marker,
// " " + marker + value goes before the first CR, or at the end.
std::string Substituer_Lieu(const std::string& texte, char marqueur, const std::string& valeur);
