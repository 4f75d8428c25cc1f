/*
 * Builds the error shared by the lookup templates, naming table and key.
 */
#include "config/TableLookup.h"

void ThrowMissingRow(std::string_view table, std::string_view what) {
  throw MissingRowError("Config table \"" + std::string(table) + "\" has no row for " + std::string(what));
}
