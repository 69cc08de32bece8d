#include "exchange/fin_export.h"

std::string ErreurExport;
