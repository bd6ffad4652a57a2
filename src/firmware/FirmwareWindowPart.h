// The Firmware page's part of the main window: the firmware folder, the version check, the download roads and the firmware load.
#pragma once

#include <QString>
#include <QStringList>

#include "core/Window1Controls.h"

class FirmwareWindowPart : public virtual Window1Controls {
public:
  // ---- control event handlers ----
  bool FolderPath_KeyDown(TextField* sender, const QString& key);
  void DefaultButton_Action(PushButton* sender);
  void Browse_Action(PushButton* sender);
  void GetRevButton_Action(PushButton* sender);
  void CopyNewFilesButton_Action(PushButton* sender);
  void SendQLX3742Button_Action(PushButton* sender);
  void MyShell_Completed(Shell* sender);
  void MyShell_DataAvailable(Shell* sender);

  // ---- own methods ----
  void Checklocalfiles();
  bool CheckQLX3742Version();
  void GetRevisions();
  bool HasRequiredFiles();
  QString GetNewestVersion(const QString& prefix, const QStringList& names, qint64& position);
  bool LoadMcu();
  void DoMacDownload();
  void DoDownLoad();
  bool cURLGetNewVersion(const QStringList& names, const QString& prefix, const QString& extension);
  void CheckFolderPath();
  void CheckNewVersion() override;

  // ---- properties ----
  bool bConnected = false;
  QString hmcuVersion;
  bool bGettingDIR = false;
  QString strFileName;
};
