#pragma once
// The text of Help ▸ About: the program's name and version, and every library it uses with its
// licence.

#include <QString>

namespace morivane {

// Rich text (the about box shows it as such).
QString AboutText();

}  // namespace morivane
