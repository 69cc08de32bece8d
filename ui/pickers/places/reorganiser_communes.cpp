/*
 * Rewrites the open places base into a sequential sibling file, then renames that file over the
 * original and reopens it. The copy loop pulls each record through the base's readers and appends
 * it to the output; the returned position is filed in a directory block, and the block's position
 * in the section's map. Maps and counts form the header, written last. The old base must stay open
 * during the copy, because the readers read from it. A stop or runtime error up to the rename
 * leaves that base in place.
 */
#include "ui/pickers/places/reorganiser_communes.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/message.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "ui/pickers/places/communes.h"
#include "ui/pickers/places/messages_places.h"

std::function<void()> FinReorganisationCommunes;

namespace {

struct Arret {};  // the stop request was met

// The new file, written strictly in sequence through a buffer.
class Sortie {
 public:
  explicit Sortie(const std::string& chemin) {
    fichier_.Open(chemin);
    fichier_.Truncate(0);
    tampon_.reserve(kTampon + kTailleBlocCommunes);
  }
  int32_t Fin() const { return fin_; }
  // Appends bytes; gives their position.
  int32_t Ajouter(const std::string& octets) {
    // Positions count from 1, so the next free byte is one past the last: with nothing appended
    // yet, the first record lands at kDebutDonneesCommunes.
    int32_t position = fin_ + 1;
    tampon_ += octets;
    fin_ += static_cast<int32_t>(octets.size());
    if (tampon_.size() >= kTampon) Vider();
    return position;
  }
  void Vider() {
    if (tampon_.empty()) return;
    Point();
    fichier_.Put(debutTampon_, tampon_);
    debutTampon_ += static_cast<int64_t>(tampon_.size());
    tampon_.clear();
  }
  void Terminer(const std::string& entete) {
    // Flushed before the header goes in: in a file smaller than the buffer, the zeros that hold
    // the header's place are still pending and would overwrite it.
    Vider();
    Point();
    fichier_.Put(1, entete);
    Point();
    fichier_.Flush();
    fichier_.Close();
  }

 private:
  static constexpr size_t kTampon = 1u << 20;
  static void Point() {
    if (AvantEcritureCommunes) AvantEcritureCommunes();
  }
  vb::BinaryFile fichier_;
  // The zeros hold the place of the header until it is known; fin_ starts at the same count so
  // that positions include them.
  std::string tampon_ = std::string(kDebutDonneesCommunes - 1, '\0');
  int64_t debutTampon_ = 1;
  int32_t fin_ = kDebutDonneesCommunes - 1;
};

// One section: its records in number order, a directory block after each
// run of 2500 and after the last.
class Section {
 public:
  Section(Sortie& sortie, std::string& carte) : sortie_(sortie), carte_(carte) {
    // 256 bytes make 64 entries of 4 bytes, one per block of 2500, so a section can map 160000
    // records.
    carte_.assign(256, '\0');
  }
  // Numbers must come in ascending order from 1 to nombre, each after its record was appended,
  // since a block is written as soon as its last entry is filled. An empty section never gets here
  // and keeps a map of zeros.
  void Placer(int32_t n, int32_t position, int32_t nombre) {
    // The entry within the block runs from 1 to 2500: record 2500 gives 2500 - 0 = 2500 in block
    // 1, record 2501 gives 2501 - 2500 = 1 in block 2.
    int32_t e = n - (n - 1) / kParBlocCommunes * kParBlocCommunes;
    const std::string entree = Coder_Long(position);
    std::memcpy(&bloc_[static_cast<size_t>(4 * (e - 1))], entree.data(), 4);
    if (e == kParBlocCommunes || n == nombre) {
      int32_t p = sortie_.Ajouter(bloc_);
      int32_t b = (n - 1) / kParBlocCommunes + 1;
      carte_.replace(static_cast<size_t>(4 * (b - 1)), 4, Coder_Long(p));
      // A short last block must not repeat entries of the run before.
      bloc_.assign(kTailleBlocCommunes, '\0');
    }
  }

 private:
  Sortie& sortie_;
  std::string& carte_;
  std::string bloc_ = std::string(kTailleBlocCommunes, '\0');
};

// Every 100 records: the event loop, the stop request, the progress line.
class Progression {
 public:
  template <class Texte>
  void Pas(Texte texte) {
    if (++compteur_ < 100) return;
    compteur_ = 0;
    // Events run first, so that a stop requested during them is seen at this same tick. The text
    // is built only after that, which spares the work on the 99 other calls.
    vb::DoEvents();
    if (DemandeArret) throw Arret{};
    vb::Jobs().SetLine2(texte());
  }
  void Section(const std::string& titre) {
    compteur_ = 0;
    vb::Jobs().SetLine1(titre);
  }

