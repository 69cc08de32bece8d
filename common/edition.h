// The two programs built from these sources, and what differs between them
// above the record layer. main() of each program chooses its edition once at
// start-up; code that builds or reads a list of record numbers asks the
// edition object how a number is packed in it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class Edition { Telvora2001, Telvora99 };

class EditionProgramme {
 public:
  constexpr explicit EditionProgramme(Edition e) : edition_(e) {}

  Edition Programme() const { return edition_; }
  // The program's banner: its name and edition, "Telvora 2001" or
  // "Telvora 99". Every printed page header, RTF and HTML output and recap
  // that names the program prints this text.
  const char* Banniere() const { return edition_ == Edition::Telvora2001 ? "Telvora 2001" : "Telvora 99"; }
  // Bytes of one record number inside a list: 4 (LongCode) in Telvora2001,
  // 2 (0 to 65,535, most significant byte first) in the earlier edition.
  int TailleNumero() const { return edition_ == Edition::Telvora2001 ? 4 : 2; }
  // A record number packed for a list; run-time error 5 for a negative
  // number or, in the earlier edition, one above 65,535.
  std::string Coder_Numero(int32_t n) const;
  // The same bytes appended to a list.
  void Ajouter_Numero(std::string& liste, int32_t n) const;
  // The number packed in the first TailleNumero() bytes (error 5 if shorter).
  int32_t Decoder_Numero(std::string_view octets) const;
  // Elements of a list held in memory (no count, no terminator).
  int32_t Nombre_Numeros(std::string_view liste) const {
    return static_cast<int32_t>(liste.size() / static_cast<size_t>(TailleNumero()));
  }
  // Element k (from 1); error 5 outside the list.
  int32_t Lire_Numero(std::string_view liste, int32_t k) const;

 private:
  Edition edition_;
};

// The edition of the running program (Telvora2001 until one is chosen).
const EditionProgramme& EditionCourante();
void Choisir_Edition(Edition e);

// The banner of the running program.
inline std::string Banniere_Programme() { return EditionCourante().Banniere(); }

// The current edition's packing, for the many places that build lists.
inline std::string Coder_NumeroListe(int32_t n) { return EditionCourante().Coder_Numero(n); }
inline void Ajouter_NumeroListe(std::string& liste, int32_t n) { EditionCourante().Ajouter_Numero(liste, n); }
inline int32_t Decoder_NumeroListe(std::string_view octets) { return EditionCourante().Decoder_Numero(octets); }
inline int32_t Taille_NumeroListe() { return EditionCourante().TailleNumero(); }
inline int32_t Nombre_NumerosListe(std::string_view liste) { return EditionCourante().Nombre_Numeros(liste); }
inline int32_t Lire_NumeroListe(std::string_view liste, int32_t k) { return EditionCourante().Lire_Numero(liste, k); }
