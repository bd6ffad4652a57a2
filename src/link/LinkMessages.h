// Where the device link's messages to the user go: the main window's notice or the modal box.
#pragma once

#include <QString>
#include <functional>

enum class LinkMessageKind {
  Notice,  // Window1::MyMsgBox; the caller goes on at once
  Modal,   // showModalMessage; the caller waits until it is dismissed
};

// Shows text to the user the given way. A notice needs the main window; without one it goes
// to the program's warning output. With a hook installed the hook receives every message
// instead, so tests see both kinds in order.
void showLinkMessage(LinkMessageKind kind, const QString& text);

// Installs the process-wide hook of showLinkMessage; an empty function removes it.
void setLinkMessageHook(std::function<void(LinkMessageKind kind, const QString& text)> hook);
