/*
 * Sorts the exception being handled by throwing it again, so it must be called from inside a catch
 * block.
 */
#include "exchange/fin_export.h"

#include <new>

#include "platform/runtime.h"

std::string ErreurExport;

FinExport Fin_SurException() {
  try {
    throw;
  } catch (const ArretExport&) {
    // ErreurExport is left as it was.
    return FinExport::Arretee;
  } catch (const vb::RuntimeError& e) {
    ErreurExport = e.description();
    return FinExport::Echec;
  } catch (const std::bad_alloc&) {
    ErreurExport = "mémoire insuffisante";
    return FinExport::Echec;
  }
}
