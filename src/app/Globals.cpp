// The status-text helper of the shared state.
#include "app/Globals.h"

#include "platform/Waits.h"

namespace Globals {

void SetStatusText(const QString& text, bool verboseOnly) {
  if (!verboseOnly || m_Verbose) {
    m_StatusMsg = text;
    m_StatusLog.append(text);
  }
  runEventsOnce();
}

}  // namespace Globals
