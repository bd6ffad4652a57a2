// The document viewer.
#include "app/LicenseView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include "app/DialogParts.h"
#include "app/Globals.h"
#include "firmware/FirmwareState.h"
#include "platform/DesktopOpen.h"
#include "platform/ModalMessage.h"
#include "platform/Placement.h"
#include "platform/RtfReader.h"

namespace {
constexpr QSize kWindowSize(765, 503);
constexpr int kButtonHeight = 30;

QRect frontWindowArea() {
  if (const QWidget* front = QApplication::activeWindow()) return front->geometry();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->availableGeometry();
  return QRect();
}
}  // namespace

LicenseView* LicenseView::instance() { return sharedDialog<LicenseView>(); }

LicenseView::LicenseView()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QString());
  setFixedSize(kWindowSize);
  m_text = new QTextEdit(this);
  m_text->setGeometry(13, 14, 739, 438);
  m_text->setReadOnly(true);
  m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_text->setLineWrapMode(QTextEdit::WidgetWidth);
  QPalette palette = m_text->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  m_text->setPalette(palette);
  m_wheel = new QProgressBar(this);
  m_wheel->setGeometry(366, 217, 32, 32);
  m_wheel->setRange(0, 0);
  m_wheel->setTextVisible(false);
  m_close = addPushButton(this, QStringLiteral("Close"), QRect(654, 466, 80, 20));
  setTabOrder(m_text, m_close);
  connect(m_close, &QPushButton::clicked, this, &LicenseView::PushButton1_Action);
  move(centredOn(frontWindowArea(), size()));
  publishUntilClosed(this);
  Event_Open();
}

// Escape and the close box come here too, through reject().
void LicenseView::PushButton1_Action() { reject(); }

void LicenseView::Event_Open() {
  setPushButtonHeights(this, kButtonHeight);
  m_wheel->show();
  show();
  const QString name = Globals::fileToDisplay;
  QString path;
  const bool releaseNotes = name.compare(QLatin1String("qlx3742fwnotes.rtf"), Qt::CaseInsensitive) == 0;
  if (name.compare(QLatin1String("License.rtf"), Qt::CaseInsensitive) == 0) {
    setWindowTitle(QStringLiteral("QLX3742 License Agreement"));
    if (!Globals::appHelpFolder.isEmpty()) path = QDir(Globals::appHelpFolder).filePath(name);
  } else if (releaseNotes) {
    setWindowTitle(QStringLiteral("QLX3742 Firmware Release Notes"));
    path = QFileInfo(Globals::m_FolderPath + name).absoluteFilePath();
  }
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    reportMissing();
    return;
  }
  if (releaseNotes) {
    // The desktop shows the notes in its own viewer; this window has nothing left to show.
    openWithDesktop(path);
    reject();
    return;
  }
  QFile document(path);
  if (!document.open(QIODevice::ReadOnly)) {
    reportMissing();
    return;
  }
  RtfReader::read(document.readAll(), m_text->document());
  document.close();
  m_text->viewport()->update();
  m_wheel->hide();
}

void LicenseView::reportMissing() {
  showModalMessage(QStringLiteral("ERROR: File not found! (") + Globals::fileToDisplay + u')');
  reject();
}
