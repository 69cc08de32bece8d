// The large generated base of the benchmarks, shared by them all: persons
// with sex, parents and birth year, an identity text and a person text
// (marked words, a keyword line and a note of a few hundred characters),
// and one birth event each with its main text and a link to the person.
// The base of a given size is built once a run, in a folder of its own; each
// benchmark works on a copy of its own, so that benchmarks run in any order.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace grande_base {

// Surname, first name and birth place of person n: 5000 surnames spread
// over the record numbers, so that the name order jumps across the base.
std::string Nom(int32_t n);
std::string Prenom(int32_t n);

// Fills the new base open as the base file with `personnes` persons and
// their events (the base is not saved).
void Remplir(int32_t personnes);
// The saved base of `personnes` persons, built at the first call.
const std::string& Modele(int32_t personnes);
// Copies the model of `personnes` persons to a base of its own called `nom`,
// makes it CheminBase (the settings store in the same folder) and gives its
// path; the base is not opened.
std::string Copie(int32_t personnes, const std::string& nom);
// The persons 1 to NumeroMaxPersonne as a ListeNumeros, in record order or
// in the order of their surnames and first names.
std::string Ordre_Numeros(int32_t personnes);
std::string Ordre_Noms(int32_t personnes);

// Time of a plain sequential read of the file in 6000-byte pieces (pread),
// the best of a few, in seconds of CPU and of wall time: the reference of
// every ratio.
struct Duree {
  double cpu, mur;
};
Duree Lecture_Sequentielle(const std::string& chemin);

using Horloge = std::chrono::steady_clock;
// When a loop started: the wall clock and the thread's CPU time.
struct Depart {
  Horloge::time_point mur;
  double cpu;
};
Depart Maintenant();
// Reports, beside the time, the ratios of one iteration since `debut` to the
// sequential read of the file, measured now, in the same run: "x_lecture"
// in CPU time (steady when the machine is busy), "x_lecture_mur" in wall
// time; and the file's size. Called right after the loop.
void Rapporter(benchmark::State& state, const Depart& debut, const std::string& chemin);

}  // namespace grande_base
