/*
 * Holds the interface through which the base procedures reach the windows, with a do-nothing
 * object behind it so that callers need no null test. It also reorders and saves the five recent
 * bases, path in Tag and short name in Caption.
 */
#include "base/notifications.h"

#include "base/settings_general.h"
#include "platform/settings.h"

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
  // A name of 4 characters or fewer gives "" too; "/bases/famille.tvd" gives "famille".
  return nom.size() > 4 ? nom.substr(0, nom.size() - 4) : std::string();
}

bool Placer_EnTete(MenuHistorique& menu, const std::string& chemin) {
  auto& items = menu.elements;
  if (items[0].Tag == chemin) return false;
  std::string court = Nom_Court(chemin);
  for (int k = 1; k <= 4; ++k) {
    if (items[k].Tag != chemin) continue;
    // Runs downward so that each item is copied before it is overwritten: with k = 2, item 1 goes
    // to 2, then 0 to 1.
    for (int j = k - 1; j >= 0; --j) {
      items[j + 1].Tag = items[j].Tag;
      items[j + 1].Caption = items[j].Caption;
    }
    items[0].Tag = chemin;
    items[0].Caption = court;
    return true;
  }
  // A path not yet listed: item 3 overwrites item 4, and empty items are skipped so that no blank
  // entry is shown.
  for (int j = 3; j >= 0; --j) {
    if (items[j].Tag.empty()) continue;
    items[j + 1].Tag = items[j].Tag;
    items[j + 1].Caption = items[j].Caption;
    items[j + 1].Visible = true;
  }
  if (!items[0].Visible) {
    items[0].Visible = true;
    menu.separateurVisible = true;
  }
  items[0].Tag = chemin;
  items[0].Caption = court;
  return true;
}

void Sauver_Historique(const MenuHistorique& menu) {
  vb::SettingsBatch lot;
  for (int k = 0; k <= 4; ++k)
    if (!menu.elements[k].Tag.empty())
      vb::SaveSetting("Telvora", "Defaut", "Historique " + std::to_string(k), menu.elements[k].Tag);
}
