/*
 * Turns each act of a baptism register into records: one event with a note, the child, the parents
 * the act names and their union. The shared register import reads the file and calls back for each
 * act with its fields, year and date; Place_Acte tells whether the base has room for the act, and
 * Ecrire_Acte writes it. Both decide from the same fields whether a father or mother exists, so a
 * change to one test must be made in the other.
 */
#include "exchange/registers/importer_bapteme.h"

#include <cstdint>

#include "common/code_table.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/line_split.h"
#include "common/message.h"
#include "exchange/registers/registres.h"
#include "platform/messages.h"
#include "platform/strings.h"

namespace {

constexpr int32_t kMsgParoisse = 978;
const std::string kCrLf = "\r\n";

using registres::Forme_Courte;
using Fiche = registres::Import::Fiche;

// Fields: 1-3 day, month, year; 4 sex; 5, 6 the child's first names and
// surname; 7, 8 the father's; 9, 10 the mother's; 11 remark; 12 godfather;
// 13 godmother; 14 place detail; 15 the father's occupation.
std::string Note(const ChampsLigne& c) {
  // The date is copied as typed, even when no such day exists, so the note keeps the register's
  // wording.
  std::string n = std::string(c[1]).append("/").append(c[2]).append("/").append(c[3]);
  if (!c[14].empty()) n.append(" ").append(c[14]);
  n.append(kCrLf).append("Enfant ").append(c[5]).append(" ").append(c[6]);
  if (!c[4].empty()) n.append(" Sexe : ").append(c[4]);
  if (!c[7].empty() || !c[8].empty()) {
    n.append(kCrLf).append("\tPère ").append(c[7]).append(" ").append(c[8]);
    if (!c[15].empty()) n.append(" ").append(c[15]);
  }
  if (!c[9].empty() || !c[10].empty()) n.append(kCrLf).append("\tMère ").append(c[9]).append(" ").append(c[10]);
  if (!c[12].empty()) n.append(kCrLf).append("\tParrain ").append(c[12]);
  if (!c[13].empty()) n.append(kCrLf).append("\tMarraine ").append(c[13]);
  if (!c[11].empty()) n.append(kCrLf).append(kCrLf).append(c[11]);
  return n;
}

// Writes one act: the event first, then the child, then the parents. The child is created before
// them because both links need its number.
void Ecrire_Acte(const ChampsLigne& c, const std::string& paroisse, int annee, int32_t jour, registres::Import& import) {
  std::string texte = vb::Trim(paroisse);
  // The event's text has three parts separated by NUL characters: parish, label and type code. The
  // count-and-character append is needed because a "\0" literal would add nothing.
  texte.append(1, '\0').append(c[5]).append(" ").append(c[6]).append(1, '\0').append("CHR");
  import.Nouvel_Evenement(Note(c), texte, jour);

  Fiche enfant;
  // Only a capital H or F counts as a sex; "h" or an empty field gives "I", while the note still
  // shows what was typed.
  enfant.sexe = c[4] == "H" || c[4] == "F" ? c[4] : "I";
  enfant.role = "CHIL";
  // The year as the event's date reads it ("50" is 1950).
  enfant.naissance = std::to_string(annee);
  enfant.identite = std::string(c[6]).append(";").append(c[5]).append(";;").append(c[1]).append("/").append(c[2]);
  std::string lieu = paroisse;
  if (!c[14].empty()) lieu.append(" ").append(c[14]);
  enfant.texte = Forme_Courte(c[6], c[5])
                     .append(" $")
                     .append(Coder_Cle(lieu))
                     .append(kCrLf)
                     .append("CHR ")
                     .append(c[1])
                     .append("/")
                     .append(c[2])
                     .append("/")
                     .append(c[3])
                     .append(" °")
                     .append(Coder_Cle(paroisse));
  const int32_t n = import.Nouvelle_Personne(enfant);

  // Zero stands for a parent the act does not name.
  int32_t pere = 0, mere = 0;
  // Either the first names or the surname is enough to make a father.
  if (!c[7].empty() || !c[8].empty()) {
    Fiche p;
    p.sexe = "H";
    p.role = "FATH";
    p.identite = std::string(c[8]).append(";").append(c[7]).append(";;;");
    p.texte = Forme_Courte(c[8], c[7]);
    if (!c[15].empty()) p.texte.append(kCrLf).append("OCCU \\").append(Coder_Cle(c[15]));
    pere = import.Nouvelle_Personne(p);
    import.Lier_Pere(n, pere);
  }
  if (!c[9].empty() || !c[10].empty()) {
    Fiche m;
    m.sexe = "F";
    m.role = "MOTH";
    m.identite = std::string(c[10]).append(";").append(c[9]).append(";;;");
    m.texte = Forme_Courte(c[10], c[9]);
    mere = import.Nouvelle_Personne(m);
    import.Lier_Mere(n, mere);
  }
  // A union needs both parents; one alone is only linked to the child.
  if (pere != 0 && mere != 0) import.Nouvelle_Union(pere, mere);
}

// Whether the base has room for the child, the parents and their union.
bool Place_Acte(const ChampsLigne& c) {
  const bool pere = !c[7].empty() || !c[8].empty(), mere = !c[9].empty() || !c[10].empty();
  // The bools add up as 0 or 1: an act with both parents needs three persons, one union and one
  // event, and a child alone needs one person and one event.
  return registres::Place_Suffisante(1 + pere + mere, pere && mere, 1);
}

}  // namespace

bool Importer_Baptême() { return Importer_Baptême(vb::InputBox(Lire_Message(kMsgParoisse))); }

bool Importer_Baptême(const std::string& saisie) {
  const std::string paroisse = registres::Stockable(saisie);
  // The earlier edition's transcriptions stop at the remark (11 fields): no
  // godparents, place detail or occupation.
  const size_t champs = EditionCourante().Programme() == Edition::Telvora99 ? 11 : 0;
  const registres::Genre genre{Convertir_CodeLibelle("CHR"), Decouper_LigneBapteme, Place_Acte, false, champs};
  // The parish is captured by reference, which holds because the import runs to its end inside
  // this call.
  return registres::Importer_Releve(genre, paroisse, [&](const ChampsLigne& c, int annee, int32_t jour, registres::Import& import) {
    Ecrire_Acte(c, paroisse, annee, jour, import);
  });
}
