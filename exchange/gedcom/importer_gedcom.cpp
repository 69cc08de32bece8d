#include "exchange/gedcom/importer_gedcom.h"

#include <cstdio>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <new>
#include <optional>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "common/charsets.h"
#include "common/edition.h"
#include "common/message.h"
#include "exchange/base_neuve.h"
#include "exchange/gedcom/import_gedcom.h"
#include "exchange/gedcom/lignes_gedcom.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"

std::string FichierCompteRendu;
bool LiensImmediats = false;
bool SecondePasseEntiere = false;

namespace {

// Messages of the import's own endings.
constexpr int32_t kMsgEchec = 2930;
constexpr int32_t kMsgLimite = 2934;
constexpr int32_t kMsgAucunEnregistrement = 2944;

int64_t Maintenant_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Supprimer(const std::string& chemin) {
  try {
    if (!chemin.empty() && vb::FileExists(chemin)) vb::Kill(chemin);
  } catch (const vb::RuntimeError&) {
  }
}

// The import stopped for a reason the user has already been told.
struct DejaSignale {};

// The character set a file declares in its header, looked for before the
// first value is converted: "U" for UTF-8, "0" to "3", or "".
std::string Jeu_Declare(const std::string& octets) {
  vb::LineReader lecteur;
  lecteur.OpenView(std::string_view(octets).substr(0, 1 << 16));
  std::string ligne, niveau, balise, valeur;
  int records = 0;
  while (lecteur.ReadLine(ligne)) {
    Decouper_LigneGedcom(vb::Trim(ligne), niveau, balise, valeur);
    if (niveau == "0" && ++records > 1) break;
    if (niveau == "1" && balise == "CHAR") return Jeu_DeLaValeur(valeur);
  }
  return "";
}

// Whether the text holds only ASCII without NUL nor "#", looked at eight
// bytes at a time.
[[gnu::always_inline]] inline bool Ascii_SansNulNiDiese(std::string_view t) {
  constexpr uint64_t kUns = 0x0101010101010101ull, kHauts = 0x8080808080808080ull, kDieses = kUns * '#';
  // Some byte of x is zero.
  const auto nul = [](uint64_t x) { return ((x - kUns) & ~x & kHauts) != 0; };
  // The eight bytes from i are all plain.
  const auto purs = [&](size_t i) {
    uint64_t x;
    std::memcpy(&x, t.data() + i, 8);
    return (x & kHauts) == 0 && !nul(x) && !nul(x ^ kDieses);
  };
  if (t.size() >= 8) {
    size_t i = 0;
    for (; i + 8 <= t.size(); i += 8)
      if (!purs(i)) return false;
    // The last bytes in the eight that end the text.
    return i == t.size() || purs(t.size() - 8);
  }
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\0' || c == '#') return false;
  }
  return true;
}

// Whether a level-0 line begins a record: the header, or a record of one of
// the kinds GEDCOM defines ("0 @I1@ INDI", "0 @N1@ NOTE Texte").
bool Debut_Enregistrement(std::string_view balise, std::string_view valeur) {
  if (balise == "HEAD") return true;
  const std::string_view sorte = valeur.substr(0, valeur.find(' '));
  for (const char* s : {"INDI", "FAM", "NOTE", "SOUR", "TITL", "SUBM", "SUBN", "REPO", "OBJE"})
    if (sorte == s) return true;
  return false;
}

}  // namespace

bool Importer_Gedcom() {
  gedcom::Import import;
  return import.Executer();
}

