// The toolkit's modal message box: a text and an OK button; the caller waits until it is dismissed.
#pragma once

#include <QString>

#include <functional>

// Shows text in a modal message box over the active window and returns once the user has
// pressed OK. Counts as busy while it is shown. With a hook installed, the hook receives the
// text instead and no box appears.
void showModalMessage(const QString& text);

// Installs the process-wide hook of showModalMessage; an empty function removes it.
void setModalMessageHook(std::function<void(const QString& text)> hook);
