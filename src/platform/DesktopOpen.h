// Opening a document with the desktop's own program (xdg-open), with a hook for tests.
#pragma once

#include <QString>

#include <functional>

// Starts xdg-open on path, detached: it is handed over as one argument, never through a shell,
// and nothing waits for it. False when the command could not be started. With a hook
// installed, the hook receives the path instead and its answer is returned.
bool openWithDesktop(const QString& path);

// Installs the process-wide hook of openWithDesktop; an empty function removes it.
void setDesktopOpenHook(std::function<bool(const QString& path)> hook);