namespace gedcom {

std::string Import::Message(int32_t n) { return Lire_Message(n); }

void Import::Progression(const std::string* ligne1, const std::string& ligne2, bool forcer) {
  // The frame is repainted at most about ten times a second.
  const int64_t t = Maintenant_ms();
  if (!forcer && t - dernierAffichage < 100) return;
  dernierAffichage = t;
  if (ligne1) vb::Jobs().SetLine1(*ligne1);
  vb::Jobs().SetLine2(ligne2);
}

[[gnu::always_inline]] inline bool Import::Conversion_Identique(std::string_view brute) const {
  // Plain ASCII without NUL nor "#" is its own conversion in UTF-8 and ANSI.
  return (utf8 || JeuCaracteres == "1") && Ascii_SansNulNiDiese(brute);
}

std::string_view Import::Convertir(std::string_view brute) {
  return Conversion_Identique(brute) ? brute : Convertir_Octets(brute);
}

std::string_view Import::Convertir_Octets(std::string_view brute) {
  std::string& sortie = valeurConvertie;
  std::string sansNul;
  std::string_view v = brute;
  if (v.find('\0') != std::string_view::npos) {
    sansNul.assign(brute);
    std::replace(sansNul.begin(), sansNul.end(), '\0', ' ');
    v = sansNul;
  }
  if (!utf8) {
    std::string t(v);
    sortie = Decoder_JeuCaracteres(t);
    return sortie;
  }
  bool perte = false;
  Decoder_Utf8(v, perte, sortie);
  for (size_t p = sortie.find('#'); p != std::string::npos; p = sortie.find('#', p + 1)) sortie[p] = '*';
  if (perte && passeEnCours == 1) Signaler(Omission::Caracteres, balise, brute, true);
  return sortie;
}

std::string_view Import::Sorte_Retenue(std::string_view sorte) {
  // The kinds of most records, without a look-up.
  switch (Cle_Balise(sorte)) {
    case "INDI"_b:
      return "INDI";
    case "FAM"_b:
      return "FAM";
    case "NOTE"_b:
      return "NOTE";
    case "SOUR"_b:
      return "SOUR";
  }
  auto it = sortesRetenues.find(sorte);
  if (it == sortesRetenues.end()) it = sortesRetenues.emplace(sorte).first;
  return *it;
}

[[gnu::always_inline]] inline bool Import::Valeur_Lue_Passe2(uint64_t sorte, uint64_t b) {
  switch (sorte) {
    case "FAM"_b:
      return true;
    case "INDI"_b:
      switch (b) {
        case "ASSO"_b:
        case "RELA"_b:
        case "ALIA"_b:
        case "SOUR"_b:
        case "ROLE"_b:
        case "NOTE"_b:
        case "TITL"_b:
          return true;
      }
      return false;
    case "SOUR"_b:
      return b == "NOTE"_b || b == "TITL"_b;
  }
  return false;
}

bool Import::Valeur_Lue_Passe2() const { return Valeur_Lue_Passe2(Cle_Balise(pile[0]), Cle_Balise(balise)); }

[[gnu::always_inline]] inline void Import::Noter_LignePasse2(std::string_view ligne, std::string_view b, uint64_t cle,
                                                             std::string_view brute, std::string_view valeurVue) {
  const auto Noter = [&](int32_t reprise) {
    const auto debut = static_cast<uint32_t>(ligne.data() - octets.data());
    const size_t placeBalise = b.empty() ? 0 : static_cast<size_t>(b.data() - ligne.data());
    const size_t ecart = brute.empty() ? 0 : static_cast<size_t>(brute.data() - b.data()) - b.size();
    if (niveau < kLigneEntiere && placeBalise < 0xFF && b.size() <= 0xFF && ecart <= 0xFF && brute.size() <= 0xFFFF) {
      lignesPasse2.push_back({debut, reprise, static_cast<uint8_t>(niveau), static_cast<uint8_t>(placeBalise),
                              static_cast<uint8_t>(b.size()), static_cast<uint8_t>(ecart),
                              static_cast<uint16_t>(brute.size())});
    } else {
      const auto n = static_cast<uint32_t>(lignesEntieres.size());
      lignesEntieres.push_back(ligne);
      lignesPasse2.push_back({debut, reprise, kLigneEntiere, static_cast<uint8_t>(n >> 16), 0, 0,
                              static_cast<uint16_t>(n & 0xFFFF)});
    }
  };
  if (niveau == 0) {
    // The second pass reads the record's kind in its converted value: one
    // of letters, digits and blanks is the same in every character set;
    // any other is taken for a record whose every line is read.
    const bool simple = std::all_of(brute.begin(), brute.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ' ' ||
             c == '\t';
    });
    sortePasse2 = simple ? Cle_Balise(valeurVue) : "FAM"_b;
    int32_t reprise = -1;
    // The pile is taken up again before a record whose every line is read,
    // unless the lines noted since the last one leave it as it is.
    if (sortePasse2 == "FAM"_b && !pileSuivie) {
      reprise = static_cast<int32_t>(etatsPasse2.size());
      etatsPasse2.push_back(pilePasse2);
      pileSuivie = true;
    }
    Noter(reprise);
    // As the second pass leaves its pile at this line.
    std::fill(pilePasse2.balises.begin() + 1, pilePasse2.balises.end(), std::string_view());
    pilePasse2.chan = 0;
    return;
  }
  if (Valeur_Lue_Passe2(sortePasse2, cle)) {
    if (sortePasse2 == "FAM"_b) {
      Noter(-1);
    } else {
      const auto [place, nouveau] =
          numerosNiveaux1.try_emplace(pilePasse2.balises[1], static_cast<int32_t>(niveaux1Passe2.size()));
      if (nouveau) niveaux1Passe2.push_back(pilePasse2.balises[1]);
      Noter(-2 - place->second);
      pileSuivie = false;
    }
  } else {
    pileSuivie = false;
  }
  const size_t e = static_cast<size_t>(std::min(niveau, 5));
  pilePasse2.balises[e] = b;
  pilePasse2.chan = (pilePasse2.chan & ~(1u << e)) | uint32_t{cle == "CHAN"_b} << e;
}

