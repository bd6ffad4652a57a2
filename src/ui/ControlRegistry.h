// A window's table of controls: by name, by name and index for control-array elements, and all of them in building order.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

#include "ui/Control.h"

class ControlRegistry {
public:
  struct Entry {
    QString name;
    int index;  // ui::kNoIndex for a control that is not an array element
    QObject* object;
  };

  // Registers object under name (and index). A name, or name and index, that is already taken
  // is a fault of the layout table and stops the program.
  void add(const QString& name, QObject* object, int index = ui::kNoIndex);

  // The control of that name, or of that name and index; nullptr when there is none.
  QObject* find(const QString& name) const;
  QObject* find(const QString& name, int index) const;

  template <class T>
  T* get(const QString& name) const {
    return qobject_cast<T*>(find(name));
  }
  template <class T>
  T* get(const QString& name, int index) const {
    return qobject_cast<T*>(find(name, index));
  }

  // Every control in building order.
  const std::vector<Entry>& entries() const { return m_entries; }
  int count() const { return static_cast<int>(m_entries.size()); }

  // Every control of kind T, array elements included, in building order.
  template <class T>
  QList<T*> all() const {
    QList<T*> found;
    for (const Entry& entry : m_entries)
      if (T* control = qobject_cast<T*>(entry.object)) found.append(control);
    return found;
  }

  // The visible controls (those with a place), in building order.
  QList<Control*> visualControls() const;

  // The handlers bound so far, each named after its control and event ("TabPanel1_Change"),
  // once per name however many array elements share it.
  void noteHandler(const QString& handlerName);
  const QStringList& boundHandlers() const { return m_handlers; }

private:
  std::vector<Entry> m_entries;
  QHash<QString, int> m_byName;
  QHash<QPair<QString, int>, int> m_byNameAndIndex;
  QStringList m_handlers;
};
