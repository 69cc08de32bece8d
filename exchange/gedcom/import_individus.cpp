// The first pass of the GEDCOM import: the tag table that every record read
// in this pass goes through, the data keyword slots, and the persons.
#include <algorithm>
#include <cctype>

#include "base/base_file.h"
#include "base/derived_readers.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/stored_text.h"
#include "common/charsets.h"
#include "common/code_table.h"
#include "common/date_display.h"
#include "common/dates.h"
#include "common/folding.h"
#include "exchange/gedcom/import_gedcom.h"
#include "exchange/gedcom/lignes_gedcom.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace gedcom {

namespace {

bool Commence(std::string_view t, const char* debut) { return t.starts_with(debut); }

// Tags that hold no value of their own to keep: the records' structure,
// the links read in the second pass, and events whose value is only "Y".
bool Balise_DeStructure(uint64_t b) {
  // clang-format off
  switch (b) {
    case "ALIA"_b: case "ANUL"_b: case "ASSO"_b: case "BIRT"_b: case "CHIL"_b: case "DATA"_b: case "DEAT"_b:
    case "DEST"_b: case "DIV"_b:  case "DIVF"_b: case "ENGA"_b: case "FAM"_b:  case "FAMC"_b:
    case "FAMS"_b: case "GEDC"_b: case "HEAD"_b: case "HUSB"_b: case "INDI"_b: case "MARB"_b: case "MARC"_b:
    case "MARL"_b: case "MARR"_b: case "MARS"_b: case "RELA"_b: case "ROLE"_b: case "SUBM"_b: case "SUBN"_b:
    case "TRLR"_b: case "VERS"_b: case "WIFE"_b:
      return true;
  }
  // clang-format on
  return false;
}

}  // namespace

void Import::Balise_NonLue() {
  if (valeur.empty() || valeur == "Y" || pile[0] == "HEAD" || Balise_DeStructure(Cle_Balise(balise))) return;
  Signaler(balise == "LATI" || balise == "LONG" ? Omission::Coordonnees : Omission::NonLue,
           niveau >= 2 ? std::string(parent).append(" ").append(balise) : std::string(balise), valeur);
}

void Import::Valeur_SansPlace(bool mariage) {
  if (valeur.empty()) return;
  const std::string_view code = parent == "EVEN" ? std::string_view(typeEvenementCourant) : parent;
  // A tag whose slot could not be made, or one that has no slot at all.
  const bool sansPlace = (mariage ? balisesPerduesUnion : balisesPerdues).count(code) > 0;
  // A line under no tag is named by its own.
  Signaler(sansPlace ? Omission::SansPlace : Omission::NonLue,
           code.empty() ? std::string(balise) : std::string(code).append(" ").append(balise), valeur);
}

// ---- levels 0 -------------------------------------------------------------------

void Import::Niveau0_Passe1() {
  Fermer_Passe1();
  premierSignalement = signalements.size();
  objetEnCours = -1;
  renvoi = balise;
  if (Commence(valeur, "NOTE")) pile[0] = "NOTE";
  else if (Commence(valeur, "TITL")) pile[0] = "TITL";
  else if (Commence(valeur, "SOUR")) pile[0] = "SOUR";
  else if (balise == "HEAD") pile[0] = "HEAD";
  else pile[0] = Sorte_Retenue(valeur);
  Compter_Enregistrement(pile[0]);
  if (pile[0] == "OBJE" || pile[0] == "REPO") {
    // The base keeps no objects nor repositories: each is listed, with its
    // file or its name.
    objetEnCours = static_cast<int32_t>(signalements.size());
    Signaler(Omission::Enregistrement, pile[0], "");
  }
  if (pile[0] == "INDI") Debuter_Individu();
  else if (pile[0] == "NOTE" || pile[0] == "TITL" || pile[0] == "SOUR") Debuter_NoteOuSource(pile[0]);
}

void Import::Fermer_Passe1() {
  const std::string_view sorte = pile[0];
  pile[0] = {};
  if (sorte == "INDI") Fermer_Individu();
  else if (sorte == "HEAD") Fermer_Entete();
  else if (sorte == "NOTE" || sorte == "TITL") Fermer_Note();
  else if (sorte == "SOUR") Fermer_Source();
}