void Import::Lire_Ligne(int passe, std::string_view ligne) {
  std::string_view niv, bal, valeurVue, brut;
  Decouper_LigneGedcom(ligne, niv, bal, valeurVue, &brut);
  // Every empty line (blanks alone: no level) is skipped.
  if (niv.empty()) return;
  const uint64_t cle = Cle_Balise(bal);
  niveau = niv.size() == 1 && niv[0] >= '0' && niv[0] <= '9' ? niv[0] - '0' : Niveau_Ligne(niv);
  if (passe == 1) {
    if (niv == "0" && Debut_Enregistrement(bal, valeurVue)) ++enregistrements;
    if (noterPasse2) Noter_LignePasse2(ligne, bal, cle, brut, valeurVue);
  }
  Lire_Parties(passe, niveau, bal, cle, brut);
}

[[gnu::always_inline]] inline void Import::Lire_Parties(int passe, int niveauLigne, std::string_view bal, uint64_t cle,
                                                        std::string_view brut) {
  balise = bal;
  niveau = niveauLigne;
  if (passe == 1 || niveau == 0 || Valeur_Lue_Passe2(Cle_Balise(pile[0]), cle)) {
    // Most values are their own conversion, tested here without a call.
    valeurBrute = Conversion_Identique(brut) ? brut : Convertir_Octets(brut);
  } else {
    // A line that the second pass goes by: its value is not read.
    valeurBrute = {};
  }
  // The value without the blanks at its ends.
  const auto blanc = [](char c) { return c == ' ' || c == '\t'; };
  size_t debut = 0, fin = valeurBrute.size();
  while (fin > 0 && blanc(valeurBrute[fin - 1])) --fin;
  while (debut < fin && blanc(valeurBrute[debut])) ++debut;
  valeur = valeurBrute.substr(debut, fin - debut);
  if (niveau == 0) {
    // A record's lines are below none of the last record's: a line whose
    // level skips past the record's own (a damaged file's "2 DATE" right
    // after "0 @I2@ INDI") finds no tag above it.
    std::fill(pile.begin() + 1, pile.end(), std::string_view());
    chan = 0;
    if (passe == 1) Niveau0_Passe1();
    else Niveau0_Passe2();
  } else {
    const int e = std::min(niveau, 5);
    // After a line of the same level the tags above are those it had
    // (below level 6, where the last place of the pile holds one level).
    if (niveau != niveauPrecedent || niveau >= 6) {
      parent = pile[std::min(niveau - 1, 5)];
      grandParent = niveau >= 2 ? pile[std::min(niveau - 2, 5)] : std::string_view();
    }
    pile[e] = balise;
    chan = (chan & ~(1u << e)) | uint32_t{cle == "CHAN"_b} << e;
    if (passe == 1) Ligne_Passe1();
    else Ligne_Passe2();
  }
  blancsFinPrecedent = valeurBrute.size() - fin;
  niveauPrecedent = niveau;
}