 private:
  int compteur_ = 0;
};

std::string Dossier(const std::string& chemin) {
  size_t i = chemin.find_last_of("/\\");
  return i == std::string::npos ? std::string(".") : chemin.substr(0, i);
}

void Signaler(int32_t message, const std::string& chemin, const std::string& raison) {
  vb::MsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(message), chemin), raison));
}

// Steps 2 to 7: the whole new file; gives its header.
std::string Copier(Sortie& sortie) {
  std::string carteCommunes, carteMots, carteCommentaires, carteSoundex;
  Progression progression;

  progression.Section("Réorganisation Communes");
  {
    Section s(sortie, carteCommunes);
    for (int32_t n = 1; n <= NombreCommunes; ++n) {
      progression.Pas([n] { return Lire_NomCommune(n); });
      std::string r = Composer_FicheCommune(Lire_CodeAgglo(n), Lire_CodeCommune(n), Lire_NomCommune(n),
                                            Lire_NumeroCommentaire(n), Lire_CodeComReg(n),
                                            Lire_CodesPostaux(n), Lire_Population(n), Lire_Superficie(n));
      s.Placer(n, sortie.Ajouter(r), NombreCommunes);
    }
  }

  progression.Section("Réorganisation Index");
  {
    Section s(sortie, carteMots);
    for (int32_t w = 1; w <= NombreMots; ++w) {
      std::string mot = Lire_MotIndex(w);
      std::string r = Composer_FicheMot(mot, Lire_CleSoundexMot(w), Lire_CommunesMot(w));
      s.Placer(w, sortie.Ajouter(r), NombreMots);
      progression.Pas([&mot] { return mot; });
    }
  }

  progression.Section("Réorganisation Soundex");
  {
    Section s(sortie, carteSoundex);
    for (int32_t k = 1; k <= NombreSoundex; ++k) {
      std::string cle = Lire_CleSoundex(k);
      s.Placer(k, sortie.Ajouter(Composer_FicheSoundex(cle, Lire_ListeSoundex(k))), NombreSoundex);
      progression.Pas([&cle] { return cle; });
    }
  }

  progression.Section("Réorganisation Commentaire");
  {
    Section s(sortie, carteCommentaires);
    for (int32_t c = 1; c <= NombreCommentaires; ++c) {
      progression.Pas([c] { return "No Ordre" + vb::Str(c); });
      std::string texte = Lire_TexteCommentaire(c);
      // An empty comment takes no bytes and is filed at position 0.
      s.Placer(c, texte.empty() ? 0 : sortie.Ajouter(texte + "#"), NombreCommentaires);
    }
  }

  // The header lists comments before Soundex keys, although the keys come first in the data. Its
  // size is 4 + 4 * (4 + 256) = 1044 bytes.
  return Coder_Long(sortie.Fin()) + Coder_Long(NombreCommunes) + carteCommunes +
         Coder_Long(NombreMots) + carteMots + Coder_Long(NombreCommentaires) + carteCommentaires +
         Coder_Long(NombreSoundex) + carteSoundex;
}

}  // namespace

bool Reorganiser_Communes() {
  if (!Communes_Ouvertes()) return false;
  const std::string chemin = FichierCommunes().Path();
  const std::string reo = Dossier(chemin) + "/Commune.reo";
  vb::Hourglass sablier;
  DemandeArret = false;
  vb::Job travail("Réorganisation communes");

  // The partial file goes; anything else found under its name stays.
  auto abandonner = [&reo, &travail] {
    std::error_code ec;
    if (std::filesystem::is_regular_file(vb::OsPath(reo), ec)) std::filesystem::remove(vb::OsPath(reo), ec);
    travail.End();
  };
  try {
    Sortie sortie(reo);
    std::string entete = Copier(sortie);
    sortie.Terminer(entete);
  } catch (const Arret&) {
    abandonner();
    return false;
  } catch (const vb::RuntimeError& e) {
    abandonner();
    Signaler(kMsgReorganisationCommunesImpossible, reo, e.description());
    return false;
  }

  // The new file takes the old one's name in one step; until then the old
  // one stays open as it was.
  if (AvantEcritureCommunes) AvantEcritureCommunes();
  try {
    vb::RenameOver(reo, chemin);
  } catch (const vb::RuntimeError& e) {
    abandonner();
    Signaler(kMsgReorganisationCommunesImpossible, reo, e.description());
    return false;
  }
  // Closed only once the rename has succeeded, so that a failed rename leaves the base open for
  // its users.
  FichierCommunes().Close();
  travail.End();
  try {
    FichierCommunes().Open(chemin, vb::BinaryFile::Mode::ReadWrite, false);
    Ouverture_Communes();
  } catch (const vb::RuntimeError& e) {
    Signaler(kMsgCommunesNonRouvertes, chemin, e.description());
    return false;
  }
  if (FinReorganisationCommunes) FinReorganisationCommunes();
  return true;
}
