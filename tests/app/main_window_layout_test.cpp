// The main window as built: every control's place, state, caption and font against the design, anchoring on resize, the arrays, the controls without a place, the handlers bound, the keyboard order and captions that fit.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSerialPort>
#include <QStyle>
#include <QTabBar>
#include <QTcpSocket>
#include <set>

#include "firmware/FirmwareState.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "MainWindowFixture.h"
#include "MainWindowLayoutTable.h"
#include "support/ControlText.h"
#include "platform/SerialPorts.h"
#include "app/Window1Elements.h"

namespace {

using uitest::Expected;
using uitest::kDesigned;

// Puts a control into one line of text, so the design and the real widget are compared as two
// strings and a mismatch prints every property at once. A push button at 10,20 reads: PushButton
// 10,20 90x25 visible enabled "Save" 12px. The bold mark brings its own leading space, so a plain
// font leaves no trailing blank.
std::string describe(const QString& kind, QRect rect, bool visible, bool enabled, const QString& text, int size,
                     bool bold) {
  return QStringLiteral("%1 %2,%3 %4x%5 %6 %7 \"%8\" %9px%10")
      .arg(kind)
      .arg(rect.left())
      .arg(rect.top())
      .arg(rect.width())
      .arg(rect.height())
      .arg(visible ? "visible" : "hidden")
      .arg(enabled ? "enabled" : "disabled")
      .arg(text)
      .arg(size)
      .arg(bold ? " bold" : "")
      .toStdString();
}

// The control as it stands, measured from the widgets themselves.
std::string actual(Control* control, const QWidget* content) {
  // Mapped to the content area rather than to the direct parent, so a control nested in a tab page
  // or group box is measured from the same origin as the design's rectangles.
  QWidget* w = control->widget();
  const QRect rect(w->mapTo(content, QPoint(0, 0)), w->size());
  // Both flags are the control's own: isHidden does not become true because a tab page is in the
  // background, and isEnabledTo stops below the parent. Controls on every page can therefore be
  // checked without switching pages. pixelSize is -1 for a font set in points, so such a font
  // fails the comparison.
  return describe(QString::fromLatin1(control->kindName()), rect, !w->isHidden(), w->isEnabledTo(w->parentWidget()),
                  textOf(control), w->font().pixelSize(), w->font().bold());
}

// The design after the window opened: push buttons 25 high at size 12, labels at size 11, the
// serial-port menu 30 high, the front panel's display bold at size 14; the open event has filled
// in the (default) settings and its first log line, found no firmware image and hidden the
// advanced items.
std::string designed(const Expected& e, QRect rect, Window1* window) {
  const QString kind = QString::fromLatin1(e.kind);
  const QString name = QString::fromLatin1(e.name);
  // A size of zero or less in the table stands for the default of 13 pixels; the rules below for
  // buttons, labels and the display override either one.
  int size = e.textSize > 0 ? e.textSize : 13;
  bool bold = false;
  // The rectangle came in by value, so these height changes leave the design table and the
  // caller's map alone. They also apply to rectangles passed in as moved.
  if (qstrcmp(e.name, "SerialPortMenu") == 0) rect.setHeight(30);
  if (kind == QLatin1String("PushButton")) {
    rect.setHeight(25);
    size = 12;
  }
  if (kind == QLatin1String("Label")) size = 11;
  if (qstrcmp(e.name, "OperateDisplay") == 0) {
    size = 14;
    bold = true;
  }
  // The table's caption holds unless one of the names below has text that is only known once the
  // window has opened.
  QString text = QString::fromUtf8(e.text);
  if (name == QLatin1String("FolderPath")) text = Globals::m_FolderPath;
  if (name == QLatin1String("IPField")) text = QStringLiteral("192.168.1.100");
  // Taken from the window itself because the log line carries the time of day. This makes the text
  // comparison pass for StatusField whatever it says; the first test checks that text with a
  // pattern instead.
  if (name == QLatin1String("StatusField")) text = window->StatusField()->text();
  // The firmware check finds no image in the new firmware folder.
  if (name == QLatin1String("MCUavailableText")) text = QStringLiteral("Missing");
  // The table's state can only be narrowed here: a control it lists as disabled stays disabled,
  // and this button is expected disabled even if the table enables it.
  const bool enabled = e.enabled && name != QLatin1String("SendQLX3742Button");
  // These are expected hidden whatever the table says. Each name has to match exactly.
  const bool advanced = name == QLatin1String("OperateStoreButton") || name == QLatin1String("OperateCBTXSide") ||
                        name == QLatin1String("OperateCapacitanceGroup") ||
                        name == QLatin1String("OperateInductanceGroup");
  return describe(kind, rect, e.visible && !advanced, enabled, text, size, bold);
}

QRect designRect(const Expected& e) { return QRect(e.left, e.top, e.width, e.height); }

// Where the Open handlers move controls from their design places.
const QHash<QString, QRect> kMovedOnOpen = {{"TesterField", QRect(15, 67, 568, 25)}};

// Walks the window's registry and the design table in step, so the order of registration is part
// of what is checked: a new control needs its table row at the same position. Names in the moved
// map take their rectangle from there, and all others must stand at their design place, which is
// how a resize test also proves what did not move.
void expectEveryControlAt(Window1* window, const QHash<QString, QRect>& moved) {
  const auto& entries = window->controls().entries();
  // Has to stop here on a difference, since the loop uses the registry's positions to index the
  // table. ASSERT leaves only this helper; the calling test carries on.
  ASSERT_EQ(entries.size(), std::size(kDesigned));
  for (size_t i = 0; i < entries.size(); ++i) {
    const Expected& e = kDesigned[i];
    const auto& entry = entries[i];
    // Adds the position, name and index to each failure inside the loop, as the described line
    // itself holds no name.
    SCOPED_TRACE(testing::Message() << "control " << i << " " << e.name << "(" << e.index << ")");
    EXPECT_EQ(entry.name, QString::fromLatin1(e.name));
    EXPECT_EQ(entry.index, e.index);
    // The registry also holds objects that are no Control and have no rectangle or font to
    // compare; for them only the class name is checked against the table.
    if (Control* control = dynamic_cast<Control*>(entry.object)) {
      // The lookup is by name alone, so an entry for a control array would give the same rectangle
      // to each of its elements.
      const QRect rect = moved.value(QString::fromLatin1(e.name), designRect(e));
      EXPECT_EQ(actual(control, window->centralWidget()), designed(e, rect, window));
    } else {
      EXPECT_STREQ(entry.object->metaObject()->className(), e.kind);
    }
  }
}

// Sizes the window so that its content area gets the wanted size. The difference between window
// and content stays constant: with a content of 600x540 in a window of 600x562, asking for 800x700
// resizes the window to 800x722. The events are processed so that the layout has settled before
// anything is measured.
void setContentSize(Window1* window, QSize size) {
  const QSize frame = window->size() - window->centralWidget()->size();
  window->resize(size + frame);
  QApplication::processEvents();
}

TEST(MainWindowLayout, EveryControlAsDesignedOnceOpened) {
  Window1* window = uitest::openedMainWindow();
  EXPECT_EQ(window->centralWidget()->size(), QSize(600, 540));
  EXPECT_EQ(window->windowTitle(), "Brantoke QLX3742 Utility Revision 1.25.7.17");
  // Anchored at both ends, so a further log line after the start-up line would fail. The time is
  // matched by shape only, two digits for each part.
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d Brantoke QLX3742 Utility for Linux Revision 1.25.7.17\n$")
                  .match(window->StatusField()->text())
                  .hasMatch());
  // QRect's bottom is the last row inside the rectangle, so one is added: a bar 22 high at the top
  // ends at row 21 and the content starts at 22.
  EXPECT_EQ(window->centralWidget()->y(), window->menuBar()->geometry().bottom() + 1)
      << "the content area starts below the menu bar";
  EXPECT_EQ(window->TabPanel1()->value(), 0);
  expectEveryControlAt(window, kMovedOnOpen);
}

