#include "ui/maintenance/frm_controle.h"

#include <charconv>
#include <exception>

#include <QTimer>
#include <QWidget>

#include "base/chemins.h"
#include "base/display_names.h"
#include "base/ranks.h"
#include "base/settings_general.h"
#include "common/fichier_ecrit.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/ui/centrage.h"
#include "platform/ui/form_ways.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/texts/traduire_feuille.h"

namespace {

// The inner size of the window.
constexpr double kLargeur = 8340, kHauteur = 5325;
// The border and the vertical scroll bar of a grid.
constexpr double kBordGrille = 330;
// The text file could not be written.
constexpr int32_t kMsgFichierImpossible = 2997;

int32_t Numero_Cellule(const std::string& texte) { return static_cast<int32_t>(vb::Val(texte)); }

std::string Joindre(const std::vector<int32_t>& personnes) {
  // Each number written where it goes: a check of a large base joins
  // millions of them.
  std::string texte(personnes.size() * 12, '\0');
  char* fin = texte.data();
  for (int32_t p : personnes) {
    if (fin != texte.data()) *fin++ = ' ';
    fin = std::to_chars(fin, fin + 11, p).ptr;
  }
  texte.resize(static_cast<size_t>(fin - texte.data()));
  return texte;
}

}  // namespace

FrmControle::FrmControle() : vb::Form("FrmControle", true) {
  SetCaption("Contrôle");
  // The frame's borders are known once the window is shown (Form_Activate).
  Move(0, 0, kLargeur + 120, kHauteur + 420);
  GrdAno.Move(0, 0, 4470, 5295);
  GrdAno.SetCols(4);
  GrdAno.SetFixedRows(1);
  GrdAno.SetFixedCols(1);
  LblAno.Move(4470, 0, 3855, 435);
  LblAno.SetWordWrap(true);
  GrdFiche.Move(4440, 405, 3885, 4560);
  GrdFiche.SetCols(2);
  GrdFiche.SetFixedRows(0);
  GrdFiche.SetFixedCols(0);
  // The name column takes the grid's width: a longer name is cut rather
  // than scrolled to.
  GrdFiche.SetScrollBars(vb::flexScrollBarVertical);
  CmdEcarter.Move(4440, 4920, 1455, 375);
  CmdEcarter.SetCaption("Écarter");
  CmdTexte.Move(5880, 4920, 1215, 375);
  CmdTexte.SetCaption("Fichier Texte");
  CmdQuitter.Move(7080, 4920, 1215, 375);
  CmdQuitter.SetCaption("Quitter");
  for (vb::CommandButton* b : {&CmdEcarter, &CmdTexte, &CmdQuitter}) b->SetEnabled(false);
  SetKeyPreview(true);
  comptes_ = new QTimer(client());
  comptes_->setSingleShot(true);
  QObject::connect(comptes_, &QTimer::timeout, client(), [this] { Montrer_Nombres(); });

  GrdAno.Click = [this] { GrdAno_Click(); };
  GrdFiche.Click = [this] { GrdFiche_Click(); };
  GrdFiche.KeyDown = [this](int& k, int s) { GrdFiche_KeyDown(k, s); };
  GrdFiche.DblClick = [this] { GrdFiche_DblClick(); };
  CmdEcarter.Click = [this] { CmdEcarter_Click(); };
  CmdTexte.Click = [this] { CmdTexte_Click(); };
  CmdQuitter.Click = [this] { CmdQuitter_Click(); };
}

void FrmControle::Form_Load() {
  textes::Traduire_Feuille(*this);
  vb::Centrer_DansCadre(*this);
  const bool ancienne = EditionCourante().Programme() == Edition::Telvora99;
  GrdAno.SetColWidth(0, 1);
  GrdAno.SetColWidth(1, TextWidth(ancienne ? "9999" : "999999"));
  GrdAno.SetColWidth(2, GrdAno.Width() - TextWidth(ancienne ? "9999999" : "99999999"));
  GrdAno.SetColWidth(3, 1);
  GrdFiche.SetColWidth(0, 1);
  // The name column fills the grid within its border and scroll bar.
  GrdFiche.SetColWidth(1, GrdFiche.Width() - kBordGrille);
  GrdAno.SetRows(2);
  genres_.assign(1, Genre{});
  GrdAno.SetTextMatrix(0, 1, "Nb.");
  GrdFiche.SetRows(0);
}

// Once shown, the window takes its design size inside its frame, centred.
void FrmControle::Form_Activate() {
  if (dimensionnee_ || !Visible()) return;
  dimensionnee_ = true;
  Move(Left(), Top(), kLargeur + (Width() - ScaleWidth()), kHauteur + (Height() - ScaleHeight()));
  vb::Centrer_DansCadre(*this);
}

// ---- what the check calls ------------------------------------------------

void FrmControle::Vider_Anomalies() {
  GrdAno.SetRows(1);
  genres_.clear();
}

void FrmControle::Ajouter_Anomalie(const int32_t& message, const int32_t& personne) {
  // The user's current rows stay where they are: a dismissal made while the
  // check runs acts on the row the user picked.
  for (size_t i = 0; i < genres_.size(); ++i) {
    Genre& g = genres_[i];
    if (g.message != message) continue;
    ++g.nombre;
    g.personnes.push_back(personne);
    g.cellule_a_jour = false;
    // The count shows at the next turn of the event loop: the check yields
    // to it every few milliseconds, and reports come by the thousand.
    g.nombre_a_jour = false;
    if (!comptes_->isActive()) comptes_->start(0);
    return;
  }
  genres_.push_back(Genre{message, 1, {personne}, true, true});
  GrdAno.AddItem(vb::Str(message).append("\t1\t").append(Lire_Message(message)).append("\t").append(std::to_string(personne)));
}

