// A unit of writes: a change of the base made of many record writes (a merge
// of two persons) that must reach the disk whole or not at all. It runs
// between two saves, and no other save may come in between (the automatic
// save waits while one is under way).
#pragma once

// True while a unit of writes is under way.
bool Unite_EnCours();

// Marks a unit under way for as long as it lives (or until Finir).
class UniteEcriture {
 public:
  UniteEcriture();
  ~UniteEcriture() { Finir(); }
  UniteEcriture(const UniteEcriture&) = delete;
  UniteEcriture& operator=(const UniteEcriture&) = delete;
  void Finir();

 private:
  bool enCours_ = true;
};