TEST(MainWindowLayout, AnchoredControlsFollowAResizeAndTheRestStay) {
  Window1* window = uitest::openedMainWindow();
  // The design is 600x540. FolderPath, 525 wide there, becomes 725 and keeps its height of 22;
  // GroupBox1 grows both ways, from 546x191 to 746x351; DisplayStatus keeps its size and goes from
  // top 522 to 682.
  setContentSize(window, QSize(800, 700));
  // Checked first, because a window that did not take the size would make nearly every anchored
  // control fail below.
  ASSERT_EQ(window->centralWidget()->size(), QSize(800, 700));
  // 200 wider and 160 taller: anchored left and right stretch, to the bottom only moves down.
  const QHash<QString, QRect> moved = {
      {"TabPanel1", QRect(8, 0, 783, 676)},
      {"GroupBox2", QRect(27, 49, 746, 78)},
      {"FolderPath", QRect(37, 92, 725, 22)},
      {"CheckNewFilesGroup", QRect(27, 152, 746, 54)},
      {"DownloadGroup", QRect(27, 227, 746, 61)},
      {"GroupBox1", QRect(27, 315, 746, 351)},
      {"StatusField", QRect(35, 323, 728, 334)},
      {"TesterTermField", QRect(15, 205, 768, 458)},
      {"TesterField", QRect(15, 67, 768, 25)},
      {"DisplayStatus", QRect(8, 682, 549, 18)},
  };
  // This map replaces kMovedOnOpen rather than adding to it, so TesterField has to appear in it
  // with its place after opening, widened from 568 to 768.
  expectEveryControlAt(window, moved);

  // Going back must give the exact rectangles from before, so anchoring may not pile up rounding
  // or offsets from one resize to the next.
  setContentSize(window, QSize(600, 540));
  expectEveryControlAt(window, kMovedOnOpen);
}

