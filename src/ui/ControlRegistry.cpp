// Control look-up by name and index; the entries keep the building order.
#include "ui/ControlRegistry.h"

#include <QtGlobal>

// Stores a window's objects in one list and finds them through two hashes that hold positions in
// it. The position is taken before the append, so it is the new entry's slot, and it stays valid
// because entries are never removed or reordered. Plain names and indexed elements are kept apart:
// looking up a name alone does not find its elements.
void ControlRegistry::add(const QString& name, QObject* object, int index) {
  const int position = count();
  if (index == ui::kNoIndex) {
    if (m_byName.contains(name)) qFatal("Two controls are named %s", qPrintable(name));
    m_byName.insert(name, position);
  } else {
    const QPair<QString, int> key(name, index);
    if (m_byNameAndIndex.contains(key)) qFatal("Two elements %s(%d)", qPrintable(name), index);
    m_byNameAndIndex.insert(key, position);
  }
  m_entries.push_back({name, index, object});
}

QObject* ControlRegistry::find(const QString& name) const {
  const auto it = m_byName.constFind(name);
  return it == m_byName.cend() ? nullptr : m_entries[*it].object;
}

QObject* ControlRegistry::find(const QString& name, int index) const {
  const auto it = m_byNameAndIndex.constFind(QPair<QString, int>(name, index));
  return it == m_byNameAndIndex.cend() ? nullptr : m_entries[*it].object;
}

QList<Control*> ControlRegistry::visualControls() const {
  QList<Control*> found;
  for (const Entry& entry : m_entries)
    if (Control* control = dynamic_cast<Control*>(entry.object)) found.append(control);
  return found;
}

// Elements of an array share a handler name, so repeats are dropped and first-bound order is kept.
void ControlRegistry::noteHandler(const QString& handlerName) {
  if (!m_handlers.contains(handlerName)) m_handlers.append(handlerName);
}
