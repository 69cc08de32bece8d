#include "maintenance/controle.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <iterator>
#include <optional>
#include <vector>

#include "base/base_file.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "common/code_table.h"
#include "common/date_display.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"

std::function<ListeAnomalies*(bool amener)> Fenetre_Anomalies;

namespace controle {

int Comparer_Cles(const std::string& a, const std::string& b) {
  // Two keys of as many digits compare as their texts do: the usual case,
  // a year key, without reading their values.
  const auto chiffres = [](const std::string& cle) {
    return !cle.empty() && std::all_of(cle.begin(), cle.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (a.size() == b.size() && chiffres(a) && chiffres(b)) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  if (vb::IsNumeric(a) && vb::IsNumeric(b)) {
    const double x = vb::Val(a), y = vb::Val(b);
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

Cle::Cle(std::string t) : texte(std::move(t)) {
  // Digits only, the usual key: a whole number, as vb::Val reads one of
  // fifteen digits at most.
  int64_t entier = 0;
  chiffres = !texte.empty() && texte.size() <= 15;
  for (size_t i = 0; chiffres && i < texte.size(); ++i) {
    const char c = texte[i];
    chiffres = c >= '0' && c <= '9';
    entier = entier * 10 + (c - '0');
    if (i == 2) valeurDecennie = static_cast<double>(entier);
  }
  if (chiffres) {
    numerique = true;
    valeur = static_cast<double>(entier);
    decennie = texte.size() >= 3;
    if (!decennie) valeurDecennie = 0;
    return;
  }
  chiffres = !texte.empty() && std::all_of(texte.begin(), texte.end(), [](char c) { return c >= '0' && c <= '9'; });
  numerique = vb::IsNumeric(texte);
  valeur = numerique ? vb::Val(texte) : 0;
  const std::string_view trois = std::string_view(texte).substr(0, 3);
  decennie = texte.size() >= 3 && vb::IsNumeric(trois);
  valeurDecennie = decennie ? vb::Val(trois) : 0;
}

int Comparer_Cles(const Cle& a, const Cle& b) {
  // Two numeric keys compare by value; two of as many digits, as their
  // texts (the same order, without the values); any other two as texts.
  const bool memesChiffres = a.texte.size() == b.texte.size() && a.chiffres && b.chiffres;
  if (!memesChiffres && a.numerique && b.numerique) return a.valeur < b.valeur ? -1 : (b.valeur < a.valeur ? 1 : 0);
  const int c = a.texte.compare(b.texte);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace controle

namespace {

using controle::Cle;
using controle::Comparer_Cles;
using Texte = std::optional<std::string>;
using CleLue = std::optional<Cle>;

// A value read from the base, or nothing when the read failed: a test that
// uses it then counts as holding (Tester).
template <typename Lecture>
Texte Lire(Lecture&& lecture) {
  try {
    return lecture();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
// The same for a year key.
template <typename Lecture>
CleLue Lire_Cle(Lecture&& lecture) {
  try {
    return Cle(lecture());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The kinds that mean broken family or event links.
bool Anomalie_DeLiens(int32_t message) {
  switch (message) {
    case 495: case 488: case 511: case 512: case 515: case 516: case 519: case 520: case 522: case 523:
      return true;
    default:
      return false;
  }
}

// A parent's end-of-life key: the death key, else the birth key a hundred
// years on ("1850" gives "1950"), else "". The parent's birth year and key
// are the ones already read (a read that failed fails here).
std::string Cle_FinVie(int32_t parent, const Texte& naissance, const CleLue& cleNaissance) {
  if (!Lire_AnneeDeces(parent).empty()) return Cle_AnneeDeces(parent);
  if (naissance.value().empty()) return {};
  const Cle& cle = cleNaissance.value();
  if (!cle.decennie) return {};
  return vb::Format(vb::Val(cle.texte.substr(0, 2)) + 1, "00").append(cle.texte, 2);
}

}  // namespace

namespace controle {

// The text of a day is its day and month written once for the run, then
// its year: no word of the date texts holds a digit but the days " 01 " to
// " 09 ", so the year never changes what comes before it.
const std::string& DatesEvenements::Texte(int32_t jour, int anneeSeule) {
  if (jour == kJourSansDate) {
    if (anneeSeule == 0) return vide_;
    texte_ = " " + vb::Format(anneeSeule, "0000");
    return texte_;
  }
  int annee = 0, mois = 0, quantieme = 0;
  vb::YmdOfDay(jour, annee, mois, quantieme);
  if (annee < vb::kMinYear || annee > vb::kMaxYear) vb::Raise(5);
  std::string& jourMois = joursMois_[static_cast<size_t>(mois * 32 + quantieme)];
  if (jourMois.empty()) {
    jourMois = Texte_DateEvenement(vb::DayNumber(2000, mois, quantieme));
    jourMois.resize(jourMois.size() - 5);
  }
  // The year on four digits, as Format "0000" writes the years the
  // calendar holds.
  const char annee4[5] = {' ', static_cast<char>('0' + annee / 1000), static_cast<char>('0' + annee / 100 % 10),
                          static_cast<char>('0' + annee / 10 % 10), static_cast<char>('0' + annee % 10)};
  texte_.assign(jourMois).append(annee4, sizeof annee4);
  return texte_;
}

}  // namespace controle

namespace {

// A record's date text: its day and month for display, a blank and its
// year; nothing when it has neither.
std::string Date_Fiche(const std::string& jourMois, const std::string& annee) {
  const std::string a = vb::Trim(annee);
  if (jourMois.empty() && a.empty()) return {};
  return std::string(jourMois).append(" ").append(a);
}

// N among the first `limite` entries that `entree` gives (0 ends them).
template <typename Entree>
bool Parmi(int32_t n, Entree&& entree, int32_t limite = INT32_MAX) {
  for (int32_t k = 1; k <= limite; ++k) {
    const int32_t e = entree(k);
    if (e == 0) return false;
    if (e == n) return true;
  }
  return false;
}

// What the tests read of an event, kept for the other persons it links
// while the events stand as they were read (Version_Evenements): its links
// when they are few, its type and place when they are short, its day when
// it has one. What could not be read, or read as damaged, is not kept: it
// is read again for each person, as it would be.
struct EvenementLu {
  int32_t numero = 0;
  int8_t liens = -1;  // the links kept, -1 when none are
  bool type = false, lieu = false, jour = false;
  int32_t lien[6];
  char texteType[8];
  char texteLieu[24];
  int32_t valeurJour = 0;
  // Everything its tests read is kept: the base need not be read for it.
  bool Complet() const { return liens >= 0 && type && lieu && jour; }
};

// One run of the check: the keys held from one person to the next, the
// events read, and the links flag.
class Controle {
 public:
  // Runs the tests on person n of the person order, reporting to `liste`.
  void Tester_Personne(int32_t n, ListeAnomalies& liste);
  bool AnomalieLiens = false;

 private:
  void Signaler(int32_t message) {
    if (Anomalie_DeLiens(message)) AnomalieLiens = true;
    liste_->Ajouter_Anomalie(message, n_);
  }
  // A test that cannot be evaluated (a damaged record) counts as holding.
  template <typename Test>
  bool Tester(int32_t message, Test&& test) {
    bool tient;
    try {
      tient = test();
    } catch (const std::exception&) {
      tient = true;
    }
    if (tient) Signaler(message);
    return tient;
  }
  void Tester_Ordre();
  void Tester_Pere(int32_t f);
  void Tester_Mere(int32_t m);
  void Tester_Couple(int32_t f, int32_t m);
  void Tester_Enfants();
  void Tester_Unions();
  void Tester_Evenements();
  void Annoncer_Evenements();
  void Tester_Evenement(int32_t e, const Texte& role);
  void Tester_Mariage(int32_t e, const std::string& lieu);
  void Tester_Bapteme(int32_t e, const std::string& lieu);
  // Event e's entry among the events read (emptied when the events changed),
  // nullptr for a number that names no event.
  EvenementLu* Evenement_Lu(int32_t e);
  // Event e's date text (DatesEvenements), its day kept in `lu`.
  const std::string& Date_Evenement(int32_t e, EvenementLu* lu);

  ListeAnomalies* liste_ = nullptr;
  int32_t n_ = 0;
  // N's values, read once.
  Texte sexe_, naissance_, deces_;
  CleLue cleNaissance_, cleDeces_;
  std::string cleAnneePrecedente_, cleNomPrecedente_;
  // N's first events, and whether their list ends among them.
  int32_t evenements_[16];
  size_t nombreEvenements_ = 0;
  bool listeEvenementsLue_ = false;
  controle::DatesEvenements dates_;
  std::vector<EvenementLu> evenementsLus_;
  // One bit an entry, set when it is Complet: a small table, looked at
  // before the hints, that tells which events need none.
  std::vector<uint64_t> complets_;
  uint64_t versionEvenements_ = 0;
  // The entry of the event under test.
  EvenementLu* evenementLu_ = nullptr;
};

void Controle::Tester_Ordre() {
  if (ModeTri != "1" && ModeTri != "2") return;
  const Texte cle = Lire([&] {
    return ModeTri == "1" ? Cle_AnneeNaissance(n_)
                          : Normaliser_Majuscules(Calculer_CleNom(Lire_Nom(n_)).append(" ").append(Lire_Prenom(n_)));
  });
  std::string& precedente = ModeTri == "1" ? cleAnneePrecedente_ : cleNomPrecedente_;
  if (!cle || *cle < precedente) Signaler(506);
  if (cle) precedente = *cle;
}

void Controle::Tester_Pere(int32_t f) {
  Tester(511, [&] { return Lire_Sexe(f) != "H"; });
  Tester(512, [&] { return !Parmi(n_, [&](int32_t k) { return Enfant_Personne(f, k); }); });
  const Texte anneeF = Lire([&] { return Lire_AnneeNaissance(f); });
  const CleLue cleF = Lire_Cle([&] { return Cle_AnneeNaissance(f); });
  // The offsets only between two years given as numbers.
  if (!naissance_.value_or("").empty() && !anneeF.value_or("").empty() &&
      !Tester(513, [&] { return Comparer_Cles(cleNaissance_.value(), cleF.value()) <= 0; }) &&
      cleNaissance_ && cleF && cleNaissance_->numerique && cleF->numerique) {
    const double enfant = cleNaissance_->valeur, pere = cleF->valeur;
    if (!Tester(478, [&] { return enfant < pere + 10; })) Tester(476, [&] { return enfant > pere + 75; });
  }
  // Born after the father's end of life: the year after it (a posthumous
  // child) apart.
  const CleLue fin = Lire_Cle([&] { return Cle_FinVie(f, anneeF, cleF); });
  const bool apres = Tester(499, [&] {
    const Cle& c = fin.value();
    return !c.texte.empty() && c.decennie && c.numerique && cleNaissance_.value().numerique &&
           cleNaissance_->valeur == c.valeur + 1;
  });
  Tester(514, [&] {
    const Cle& c = fin.value();
    if (c.texte.empty() || !c.decennie) return false;
    if (c.numerique && cleNaissance_.value().numerique) return !apres && c.valeur < cleNaissance_->valeur;
    return c.texte < cleNaissance_.value().texte;
  });
}

void Controle::Tester_Mere(int32_t m) {
  Tester(515, [&] { return Lire_Sexe(m) != "F"; });
  Tester(516, [&] { return !Parmi(n_, [&](int32_t k) { return Enfant_Personne(m, k); }); });
  const Texte anneeM = Lire([&] { return Lire_AnneeNaissance(m); });
  const CleLue cleM = Lire_Cle([&] { return Cle_AnneeNaissance(m); });
  const bool presents = !naissance_.value_or("").empty() && !anneeM.value_or("").empty();
  if (presents && !Tester(517, [&] { return Comparer_Cles(cleNaissance_.value(), cleM.value()) <= 0; }) &&
      cleNaissance_ && cleM && cleNaissance_->numerique && cleM->numerique) {
    const double enfant = cleNaissance_->valeur, mere = cleM->valeur;
    if (!Tester(477, [&] { return enfant < mere + 10; })) Tester(475, [&] { return enfant > mere + 50; });
  }
  if (presents)
    Tester(497, [&] {
      const Cle &enfant = cleNaissance_.value(), &mere = cleM.value();
      return enfant.decennie && mere.decennie && mere.valeurDecennie + 10 < enfant.valeurDecennie;
    });
  Tester(518, [&] {
    const Cle fin(Cle_FinVie(m, anneeM, cleM));
    return !fin.texte.empty() && fin.decennie && Comparer_Cles(fin, cleNaissance_.value()) < 0;
  });
}

void Controle::Tester_Couple(int32_t f, int32_t m) {
  int32_t u = 0;
  for (int32_t k = 1; k <= 200; ++k) {
    int32_t v = 0;
    try {
      v = Union_Personne(f, k);
    } catch (const std::exception&) {
      Signaler(487);
      return;
    }
    if (v == 0) {
      Signaler(487);
      return;
    }
    bool trouvee = true;
    try {
      trouvee = Lire_Epouse(v) == m;
    } catch (const std::exception&) {
    }
    if (trouvee) {
      u = v;
      break;
    }
  }
  if (u == 0) return;
  const bool naissance = !naissance_.value_or("").empty();
  Tester(486, [&] {
    return naissance && !Lire_AnneeDebutMariage(u).empty() &&
           Comparer_Cles(cleNaissance_.value().texte, Cle_AnneeDebutMariage(u)) < 0;
  });
  Tester(485, [&] {
    return naissance && !Lire_AnneeFinMariage(u).empty() &&
           Comparer_Cles(cleNaissance_.value().texte, Cle_AnneeFinMariage(u)) > 0;
  });
}

void Controle::Tester_Enfants() {
  const std::string sexe = sexe_.value_or("");
  for (int32_t k = 1;; ++k) {
    int32_t c = 0;
    try {
      c = Enfant_Personne(n_, k);
    } catch (const std::exception&) {
      return;
    }
    if (c == 0) return;
    if (sexe == "H")
      Tester(519, [&] { return Lire_Pere(c) != n_; });
    else if (sexe == "F")
      Tester(520, [&] { return Lire_Mere(c) != n_; });
    else
      Signaler(495);
  }
}

void Controle::Tester_Unions() {
  const std::string sexe = sexe_.value_or("");
  for (int32_t k = 1;; ++k) {
    int32_t u = 0;
    try {
      u = Union_Personne(n_, k);
    } catch (const std::exception&) {
      return;
    }
    if (u == 0) return;
    if (sexe == "H" || sexe == "F")
      Tester(522, [&] { return sexe == "H" ? Lire_Epoux(u) != n_ : Lire_Epouse(u) != n_; });
    else
      Signaler(523);
    const Texte debut = Lire([&] { return Lire_AnneeDebutMariage(u); });
    const Texte fin = Lire([&] { return Lire_AnneeFinMariage(u); });
    const CleLue cleDebut = Lire_Cle([&] { return Cle_AnneeDebutMariage(u); });
    const CleLue cleFin = Lire_Cle([&] { return Cle_AnneeFinMariage(u); });
    const bool avecDebut = !debut.value_or("x").empty(), avecFin = !fin.value_or("x").empty();
    const bool avecDeces = !deces_.value_or("x").empty();
    if (avecDebut && avecFin) Tester(524, [&] { return Comparer_Cles(cleDebut.value(), cleFin.value()) > 0; });
    if (avecDebut) Tester(525, [&] { return Comparer_Cles(cleDebut.value(), cleNaissance_.value()) < 0; });
    if (avecDebut && avecDeces) Tester(526, [&] { return Comparer_Cles(cleDebut.value(), cleDeces_.value()) > 0; });
    if (avecFin) Tester(527, [&] { return Comparer_Cles(cleFin.value(), cleNaissance_.value()) < 0; });
    if (avecFin && avecDeces) Tester(528, [&] { return Comparer_Cles(cleFin.value(), cleDeces_.value()) > 0; });
  }
}

void Controle::Tester_Evenements() {
  const bool roles = EditionCourante().Programme() != Edition::Telvora99;
  Annoncer_Evenements();
  for (int32_t k = 1; k <= 200; ++k) {
    // The first ones as the hint read them; past them, or past a read that
    // failed there, from the list.
    int32_t e = 0;
    if (k <= static_cast<int32_t>(nombreEvenements_)) {
      e = evenements_[k - 1];
    } else if (!listeEvenementsLue_) {
      try {
        e = Evenement_Personne(n_, k);
      } catch (const std::exception&) {
        return;
      }
    }
    if (e == 0) return;
    // N's role, read once for both tests: the roles are tested in the
    // edition whose records give a role's label as the label of its code.
    const Texte role = Lire([&] { return Lire_RoleEvenement(n_, k); });
    if (roles) Tester(468, [&] { return Convertir_CodeLibelle(role.value()).empty(); });
    Tester_Evenement(e, role);
  }
}

// N's first events lie anywhere in the base: what their tests read is asked
// for at once, so that the reads wait for the memory once rather than once
// each. The list is the one the tests read next, read now as they would and
// kept for them (a list that cannot be read is left to them).
void Controle::Annoncer_Evenements() {
  nombreEvenements_ = 0;
  listeEvenementsLue_ = false;
  try {
    while (nombreEvenements_ < std::size(evenements_)) {
      const int32_t e = Evenement_Personne(n_, static_cast<int32_t>(nombreEvenements_) + 1);
      if (e == 0) {
        listeEvenementsLue_ = true;
        break;
      }
      evenements_[nombreEvenements_++] = e;
    }
  } catch (const std::exception&) {
  }
  // What was kept of them lies anywhere in its table: it is asked for, and
  // the base only for the events not wholly kept.
  int32_t aLire[std::size(evenements_)];
  size_t nombre = 0;
  const bool tenus = !evenementsLus_.empty() && versionEvenements_ == Version_Evenements();
  for (size_t i = 0; i < nombreEvenements_; ++i) {
    const int32_t e = evenements_[i];
    if (tenus && e > 0) {
      const size_t entree = static_cast<size_t>(e) % evenementsLus_.size();
      __builtin_prefetch(&evenementsLus_[entree]);
      if (complets_[entree / 64] >> (entree % 64) & 1) continue;
    }
    aLire[nombre++] = e;
  }
  ::Annoncer_Evenements(std::span<const int32_t>(aLire, nombre));
}

EvenementLu* Controle::Evenement_Lu(int32_t e) {
  if (e < 1) return nullptr;
  if (evenementsLus_.empty() || versionEvenements_ != Version_Evenements()) {
    versionEvenements_ = Version_Evenements();
    // One entry an event, up to a million: beyond, events share entries.
    const size_t entrees = std::clamp<size_t>(static_cast<size_t>(std::max(NumeroMaxEvenement, 0)) + 1, 1, size_t{1} << 20);
    evenementsLus_.assign(entrees, EvenementLu{});
    complets_.assign((entrees + 63) / 64, 0);
  }
  const size_t entree = static_cast<size_t>(e) % evenementsLus_.size();
  EvenementLu& lu = evenementsLus_[entree];
  if (lu.numero != e) {
    lu = EvenementLu{};
    lu.numero = e;
    complets_[entree / 64] &= ~(uint64_t{1} << (entree % 64));
  }
  return &lu;
}

const std::string& Controle::Date_Evenement(int32_t e, EvenementLu* lu) {
  if (lu && lu->jour) return dates_.Texte(lu->valeurJour);
  const int32_t jour = Lire_DateEvenement(e);
  const int annee = Annee_EvenementSansJour(e);
  // A dated event has no year of its own to read.
  if (lu && jour != kJourSansDate) {
    lu->jour = true;
    lu->valeurJour = jour;
  }
  return dates_.Texte(jour, annee);
}

void Controle::Tester_Evenement(int32_t e, const Texte& role) {
  EvenementLu* lu = evenementLu_ = Evenement_Lu(e);
  bool present = false;
  if (lu && lu->liens >= 0) {
    present = std::find(lu->lien, lu->lien + lu->liens, n_) != lu->lien + lu->liens;
  } else {
    try {
      present = Parmi(n_, [&](int32_t j) { return Lien_Evenement(e, j); }, 200);
    } catch (const std::exception&) {
      return;
    }
    // The list now read is kept when it is short.
    if (lu) {
      try {
        constexpr size_t kPlace = std::size(EvenementLu{}.lien);
        int32_t liens[kPlace + 1];
        size_t nombre = 0;
        for (int32_t l; nombre <= kPlace && (l = Lien_Evenement(e, static_cast<int32_t>(nombre) + 1)) != 0;)
          liens[nombre++] = l;
        if (nombre <= kPlace) {
          std::copy(liens, liens + nombre, lu->lien);
          lu->liens = static_cast<int8_t>(nombre);
        }
      } catch (const std::exception&) {
      }
    }
  }
  if (!present) {
    Signaler(488);
    return;
  }
  Texte type;
  if (lu && lu->type) {
    type = std::string(lu->texteType);
  } else {
    type = Lire([&] { return Lire_TypeEvenement(e); });
    // An empty type may be a damaged text, told at each read. The place
    // comes with the type, from the same text.
    if (lu && type && !type->empty() && type->size() < sizeof lu->texteType) {
      type->copy(lu->texteType, type->size());
      lu->texteType[type->size()] = '\0';
      lu->type = true;
      if (const Texte lieu = Lire([&] { return Lire_LieuEvenement(e); });
          lieu && lieu->size() < sizeof lu->texteLieu) {
        lieu->copy(lu->texteLieu, lieu->size());
        lu->texteLieu[lieu->size()] = '\0';
        lu->lieu = true;
      }
      // The day too, from the header the links were read by.
      try {
        if (const int32_t jour = Lire_DateEvenement(e); jour != kJourSansDate) {
          lu->jour = true;
          lu->valeurJour = jour;
        }
      } catch (const std::exception&) {
      }
    }
  }
  if (lu && lu->Complet()) {
    const size_t entree = static_cast<size_t>(e) % evenementsLus_.size();
    complets_[entree / 64] |= uint64_t{1} << (entree % 64);
  }
  if (!type || !role) return;
  // The place only for the tests that compare it.
  auto lieuLu = [&]() -> Texte {
    if (lu && lu->lieu) return std::string(lu->texteLieu);
    return Lire([&] { return Lire_LieuEvenement(e); });
  };
  auto date = [&] { return Date_Evenement(e, lu); };
  if (*type == "BIRT" && *role == "CHIL") {
    const Texte lieu = lieuLu();
    Tester(494, [&] { return date() != Date_Fiche(Lire_JourNaissance(n_), naissance_.value()); });
    Tester(493, [&] { return Lire_LieuNaissance(n_) != lieu.value(); });
  } else if (*type == "DEAT" && *role == "DEAD") {
    const Texte lieu = lieuLu();
    Tester(492, [&] { return date() != Date_Fiche(Lire_JourDeces(n_), deces_.value()); });
    Tester(491, [&] { return Lire_LieuDeces(n_) != lieu.value(); });
  } else if (*type == "MARR" && (*role == "WIFE" || *role == "HUSB")) {
    Tester_Mariage(e, lieuLu().value_or(""));
  } else if (*type == "CHR" && *role == "CHIL") {
    Tester_Bapteme(e, lieuLu().value_or(""));
  }
}

void Controle::Tester_Mariage(int32_t e, const std::string& lieu) {
  for (int32_t k = 1; k <= 200; ++k) {
    int32_t u = 0;
    try {
      u = Union_Personne(n_, k);
    } catch (const std::exception&) {
      break;
    }
    if (u == 0) break;
    // A date that cannot be compared counts as the same.
    bool meme = true;
    try {
      meme = Date_Fiche(Lire_JourMariage(u), Lire_AnneeDebutMariage(u)) == Date_Evenement(e, evenementLu_);
    } catch (const std::exception&) {
    }
    if (!meme) continue;
    Tester(490, [&] { return Lire_LieuMariage(u) != lieu; });
    return;
  }
  Signaler(489);
}

void Controle::Tester_Bapteme(int32_t e, const std::string& lieu) {
  for (int i = 1; i <= 10; ++i) {
    const std::string& marque = CodesDonneesIndividu[i];
    if (marque.empty() || marque == " ") break;
    if (LibellesDonneesIndividu[i] != "CHR") continue;
    try {
      Lire_MotsClesPersonne(n_, DonneesMotsCles);
    } catch (const std::exception&) {
    }
    auto entree = [&](int colonne) -> const std::string& {
      if (static_cast<size_t>(i) >= DonneesMotsCles.size()) vb::Raise(9);
      return DonneesMotsCles[static_cast<size_t>(i)][static_cast<size_t>(colonne)];
    };
    Tester(482, [&] {
      return Date_Evenement(e, evenementLu_) != Date_Fiche(Traduire_Date(entree(1)), entree(2));
    });
    Tester(481, [&] { return entree(3) != lieu; });
  }
}

void Controle::Tester_Personne(int32_t n, ListeAnomalies& liste) {
  n_ = n;
  liste_ = &liste;
  sexe_ = Lire([&] { return Lire_Sexe(n); });
  naissance_ = Lire([&] { return Lire_AnneeNaissance(n); });
  deces_ = Lire([&] { return Lire_AnneeDeces(n); });
  cleNaissance_ = Lire_Cle([&] { return Cle_AnneeNaissance(n); });
  cleDeces_ = Lire_Cle([&] { return Cle_AnneeDeces(n); });

  Tester_Ordre();
  Tester(507, [&] { return sexe_.value() != "H" && *sexe_ != "F"; });
  if (EditionCourante().Programme() == Edition::Telvora99) Tester(508, [&] { return naissance_.value().empty(); });
  Tester(484, [&] { return Lire_Nom(n).empty(); });
  Tester(483, [&] { return Lire_Prenom(n).empty(); });
  Tester(509, [&] {
    return Lire_Pere(n) == 0 && Lire_Mere(n) == 0 && Union_Personne(n, 1) == 0 && Enfant_Personne(n, 1) == 0 &&
           Lien_Personne(n, 1) == 0 && Evenement_Personne(n, 1) == 0 && Document_Personne(n, 1) == 0;
  });
  Tester(510, [&] { return !deces_.value().empty() && Comparer_Cles(cleDeces_.value(), cleNaissance_.value()) < 0; });
  Tester(496, [&] {
    if (deces_.value().empty() || naissance_.value().empty()) return false;
    return cleDeces_.value().numerique && cleNaissance_.value().numerique &&
           cleDeces_->valeur > cleNaissance_->valeur + 100;
  });

  int32_t f = 0, m = 0;
  try {
    f = Lire_Pere(n);
  } catch (const std::exception&) {
  }
  try {
    m = Lire_Mere(n);
  } catch (const std::exception&) {
  }
  if (f != 0) Tester_Pere(f);
  if (m != 0) Tester_Mere(m);
  if (f != 0 && m != 0) Tester_Couple(f, m);
  Tester_Enfants();
  Tester_Unions();
  Tester_Evenements();
}

}  // namespace

void Controler_Base() {
  vb::JobHost& travail = vb::Jobs();
  if (travail.Visible()) {
    vb::MsgBox(Lire_Message(503), vb::vbOKOnly);
    return;
  }
  DemandeArret = false;
  vb::Job cadre(Lire_Message(504));
  travail.SetLine1(Lire_Message(505));
  travail.SetLine2("");
  ListeAnomalies* liste = Fenetre_Anomalies ? Fenetre_Anomalies(true) : nullptr;
  if (liste) liste->Vider_Anomalies();

  // The catalogue's texts, read once: the date texts use them at each event.
  const MessagesRetenus retenus;
  Controle controle;
  const int32_t nombre = NbPersonnesTriees;
  for (int32_t pos = 1; pos <= nombre && liste; ++pos) {
    vb::Ceder();
    if (DemandeArret) break;
    // The window closed while the check yielded: that stops the check.
    liste = Fenetre_Anomalies(false);
    if (!liste) {
      DemandeArret = true;
      break;
    }
    // A person deleted or merged away while the check yielded leaves the
    // order shorter: its position then holds no person.
    int32_t n = 0;
    try {
      n = Personne_Triee(pos);
    } catch (const std::exception&) {
    }
    // The persons of the order lie anywhere in the base: the record of the
    // third one on, what the record of the one after next points to, and
    // the records of the next one's unions and children, are asked for now
    // (hints: nothing is read through the caches, nothing changes).
    try {
      for (int etape = 0; etape <= 2; ++etape)
        if (pos + 3 - etape <= nombre) Annoncer_Personne(Personne_Triee(pos + 3 - etape), etape);
    } catch (const std::exception&) {
    }
    if (n != 0) controle.Tester_Personne(n, *liste);
    if (pos % 100 == 0) travail.SetLine2(std::to_string(pos).append("/").append(std::to_string(nombre)));
  }

  if (DemandeArret) vb::MsgBox(Lire_Message(530), vb::vbOKOnly);
  cadre.End();
  if (controle.AnomalieLiens) vb::MsgBox(Lire_Message(532), vb::vbOKOnly);
  if (ListeAnomalies* fin = Fenetre_Anomalies ? Fenetre_Anomalies(false) : nullptr) fin->Fin_Controle();
}
