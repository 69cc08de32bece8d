/*
 * Turns the text of a display list back into records held in memory. A line is cut into fields,
 * the fields are converted to numbers or unquoted text, and the kind letter decides which fields
 * the record must have. A failure at any of these stages comes back as an empty optional or false,
 * so a bad line is dropped and reading goes on with the next. The overload without arguments takes
 * the path and the count from the writer's globals, and closes the writer first so that its last
 * records are in the file.
 */
#include "charts/lecture_liste.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "charts/liste_affichage.h"
#include "platform/files.h"

namespace R_GRAPHE {

namespace {

// The fields of one line: values separated by commas, texts in double
// quotes (a comma inside them is part of the text), blanks around a value
// ignored. A quoted field keeps its quotes, so that a kind or a text can be
// told from a number.
std::optional<std::vector<std::string_view>> Champs(std::string_view ligne) {
  // The fields are views into ligne and are valid only as long as its characters. An empty line
  // gives one empty field, and a comma at the end gives a last empty field.
  std::vector<std::string_view> champs;
  size_t i = 0;
  const auto blancs = [&] {
    while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t')) ++i;
  };
  for (;;) {
    blancs();
    size_t debut = i;
    if (i < ligne.size() && ligne[i] == '"') {
      const size_t fin = ligne.find('"', i + 1);
      if (fin == std::string_view::npos) return std::nullopt;
      i = fin + 1;
      champs.push_back(ligne.substr(debut, i - debut));
      blancs();
    } else {
      while (i < ligne.size() && ligne[i] != ',') ++i;
      size_t fin = i;
      while (fin > debut && (ligne[fin - 1] == ' ' || ligne[fin - 1] == '\t')) --fin;
      champs.push_back(ligne.substr(debut, fin - debut));
    }
    if (i == ligne.size()) return champs;
    if (ligne[i] != ',') return std::nullopt;
    ++i;
  }
}

std::optional<double> Nombre(std::string_view champ) {
  if (champ.empty() || champ.front() == '"') return std::nullopt;
  // std::from_chars takes a minus sign but no plus, so a leading plus is dropped here.
  if (champ.front() == '+') champ.remove_prefix(1);
  double valeur = 0;
  const auto [fin, erreur] = std::from_chars(champ.data(), champ.data() + champ.size(), valeur);
  // The number must fill the whole field: 12x is refused, and so are inf and nan.
  if (erreur != std::errc() || fin != champ.data() + champ.size() || !std::isfinite(valeur)) return std::nullopt;
  return valeur;
}

// A whole number of the field's range, a fraction rounded half to even.
template <typename T>
bool Entier(std::string_view champ, T& sortie) {
  const std::optional<double> valeur = Nombre(champ);
  if (!valeur) return false;
  const double r = std::nearbyint(*valeur);
  // Tested after rounding: for 16 bits 32767.4 fits as 32767, while 32767.5 becomes 32768 and is
  // refused. On refusal sortie is left untouched.
  if (!(r >= std::numeric_limits<T>::min() && r <= std::numeric_limits<T>::max())) return false;
  sortie = static_cast<T>(r);
  return true;
}

std::optional<std::string_view> Texte(std::string_view champ) {
  if (champ.size() < 2 || champ.front() != '"') return std::nullopt;
  return champ.substr(1, champ.size() - 2);
}

std::optional<EnregistrementGraphe> Enregistrement(std::string_view ligne) {
  const auto champs = Champs(ligne);
  if (!champs || champs->empty()) return std::nullopt;
  const std::vector<std::string_view>& c = *champs;
  const auto genre = Texte(c[0]);
  if (!genre || genre->size() != 1) return std::nullopt;
  EnregistrementGraphe e;
  e.genre = genre->front();
  switch (e.genre) {
    case 'C':
      // The size is tested first, so the indexes after it exist; a record filled halfway is
      // dropped by the break.
      if (c.size() == 7 && Entier(c[1], e.x1) && Entier(c[2], e.y1) && Entier(c[3], e.x2) && Entier(c[4], e.y2) &&
          Entier(c[5], e.epaisseur) && Entier(c[6], e.couleur))
        return e;
      break;
    case 'L':
      if (c.size() == 6 && Entier(c[1], e.x1) && Entier(c[2], e.y1) && Entier(c[3], e.x2) && Entier(c[4], e.y2) &&
          Entier(c[5], e.couleur))
        return e;
      break;
    case 'T': {
      if (c.size() != 5) break;
      const auto texte = Texte(c[1]);
      const auto taille = Nombre(c[4]);
      if (texte && Entier(c[2], e.x1) && Entier(c[3], e.y1) && taille &&
          std::abs(*taille) <= std::numeric_limits<float>::max()) {
        e.texte = *texte;
        e.taille = static_cast<float>(*taille);
        return e;
      }
      break;
    }
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

ListeGraphe Lire_ListeAffichage(const std::string& chemin, int32_t nombre) {
  ListeGraphe liste;
  if (nombre <= 0 || !vb::FileExists(chemin)) return liste;
  vb::LineReader lecteur(chemin);
  std::string_view ligne;
  if (!lecteur.ReadLine(ligne)) return liste;
  // An unreadable header leaves its four values at 0; the records are read.
  if (const auto entete = Champs(ligne); entete && entete->size() == 4) {
    const std::vector<std::string_view>& c = *entete;
    ListeGraphe lu;
    // Read into a separate list first: with 2,3,x,5 two values convert, yet the header stays at
    // four zeros.
    if (Entier(c[0], lu.feuilletsVerticaux) && Entier(c[1], lu.feuilletsHorizontaux) &&
        Entier(c[2], lu.hauteurGraphe) && Entier(c[3], lu.largeurGraphe))
      liste = lu;
  }
  // Caps the memory reserved ahead at 1048576 records; the vector can still grow past it.
  liste.enregistrements.reserve(static_cast<size_t>(std::min(nombre, int32_t{1} << 20)));
  // The count covers lines, dropped ones included, and is tested before a line is read.
  for (int32_t n = 0; n < nombre && lecteur.ReadLine(ligne); ++n)
    if (auto e = Enregistrement(ligne)) liste.enregistrements.push_back(std::move(*e));
  return liste;
}

ListeGraphe Lire_ListeAffichage() {
  Fermer_ListeAffichage();
  return Lire_ListeAffichage(NomFichier, NbEnregistrements);
}

}  // namespace R_GRAPHE