void Import::Ligne_Passe1() {
  bool specifique = false;  // a record that has lines of its own (Ligne_Specifique)
  switch (Cle_Balise(pile[0])) {
    case "HEAD"_b:
    case "NOTE"_b:
    case "TITL"_b:
    case "SOUR"_b:
      specifique = true;
      break;
    case "SUBM"_b:
      Ligne_Soumetteur();
      return;
    case "REPO"_b:
    case "OBJE"_b:
      if (objetEnCours >= 0 && (balise == "FILE" || balise == "NAME" || balise == "TITL")) {
        Signalement& s = signalements[static_cast<size_t>(objetEnCours)];
        if (s.valeurLongueur == 0) {
          s.valeurDebut = static_cast<uint32_t>(textesSignales.size());
          cp1252::AppendUtf8(textesSignales, valeur);
          s.valeurLongueur = static_cast<uint32_t>(textesSignales.size() - s.valeurDebut);
        }
      }
      return;
    case "FAM"_b:
    case "SUBN"_b:
      return;
  }
  if (!adresseEvenement.empty() && !Balise_Adresse(balise)) adresseEvenement.clear();
  // The change stamp that other programs write in every record adds nothing.
  if (Sous_Chan()) return;
  if (specifique && Ligne_Specifique()) return;
  Table_Balises();
}

std::string Import::Libelle_Parent() const {
  return Libelle_DuCode(parent == "EVEN" ? std::string_view(typeEvenementCourant) : parent);
}

const std::string& Import::Libelle_DuCode(std::string_view code) const {
  auto it = libellesDesCodes.find(code);
  if (it == libellesDesCodes.end()) it = libellesDesCodes.emplace(code, Convertir_CodeLibelle(code)).first;
  return it->second;
}

const std::string& Import::Code_DuLibelle(std::string_view libelle) const {
  auto it = codesDesLibelles.find(libelle);
  if (it == codesDesLibelles.end()) it = codesDesLibelles.emplace(libelle, Convertir_LibelleCode(libelle)).first;
  return it->second;
}

// ---- slots ------------------------------------------------------------------------

int Import::Emplacement_Code(std::string_view code, bool mariage) {
  std::string* codes = mariage ? CodesDonneesMariage : CodesDonneesIndividu;
  std::string* libelles = mariage ? LibellesDonneesMariage : LibellesDonneesIndividu;
  std::string* affichage = mariage ? AffichageDonneesMariage : AffichageDonneesIndividu;
  const std::string_view marqueurs = kMarqueursImport;
  for (int k = 1; k <= 10; ++k) {
    if (codes[k] == " " || codes[k].empty()) {
      // No marker is left after the 25th definition: no slot is made.
      if (NombreMotsCles >= static_cast<int16_t>(marqueurs.size())) break;
      ++NombreMotsCles;
      std::string texte(code);
      const std::string marqueur(marqueurs.substr(static_cast<size_t>(NombreMotsCles - 1), 1));
      Ecrire_Indice(NombreMotsCles, marqueur, texte, 0);
      codes[k] = marqueur;
      libelles[k] = code;
      affichage[k] = " ";
    }
    if (libelles[k] == code) return k;
  }
  (mariage ? balisesPerduesUnion : balisesPerdues).emplace(code);
  if (!valeur.empty() && valeur != "Y") Signaler(Omission::SansPlace, code, valeur);
  return 0;
}

int Import::Emplacement_Libelle(std::string_view libelle, bool mariage) {
  const std::string* codes = mariage ? CodesDonneesMariage : CodesDonneesIndividu;
  const std::string* libelles = mariage ? LibellesDonneesMariage : LibellesDonneesIndividu;
  for (int k = 1; k <= 10; ++k) {
    if (codes[k] == " " || codes[k].empty()) break;
    if (libelles[k] == libelle) return k;
  }
  return 0;
}

int Import::Emplacement_Parent(bool mariage, bool evenement) {
  return Emplacement_Libelle(evenement && parent == "EVEN" ? std::string_view(typeEvenementCourant) : parent, mariage);
}

std::string Import::Lignes_MotsCles(const Lignes& lignes, bool mariage) const {
  const std::string* codes = mariage ? CodesDonneesMariage : CodesDonneesIndividu;
  const std::string* libelles = mariage ? LibellesDonneesMariage : LibellesDonneesIndividu;
  std::string texte;
  texte.reserve(256);
  // The year in four places at least.
  auto annee = [&texte](const std::string& a) {
    texte += a;
    if (a.size() < 4) texte.append(4 - a.size(), ' ');
  };
  for (int k = 1; k <= 10; ++k) {
    if (codes[k] == " " || codes[k].empty()) break;
    const auto& r = lignes[k];
    if (r[1].empty() && r[2].empty() && r[3].empty()) continue;
    texte += libelles[k];
    if (!r[1].empty()) {
      const std::string& d = Date_Codee(r[1]);
      texte += ' ';
      texte += d;
      if (Tester_Date(d + "/" + r[2]) && !d.empty() && std::isdigit(static_cast<unsigned char>(d[0]))) {
        texte += '/';
        texte += r[2];
      } else {
        texte += ' ';
        annee(r[2]);
      }
    } else if (!r[2].empty()) {
      texte += ' ';
      annee(r[2]);
    } else {
      texte += "     ";
    }
    if (!r[3].empty()) {
      texte += ' ';
      texte += codes[k];
      Ajouter_Cle(texte, r[3]);
    }
    texte += kCrLf;
  }
  return texte;
}

