#include "ui/main/entrees_fenetres.h"

int32_t PersonneCourante = 0;
int32_t RacineAscendants = 0;
int32_t RacineDescendants = 0;
bool RecalculAscendants = false;
bool RecalculDescendants = false;
int32_t PersonneRapport = 0;
int32_t PersonneChoisie = 0;
std::function<vb::Form*()> FenetreFiche;
