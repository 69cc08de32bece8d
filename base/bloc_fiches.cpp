/*
 * Serves a block's records from one of two buffers: the last record read alone, or the whole
 * block. Prendre starts on the first, or on zeros at position 0. A change or repeated misses then
 * move to the second until the next Prendre.
 */
#include "base/bloc_fiches.h"

#include <algorithm>
#include <cstring>

#include "base/base_file.h"

BlocFiches::BlocFiches(int32_t tailleBloc, int32_t tailleFiche)
    : tailleFiche_(tailleFiche), octets_(static_cast<size_t>(tailleBloc), '\0') {}

void BlocFiches::Lire_Fiche(int32_t position, int32_t fiche, char* lue, int32_t tailleFiche) {
  if (position == 0)
    std::memset(lue, 0, static_cast<size_t>(tailleFiche));
  else
    Lire_BaseDans(int64_t{position} + fiche, lue, static_cast<size_t>(tailleFiche));
}

void BlocFiches::Prendre(int32_t position, int32_t fiche, const char* lue) {
  position_ = position;
  copie_ = position == 0;
  if (copie_) {
    std::fill(octets_.begin(), octets_.end(), '\0');
    return;
  }
  ficheLue_ = fiche;
  lectures_ = 1;
  std::memcpy(lue_, lue, static_cast<size_t>(tailleFiche_));
}

void BlocFiches::Copier() {
  // Reading again would overwrite changes made through Fiche_Modifiable.
  if (copie_) return;
  Lire_BaseDans(position_, octets_.data(), octets_.size());
  copie_ = true;
}

const char* BlocFiches::Fiche(int32_t fiche) {
  if (copie_) return octets_.data() + fiche;
  if (fiche == ficheLue_) return lue_;
  // A walk that goes through the block reads it whole.
  if (++lectures_ >= kLecturesAvantCopie) {
    Copier();
    return octets_.data() + fiche;
  }
  ficheLue_ = -1;  // a read that fails leaves no record held
  Lire_Fiche(position_, fiche, lue_, tailleFiche_);
  ficheLue_ = fiche;
  // The next record read alone overwrites these bytes.
  return lue_;
}

char* BlocFiches::Fiche_Modifiable(int32_t fiche) {
  Copier();
  return octets_.data() + fiche;
}

const std::string& BlocFiches::Octets() {
  Copier();
  return octets_;
}

void EmplacementsDesBlocs::Placer(int32_t bloc, int emplacement) {
  const size_t b = static_cast<size_t>(bloc);
  if (b >= emplacements_.size()) {
    // De already gives 0 past the end, so no growth is needed.
    if (emplacement == 0) return;
    emplacements_.resize(b + 1, 0);
  }
  emplacements_[b] = static_cast<uint8_t>(emplacement);
}
