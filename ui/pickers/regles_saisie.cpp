/*
 * Applies the entry rules to text fields: capitals, day-month wording, year checks and selection.
 * The functions on strings decide; those on text boxes read a box, apply them and write the result
 * back. Before a save, a year typed in the day box is first moved to its own box, then the year is
 * checked, then the day against that year. A text that cannot be read as a day and month is left
 * alone rather than refused.
 */
#include "ui/pickers/regles_saisie.h"

#include <cstdint>

#include "common/date_display.h"
#include "common/dates.h"
#include "common/folding.h"
#include "common/message.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/strings.h"
#include "platform/ui/basic_controls.h"

std::string Convertir_Casse(const std::string& texte, const std::string& reglage, const std::string& genre) {
  if (reglage == "1") return vb::UCase(texte);
  if (reglage == "2") return Mettre_Initiales(texte, genre);
  return texte;
}

void Convertir_EnSaisie(vb::TextBox& boite, const std::string& reglage, const std::string& genre) {
  const long p = boite.SelStart();
  const std::string texte = boite.Text();
  // While typing goes on at the end, nothing is converted; that is left to the conversion on
  // leaving.
  if (p >= static_cast<long>(texte.size())) return;
  const std::string converti = Convertir_Casse(texte, reglage, genre);
  if (converti == texte) return;
  boite.SetText(converti);
  boite.SetSelStart(p);
}

void Convertir_EnSortie(vb::TextBox& boite, const std::string& reglage, const std::string& genre,
                        bool garderCurseur) {
  const long p = boite.SelStart();
  const std::string converti = Convertir_Casse(boite.Text(), reglage, genre);
  if (converti == boite.Text()) return;
  boite.SetText(converti);
  if (garderCurseur) boite.SetSelStart(p);
}

std::string Reecrire_JourMois(const std::string& texte) {
  const std::string s = Ordonner_JourMois(texte);
  if (s.empty()) return texte;
  // The day and month alone are tested in the year 2000, so that the 29th
  // of February passes; the year goes where the date order puts it.
  const std::string essai = OrdreDate.rfind("yyyy", 0) == 0 ? "2000/" + s : s + "/2000";
  int32_t jour = 0;
  // A text without a slash after ordering, or one that matches no day, such as "31/2", is returned
  // as typed.
  if (s.find('/') == std::string::npos || !Lire_DateSysteme(essai, jour)) return texte;
  int annee = 0, mois = 0, quantieme = 0;
  vb::YmdOfDay(jour, annee, mois, quantieme);
  // " dd mmmm " with the catalogue's month names.
  const std::string forme = std::string(" ") + (quantieme < 10 ? "0" : "") + std::to_string(quantieme) + " " +
                            Lire_Message(730 + mois - 1) + " ";
  return vb::Trim(Traduire_DateTexte(Normaliser_Majuscules(forme)));
}

void Reecrire_JourMois(vb::TextBox& boite) {
  const std::string nouveau = Reecrire_JourMois(boite.Text());
  if (nouveau != boite.Text()) boite.SetText(nouveau);
}

