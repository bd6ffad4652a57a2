// The about box.
#include "app/AboutWindow.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "app/App.h"
#include "app/DialogParts.h"
#include "app/Globals.h"
#include "app/LicenseView.h"
#include "app/Window1.h"
#include "platform/Placement.h"

namespace {

constexpr QSize kBoxSize(398, 213);
constexpr int kButtonHeight = 30;
constexpr int kTextSize = 12;
constexpr int kNameTextSize = 13;

QLabel* addCentredLabel(QWidget* window, const QString& text, const QRect& rect, int size) {
  QLabel* label = addLabel(window, text, rect, systemFont(size), false);
  label->setAlignment(Qt::AlignCenter);
  fitCaption(label);
  return label;
}

}  // namespace

AboutWindow* AboutWindow::instance() { return sharedDialog<AboutWindow>(); }

AboutWindow::AboutWindow()
    : QDialog(Window1::instance(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(kBoxSize);
  m_group = new QGroupBox(this);
  m_group->setGeometry(20, 20, 358, 141);
  m_revision = addCentredLabel(this, QString(), QRect(127, 54, 144, 20), kTextSize);
  m_rights = addCentredLabel(this, QStringLiteral("All rights reserved."), QRect(92, 94, 214, 20), kTextSize);
  m_copyright =
      addCentredLabel(this, QStringLiteral("Copyright 2014-2025 Brantoke"), QRect(68, 74, 262, 20), kTextSize);
  m_canvas = addIconCanvas(this, QRect(37, 34, 51, 51));
  m_name = addCentredLabel(this, QStringLiteral("Brantoke QLX3742 Utility"), QRect(113, 34, 179, 20), kNameTextSize);
  m_credit = addCentredLabel(this, QStringLiteral("Written for QLX3742 owners"), QRect(102, 114, 194, 20), kTextSize);
  m_thanks = addCentredLabel(this, QStringLiteral("Thanks to the radio amateurs who tried it first"),
                             QRect(40, 133, 319, 20), kTextSize);
  m_ok = addPushButton(this, QStringLiteral("Ok"), QRect(288, 176, 90, 20));
  m_license = addPushButton(this, QStringLiteral("View License Agreement"), QRect(20, 176, 182, 20));
  setTabOrder(m_license, m_ok);
  connect(m_ok, &QPushButton::clicked, this, &AboutWindow::PushButton1_Action);
  connect(m_license, &QPushButton::clicked, this, &AboutWindow::PushButton2_Action);
  setGeometry(QRect(centredOn(Window1::instance()->contentGeometry(), size()), size()));
  publishUntilClosed(this);
  StaticText2_Open();
  StaticText5_Open();
  Event_Open();
}

void AboutWindow::StaticText2_Open() {
  m_revision->setText(QStringLiteral("Revision ") + App::ShortVersion());
  fitCaption(m_revision);
}

void AboutWindow::StaticText5_Open() {
  m_credit->setText(QStringLiteral("Software by Brantoke engineering"));
  fitCaption(m_credit);
}

// The close box comes here too, through reject().
void AboutWindow::PushButton1_Action() { reject(); }

void AboutWindow::PushButton2_Action() {
  Globals::fileToDisplay = QStringLiteral("License.rtf");
  LicenseView* viewer = LicenseView::instance();
  if (!viewer) return;  // the viewer has told the user that the document is missing
  viewer->setWindowTitle(QStringLiteral("QLX3742 Utility License Agreement"));
  viewer->show();
  viewer->raise();
}

bool AboutWindow::Event_MouseDown(int, int) { return true; }

void AboutWindow::Event_MouseUp(int, int) { reject(); }

void AboutWindow::Event_Open() { setPushButtonHeights(this, kButtonHeight); }

void AboutWindow::keyPressEvent(QKeyEvent* event) {
  // The box has no cancel button: Escape closes nothing.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (Event_MouseDown(at.x(), at.y()))
    event->accept();
  else
    QDialog::mousePressEvent(event);
}

void AboutWindow::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Event_MouseUp(at.x(), at.y());
}
