// The settings editor, not built yet: it opens nothing until its area replaces this file.
#include "editor/EditorOps.h"

QDialog* EditorOps::editConfigV3() { return nullptr; }
