// What the other areas call of the settings editor.
#include "editor/EditorOps.h"

#include "editor/EditConfigV3.h"

QDialog* EditorOps::editConfigV3() { return EditConfigV3::instance(); }
