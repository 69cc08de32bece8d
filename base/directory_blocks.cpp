#include "base/directory_blocks.h"

#include "base/base_file.h"
#include "base/store_geometry.h"
#include "common/packed.h"
#include "platform/runtime.h"

RepertoireBlocs::Tampon* RepertoireBlocs::Charger(const int32_t& n, size_t& decalage) {
  // A number outside the directory (0, negative, or past the last record
  // the base may hold) names no record.
  if (!Numero_PossibleMagasin(genre_, n)) return nullptr;
  const auto b = static_cast<int16_t>((n - 1) / kParBloc + 1);
  decalage = static_cast<size_t>(n - 1 - kParBloc * (b - 1)) * 4;
  if (a_.bloc == b) {
    dernier_ = 'a';
    return &a_;
  }
  if (b_.bloc == b) {
    dernier_ = 'b';
    return &b_;
  }
  // The buffer not used last takes the block. A changed block that the file
  // does not hold yet is appended now, where it always was; one that the
  // file holds waits aside with its changes until Ecrire rewrites it in
  // place, once, however often a walk across the blocks moves it in and out.
  const bool prendreA = dernier_ != 'a';
  Tampon& t = prendreA ? a_ : b_;
  if (t.modifie == '1' && t.bloc != 0 && Position_Bloc(t.bloc) == 0) Ecrire_Tampon(t);
  std::string octets;
  char modifie = ' ';
  Garde& garde = Gardes(b);
  if (!garde.octets.empty()) {
    octets.swap(garde.octets);
    modifie = garde.modifie;
    garde.modifie = ' ';
  } else {
    // The buffer takes the block only once it is read.
    octets = Geometrie_Magasins().Lire_Bloc(magasin_, b);
  }
  if (t.bloc != 0) Garder(t);
  t.octets = std::move(octets);
  t.bloc = b;
  t.modifie = modifie;
  dernier_ = prendreA ? 'a' : 'b';
  return &t;
}

RepertoireBlocs::Garde& RepertoireBlocs::Gardes(int16_t b) {
  if (static_cast<size_t>(b) >= gardes_.size()) gardes_.resize(static_cast<size_t>(b) + 1);
  return gardes_[static_cast<size_t>(b)];
}

void RepertoireBlocs::Garder(Tampon& t) {
  Garde& g = Gardes(t.bloc);
  g.octets.swap(t.octets);
  g.modifie = t.modifie;
}

const char* RepertoireBlocs::Entree_Tenue(const int32_t& n) const {
  if (!Numero_PossibleMagasin(genre_, n)) return nullptr;
  const auto b = static_cast<int16_t>((n - 1) / kParBloc + 1);
  const size_t decalage = static_cast<size_t>(n - 1 - kParBloc * (b - 1)) * 4;
  const std::string* octets = nullptr;
  if (a_.bloc == b)
    octets = &a_.octets;
  else if (b_.bloc == b)
    octets = &b_.octets;
  else if (static_cast<size_t>(b) < gardes_.size() && !gardes_[static_cast<size_t>(b)].octets.empty())
    octets = &gardes_[static_cast<size_t>(b)].octets;
  return octets ? octets->data() + decalage : nullptr;
}

std::optional<int32_t> RepertoireBlocs::Position_Tenue(const int32_t& n) const {
  const char* e = Entree_Tenue(n);
  if (!e) return std::nullopt;
  return Decoder_Long(std::string_view(e, 4));
}

void RepertoireBlocs::Annoncer(const int32_t& n) const {
  if (const char* e = Entree_Tenue(n)) __builtin_prefetch(e);
}

int32_t RepertoireBlocs::Position(const int32_t& n) {
  size_t d = 0;
  Tampon* t = Charger(n, d);
  return t ? Decoder_Long(std::string_view(t->octets).substr(d, 4)) : 0;
}

void RepertoireBlocs::Placer(const int32_t& n, const int32_t& position) {
  Verifier_Capacite(genre_, n);
  size_t d = 0;
  Tampon* t = Charger(n, d);
  if (!t) return;
  t->octets.replace(d, 4, Coder_Long(position));
  t->modifie = '1';
  BaseModifiee = "1";
}

int32_t RepertoireBlocs::Position_Bloc(const int16_t& b) { return Geometrie_Magasins().Position_Bloc(magasin_, b); }

void RepertoireBlocs::Ecrire_Tampon(Tampon& t) {
  if (t.modifie != '1' || t.bloc == 0) return;
  Geometrie_Magasins().Ecrire_Bloc(magasin_, t.bloc, t.octets);
  t.modifie = ' ';
}

void RepertoireBlocs::Ecrire_A() { Ecrire_Tampon(a_); }
void RepertoireBlocs::Ecrire_B() { Ecrire_Tampon(b_); }

void RepertoireBlocs::Ecrire() {
  Ecrire_A();
  Ecrire_B();
  for (size_t b = 1; b < gardes_.size(); ++b) {
    Garde& g = gardes_[b];
    if (g.modifie != '1') continue;
    Geometrie_Magasins().Ecrire_Bloc(magasin_, static_cast<int32_t>(b), g.octets);
    g.modifie = ' ';
  }
}

void RepertoireBlocs::Journaliser() {
  for (const Tampon* t : {&a_, &b_})
    if (t->modifie == '1' && t->bloc != 0) Geometrie_Magasins().Journaliser_Bloc(magasin_, t->bloc);
  for (size_t b = 1; b < gardes_.size(); ++b)
    if (gardes_[b].modifie == '1') Geometrie_Magasins().Journaliser_Bloc(magasin_, static_cast<int32_t>(b));
}

bool RepertoireBlocs::Modifie() const {
  if (a_.modifie == '1' || b_.modifie == '1') return true;
  for (const Garde& g : gardes_)
    if (g.modifie == '1') return true;
  return false;
}

void RepertoireBlocs::Initialiser() {
  a_.modifie = b_.modifie = ' ';
  a_.bloc = b_.bloc = 0;
  dernier_ = ' ';
  gardes_.clear();
}