void FrmControle::Montrer_Nombres() {
  for (size_t i = 0; i < genres_.size(); ++i) {
    Genre& g = genres_[i];
    if (g.nombre_a_jour) continue;
    GrdAno.SetTextMatrix(static_cast<int>(i) + 1, 1, std::to_string(g.nombre));
    g.nombre_a_jour = true;
  }
}

void FrmControle::Fin_Controle() {
  comptes_->stop();
  Montrer_Nombres();
  for (int r = 1; r < GrdAno.Rows(); ++r) Publier(r);
  CmdQuitter.SetEnabled(true);
  CmdTexte.SetEnabled(true);
}

std::string FrmControle::Liste_Personnes(int r) const {
  if (r < 1 || r > static_cast<int>(genres_.size())) return {};
  return Joindre(genres_[static_cast<size_t>(r) - 1].personnes);
}

void FrmControle::Publier(int r) {
  Genre& g = genres_[static_cast<size_t>(r) - 1];
  if (g.cellule_a_jour) return;
  GrdAno.SetTextMatrix(r, 3, Joindre(g.personnes));
  g.cellule_a_jour = true;
}

// ---- the user ------------------------------------------------------------

void FrmControle::GrdAno_Click() {
  const int r = GrdAno.Row();
  if (r < 1 || GrdAno.TextMatrix(r, 0).empty()) return;
  LblAno.SetCaption(GrdAno.TextMatrix(r, 2));
  const Genre& g = genres_[static_cast<size_t>(r) - 1];
  std::vector<std::string> lignes;
  lignes.reserve(g.personnes.size());
  for (int32_t p : g.personnes) lignes.push_back(std::to_string(p).append("\t").append(Nom_DatesVie(p)));
  GrdFiche.SetRows(0);
  GrdFiche.AddItems(lignes);
  CmdEcarter.SetEnabled(false);
}

void FrmControle::GrdFiche_Click() { CmdEcarter.SetEnabled(true); }

void FrmControle::GrdFiche_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode == vb::vbKeyDelete) CmdEcarter_Click();
}

void FrmControle::CmdEcarter_Click() {
  if (GrdFiche.Rows() == 0) return;
  const int32_t n = Numero_Cellule(GrdFiche.TextMatrix(GrdFiche.Row(), 0));
  if (GrdFiche.Rows() < 2)
    GrdFiche.SetRows(0);
  else
    GrdFiche.RemoveItem(GrdFiche.Row());
  // The kind acted on is the current row of GrdAno; the header or a row
  // emptied before has no count to lower.
  const int r = GrdAno.Row();
  if (r < 1 || genres_[static_cast<size_t>(r) - 1].message == 0) return;
  Genre& g = genres_[static_cast<size_t>(r) - 1];
  --g.nombre;
  g.nombre_a_jour = true;
  GrdAno.SetTextMatrix(r, 1, std::to_string(g.nombre));
  if (g.nombre == 0) {
    if (GrdAno.Rows() > 2) {
      GrdAno.RemoveItem(r);
      genres_.erase(genres_.begin() + (r - 1));
    } else {
      for (int c = 0; c < 4; ++c) GrdAno.SetTextMatrix(r, c, "");
      g = Genre{};
    }
    return;
  }
  std::erase(g.personnes, n);
  g.cellule_a_jour = false;
  Publier(r);
}

void FrmControle::GrdFiche_DblClick() {
  if (GrdFiche.Rows() == 0) return;
  const int32_t n = Numero_Cellule(GrdFiche.TextMatrix(GrdFiche.Row(), 0));
  // A person deleted or merged away since the run is not opened.
  if (n == 0 || Personne_Valide(n) == 0) return;
  Ouvrir_FichePersonne(n);
}

void FrmControle::CmdTexte_Click() {
  const bool ancienne = EditionCourante().Programme() == Edition::Telvora99;
  NomFichier = vb::JoinPath(DossierTravail, std::string(NomBase).append(ancienne ? ".TXT" : ".txt"));
  const std::string echec = Remplacer_Param1(Lire_Message(kMsgFichierImpossible), NomFichier);
  vb::TextWriter fichier;
  try {
    fichier.Open(NomFichier, false, true);
  } catch (const std::exception&) {
    vb::MsgBox(echec, vb::vbOKOnly);
    return;
  }
  // Once the file is open, a row or an entry that cannot be read is left
  // out and the rest is written.
  auto ecrire = [&](auto&& ligne) {
    try {
      fichier.Print(ligne());
    } catch (const std::exception&) {
    }
  };
  for (int r = 1; r < GrdAno.Rows(); ++r) {
    ecrire([&] { return GrdAno.TextMatrix(r, 2); });
    for (int32_t p : genres_[static_cast<size_t>(r) - 1].personnes)
      ecrire([&] { return std::to_string(p).append(" - ").append(Nom_DatesVie(p)); });
    ecrire([] { return std::string(); });
  }
  // The file replaces the previous one only once it is whole.
  try {
    fichier.Close();
  } catch (const std::exception&) {
    vb::MsgBox(echec, vb::vbOKOnly);
    return;
  }
  Ouvrir_AvecBureau(NomFichier);
}

void FrmControle::CmdQuitter_Click() { Unload(); }

void FrmControle::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != 27) return;
  DemandeArret = true;
  vb::DoEvents();
  Unload();
}

void Enregistrer_FenetreControle() {
  vb::RegisterForm("FrmControle", [] { return new FrmControle; });
  Fenetre_Anomalies = [](bool amener) -> ListeAnomalies* {
    vb::Form* f = amener ? vb::BringForward("FrmControle") : vb::LoadedDefaultForm("FrmControle");
    return f ? static_cast<FrmControle*>(f) : nullptr;
  };
}