TEST(MainWindowLayout, WindowCannotShrinkBelowItsDesignSize) {
  Window1* window = uitest::openedMainWindow();
  // Asks for less than the minimum in both directions; the window must stop at the design size
  // instead of taking it.
  setContentSize(window, QSize(400, 300));
  EXPECT_EQ(window->centralWidget()->size(), QSize(600, 540));
}

// Checks each array in two ways: by counting the registry's entries of that name, and by fetching
// each index through the window's accessor and testing the class of what comes back.
TEST(MainWindowLayout, ControlArraysHoldTheirElementsByIndex) {
  Window1* window = uitest::openedMainWindow();
  const ControlRegistry& controls = window->controls();
  struct Array {
    const char* name;
    int count;
  };
  for (const Array& array : {Array{"CommandMacroButton", 16}, Array{"OperateCBCapacitor", 8},
                             Array{"OperateCBInductor", 7}, Array{"OperateBand", 12}}) {
    int elements = 0;
    // The comparison yields 0 or 1, so the sum is the number of entries with that name.
    for (const auto& entry : controls.entries()) elements += entry.name == QLatin1String(array.name);
    EXPECT_EQ(elements, array.count) << array.name;
    // Indexes start at 0, so the count is the first one past the end: CommandMacroButton has 0 to
    // 15, and looking up 16 must give null.
    EXPECT_EQ(controls.find(QString::fromLatin1(array.name), array.count), nullptr) << array.name;
  }
  for (int i = 0; i < 16; ++i) {
    auto* element = dynamic_cast<Window1::CommandMacroButtonElement*>(window->CommandMacroButton(i));
    // ASSERT here because the pointer is used on the next line; the capacitor and inductor loops
    // only test theirs and can use EXPECT.
    ASSERT_NE(element, nullptr) << i;
    EXPECT_EQ(element->index(), i);
  }
  for (int i = 0; i < 8; ++i)
    EXPECT_NE(dynamic_cast<Window1::OperateCBCapacitorElement*>(window->OperateCBCapacitor(i)), nullptr) << i;
  for (int i = 0; i < 7; ++i)
    EXPECT_NE(dynamic_cast<Window1::OperateCBInductorElement*>(window->OperateCBInductor(i)), nullptr) << i;
  for (int i = 0; i < 12; ++i) {
    auto* element = dynamic_cast<Window1::OperateBandElement*>(window->OperateBand(i));
    ASSERT_NE(element, nullptr) << i;
    EXPECT_EQ(element->index(), i);
  }
  // Built last and tenth, yet reached by their own index.
  EXPECT_EQ(window->OperateBand(0)->text(), "1.8");
  // Captions count from 1 while indexes count from 0, so index 3 shows Macro 4.
  EXPECT_EQ(window->CommandMacroButton(3)->text(), "Macro 4");
  EXPECT_EQ(window->OperateCBCapacitor(7)->text(), "8");
  EXPECT_EQ(window->OperateCBCapacitor(7)->bounds(), QRect(237, 471, 44, 20));
}