void Import::Passe(int passe) {
  passeEnCours = passe;
  pile.fill({});
  chan = 0;
  renvoi.clear();
  blancsFinPrecedent = 0;
  niveauPrecedent = -1;
  if (passe == 2 && noterPasse2) {
    const char* const fichier = octets.data();
    for (const LignePasse2& l : lignesPasse2) {
      if (l.pile >= 0) {
        const Pile& p = etatsPasse2[static_cast<size_t>(l.pile)];
        for (size_t k = 1; k < std::size(pile); ++k) pile[k] = p.balises[k];
        chan = p.chan;
      } else if (l.pile <= -2) {
        pile[1] = niveaux1Passe2[static_cast<size_t>(-2 - l.pile)];
      }
      if (l.niveau == kLigneEntiere) {
        Lire_Ligne(2, lignesEntieres[static_cast<size_t>(l.longueurBrute) | static_cast<size_t>(l.balise) << 16]);
      } else {
        const char* const debut = fichier + l.debut;
        const std::string_view bal(debut + l.balise, l.longueurBalise);
        Lire_Parties(2, l.niveau, bal, Cle_Balise(bal),
                     l.longueurBrute ? std::string_view(bal.data() + bal.size() + l.ecart, l.longueurBrute)
                                     : std::string_view());
      }
    }
  } else {
    if (passe == 1) {
      noterPasse2 = !SecondePasseEntiere && octets.size() < (uint64_t{1} << 32);
      lignesPasse2.clear();
      // A line noted for about 60 bytes of a file: the room not used is never touched.
      if (noterPasse2) lignesPasse2.reserve(octets.size() / 32 + 16);
      lignesEntieres.clear();
      etatsPasse2.clear();
      niveaux1Passe2.clear();
      numerosNiveaux1.clear();
      pileSuivie = false;
      pilePasse2 = {};
      sortePasse2 = 0;
    }
    vb::LineReader lecteur;
    lecteur.OpenView(octets);
    std::string_view ligne;
    while (lecteur.ReadLine(ligne)) Lire_Ligne(passe, ligne);
  }
  // The end of the file closes the record in hand.
  if (passe == 1) Fermer_Passe1();
  else Fermer_Passe2();
}

