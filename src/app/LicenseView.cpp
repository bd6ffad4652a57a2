// The document viewer.
#include "app/LicenseView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <vector>

#include "core/DialogParts.h"
#include "core/Globals.h"
#include "firmware/FirmwareState.h"
#include "platform/DesktopOpen.h"
#include "platform/ModalMessage.h"
#include "platform/Placement.h"
#include "platform/RtfReader.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;
using W = LicenseView;

// Shows a document chosen by Globals::fileToDisplay, or passes it to the desktop. The constructor
// places and publishes the window, then opens it; Event_Open turns the name into a path and a
// title and fills the text area. Where nothing can be shown here, the window closes itself during
// that same open, so instance() returns nullptr.
constexpr QSize kWindowSize(765, 503);
constexpr int kButtonHeight = 30;

// The constructor calls this before the viewer is shown, so the active window is still the one the
// user came from. With no active window the primary screen serves, and with no screen an empty
// rectangle.
QRect frontWindowArea() {
  if (const QWidget* front = QApplication::activeWindow()) return front->geometry();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->availableGeometry();
  return QRect();
}

std::vector<ControlRecord> viewerLayout() {
  return {
      {.name = "TextArea1", .kind = Kind::StyledText, .box = {13, 14, 739, 438}, .tabIndex = 0, .readOnly = true,
       .verticalScrollBar = true, .textColor = 0x000000, .backColor = 0xFFFFFF},
      {.name = "ProgressWheel1", .kind = Kind::ProgressBar, .box = {366, 217, 32, 32}},
      {.name = "PushButton1", .kind = Kind::PushButton, .box = {654, 466, 80, 20}, .text = "Close", .tabIndex = 1,
       .events = {on(Event::Action, &W::PushButton1_Action)}},
  };
}

}  // namespace

// A viewer that is already open is returned as it is: fileToDisplay is read only when a new one
// opens.
LicenseView* LicenseView::instance() { return sharedDialog<LicenseView>(); }

LicenseView::LicenseView()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QString());
  m_form = new Form(this, this, kWindowSize);
  m_form->setWindowHandlers({.open = [this] { Event_Open(); }, .cancelClose = {}, .close = {}});
  m_form->setContentSize(kWindowSize);
  setFixedSize(kWindowSize);
  m_form->build(viewerLayout(), this);
  m_form->applyTabOrder();
  ProgressWheel1()->setBarMaximum(0);  // no maximum: the bar turns while the document loads
  const QRect front = frontWindowArea();
  move(keptOnScreenOf(QRect(centredOn(front, size()), size()), front).topLeft());
  // Has to precede open(), because the open handler may call reject(), and only a connected
  // finished signal then withdraws the instance and schedules its deletion.
  publishUntilClosed(this);
  m_form->open();
}

ControlRegistry& LicenseView::controls() { return m_form->registry(); }

StyledText* LicenseView::TextArea1() { return controls().get<StyledText>(QStringLiteral("TextArea1")); }
ProgressBar* LicenseView::ProgressWheel1() { return controls().get<ProgressBar>(QStringLiteral("ProgressWheel1")); }
PushButton* LicenseView::PushButton1() { return controls().get<PushButton>(QStringLiteral("PushButton1")); }

// Escape and the close box come here too, through reject().
void LicenseView::PushButton1_Action(PushButton*) { reject(); }

// Only two names are recognised, without regard to case. Any other name leaves the path empty and
// ends in reportMissing, as does a missing file.
void LicenseView::Event_Open() {
  for (PushButton* pushButton : controls().all<PushButton>()) pushButton->setHeight(kButtonHeight);
  ProgressWheel1()->show();
  show();
  const QString name = Globals::fileToDisplay;
  QString path;
  const bool releaseNotes = name.compare(QLatin1String("qlx3742fwnotes.rtf"), Qt::CaseInsensitive) == 0;
  if (name.compare(QLatin1String("License.rtf"), Qt::CaseInsensitive) == 0) {
    setWindowTitle(QStringLiteral("QLX3742 License Agreement"));
    // An empty help folder leaves the path empty, so the file is reported missing instead of being
    // looked up in the current directory.
    if (!Globals::appHelpFolder.isEmpty()) path = QDir(Globals::appHelpFolder).filePath(name);
  } else if (releaseNotes) {
    setWindowTitle(QStringLiteral("QLX3742 Firmware Release Notes"));
    // Plain concatenation works because m_FolderPath ends with its separator.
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
  // A file can exist and still be unreadable, so a failed open gets the same report.
  if (!document.open(QIODevice::ReadOnly)) {
    reportMissing();
    return;
  }
  RtfReader::read(document.readAll(), TextArea1()->document());
  document.close();
  TextArea1()->viewport()->update();
  ProgressWheel1()->hide();
}

// Names the requested file as it was given, then closes the viewer. Event_Open must return right
// after calling this.
void LicenseView::reportMissing() {
  showModalMessage(QStringLiteral("ERROR: File not found! (") + Globals::fileToDisplay + u')');
  reject();
}
