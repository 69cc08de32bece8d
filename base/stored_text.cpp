/*
 * Reads texts closed by a "#" and number lists closed by a zero entry from the base file, and
 * prepares texts for storage in that form. The readers fetch bytes by position in pieces, and a
 * text position out of range goes to the incident reporters. Those share g_signales, the set of
 * records already reported, so each of them shows one box per record until Oublier_Incidents
 * empties the set.
 */
#include "base/stored_text.h"

#include <algorithm>
#include <set>
#include <utility>

#include "base/base_file.h"
#include "base/messages_persons.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/runtime.h"

namespace {
constexpr size_t kLongueurMax = kLongueurTexteLisible;
std::set<std::pair<std::string, int32_t>> g_signales;

bool Premier_Signalement(const std::string& objet, int32_t numero) {
  return g_signales.emplace(objet, numero).second;
}
}  // namespace

void Signaler_Incident(const std::string& objet, int32_t numero) {
  // The record enters the set before the box opens, so a second report of the same pair stays
  // silent even while the box is showing.
  if (Premier_Signalement(objet, numero))
    vb::MsgBox("Incident sur " + objet + " " + vb::Str(numero) + " - Réorganisez votre base", vb::vbOKOnly);
}

void Signaler_IncidentPersonne(int32_t n) {
  if (Premier_Signalement("la personne", n))
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgIncidentPersonne), std::to_string(n)), vb::vbExclamation);
}

void Signaler_IncidentUnion(int32_t m) {
  if (Premier_Signalement("l'union", m))
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgIncidentUnion), std::to_string(m)), vb::vbExclamation);
}

void Oublier_Incidents() { g_signales.clear(); }

bool Lire_TexteBase(int32_t position, int32_t morceau, std::string& texte, const std::string& objet,
                    int32_t numero) {
  texte.clear();
  if (position < 1 || position > FinBase) {
    Signaler_Incident(objet, numero);
    return false;
  }
  // The pieces a reader of `morceau` bytes looks at before it gives up: the
  // "#" is looked for in them, then the pieces up to its own are read at once.
  const size_t m = static_cast<size_t>(morceau);
  // For pieces of 100 the search covers (320 + 2) * 100 = 32200 bytes, so the last "#" accepted
  // lies at offset 32199. The piece size is a divisor here and must be positive.
  const int64_t diese = Chercher_Base(position, '#', (kLongueurMax / m + 2) * m);
  if (diese == 0) {
    vb::MsgBox("Incident sur " + objet + " " + vb::Str(numero) + " - Réorganisez votre base", vb::vbOKOnly);
    return false;
  }
  // Rounds up to the end of the piece that holds the "#": with pieces of 100, offset 99 gives 100
  // bytes and offset 100 gives 200.
  texte.resize((static_cast<size_t>(diese - position) / m + 1) * m);
  Lire_BaseDans(position, texte.data(), texte.size());
  return true;
}

std::string Oter_RetoursLigne(std::string texte) {
  size_t debut = 0;
  while (texte.compare(debut, 2, "\r\n") == 0) debut += 2;
  // The end never moves below the start already found, so a text made of CR LF pairs alone gives
  // "".
  size_t fin = texte.size();
  while (fin >= debut + 2 && texte.compare(fin - 2, 2, "\r\n") == 0) fin -= 2;
  return texte.substr(debut, fin - debut);
}

void Lire_ListeBaseDans(int32_t position, std::string& octets) {
  octets.clear();
  if (position == 0) return;
  const size_t taille = static_cast<size_t>(Taille_NumeroListe());
  size_t examine = 0;  // entries before this offset hold a number
  for (;;) {
    // Most lists are short: the first piece is small, so that a list read
    // out of place brings in one or two lines of memory, not four.
    const size_t lus = octets.size(), piece = lus == 0 ? 32 : 200;
    octets.resize(lus + piece);
    Lire_BaseDans(position + static_cast<int64_t>(lus), octets.data() + lus, piece);
    // An entry can straddle two pieces; its test then waits for the next read. With 3-byte
    // entries, the first 32 bytes give ten entries and the eleventh starts at offset 30.
    for (; examine + taille <= octets.size(); examine += taille)
      if (std::all_of(octets.data() + examine, octets.data() + examine + taille, [](char c) { return c == '\0'; })) {
        octets.resize(examine);
        return;
      }
  }
}

std::string Lire_ListeBase(int32_t position) {
  std::string octets;
  Lire_ListeBaseDans(position, octets);
  return octets;
}

std::string Texte_SansDiese(std::string texte) {
  for (size_t p = texte.find('#'); p != std::string::npos; p = texte.find('#', p + 1)) texte[p] = '*';
  return texte;
}

bool Couper_Parties(std::vector<std::string>& parties, size_t longueur) {
  if (parties.empty()) return false;
  const size_t separateurs = parties.size() - 1;
  const auto place = [&](size_t plafond) {
    size_t t = separateurs;
    for (const std::string& p : parties) t += std::min(p.size(), plafond);
    return t;
  };
  size_t plafond = 0;
  for (const std::string& p : parties) plafond = std::max(plafond, p.size());
  if (place(plafond) <= longueur) return false;
  // The greatest length of part that fits.
  size_t bas = 0, haut = plafond;
  while (bas < haut) {
    // Rounding up keeps the loop moving: with haut = bas + 1, rounding down would test bas
    // forever. Parts of 10, 4 and 3 characters in 12 end with a ceiling of 3, since 4 would take
    // 13 with the two separators.
    const size_t milieu = bas + (haut - bas + 1) / 2;
    if (place(milieu) <= longueur) bas = milieu;
    else haut = milieu - 1;
  }
  for (std::string& p : parties)
    if (p.size() > bas) p.resize(bas);
  return true;
}
