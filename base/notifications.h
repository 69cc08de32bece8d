// What the base procedures change in the windows goes out through this
// interface, which the main window implements: its caption, the recent-bases
// menu, the captions of the reference-person menu items, the person window's
// list of recent persons, the family chart's picture and generations. The
// hourglass and the execution frame go through the job host (platform/jobs.h).
#pragma once

#include <cstdint>
#include <string>

class BaseNotifications {
 public:
  virtual ~BaseNotifications() = default;
  // The main window's caption: the base's path or its title document's title.
  virtual void CaptionChanged(const std::string& /*caption*/) {}
  // The recent bases (HistoriqueBases) changed: the menu shows them again.
  virtual void RecentBasesChanged() {}
  // Caption of the menu item of reference person 1 or 2.
  virtual void ReferencePersonCaption(int /*reference*/, const std::string& /*caption*/) {}
  // The person window's recent persons (HistoriquePersonnes) all become 0.
  virtual void PersonHistoryCleared() {}
  // The picture of the family chart's background, from a file.
  virtual void BackgroundPicture(const std::string& /*path*/) {}
  // Generations shown on each side of the family chart.
  virtual void ChartGenerations(int16_t /*ascendantes*/, int16_t /*descendantes*/) {}
};

// The interface in use; without one installed, nothing is told.
BaseNotifications& Notifications();
// Installs one (nullptr: none); returns the previous one.
BaseNotifications* SetBaseNotifications(BaseNotifications* notifications);

struct MenuHistorique;

// A base was closed: it becomes item 0 of the recent bases, the others moving
// down (the oldest drops out); false when it already was item 0, and then
// nothing changes.
bool Placer_EnTete(MenuHistorique& menu, const std::string& chemin);
// Saves every item that is not empty as "Historique <k>" in "Defaut".
void Sauver_Historique(const MenuHistorique& menu);

// File name of a base path without its folder and its last 4 characters;
// "" when the path has no folder.
std::string Nom_Court(const std::string& chemin);
