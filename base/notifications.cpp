#include "base/notifications.h"

#include "platform/settings.h"

HistoriqueBases BasesRecentes;

namespace {
BaseNotifications g_silence;
BaseNotifications* g_notifications = nullptr;
}  // namespace

BaseNotifications& Notifications() { return g_notifications ? *g_notifications : g_silence; }

BaseNotifications* SetBaseNotifications(BaseNotifications* notifications) {
  BaseNotifications* previous = g_notifications;
  g_notifications = notifications;
  return previous;
}

std::string Nom_Court(const std::string& chemin) {
  size_t sep = chemin.find_last_of("/\\");
  if (sep == std::string::npos) return {};
  std::string nom = chemin.substr(sep + 1);
  return nom.size() > 4 ? nom.substr(0, nom.size() - 4) : std::string();
}

void HistoriqueBases::Placer_Element(int n, const std::string& chemin) {
  if (chemin.empty() || n < 0 || n > 4) return;
  if (n == 0) Rien2Visible = true;
  MnuHisto[n].Tag = chemin;
  if (chemin.find_last_of("/\\") != std::string::npos) {
    MnuHisto[n].Caption = Nom_Court(chemin);
    MnuHisto[n].Visible = true;
  }
}

bool HistoriqueBases::Placer_EnTete(const std::string& chemin) {
  if (MnuHisto[0].Tag == chemin) return false;
  std::string court = Nom_Court(chemin);
  for (int k = 1; k <= 4; ++k) {
    if (MnuHisto[k].Tag != chemin) continue;
    for (int j = k - 1; j >= 0; --j) {
      MnuHisto[j + 1].Tag = MnuHisto[j].Tag;
      MnuHisto[j + 1].Caption = MnuHisto[j].Caption;
    }
    MnuHisto[0].Tag = chemin;
    MnuHisto[0].Caption = court;
    return true;
  }
  for (int j = 3; j >= 0; --j) {
    if (MnuHisto[j].Tag.empty()) continue;
    MnuHisto[j + 1].Tag = MnuHisto[j].Tag;
    MnuHisto[j + 1].Caption = MnuHisto[j].Caption;
    MnuHisto[j + 1].Visible = true;
  }
  if (!MnuHisto[0].Visible) {
    MnuHisto[0].Visible = true;
    Rien2Visible = true;
  }
  MnuHisto[0].Tag = chemin;
  MnuHisto[0].Caption = court;
  return true;
}

void HistoriqueBases::Sauver() const {
  vb::SettingsBatch lot;
  for (int k = 0; k <= 4; ++k)
    if (!MnuHisto[k].Tag.empty())
      vb::SaveSetting("Telvora", "Defaut", "Historique " + std::to_string(k), MnuHisto[k].Tag);
}
