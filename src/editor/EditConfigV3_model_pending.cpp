// The settings editor's open event and initial read, not built yet: the editor opens with the form as designed.
#include "editor/EditConfigV3.h"

void EditConfigV3::Event_Open() {}

void EditConfigV3::QueryTimer_Action(Timer*) {}
