#pragma once

#include "platform/menu/MenuTemplate.h"

#include <QString>

namespace resources {

// Menu 128 of Vesk View.
const platform::MenuTemplate& AnalyserMenu();

// The analyser's string table: the status-bar indicators 1 to 5, the application title 57344 and
// the document string 128; an empty string for an id it does not hold.
QString AnalyserString(int id);

} // namespace resources