TEST(MainWindowLayout, LampsAndRadioGroupsStartAsDesigned) {
  Window1* window = uitest::openedMainWindow();
  EXPECT_TRUE(window->OperateOvrButton()->value());
  for (RadioButton* off : {window->OperateFaultButton(), window->OperateButton(), window->OperateStandbyButton(),
                           window->OperateATUBypassButton(), window->OperateATUInButton()})
    EXPECT_FALSE(off->value()) << off->name().toStdString();
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(window->OperateBand(i)->value()) << i;
  // Compared with the ports found on the machine running the test, since a fixed number would hold
  // on one machine only.
  EXPECT_EQ(window->SerialPortMenu()->listCount(), serialPortNames().size());  // none chosen: no saved port
  EXPECT_EQ(window->SerialPortMenu()->listIndex(), -1);
  EXPECT_EQ(window->SerialPortMenu()->toolTip(), "Choose port connected to the QLX3742");
  EXPECT_EQ(window->IPField()->placeholderText(), "XXX.XXX.XXX.XXX");
  EXPECT_EQ(window->OperateAnt()->maxLength(), 2);
  EXPECT_TRUE(window->StatusField()->isReadOnly());
  EXPECT_TRUE(window->TesterTermField()->isReadOnly());
  EXPECT_TRUE(window->OperateDisplay()->isReadOnly());
  // Compared with the system's own fixed-width family, as its name differs between machines.
  EXPECT_EQ(window->OperateDisplay()->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
  EXPECT_EQ(window->StaticText1()->textColor(), QColor(0x00, 0x46, 0xD7));
  EXPECT_EQ(window->InvalidIPLabel()->textColor(), QColor(0xFF, 0x00, 0x00));
  // An alignment value carries horizontal and vertical flags together; the mask drops the vertical
  // ones so that only the horizontal part is compared.
  EXPECT_EQ(window->MCUinstalledText()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(window->OperateSWRLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(window->OperateSWR()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(window->OperateAnt()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST(MainWindowLayout, ControlsWithoutAPlaceHoldTheirDesignValuesAndStartNothing) {
  Window1* window = uitest::openedMainWindow();
  QSerialPort* serial = window->Serial1();
  ASSERT_NE(serial, nullptr);
  EXPECT_FALSE(serial->isOpen());
  EXPECT_EQ(serial->baudRate(), 38400);
  EXPECT_EQ(serial->dataBits(), QSerialPort::Data8);
  EXPECT_EQ(serial->parity(), QSerialPort::NoParity);
  EXPECT_EQ(serial->stopBits(), QSerialPort::OneStop);
  EXPECT_EQ(serial->flowControl(), QSerialPort::NoFlowControl);

  QTcpSocket* socket = window->NetworkSocket();
  ASSERT_NE(socket, nullptr);
  EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
  // Port and address are kept as properties on the socket, so they can be read while it is
  // unconnected.
  EXPECT_EQ(socket->property("Port").toInt(), 8899);
  // Any address in the three private IPv4 ranges will do. Text that does not parse gives a null
  // address, which lies in none of them and so fails.
  const QHostAddress address(socket->property("Address").toString());
  EXPECT_TRUE(address.isInSubnet(QHostAddress::parseSubnet("10.0.0.0/8")) ||
              address.isInSubnet(QHostAddress::parseSubnet("172.16.0.0/12")) ||
              address.isInSubnet(QHostAddress::parseSubnet("192.168.0.0/16")));

  // The timers must already have their periods but be switched off, so that building the window
  // starts no polling.
  EXPECT_EQ(window->KillTimer()->mode(), Timer::ModeOff);
  EXPECT_EQ(window->KillTimer()->period(), 250);
  EXPECT_EQ(window->OperatePollTimer()->mode(), Timer::ModeOff);
  EXPECT_EQ(window->OperatePollTimer()->period(), 50);
  EXPECT_FALSE(window->OperatePollThread()->isRunning());
  EXPECT_EQ(window->MyShell()->mode(), 0);
  EXPECT_EQ(window->MyShell()->timeOut(), 0);
  EXPECT_FALSE(window->MyShell()->isRunning());
  ASSERT_NE(window->DataIO1(), nullptr);
  EXPECT_FALSE(window->DataIO1()->RequestToSend);
  EXPECT_EQ(window->DataIO1()->Baud, 0);
}

TEST(MainWindowLayout, EveryHandlerIsBoundByName) {
  Window1* window = uitest::openedMainWindow();
  // A set, because the order of binding does not matter. The comparison below works both ways: a
  // handler that is not bound fails, and so does a bound one that is not listed here.
  const std::set<QString> expected = {
      "TabPanel1_Change", "SerialPortMenu_Open", "SerialPortMenu_Change", "SerialPortMenu_Close",
      "PortCheck_Action", "PortCheck_Open", "PortField_Open", "PortField_TextChange", "PortField_LostFocus",
      "FolderPath_KeyDown", "DefaultButton_Action", "Browse_Action", "GetRevButton_Action",
      "CopyNewFilesButton_Action", "SendQLX3742Button_Action", "StatusField_TextChange", "StatusField_MouseDown",
      "StatusField_KeyDown", "StatusField_Open", "StaticText19_Open", "TesterTermField_MouseDown",
      "TesterTermField_KeyDown", "TesterField_KeyDown", "TesterField_Open", "TestCommunications_Action",
      "SaveConfig_Action", "RestoreConfig_Action", "DisplayFaultTable_Action", "SetDateTimeButton_Action",
      "EditMacrosButton_Action", "ClearButton_Action", "ResetConfigButton_Action", "ATUMemoryEraseButton_Action",
      "EditConfigButton_Action", "OperateCBPower_Action", "CommandMacroButton_Action", "NetworkCB_Close",
      "NetworkCB_Action", "IPField_Close", "IPField_TextChange", "IPField_LostFocus", "IPField_KeyDown",
      "PortNumField_Close", "PortNumField_TextChange", "PortNumField_LostFocus", "PortNumField_KeyDown",
      "OperateStoreButton_Action", "OperateATUTuneButton_Action", "OperateATUBypassButton_Action",
      "OperateCBTXSide_Action", "OperateTFCapacitance_LostFocus", "OperateTFCapacitance_GotFocus",
      "OperateTFCapacitance_KeyDown", "OperateUDCapacitance_Up", "OperateUDCapacitance_Down",
      "OperateCBCapacitor_Action", "OperateTFInductance_KeyDown", "OperateTFInductance_LostFocus",
      "OperateTFInductance_GotFocus", "OperateUDInductance_Down", "OperateUDInductance_Up",
      "OperateCBInductor_Action", "OperateStandbyButton_Action", "OperateButton_Action",
      "OperateModeButton_Action", "OperatePF1Button_Action", "OperateResetButton_Action",
      "OperateInfoButton_Action", "OperateAntennaButton_Action", "OperatePF2Button_Action",
      "OperateATUModeButton_Action", "OperateATUInButton_Action", "OperateStatusButton_Action",
      "OperateMenuButton_Action", "OperateEditButton_Action", "OperateUpButton_Action", "OperateDnButton_Action",
      "OperateDisplay_Open", "OperateBand_Action", "RefreshPortButton_Action", "DisplayStatus_Open",
      "MyShell_DataAvailable", "MyShell_Completed", "Serial1_DataAvailable", "KillTimer_Action",
      "OperatePollThread_Run", "OperatePollTimer_Action", "NetworkSocket_DataAvailable", "NetworkSocket_Connected",
  };
  // Guards the list above: a name entered twice would collapse in the set and bring the size below
  // 89. Adding a handler means changing this number too.
  ASSERT_EQ(expected.size(), 89u);
  const QStringList& bound = window->controls().boundHandlers();
  EXPECT_EQ(std::set<QString>(bound.cbegin(), bound.cend()), expected);
}

// Tab moves through a page's controls in this order (hidden, disabled and non-stop ones skipped).
QStringList tabSequence(Window1* window, int page) {
  // The page has to be showing before the walk, because the isVisible filter below, unlike
  // isHidden, also depends on the parents. That filter is what keeps the other pages' controls
  // out.
  window->TabPanel1()->setValue(page);
  QApplication::processEvents();
  QStringList names;
  QWidget* start = window->TabPanel1()->tabBar();
  // Qt's focus chain is a ring through the whole window, so the walk starts after the tab bar and
  // ends on reaching it again.
  for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
    // The chain also passes through plain Qt widgets that are no Control; those are skipped, so
    // only named controls are listed.
    auto* control = dynamic_cast<Control*>(w);
    if (!control || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()) continue;
    // Elements of an array share one name, so the index is added, as in CommandMacroButton(3).
    names << (control->isArrayElement() ? QStringLiteral("%1(%2)").arg(control->name()).arg(control->index())
                                        : control->name());
  }
  return names;
}

TEST(MainWindowLayout, TabKeyFollowsEachPagesTabOrder) {
  Window1* window = uitest::openedMainWindow();
  // A global that outlives this test, so it has to be put back at the end. The checks in between
  // are EXPECTs, which let the test run on to that point even when one fails.
  Globals::m_FirmwareStatus = QStringLiteral("Main");  // every page's controls enabled
  EXPECT_EQ(tabSequence(window, 0), QStringList({"SerialPortMenu", "TestCommunications", "NetworkCB", "IPField",
                                                 "PortNumField", "RefreshPortButton"}));
  EXPECT_EQ(tabSequence(window, 1), QStringList({"DefaultButton", "Browse", "FolderPath", "GetRevButton",
                                                 "CopyNewFilesButton", "SendQLX3742Button"}));
  EXPECT_EQ(tabSequence(window, 3),
            QStringList({"EditConfigButton", "SaveConfig", "RestoreConfig", "DisplayFaultTable",
                         "ATUMemoryEraseButton", "ResetConfigButton", "SetDateTimeButton"}));
  QStringList tester = {"EditMacrosButton", "ClearButton", "TesterField"};
  for (int i = 0; i < 16; ++i) tester << QStringLiteral("CommandMacroButton(%1)").arg(i);
  EXPECT_EQ(tabSequence(window, 4), tester);

  // This page is checked in part only: the bands must follow each other by index, wherever they
  // stand among the other controls, and three fields are tested for being a tab stop or not.
  const QStringList operate = tabSequence(window, 2);
  QStringList bands;
  for (const QString& name : operate)
    if (name.startsWith(QLatin1String("OperateBand("))) bands << name;
  // OperateBand is not built in index order, so a tab order that merely followed creation would
  // not give this list.
  QStringList byIndex;
  for (int i = 0; i < 12; ++i) byIndex << QStringLiteral("OperateBand(%1)").arg(i);
  EXPECT_EQ(bands, byIndex);
  EXPECT_FALSE(operate.contains("OperateSWR"));
  EXPECT_FALSE(operate.contains("OperateDisplay"));
  EXPECT_TRUE(operate.contains("OperateAnt"));
  window->TabPanel1()->setValue(0);
  Globals::m_FirmwareStatus = QStringLiteral("Unknown");
}

TEST(MainWindowLayout, NoCaptionIsClipped) {
  Window1* window = uitest::openedMainWindow();
  for (Control* control : window->controls().visualControls()) {
    QWidget* w = control->widget();
    // Measured with each control's own font, since sizes differ from one kind to another.
    const QFontMetrics metrics(w->font());
    const QString text = textOf(control);
    // Only fixed captions are measured: text fields and areas can scroll their content, and a tab
    // panel is no single caption.
    if (text.isEmpty() || dynamic_cast<TextField*>(control) || dynamic_cast<TextArea*>(control) ||
        dynamic_cast<TabPanel*>(control))
      continue;
    SCOPED_TRACE(control->name().toStdString() + " \"" + text.toStdString() + "\"");
    // The text's width plus the room the control needs around it may equal the control's width but
    // not pass it: 70 of text and 16 around it need at least 86.
    EXPECT_LE(metrics.horizontalAdvance(text) + captionChrome(control, w), w->width());
    if (!dynamic_cast<GroupBox*>(control)) EXPECT_LE(metrics.height(), w->height());
  }
}

}  // namespace
