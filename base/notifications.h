// What the base procedures change in the windows goes out through this
// interface, which the main window implements: its caption, the recent-bases
// menu, the captions of the reference-person menu items, the person window's
// list of recent persons, the family chart's picture and generations. The
// hourglass and the execution frame go through the job host (platform/jobs.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

class BaseNotifications {
 public:
  virtual ~BaseNotifications() = default;
  // The main window's caption: the base's path or its title document's title.
  virtual void CaptionChanged(const std::string& /*caption*/) {}
  // The recent-bases model (BasesRecentes) changed: the menu shows it again.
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

// The recent-bases list of the File menu: five items, item 0 the most recent;
// Tag holds a base's full path, Caption its file name without folder and
// extension; Visible is false while the slot is empty. Rien2 is the separator
// before the items.
struct ElementHistorique {
  std::string Tag, Caption;
  bool Visible = false;
};

class HistoriqueBases {
 public:
  std::array<ElementHistorique, 5> MnuHisto;
  bool Rien2Visible = false;

  // Start-up: item n takes the base `chemin` read from the settings ("" leaves it).
  void Placer_Element(int n, const std::string& chemin);
  // A base was closed: it becomes item 0, the others moving down; false when
  // it already was item 0 (nothing changes).
  bool Placer_EnTete(const std::string& chemin);
  // Saves every item that is not empty as "Historique <k>" in "Defaut".
  void Sauver() const;
};

extern HistoriqueBases BasesRecentes;

// File name of a base path without its folder and its last 4 characters;
// "" when the path has no folder.
std::string Nom_Court(const std::string& chemin);
