// The preference keys of the start-up and the shutdown.
#include "app/ShellSettings.h"

#include "app/Window1.h"
#include "config/ConfigState.h"
#include "core/EasyPrefs.h"
#include "core/Globals.h"
#include "faultlog/FaultLogState.h"
#include "firmware/FirmwareState.h"
#include "link/LinkState.h"

namespace Settings {
namespace {
// Numbers start at 1: macroKey(3, "Button") gives "Macro3Button", whose caption sits at list index
// 2.
QString macroKey(int number, const char* kind) {
  return QStringLiteral("Macro") + QString::number(number) + QLatin1String(kind);
}
}  // namespace

// EasyPrefs::InitPrefFile must have run before, as in Event_Open().
void readStartupSettings(Window1& window) {
  using namespace EasyPrefs;
  Globals::m_PortField = GetPrefString("PortField", kDefaultPortField);
  Globals::m_PortCheck = GetPrefBoolean("PortCheck", false);
  // No port is chosen yet. openLinkAtStartup() sets the index by looking for m_portName among the
  // ports present, since a port's place in that list can change between starts.
  window.m_Port = -1;
  window.m_portName = GetPrefString("PortName", QString());
  // Empty means no folder was saved; createDataFolders() then fills in this one and the
  // configuration folder, so it has to run after this.
  Globals::m_FolderPath = GetPrefString("FolderPath", QString());
  Globals::m_ConfigFolderPath = GetPrefString("ConfigFolderPath", QString());
  Globals::m_FaultFolderPath = GetPrefString("FaultFolderPath", QString());
  Globals::m_Verbose = GetPrefBoolean("Verbose", false);
  Globals::m_Networked = GetPrefBoolean("Network", false);
  Globals::m_IP = GetPrefString("NetworkIP", kDefaultNetworkIP);
  Globals::m_PortNum = GetPrefNumber("NetworkPort", kDefaultNetworkPort);
  const qint64 tab = GetPrefNumber("Tab", 0);
  Globals::m_TabPanel = tab >= 0 && tab < Globals::kPageCount ? tab : 0;
  Globals::m_FirmwareStatus = QStringLiteral("Unknown");
  Globals::m_AdvancedMode = GetPrefBoolean("AdvancedMode", false);
  // Appending relies on the lists being empty: a second call would put its values at 16 to 31,
  // while readers of 0 to 15 kept the old ones.
  for (int n = 1; n <= kMacroCount; ++n)
    window.mCommandMacroButtonText.append(
        GetPrefString(macroKey(n, "Button"), QStringLiteral("Macro ") + QString::number(n)));
  for (int n = 1; n <= kMacroCount; ++n)
    window.mCommandMacroCommandText.append(GetPrefString(macroKey(n, "Command"), QString()));
}

void storeShutdownSettings(const Window1& window, const QRect& geometry) {
  using namespace EasyPrefs;
  SetPrefBoolean("PortCheck", Globals::m_PortCheck);
  SetPrefString("PortField", Globals::m_PortField);
  SetPrefNumber("winLEFT", geometry.left());
  SetPrefNumber("winWIDTH", geometry.width());
  SetPrefNumber("winTOP", geometry.top());
  SetPrefNumber("winHEIGHT", geometry.height());
  // Otherwise the key is left alone, not set to 0: that would erase an agreement from an earlier
  // run and show the terms again.
  if (window.m_Agree) SetPrefNumber("First", 1);
  SetPrefNumber("Tab", Globals::m_TabPanel);
  SetPrefString("FolderPath", Globals::m_FolderPath);
  SetPrefString("ConfigFolderPath", Globals::m_ConfigFolderPath);
  SetPrefString("FaultFolderPath", Globals::m_FaultFolderPath);
  SetPrefNumber("Port", window.m_Port);
  SetPrefString("PortName", window.m_portName);
  SetPrefBoolean("Verbose", Globals::m_Verbose);
  SetPrefBoolean("AdvancedMode", Globals::m_AdvancedMode);
  // value() yields an empty string past the end of the list, so a short list still writes all
  // sixteen keys.
  for (int i = 0; i < kMacroCount; ++i)
    SetPrefString(macroKey(i + 1, "Button"), window.mCommandMacroButtonText.value(i));
  for (int i = 0; i < kMacroCount; ++i)
    SetPrefString(macroKey(i + 1, "Command"), window.mCommandMacroCommandText.value(i));
}

}  // namespace Settings
