// Packed numbers and record-number lists: LongCode (4 bytes) and EntierCode
// (2 bytes), most significant byte first, inside Windows-1252 byte texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// 0 to 2,147,483,647; a negative number fails with run-time error 5.
std::string Coder_Long(int32_t n);
// 0 to 32,767; a negative or larger number fails with run-time error 5.
std::string Coder_Entier(int32_t n);
// 0 to 65,535 on 2 bytes (the earlier edition's record numbers); error 5
// outside that range.
std::string Coder_EntierPositif(int32_t n);
// Bytes 1 to 4 as a 32-bit two's-complement value; a 2-byte text reads as
// 0 to 65,535. Lengths 0, 1 and 3 fail with error 5.
int32_t Decoder_Long(std::string_view texte);
// Bytes 1 and 2 as a 16-bit two's-complement value (error 5 if shorter).
int16_t Decoder_Entier(std::string_view texte);
// Bytes 1 and 2 as 0 to 65,535 (error 5 if shorter).
int32_t Decoder_EntierPositif(std::string_view texte);
// Element n (from 1) of a ListeNumeros; error 5 outside the list.
int32_t Lire_Numero(std::string_view liste, int32_t n);
// Number of elements of a ListeNumeros.
inline int32_t Nombre_Numeros(std::string_view liste) { return static_cast<int32_t>(liste.size() / 4); }

// The plain little-endian 32-bit numbers of person and marriage records and
// of the message catalogue's positions (4 bytes at p).
int32_t Lire_LongLE(const char* p);
void Placer_LongLE(char* p, int32_t valeur);
