// What the sorted orders, the index of typed values, the ranks, the
// reference-person numbering and the life-date texts read of the person
// texts, the unions, the events and the documents. The readers in place
// read the record layer and the event and document stores; a test may
// install readers of its own to give these records without building them.
#pragma once

#include <cstdint>
#include <string>

class SourcesIndex {
 public:
  virtual ~SourcesIndex() = default;
  // Identity of a person.
  virtual std::string Lire_Nom(const int32_t& p);
  virtual std::string Lire_Prenom(const int32_t& p);
  // Day and month of birth and death as stored, and as shown.
  virtual std::string Lire_JourNaissanceCode(const int32_t& p);
  virtual std::string Lire_JourDecesCode(const int32_t& p);
  virtual std::string Lire_JourNaissance(const int32_t& p);
  virtual std::string Lire_JourDeces(const int32_t& p);
  // The person text followed by the texts of its unions.
  virtual std::string Lire_TexteComplet(const int32_t& p);
  // Element k (from 1) of the person's unions and children, 0 beyond.
  virtual int32_t Union_Personne(const int32_t& p, const int32_t& k);
  virtual int32_t Enfant_Personne(const int32_t& p, const int32_t& k);
  // Husband and wife of a union.
  virtual int32_t Lire_Epoux(const int32_t& m);
  virtual int32_t Lire_Epouse(const int32_t& m);
  // Date of an event as a day number; title of a document.
  virtual int32_t Lire_DateEvenement(const int32_t& e);
  virtual std::string Lire_TitreDocument(const int32_t& d);
};

// The readers in use (those of the stores when none is installed).
SourcesIndex& Sources();
// Installs readers (nullptr: those of the stores); returns the previous ones.
SourcesIndex* InstallerSources(SourcesIndex* sources);
