// Where the device link's messages to the user go: the main window's notice or the modal box.
#pragma once

#include <QString>
#include <functional>

enum class LinkMessageKind {
  Notice,  // the main window's message window; the caller goes on at once
  Modal,   // the toolkit's modal message box; the caller waits until it is dismissed
};

// Shows text to the user the given way. With a hook installed the hook receives it instead.
void showLinkMessage(LinkMessageKind kind, const QString& text);

// Installs the process-wide hook of showLinkMessage; an empty function removes it.
void setLinkMessageHook(std::function<void(LinkMessageKind kind, const QString& text)> hook);