// ---- dates --------------------------------------------------------------------------

namespace {

constexpr std::string_view kMoisGedcom[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The first `combien` words of a text, from `debut`: each its place and its length.
std::vector<std::pair<size_t, size_t>> Mots(std::string_view t, size_t debut, size_t combien) {
  std::vector<std::pair<size_t, size_t>> mots;
  for (size_t i = debut; i < t.size() && mots.size() < combien;) {
    if (t[i] == ' ') {
      ++i;
      continue;
    }
    const size_t fin = std::min(t.find(' ', i), t.size());
    mots.emplace_back(i, fin - i);
    i = fin;
  }
  return mots;
}

bool Chiffres(std::string_view m) {
  return !m.empty() && std::all_of(m.begin(), m.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string Julien_EnGregorien(std::string_view date) {
  // The escape as the import reads it, its "#" turned into "*".
  constexpr std::string_view kJulien = "@*DJULIAN@";
  const std::string_view t = date;
  // Made as the value is read: a Gregorian day holds no "@", so that the
  // next escape is sought after the Julian day it stands for.
  std::string sortie;
  size_t copie = 0;
  for (size_t p = t.find(kJulien); p != std::string::npos; p = t.find(kJulien, p + 1)) {
    // The day, the month and the year: the words after them are not read.
    const auto mots = Mots(t, p + kJulien.size(), 3);
    if (mots.size() < 3) continue;
    const std::string_view jour = t.substr(mots[0].first, mots[0].second);
    const std::string_view mois = t.substr(mots[1].first, mots[1].second);
    std::string_view an = t.substr(mots[2].first, mots[2].second);
    const auto m = std::find(std::begin(kMoisGedcom), std::end(kMoisGedcom), mois);
    // A dual year ("1700/01") is the year begun on 1 January that follows its first.
    const size_t barre = an.find('/');
    const bool double_ = barre != std::string_view::npos && Chiffres(an.substr(barre + 1));
    if (double_) an = an.substr(0, barre);
    std::string anneeEntiere(an);
    if (double_ && Chiffres(an) && an.size() <= 4) anneeEntiere = std::to_string(std::stoi(anneeEntiere) + 1);
    if (!Chiffres(jour) || jour.size() > 2 || m == std::end(kMoisGedcom) || !Chiffres(anneeEntiere) || anneeEntiere.size() > 4)
      continue;
    const int j = std::stoi(std::string(jour)), mo = static_cast<int>(m - std::begin(kMoisGedcom)) + 1;
    const int a = std::stoi(anneeEntiere);
    if (j < 1 || j > 31 || a < 1) continue;
    // The day number of the Julian date, then its Gregorian day.
    const int64_t k = (14 - mo) / 12, y = a + 4800 - k, mm = mo + 12 * k - 3;
    const int64_t jdn = j + (153 * mm + 2) / 5 + 365 * y + y / 4 - 32083;
    const int64_t f = jdn + 32044, b = (4 * f + 3) / 146097, c = f - 146097 * b / 4;
    const int64_t d = (4 * c + 3) / 1461, e = c - 1461 * d / 4, n = (5 * e + 2) / 153;
    const int64_t jg = e - (153 * n + 2) / 5 + 1, mg = n + 3 - 12 * (n / 10), ag = 100 * b + d - 4800 + n / 10;
    if (ag > 9999) continue;
    const std::string gregorien = std::to_string(jg) + " " + std::string(kMoisGedcom[mg - 1]) + " " + std::to_string(ag);
    sortie.append(t, copie, p - copie).append(gregorien);
    copie = mots[2].first + mots[2].second;
    p = copie - 1;
  }
  if (copie == 0) return std::string(t);
  return sortie.append(t, copie, std::string_view::npos);
}

const std::string& Import::Date_Lisible(std::string_view v) {
  if (v.find("@*D") == std::string::npos) return Traduction_Retenue(Date_Nettoyee(v));
  // The date as written, for the listing.
  std::string ecrite(v);
  for (size_t p = ecrite.find("@*D"); p != std::string::npos; p = ecrite.find("@*D", p)) ecrite[p + 1] = '#';
  const std::string tag = std::string(parent == "EVEN" ? std::string_view(typeEvenementCourant) : parent).append(" DATE");
  // A Julian day is stored as the Gregorian day it is; what stays of
  // another calendar is read as a Gregorian date.
  const std::string gregorien = Julien_EnGregorien(v);
  if (gregorien != v) Signaler(Omission::Julien, tag, ecrite + " = " + gregorien);
  if (gregorien.find("@*D") != std::string::npos) Signaler(Omission::Calendrier, tag, ecrite);
  return Traduction_Retenue(Date_Nettoyee(gregorien));
}

const std::string& Import::Traduction_Retenue(const std::string& t) {
  // The translation never changes the last word of a date nor reads it (a
  // word translated ends with a blank): with a year there, what comes before
  // it is translated once for every year, the years of a file being many.
  const size_t blanc = t.rfind(' ');
  const size_t an = blanc == std::string::npos ? 0 : blanc + 1;
  if (an < t.size() && std::all_of(t.begin() + static_cast<std::ptrdiff_t>(an), t.end(),
                                   [](char c) { return c >= '0' && c <= '9'; })) {
    const std::string_view debut = std::string_view(t).substr(0, an);
    auto it = debutsDatesLus.find(debut);
    if (it == debutsDatesLus.end()) {
      std::string d = Traduire_DateTexte(std::string(debut) + "0");
      d.pop_back();
      it = debutsDatesLus.emplace(debut, DebutDate{std::move(d), {}}).first;
    }
    debutTraduit = &it->second;
    dateTraduite.assign(it->second.traduit).append(t, an);
    return dateTraduite;
  }
  debutTraduit = nullptr;
  auto it = datesLues.find(t);
  if (it != datesLues.end()) return it->second;
  return datesLues[t] = Traduire_DateTexte(t);
}

const std::string& Import::Date_Codee(std::string_view texte) const {
  if (texte.empty() && dateVideCodee) return *dateVideCodee;
  auto it = datesCodees.find(texte);
  if (it == datesCodees.end()) it = datesCodees.emplace(texte, Coder_Date(std::string(texte))).first;
  if (texte.empty()) dateVideCodee = &it->second;
  return it->second;
}

std::string Import::Date_Affichee(const std::string& v) { return Traduire_DateTexte(Date_Nettoyee(v)); }

std::string Import::Date_Nettoyee(std::string_view v) {
  std::string t(v);
  // Calendar escapes ("@#DJULIAN@", its "#" read as "*") are dropped.
  for (size_t p = t.find("@*D"); p != std::string::npos; p = t.find("@*D")) {
    const size_t fin = t.find('@', p + 2);
    t.erase(p, fin == std::string::npos ? std::string::npos : fin - p + 1);
  }
  if (!t.empty() && (t.front() == ' ' || t.back() == ' ')) t = vb::Trim(t);
  // A dual year "1700/01" is its first year.
  const size_t n = t.size();
  if (n >= 7 && t[n - 3] == '/' && std::isdigit(static_cast<unsigned char>(t[n - 1])) &&
      std::isdigit(static_cast<unsigned char>(t[n - 2])) &&
      std::all_of(t.end() - 7, t.end() - 3, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    t.erase(n - 3);
  return t;
}

bool Import::Est_Annee(std::string_view a) {
  a = vb::TrimmedView(a);
  if (!a.empty() && a[0] == '-') a.remove_prefix(1);
  return !a.empty() && std::all_of(a.begin(), a.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string Import::Annee_Trouvee(const std::string& texte) {
  // The last number of three or four digits standing by itself.
  std::string trouvee;
  for (size_t i = 0; i < texte.size();) {
    if (!std::isdigit(static_cast<unsigned char>(texte[i]))) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < texte.size() && std::isdigit(static_cast<unsigned char>(texte[j]))) ++j;
    if (j - i == 3 || j - i == 4) trouvee = texte.substr(i, j - i);
    i = j;
  }
  return trouvee;
}

void Import::Ligne_Date() {
  const std::string& v = Date_Lisible(valeur);
  std::string annee, jour;
  if (debutTraduit && v.size() == debutTraduit->traduit.size() + 4) {
    // A translated beginning and a year of four digits: the day is the
    // beginning coded, once for every year.
    annee.assign(v, v.size() - 4);
    DebutDate& debut = *debutTraduit;
    if (!debut.jourCode) {
      debut.jour = debut.traduit.empty() ? std::string() : Date_Codee(debut.traduit);
      debut.jourCode = true;
    }
    jour = debut.jour;
  } else {
    annee = v.size() >= 4 ? v.substr(v.size() - 4) : v;
    jour = v.size() > 4 ? Date_Codee(std::string_view(v).substr(0, v.size() - 4)) : std::string();
  }
  if (!Est_Annee(annee)) {
    // No year that is not a year: the value is kept as a note line.
    annee = Annee_Trouvee(v);
    jour.clear();
    if (!v.empty()) Ajouter_Ligne(Libelle_Parent(), " - ", v);
  }
  if (parent == "BIRT") {
    anneeNaissance = annee;
    if (!jour.empty()) jourNaissance = jour;
  } else if (parent == "DEAT") {
    anneeDeces = annee;
    if (!jour.empty()) jourDeces = jour;
  } else if (int k = Emplacement_Parent(false)) {
    donnees[k][2] = annee;
    if (!jour.empty()) donnees[k][1] = jour;
    AffichageDonneesIndividu[k] = "1";
  } else {
    Valeur_SansPlace(false);
  }
}

void Import::Ligne_Lieu() {
  if (valeur.empty()) return;
  if (parent == "BIRT") {
    lieuxMarques += " $";
    Ajouter_Cle(lieuxMarques, valeur);
  } else if (parent == "DEAT") {
    lieuxMarques += " ~";
    Ajouter_Cle(lieuxMarques, valeur);
  } else if (int k = Emplacement_Parent(false)) {
    // Stored as a key when the keyword lines are written.
    std::string& lieu = donnees[k][3];
    lieu = vb::Trim(lieu.append(" ").append(valeur));
  } else {
    Valeur_SansPlace(false);
  }
}

// ---- names ----------------------------------------------------------------------------

void Import::Ligne_Nom() {
  std::string_view v = valeur;
  // Other programs write the preferred name first: a later one is a note.
  if (nomLu) {
    autreNom = true;
    if (!v.empty()) {
      Ajouter_Ligne(Message(865), ": ", v);
      Signaler(Omission::AutreNom, "NAME", v);
    }
    return;
  }
  nomLu = true;
  valeurNom = v;
  // The parts of the identity text are separated by ";": one in a name
  // would shift the first names and the days and months that follow it.
  std::string sansSeparateur;
  if (v.find(';') != std::string_view::npos) {
    sansSeparateur.assign(v);
    std::replace(sansSeparateur.begin(), sansSeparateur.end(), ';', ',');
    v = sansSeparateur;
  }
  // "Jean Pierre Paul" gives "Jean;Pierre Paul": the first given name, then the others.
  auto prenoms = [](std::string_view g) {
    g = vb::TrimmedView(g);
    const size_t blanc = g.find(' ');
    std::string t(vb::TrimmedView(g.substr(0, blanc)));
    t += ';';
    if (blanc != std::string_view::npos) t.append(vb::TrimmedView(g.substr(blanc + 1)));
    return t;
  };
  const size_t p = v.find('/');
  const std::string_view r = p == std::string_view::npos ? std::string_view() : v.substr(p + 1);
  if (p == std::string_view::npos || r == "/") {
    if (v == "//") {
      nom = "?;;";
      return;
    }
    // "Marie //", or "Marie Anne" without slashes as GEDCOM reads it: given
    // names and no surname.
    const std::string g = prenoms(v.substr(0, p));
    nom.assign(";").append(g);
    const std::string_view premier = std::string_view(g).substr(0, g.find(';'));
    if (premier.empty()) marqueNom.clear();
    else marqueNom.assign("¶").append(premier);
    return;
  }
  const size_t fin = r.find('/');
  const std::string_view patronyme = vb::TrimmedView(fin == std::string_view::npos ? r : r.substr(0, fin));
  marqueNom.assign("|");
  Ajouter_Cle(marqueNom, patronyme);
  // Given names after the surname ("/Martin/ Jean") when none come before it.
  const std::string g = prenoms(p > 0 ? v.substr(0, p) : fin == std::string_view::npos ? v : r.substr(fin + 1));
  nom.assign(patronyme).append(";").append(g);
  const std::string_view premier = std::string_view(g).substr(0, g.find(';'));
  if (!premier.empty()) marqueNom.append(" ¶").append(premier);
}

// ---- the tag table ------------------------------------------------------------------------

void Import::Table_Balises() {
  const std::string_view& b = balise;
  const std::string_view v = valeur;
  const bool indi = Cle_Balise(pile[0]) == "INDI"_b;
  const bool plein = !v.empty();
  auto ligne = [&](const auto&... parties) { Ajouter_Ligne(parties...); };
  auto valeurEmplacement = [&](std::string_view code) {
    // The parts of a name after the first are in the notes with their name.
    if (parent == "NAME" && autreNom) return;
    if (int k = Emplacement_Code(code, false)) donnees[k][3] = v;
  };

  // Only the tags with a row that does something have a case.
  switch (Cle_Balise(b)) {
    case "ABBR"_b:
    case "AUTH"_b:
    case "CORP"_b:
    case "PUBL"_b:
    case "TEMP"_b: {
      const int32_t m = b == "ABBR" ? 899 : b == "AUTH" ? 900 : b == "CORP" ? 901 : b == "PUBL" ? 905 : 897;
      if (plein) ligne(Message(m), ": ", v);
      break;
    }
    case "ADDR"_b:
      if (indi && parent == "INDI") valeurEmplacement("ADDR");
      else if (indi) Adresse_Evenement(parent);
      else if (plein) ligne(Message(899), ": ", v);
      break;
    case "ADR1"_b:
    case "ADR2"_b:
    case "ADR3"_b:
    case "CITY"_b:
    case "STAE"_b:
    case "POST"_b:
    case "CTRY"_b:
    case "PHON"_b: {
      // The address of the person, or that of one of its events.
      const std::string_view titulaire = parent == "ADDR" ? grandParent : parent;
      if (indi && titulaire == "INDI") {
        if (int k = Emplacement_Libelle("ADDR", false)) Ajouter(donnees[k][3], " - ", v);
      } else if (indi) {
        Adresse_Evenement(titulaire);
      } else if (plein) {
        ligne(Message(899), ": ", v);
      }
      break;
    }
    case "ADOP"_b:
      if (v == "HUSB") notes += Message(777) + " " + Message(681);
      else if (v == "WIFE") notes += Message(777) + " " + Message(683);
      else if (v == "BOTH") notes += Message(777) + " " + Message(876);
      Emplacement_Code("ADOP", false);
      break;
    case "AGE"_b:
      if (plein) ligne(Libelle_Parent(), " - ", Traduire_Age(v));
      break;
    case "AGNC"_b:
    case "CAUS"_b:
      if (plein) ligne(Libelle_Parent(), " - ", Message(b == "AGNC" ? 877 : 878), ": ", v);
      break;
    case "BAPL"_b:
      Emplacement_Code("BAPL", false);
      break;
    case "BAPM"_b:
    case "CHRA"_b:
      balise = "CHR";
      pile[std::min(niveau, 5)] = "CHR";
      Emplacement_Code("CHR", false);
      break;
    case "BARM"_b:
    case "BASM"_b:
    case "BLES"_b:
    case "BURI"_b:
    case "CENS"_b:
    case "CHR"_b:
    case "CONF"_b:
    case "CONL"_b:
    case "CREM"_b:
    case "EMIG"_b:
    case "IMMI"_b:
    case "ORDI"_b:
    case "ORDN"_b:
      Emplacement_Code(b, false);
      break;
    case "CAST"_b:
    case "DSCR"_b:
    case "EDUC"_b:
    case "ENDL"_b:
    case "FCOM"_b:
    case "GIVN"_b:
    case "GRAD"_b:
    case "IDNO"_b:
    case "LEGA"_b:
    case "MEDI"_b:
    case "MILI"_b:
    case "NAMR"_b:
    case "NATI"_b:
    case "NATU"_b:
    case "NCHI"_b:
    case "NICK"_b:
    case "NMR"_b:
    case "NPFX"_b:
    case "NSFX"_b:
    case "OCCU"_b:
    case "PROB"_b:
    case "PROP"_b:
    case "RELI"_b:
    case "RESI"_b:
    case "RETI"_b:
    case "SIGN"_b:
    case "SITE"_b:
    case "SPFX"_b:
    case "SSN"_b:
    case "STAT"_b:
    case "SURN"_b:
    case "WILL"_b:
      valeurEmplacement(b);
      break;
    case "CEME"_b:
      valeurEmplacement("BURP");
      break;
    case "CHAR"_b:
      if (!utf8) {
        const std::string jeu = Jeu_DeLaValeur(v);
        if (jeu == "U") {
          utf8 = true;
          JeuCaracteres = "1";
        } else if (!jeu.empty()) {
          JeuCaracteres = jeu;
        }
      }
      break;
    case "CONC"_b:
      if (concAvecBlanc) {
        if (plein) Ajouter(notes, " ", v);
      } else {
        // Joined as GEDCOM says: no blank added, the writer's own blanks kept.
        const std::string morceau = vb::RTrim(valeurBrute);
        if (!morceau.empty()) notes += std::string(blancsFinPrecedent, ' ') + morceau;
      }
      break;
    case "CONT"_b:
    case "TEXT"_b:
      if (plein) ligne(v);
      break;
    case "DATE"_b:
      if (indi) Ligne_Date();
      break;
    case "GODP"_b:
      if (plein) Ajouter(notes, " - ", Message(805), ": ", v);
      break;
    case "NAME"_b:
      if (indi && parent == "INDI") Ligne_Nom();
      else if (plein) ligne(Message(865), ": ", v);
      break;
    case "NOTE"_b:
      if (!plein || v[0] == '@') return;
      if (parent == "ASSO") {
        ligne(Message(882), " : ", v);
      } else if (parent == "EVEN") {
        if (int k = Emplacement_Parent(false)) donnees[k][3] = vb::Trim((donnees[k][3] + " ").append(v));
        else Valeur_SansPlace(false);
      } else {
        ligne(v);
      }
      break;
    case "PAGE"_b:
      if (plein) Ajouter(notes, " - ", Message(744), " ", v);
      break;
    case "PEDI"_b:
      if (plein) {
        const std::string t = v == "adopted" ? Message(886) : v == "birth" ? Message(754)
                            : v == "foster"  ? Message(887) : v == "sealing" ? Message(888) : std::string(v);
        ligne(Message(885) + ": " + t);
      }
      break;
    case "PLAC"_b:
      if (indi) Ligne_Lieu();
      break;
    case "QUAY"_b:
      if (plein) {
        const std::string t = v == "0" ? Message(890) : v == "1" ? Message(891) : v == "2" ? Message(892)
                            : v == "3" ? Message(893) : std::string();
        ligne(Message(889) + ": " + t);
      }
      break;
    case "REFN"_b:
      if (plein) ligne(Message(646), ": ", v);
      break;
    case "FAMS"_b:
    case "FAMC"_b:
      // A person's own families and those it is a child of, for the families
      // that do not name them.
      if (indi && parent == "INDI" && plein && v[0] == '@') {
        int32_t f = famillesNommees.Trouver(v);
        if (f == 0) famillesNommees.Placer(v, f = ++nombreFamillesNommees);
        famillesEnCours.push_back(f * 2 + (b == "FAMC"));
      }
      break;
    case "SEX"_b:
      // No unknown person becomes a woman.
      if (indi && parent == "INDI") sexe = v == "M" ? "H" : v == "F" ? "F" : "I";
      break;
    case "SOUR"_b:
      if (!plein || v[0] != '@') ligne(Message(894), " : ", v);
      break;
    case "TIME"_b:
      // The time of the file's own date says nothing about the records.
      if (plein && !(parent == "DATE" && pile[0] == "HEAD")) Ajouter(notes, " - ", v);
      break;
    case "TITL"_b:
      // The title of a person; under an object or a citation, a note.
      if (indi && niveau == 1) valeurEmplacement("TITL");
      else if (plein) ligne(v);
      break;
    case "TYPE"_b:
      if (parent == "ASSO") return;
      if (parent == "EVEN") {
        typeEvenementCourant = Code_DuLibelle(v);
        Emplacement_Code(typeEvenementCourant, false);
      } else if (plein) {
        ligne(Libelle_Parent(), " - ", v);
      }
      break;
    default:
      Balise_NonLue();
      break;
  }
}

bool Import::Balise_Adresse(std::string_view b) {
  switch (Cle_Balise(b)) {
    case "ADDR"_b: case "ADR1"_b: case "ADR2"_b: case "ADR3"_b: case "CITY"_b: case "STAE"_b: case "POST"_b:
    case "CTRY"_b: case "PHON"_b: case "CONT"_b: case "CONC"_b:
      return true;
  }
  return false;
}

void Import::Adresse_Evenement(std::string_view evenement) {
  // In the notes, on one line that the parts of the address continue.
  if (valeur.empty()) return;
  if (adresseEvenement == evenement) {
    notes.append(" - ").append(valeur);
    return;
  }
  Ajouter_Ligne(Libelle_DuCode(evenement == "EVEN" ? std::string_view(typeEvenementCourant) : evenement), " - ",
                Message(899), ": ", valeur);
  adresseEvenement = evenement;
}

// ---- persons --------------------------------------------------------------------------------

void Import::Debuter_Individu() {
  nom.clear();
  sexe = "I";
  marqueNom.clear();
  lieuxMarques.clear();
  anneeNaissance.clear();
  anneeDeces.clear();
  jourNaissance.clear();
  jourDeces.clear();
  notes.clear();
  nomLu = autreNom = false;
  famillesEnCours.clear();
  adresseEvenement.clear();
  valeurNom.clear();
  // Emptied in place: each person's texts reuse the room of the last one's.
  for (auto& r : donnees)
    for (std::string& t : r) t.clear();
}

std::string Couper_Texte(const std::string& texte) {
  if (texte.size() <= kLongueurTexteMax) return texte;
  // Cut at its last whole line that the store can read back.
  const size_t fin = texte.rfind(kCrLf, kLongueurTexteMax - 2);
  return texte.substr(0, fin == std::string::npos ? kLongueurTexteMax : fin);
}

std::string Import::Texte_Coupe(const std::string& texte) {
  std::string t = Couper_Texte(texte);
  if (t.size() < texte.size()) {
    // What is left out, its lines joined by blanks as the side file has one line a value.
    std::string reste = vb::Replace(texte.substr(t.size()), kCrLf, " ");
    Signaler(Omission::Coupee, "NOTE", vb::Trim(reste));
  }
  return t;
}

void Import::Parties_Coupees(std::initializer_list<std::pair<const char*, std::string*>> parties, size_t longueur) {
  std::vector<std::string> textes;
  for (const auto& p : parties) textes.push_back(*p.second);
  if (!Couper_Parties(textes, longueur)) return;
  size_t i = 0;
  for (const auto& [b, valeur] : parties) {
    if (textes[i].size() < valeur->size()) {
      Signaler(Omission::Coupee, b, *valeur);
      *valeur = std::move(textes[i]);
    }
    ++i;
  }
}

void Import::Fermer_Individu() {
  if (NumeroMaxPersonne >= kMaxEnregistrements) vb::Raise(vb::ErrOverflow, Message(2934));
  ++NbPersonnesTriees;
  const int32_t n = ++NumeroMaxPersonne;
  Maj_DebordementPersonnes(n - 1);
  if (NbPersonnesTriees % 100 == 0) Progression(nullptr, Message(898) + " Numéro d'ordre " + std::to_string(n));
  Placer_TriPersonnes(n, n);
  renvoisIndividus.Placer(renvoi, n);
  // Without a name the identity keeps its five parts, so that the birth
  // day and month are never read as a first name.
  const std::string& naissance = Date_Codee(jourNaissance);
  const std::string& deces = Date_Codee(jourDeces);
  std::string identite;
  identite.reserve(std::max<size_t>(nom.size(), 2) + naissance.size() + deces.size() + 2);
  Ajouter(identite, nom.empty() ? std::string_view(";;") : std::string_view(nom), ";", naissance, ";", deces);
  // Only a text longer than the store reads back is cut.
  if (const size_t limite = Longueur_IdentiteMax();
      identite.size() > limite && Personne::Identite_Stockable(identite, limite).size() < identite.size())
    Signaler(Omission::Coupee, "NAME", valeurNom);
  Ecrire_Identite(n, identite);
  if (nom.empty() || nom == "?;;") ++personnesSansNom;
  Ecrire_Sexe(n, sexe);
  sexes += sexe;
  for (const int32_t f : famillesEnCours) membresFamilles.push_back({f, n});
  famillesEnCours.clear();
  const std::string motsCles = Lignes_MotsCles(donnees, false);
  std::string texte;
  texte.reserve(marqueNom.size() + lieuxMarques.size() + 2 + motsCles.size() + notes.size());
  texte.append(marqueNom).append(lieuxMarques).append(kCrLf).append(motsCles).append(notes);
  if (texte.size() <= kLongueurTexteMax) Ecrire_TextePersonne(n, texte);
  else Ecrire_TextePersonne(n, Texte_Coupe(texte));
  if (premierSignalement < signalements.size()) Nommer_Signalements(Nom_Connu(n));
  Ecrire_AnneeNaissance(n, anneeNaissance);
  Ecrire_AnneeDeces(n, anneeDeces);
  const std::string cle = Cle_AnneeNaissance(n);
  if (drapeauOrdre == "1" && cle < cleAnneePrecedente) drapeauOrdre.clear();
  cleAnneePrecedente = cle;
  clesAnnees.push_back(cle);
}

}  // namespace gedcom
