#pragma once
// The text of the "Parameter Data Dialog": the battle's whole parameter table
// with the title's nations, the weapons with their loads and damage, and the
// scheduled weather, as fixed-width columns with tab stops. Lines end with a
// carriage return and a line feed, as the dialog's text box expects. Plain
// text, no window library, so the editors and tests build it too.

#include <string>

class Forces;

// Reads the battle's table, scale, season, weapon list and damage tables and
// the installed title's nations; changes nothing.
std::string BuildParameterText(const Forces& game);
