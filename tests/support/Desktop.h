// The desktop the tests see: one screen large enough that every window stays where it was
// placed, unless a test lays out screens of its own for as long as a ScreenLayout lives.
#pragma once

#include <QList>
#include <QRect>

#include "platform/Placement.h"

namespace uitest {

// Far larger than any place the tests give, so that the windows' own placing is what they see.
inline const ScreenArea kRoomyScreen{QRect(-8000, -8000, 16000, 16000), QRect(-8000, -8000, 16000, 16000)};

inline void useRoomyDesktop() {
  setScreenAreasHook([] { return QList<ScreenArea>{kRoomyScreen}; });
}

class ScreenLayout {
public:
  explicit ScreenLayout(QList<ScreenArea> screens) {
    setScreenAreasHook([screens] { return screens; });
  }
  ~ScreenLayout() { useRoomyDesktop(); }
  ScreenLayout(const ScreenLayout&) = delete;
  ScreenLayout& operator=(const ScreenLayout&) = delete;
};

}  // namespace uitest
