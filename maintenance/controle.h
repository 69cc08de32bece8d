// The consistency check of the open base: every person of the person order
// is tested (dates, sexes, family links, unions, events) and each anomaly is
// reported as (message, person) to the anomaly window, which groups them by
// message. The check reads the base and changes nothing in it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the check needs of the window that lists the anomalies.
class ListeAnomalies {
 public:
  virtual ~ListeAnomalies() = default;
  // A new run: the list keeps its header only.
  virtual void Vider_Anomalies() = 0;
  // One anomaly of kind `message` (its catalogue text) found on `personne`.
  virtual void Ajouter_Anomalie(const int32_t& message, const int32_t& personne) = 0;
  // The run is over: the list can be written out and the window closed.
  virtual void Fin_Controle() = 0;
};

// The anomaly window: brought to the front, loaded when it is not, when
// `amener`; otherwise the loaded one, or nullptr when it is not loaded.
// Installed by whoever provides the window (empty until then).
extern std::function<ListeAnomalies*(bool amener)> Fenetre_Anomalies;

// The check, as a long job shown in the execution frame: refused with
// message 503 while another job runs; stopped by DemandeArret, read before
// every person, and by the anomaly window's closing.
void Controler_Base();

namespace controle {

// Two year keys compared: as numbers when both read as numbers, otherwise
// character by character. Negative, 0 or positive.
int Comparer_Cles(const std::string& a, const std::string& b);

// A year key with what the tests read of it, worked out once: whether it
// reads as a number (vb::IsNumeric) and its value (vb::Val), and whether its
// first three characters do (its decade) and their value.
struct Cle {
  explicit Cle(std::string texte);
  std::string texte;
  bool chiffres = false;  // digits only
  bool numerique = false, decennie = false;
  double valeur = 0, valeurDecennie = 0;
};
// Comparer_Cles of their texts.
int Comparer_Cles(const Cle& a, const Cle& b);

// An event's day number as a date text, "12 mars 1850", as the event window
// writes it (Texte_DateEvenement); "" for an undated event, a blank and its
// year for one known by its year only (`anneeSeule`, 0 when not), as a record
// of that year without day and month reads; run-time error 5 for a day
// outside the years 100 to 9999, which cannot be written. The day and month
// parts are kept for the next calls: for one catalogue only.
class DatesEvenements {
 public:
  const std::string& Texte(int32_t jour, int anneeSeule = 0);

 private:
  std::string joursMois_[13 * 32];
  std::string texte_, vide_;
};

}  // namespace controle
