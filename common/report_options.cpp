#include "common/report_options.h"

int16_t Implexe = 0;
int32_t ProprietaireAscDesc = 0;
int16_t ModeSite = 0;
int32_t PersonneRapport = 0;