bool Import::Executer() {
  FichierCompteRendu.clear();
  const std::string gedcomChoisi = CheminGedcom;
  std::string copie;
  vb::JobHost& travail = vb::Jobs();
  // The import's job, from its frame's showing to its end.
  std::optional<vb::Job> cadre;
  // The new base, built beside the file it replaces.
  std::optional<BaseNeuve> base;
  auto nettoyer = [&] {
    cadre.reset();
    if (base) {
      base->Abandonner();
    } else {
      FichierBase().DropHeldAppends();
      FichierBase().Close();
      BaseOuverte.clear();
    }
    Supprimer(copie);
    CheminGedcom = gedcomChoisi;
  };
  try {
    vb::Hourglass sablier;
    // Dates and codes are converted line after line through the catalogue.
    const MessagesRetenus retenus;
    const bool depuisUtf16 = Preparer_FichierGedcom(octets);
    if (CheminGedcom != gedcomChoisi) copie = CheminGedcom;
    const bool marqueUtf8 = octets.size() >= 3 && octets.compare(0, 3, "\xEF\xBB\xBF") == 0;
    const std::string declare = Jeu_Declare(octets);
    if (marqueUtf8 || depuisUtf16 || declare == "U") {
      utf8 = true;
      JeuCaracteres = "1";
    } else if (!declare.empty()) {
      JeuCaracteres = declare;
    }

    base.emplace();
    if (!base->Commencer()) throw DejaSignale{};
    // The new base is written at its end: its texts and lists go to the
    // file a megabyte at a time.
    FichierBase().HoldAppends(1 << 20);
    Auteur.clear();
    for (std::string& a : Adresse) a.clear();
    DemandeArret = false;
    cadre.emplace(Message(774));
    travail.SetCancelEnabled(false);
    travail.SetLine1(Message(775));
    travail.SetLine2("");
    NbPersonnesTriees = NumeroMaxPersonne = NumeroMaxMariage = 0;
    TriPersonnes.clear();
    clesAnnees.assign(1, "");
    // About a person per 200 bytes: the room of what is not used is never touched.
    clesAnnees.reserve(octets.size() / 200 + 16);
    sexes.assign(1, ' ');
    clesDocuments.assign(1, "");
    clesEvenements.assign(1, 0);

    if (octets.find_first_not_of(" \r\n\t") == std::string::npos ||
        (octets.size() == 3 && marqueUtf8)) {
      // Nothing to read: one message, and the import ends without a base.
      nettoyer();
      vb::MsgBox(Message(825) + "\t" + Message(826), vb::vbOKOnly);
      return false;
    }
    // A file of one line without end, already said unusable, holds no
    // record to read.
    if (octets.find_first_of("\r\n") == std::string::npos && !depuisUtf16) {
      nettoyer();
      vb::MsgBox(Message(826), vb::vbOKOnly);
      return false;
    }

    Passe(1);
    std::sort(membresFamilles.begin(), membresFamilles.end());
    if (enregistrements == 0) {
      // Not a GEDCOM file (a picture, a base, random bytes): the base that
      // is there stays as it is.
      nettoyer();
      vb::MsgBox(Remplacer_Param1(Message(kMsgAucunEnregistrement), gedcomChoisi) + "\n" + Message(826), vb::vbOKOnly);
      return false;
    }
    travail.SetLine1(Message(808));
    liaisons = LiensImmediats ? Liaisons_Immediates() : Liaisons_Groupees(clesAnnees, clesEvenements);
    Passe(2);
    // The file's bytes and the lines noted in them are read no more: their
    // room goes back before the links are written and the listing made.
    pile.fill({});
    balise = valeur = valeurBrute = parent = grandParent = {};
    std::vector<LignePasse2>().swap(lignesPasse2);
    std::vector<std::string_view>().swap(lignesEntieres);
    std::vector<std::string_view>().swap(niveaux1Passe2);
    std::unordered_map<std::string_view, int32_t>().swap(numerosNiveaux1);
    std::vector<Pile>().swap(etatsPasse2);
    std::vector<std::pair<int32_t, int32_t>>().swap(membresFamilles);
    std::string().swap(octets);
    liaisons->Terminer();
    TriDocuments.clear();
    for (int32_t d : triDocuments) Ajouter_NumeroListe(TriDocuments, d);
    TriEvenements.clear();
    for (int32_t e : triEvenements) Ajouter_NumeroListe(TriEvenements, e);

    if (drapeauOrdre == "1") {
      ModeTri = "1";
    } else if (vb::MsgBox(Message(1079), vb::vbYesNo | vb::vbQuestion) == vb::vbYes) {
      travail.SetLine1(Message(816));
      travail.SetLine2("");
      Trier_PersonnesAnnee(TriPersonnes);
      ModeTri = "1";
    } else {
      ModeTri = "0";
    }
    TriPersonnesModifie = "1";
    cadre.reset();
    BaseModifiee = "1";

    // Saved under the final path's settings, then put in the place of the
    // file there once it is complete and on the disk.
    if (!base->Mettre_EnPlace()) {
      Supprimer(copie);
      CheminGedcom = gedcomChoisi;
      return false;
    }

    if (typeSource) Ajouter_TypeSource();
    std::string code = "BIRN";
    if (vb::MsgBox(Message(817), vb::vbYesNo | vb::vbQuestion) == vb::vbYes) {
      Ecrire_Indice(1, "|", code, FinBase + 41);
      Construire_Index("|");
    } else {
      Ecrire_Indice(1, "|", code, 0);
    }
    BaseOuverte = "1";
    PersonneAffichee = NumeroMaxPersonne > 0 ? 1 : 0;
    Supprimer(copie);
    copie.clear();
  } catch (const DejaSignale&) {
    nettoyer();
    return false;
  } catch (const vb::RuntimeError& e) {
    nettoyer();
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgEchec), e.description()), vb::vbOKOnly | vb::vbExclamation);
    return false;
  } catch (const std::bad_alloc&) {
    nettoyer();
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgEchec), Lire_Message(kMsgLimite)), vb::vbOKOnly | vb::vbExclamation);
    return false;
  }

  // What the base could not take is said, never lost silently.
  Compte_Rendu(CheminBase);
  return true;
}

}  // namespace gedcom