namespace {

constexpr int kMsgAnneeDifferente = 2975;  // the day-month box and the year box hold two years
constexpr int kMsgJourInexistant = 2976;   // a day the month does not have
constexpr int kMsgAnneeInvalide = 2925;    // a year box that holds no year

// The length limits also protect the callers' std::stoi, which would throw on an empty text or an
// overflow.
bool Chiffres(const std::string& s, size_t min, size_t max) {
  if (s.size() < min || s.size() > max) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

bool Lire_JourMois(const std::string& texte, int& jour, int& mois) {
  const std::string t = vb::Trim(Normaliser_Majuscules(Remplacer_Premier(vb::Trim(texte))));
  const size_t sep = t.find_first_of("/ ");
  if (sep == std::string::npos) return false;
  // For "12/03/1850" the month part is "03/1850", which is neither one or two digits nor a month
  // name, so the text is refused.
  const std::string d = t.substr(0, sep), m = vb::Trim(t.substr(sep + 1));
  if (!Chiffres(d, 1, 2)) return false;
  mois = 0;
  if (Chiffres(m, 1, 2)) {
    mois = std::stoi(m);
  } else {
    // Month names are messages 730 to 741, compared in the same normalised form as the input; May,
    // k = 5, reads 734.
    for (int k = 1; k <= 12 && mois == 0; ++k)
      if (m == Normaliser_Majuscules(Lire_Message(730 + k - 1))) mois = k;
  }
  jour = std::stoi(d);
  // The upper limit of the day is not tested here: "45/3" is read, and JourMois_Existe then finds
  // that it does not exist.
  return mois >= 1 && mois <= 12 && jour >= 1;
}

bool Separer_Annee(const std::string& texte, std::string& jourMois, std::string& annee) {
  const std::string t = vb::Trim(texte);
  const size_t sep = t.find_last_of("/ ");
  // "12/3" stops here, as "3" is too short for a year, while "12/03/1850" splits into "12/03" and
  // "1850". The outputs are set only on success.
  if (sep == std::string::npos || !Chiffres(t.substr(sep + 1), 3, 4)) return false;
  int jour = 0, mois = 0;
  if (!Lire_JourMois(t.substr(0, sep), jour, mois)) return false;
  jourMois = vb::Trim(t.substr(0, sep));
  annee = t.substr(sep + 1);
  return true;
}

bool JourMois_Existe(const std::string& texte, const std::string& annee) {
  int jour = 0, mois = 0;
  if (!Lire_JourMois(texte, jour, mois)) return true;
  const std::string a = vb::Trim(annee);
  // 2000 is a leap year, so 29 February passes with an empty or partly unknown year such as
  // "185?", while 1900 refuses it.
  const int an = Chiffres(a, 3, 4) && std::stoi(a) >= 100 ? std::stoi(a) : 2000;
  return vb::IsValidYmd(an, mois, jour);
}

void Prendre_Annee(vb::TextBox& jour, vb::TextBox& annee) {
  std::string jourMois, an;
  if (!Separer_Annee(jour.Text(), jourMois, an)) return;
  const std::string actuelle = vb::Trim(annee.Text());
  // The question comes only when the box holds a different year. On No that year stays and the
  // typed one is dropped, since the day box is cut down in either case.
  if (actuelle.empty() || actuelle == an ||
      vb::MsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(kMsgAnneeDifferente), an), actuelle),
                 vb::vbYesNo + vb::vbQuestion) == vb::vbYes)
    annee.SetText(an);
  jour.SetText(jourMois);
  Reecrire_JourMois(jour);
}

bool Annee_Valide(const std::string& annee) {
  const std::string a = vb::Trim(annee);
  if (a.empty()) return true;
  if (a[0] == '-') return Chiffres(a.substr(1), 1, 3);
  if (a.size() > 4) return false;
  // Digits, then unknown digits only.
  const size_t inconnus = a.find('?');
  if (inconnus == std::string::npos) return Chiffres(a, 1, 4);
  return inconnus > 0 && Chiffres(a.substr(0, inconnus), 1, 3) &&
         a.find_first_not_of('?', inconnus) == std::string::npos;
}

bool Verifier_Annee(vb::TextBox& annee) {
  if (Annee_Valide(annee.Text())) return true;
  vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgAnneeInvalide), vb::Trim(annee.Text())), vb::vbExclamation);
  annee.SetFocus();
  return false;
}

bool Verifier_JourMois(vb::TextBox& jour, vb::TextBox& annee) {
  // Done first, so that a year typed with the day can be the one checked below and used for 29
  // February.
  Prendre_Annee(jour, annee);
  if (!Verifier_Annee(annee)) return false;
  if (JourMois_Existe(jour.Text(), annee.Text())) return true;
  const std::string date = vb::Trim(vb::Trim(jour.Text()) + " " + vb::Trim(annee.Text()));
  vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgJourInexistant), date), vb::vbExclamation);
  jour.SetFocus();
  return false;
}

void Selectionner_EnEntree(vb::TextBox& boite) {
  const long longueur = static_cast<long>(boite.Text().size());
  const long p = boite.SelStart();
  if (p != 0 && p < longueur) return;
  boite.SetSelStart(0);
  boite.SetSelLength(longueur);
}
