// What the other areas call of the settings editor.
#pragma once

class QDialog;

namespace EditorOps {

// The settings editor window (EditConfigV3): the open one, or a new one created and opened.
// nullptr while the editor does not provide it.
QDialog* editConfigV3();

}  // namespace EditorOps
