// The shared-instance accessor of a window class: at most one live window per class.
#pragma once

#include <QObject>
#include <QPointer>

// W publishes itself in its constructor, before its open handler runs, so code reached from
// the open handler finds the window being opened; it forgets itself when it closes. The
// pointer is guarded, so a window deleted without forgetting reads as absent.
template <class W>
class SharedInstance {
public:
  // The published window; creates `new W()` when there is none. A call made while W's
  // constructor runs but before it has published returns nullptr rather than a second window.
  static W* get() {
    if (s_instance || s_creating) return s_instance.data();
    s_creating = true;
    W* created = nullptr;
    try {
      created = new W();
    } catch (...) {
      s_creating = false;
      throw;
    }
    s_creating = false;
    if (!s_instance) s_instance = created;
    return s_instance.data();
  }

  // The published window, or nullptr; never creates one.
  static W* existing() { return s_instance.data(); }

  // Makes w the shared instance.
  static void publish(W* w) { s_instance = w; }

  // Drops w when it is the shared instance; another window stays published.
  static void forget(W* w) {
    if (s_instance == w) s_instance = nullptr;
  }

private:
  static inline QPointer<W> s_instance;
  static inline bool s_creating = false;
};
