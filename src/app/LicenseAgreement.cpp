// The first-run terms agreement.
#include "app/LicenseAgreement.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include "app/App.h"
#include "app/DialogParts.h"
#include "app/Globals.h"
#include "app/Window1.h"
#include "platform/ModalMessage.h"
#include "platform/Placement.h"
#include "platform/RtfReader.h"

namespace {
constexpr QSize kWindowSize(765, 503);
constexpr int kButtonHeight = 30;
constexpr int kCloseDelayMs = 250;

std::function<void()>& runModalHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

LicenseAgreement* LicenseAgreement::instance() { return sharedDialog<LicenseAgreement>(); }

void LicenseAgreement::runModal() {
  if (const auto hook = runModalHook()) {
    hook();
    return;
  }
  if (LicenseAgreement* window = instance()) window->exec();
}

void LicenseAgreement::setRunModalHook(std::function<void()> hook) { runModalHook() = std::move(hook); }

LicenseAgreement::LicenseAgreement()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Software License Agreement"));
  setFixedSize(kWindowSize);
  m_intro = addLabel(this,
                     QStringLiteral("Please read the following License Agreement.  Scroll down to see the "
                                    "rest of the agreement."),
                     QRect(42, 7, 680, 20), systemFont(), false);
  m_terms = new QTextEdit(this);
  m_terms->setGeometry(15, 35, 735, 385);
  m_terms->setReadOnly(true);
  m_terms->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_terms->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_terms->setLineWrapMode(QTextEdit::WidgetWidth);
  QPalette palette = m_terms->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  m_terms->setPalette(palette);
  m_wheel = new QProgressBar(this);
  m_wheel->setGeometry(366, 211, 32, 32);
  m_wheel->setRange(0, 0);
  m_wheel->setTextVisible(false);
  m_question = addLabel(this,
                        QStringLiteral("Do you accept all the terms of the preceding License Agreement?  If "
                                       "you choose No, the program will close.  To use this software, you "
                                       "must accept this agreement."),
                        QRect(42, 432, 680, 40), systemFont(), true);
  m_yes = addPushButton(this, QStringLiteral("Yes"), QRect(558, 466, 80, 20));
  m_no = addPushButton(this, QStringLiteral("No"), QRect(650, 466, 80, 20));
  setTabOrder(m_terms, m_yes);
  setTabOrder(m_yes, m_no);
  m_timer = new QTimer(this);
  m_timer->setSingleShot(true);
  m_timer->setInterval(kCloseDelayMs);
  fitCaption(m_intro);
  fitCaption(m_question);
  connect(m_yes, &QPushButton::clicked, this, &LicenseAgreement::PushButton1_Action);
  connect(m_no, &QPushButton::clicked, this, &LicenseAgreement::PushButton2_Action);
  connect(m_timer, &QTimer::timeout, this, &LicenseAgreement::Timer1_Action);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) move(centredOn(screen->availableGeometry(), size()));
  publishUntilClosed(this);
  Event_Open();
}

void LicenseAgreement::PushButton1_Action() {
  Window1::instance()->m_Agree = true;
  m_timer->start();
}

void LicenseAgreement::PushButton2_Action() { m_timer->start(); }

void LicenseAgreement::Timer1_Action() {
  if (!kill) {
    reject();
    return;
  }
  showModalMessage(QStringLiteral("ERROR: File not found! (License.rtf)\nThe HELP folder must be in the "
                                  "same\nlocation as the QLX3742 Utility app."));
  App::Quit(0);
  // The start-up waiting in its modal call then finds no agreement and stops there too.
  reject();
}

void LicenseAgreement::Event_Open() {
  if (m_closing) return;
  m_wheel->show();
  setWindowModality(Qt::ApplicationModal);
  show();
  setPushButtonHeights(this, kButtonHeight);
  QFile terms(QDir(Globals::appHelpFolder).filePath(QStringLiteral("License.rtf")));
  if (Globals::appHelpFolder.isEmpty() || !terms.exists() || !terms.open(QIODevice::ReadOnly)) {
    kill = true;
  } else {
    RtfReader::read(terms.readAll(), m_terms->document());
    m_wheel->hide();
    m_terms->viewport()->update();
    terms.close();
  }
  if (kill) {
    m_wheel->hide();
    m_timer->start();
  }
}

void LicenseAgreement::keyPressEvent(QKeyEvent* event) {
  // Neither Return nor Escape answers the question: the user must choose a button.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
