// Input masks by their meaning: which character a field takes at each place, and whether letters are shown in upper case.
#pragma once

#include <QString>

class TextField;

namespace ui {

// A mask is a row of places: "#" a digit (no sign), "A" a letter or digit; ">" turns the letters
// of the places after it to upper case, "<" to lower case. The field takes at most one character
// per place; a typed character that its place refuses is refused. Text set from code is taken
// as it is. An empty mask takes everything.
void setInputMask(TextField* field, const QString& mask);

}  // namespace ui
