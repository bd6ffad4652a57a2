// The "Network" page over the simulator: keys refused, pasted text filtered alike, the warnings on focus loss, the entries checked before any write, the switches, and what Apply sends.
#include <QClipboard>

#include "EditsFixture.h"

namespace {

TEST_F(Edits, NetworkFieldsRefuseLettersAndPunctuation) {
  EditConfigV3* e = openRead("01.54");
  struct Case {
    Qt::Key key;
    bool inAddress;
    bool inPort;
  };
  const Case cases[] = {
      {Qt::Key_A, false, false}, {Qt::Key_Z, false, false}, {Qt::Key_Semicolon, false, false},
      {Qt::Key_AsciiCircum, false, false}, {Qt::Key_Comma, false, false}, {Qt::Key_Slash, false, false},
      {Qt::Key_Period, true, false}, {Qt::Key_7, true, true}, {Qt::Key_Space, true, true},
  };
  TextField* address = e->GatewayField();
  TextField* port = e->PortNumField();
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.key));
    address->setText(QString());
    port->setText(QString());
    QTest::keyClick(address, c.key);
    QTest::keyClick(port, c.key);
    EXPECT_EQ(address->text().size(), c.inAddress ? 1 : 0);
    EXPECT_EQ(port->text().size(), c.inPort ? 1 : 0);
  }
  address->setText(QString());
  QTest::keyClick(address, Qt::Key_A, Qt::ShiftModifier);
  EXPECT_EQ(address->text(), QString()) << "upper case too";
  QTest::keyClicks(address, QStringLiteral("10.1"));
  QTest::keyClick(address, Qt::Key_Backspace);
  EXPECT_EQ(address->text(), QStringLiteral("10."));
}

TEST_F(Edits, EditingChordsWorkInEveryNetworkField) {
  EditConfigV3* e = openRead("01.54");
  for (TextField* field : {e->IPField(), e->PortNumField(), e->SubNetField(), e->GatewayField()}) {
    SCOPED_TRACE(field->name().toStdString());
    field->setFocus();
    field->setText(QStringLiteral("1500"));
    QApplication::clipboard()->clear();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), QStringLiteral("1500")) << "Ctrl+A";
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1500")) << "Ctrl+C";
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QString()) << "Ctrl+X";
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("1500")) << "Ctrl+Z";
    field->setText(QString());
    QApplication::clipboard()->setText(QStringLiteral("1x5;0 0"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("150 0")) << "Ctrl+V, filtered as a paste";
  }
}

TEST_F(Edits, PastedTextLosesWhatTheKeysWouldRefuse) {
  EditConfigV3* e = openRead("01.54");
  struct Case {
    TextField* field;
    const char* pasted;
    const char* kept;
  };
  const Case cases[] = {
      {e->IPField(), "10.0.0.9;^ip 1", "10.0.0.9 1"},
      {e->SubNetField(), "255.255.0.0", "255.255.0.0"},
      {e->PortNumField(), "16a0.0;", "1600"},
      {e->GatewayField(), "\xC3\xA9.1.1.1", "\xC3\xA9.1.1.1"},  // outside ASCII: kept, as a key would be
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    c.field->setText(QString());
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    c.field->paste();
    EXPECT_EQ(c.field->text(), QString::fromUtf8(c.kept));
  }
  EXPECT_EQ(e->m_currentNetIPPending, QStringLiteral("10.0.0.9 1"));
  EXPECT_EQ(e->m_currentNetPortPending, QStringLiteral("1600"));
  // A part that is no whole number makes no address.
  emit e->GatewayField()->LostFocus();
  EXPECT_FALSE(e->InvalidGatewayLabel()->isHidden());
}

TEST_F(Edits, TheWarningsShowOnFocusLossForWhatIsNoWholeNumberOrAddress) {
  EditConfigV3* e = openRead("01.54");
  struct Case {
    const char* text;
    bool warned;
  };
  const Case ports[] = {{"0", true},      {"", true},       {"65536", true},  {"1 5", true},   {"16 00", true},
                        {"99999999999", true}, {"1", false}, {"65535", false}, {"0080", false}, {" 1600 ", false}};
  for (const Case& c : ports) {
    SCOPED_TRACE(c.text);
    e->PortNumField()->setText(QString::fromLatin1(c.text));
    emit e->PortNumField()->LostFocus();
    EXPECT_EQ(e->InvalidPortLabel()->isVisible() || !e->InvalidPortLabel()->isHidden(), c.warned);
  }
  EXPECT_EQ(e->m_currentNetPortPending, QStringLiteral("1600"));
  const Case addresses[] = {
      {"10.0.0", true},         {"10.0.0.1.2", true}, {"10.0.0.256", true}, {"10..0.1", true},
      {"10.0.0.", true},        {"10.0. .1", true},   {"", true},           {"1.2.3.4 5", true},
      {"10. 0.0.1", true},      {"10.0.0 .1", true},  {"1 0.0.0.1", true},  {"\xC3\xA9.0.0.1", true},
      {"255.255.255.255", false}, {"0.0.0.0", false}, {" 10.0.0.1 ", false}};
  for (const Case& c : addresses) {
    SCOPED_TRACE(c.text);
    e->SubNetField()->setText(QString::fromUtf8(c.text));
    emit e->SubNetField()->LostFocus();
    EXPECT_EQ(!e->InvalidMaskLabel()->isHidden(), c.warned);
  }
  EXPECT_EQ(e->m_currentNetMaskPending, QStringLiteral("10.0.0.1"));
  // A bad entry stays pending and its warning stays; Apply stops at it and writes nothing.
  e->SubNetField()->setText(QStringLiteral("255.255.0"));
  emit e->SubNetField()->LostFocus();
  e->PortNumField()->setText(QStringLiteral("1500"));
  EXPECT_EQ(pressApply(e), QList<QByteArray>{});
  EXPECT_EQ(messages, QStringList{"Net Mask write failed"});
  EXPECT_EQ(e->m_currentNetMaskPending, QStringLiteral("255.255.0"));
  EXPECT_FALSE(e->InvalidMaskLabel()->isHidden());
  EXPECT_TRUE(e->InvalidPortLabel()->isHidden());
}

// Over the network a bad port or address would cut the amplifier off, and the settings before it
// in the order (the PF keys, DHCP) could already have moved it: every entry that would be
// written is checked first, flagged or not, and one that is no whole number or address stops OK
// and Apply before anything at all is sent. The editor stays open on the "Network" page.
TEST_F(Edits, AnInvalidNetworkEntryStopsTheWholeApplyBeforeItsFirstWrite) {
  struct Case {
    TextField* (EditConfigV3::*field)();
    Label* (EditConfigV3::*warning)();
    const char* entry;
    const char* message;
  };
  const Case cases[] = {
      {&EditConfigV3::PortNumField, &EditConfigV3::InvalidPortLabel, "1 5", "Net Port write failed"},
      {&EditConfigV3::PortNumField, &EditConfigV3::InvalidPortLabel, "0", "Net Port write failed"},
      {&EditConfigV3::IPField, &EditConfigV3::InvalidIPLabel, "1.2.3.4 5", "Net IP write failed"},
      {&EditConfigV3::SubNetField, &EditConfigV3::InvalidMaskLabel, "255.255.0", "Net Mask write failed"},
      {&EditConfigV3::GatewayField, &EditConfigV3::InvalidGatewayLabel, "", "Net Gateway write failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EditConfigV3* e = openRead("03.00");
    e->show();
    e->PF1Text()->setText(QStringLiteral("bpt01"));
    e->DHCP()->click();
    e->BannerLine1()->setText(QStringLiteral("NEW"));
    (e->*c.field)()->setText(QString::fromLatin1(c.entry));  // typed, the field never left
    e->EditConfigPanelV3()->setValue(10);
    e->BannerLine2()->setFocus();
    for (PushButton* press : {e->ApplyButton(), e->SaveButton()}) {
      SCOPED_TRACE(press->name().toStdString());
      messages.clear();
      sim.clearLog();
      press->click();
      EXPECT_EQ(wire(), QByteArray());
      EXPECT_EQ(messages, QStringList{c.message});
      EXPECT_FALSE((e->*c.warning)()->isHidden());
      EXPECT_TRUE(e->isVisible());
      EXPECT_EQ(e->EditConfigPanelV3()->value(), 8);
      EXPECT_EQ(e->focusWidget(), e->DHCP()) << "the banner field went out of view";
      EXPECT_TRUE(e->SaveButton()->isEnabled());
      EXPECT_TRUE(e->ApplyButton()->isEnabled());
      EXPECT_EQ(e->StatusLabel()->text(), QString());
    }
  }
  EXPECT_EQ(settings().dhcp, "0");
  EXPECT_EQ(settings().banner, "QLX3742\nSIMULATOR");
}

// Two entries flagged: one message, the first refused write's, and both warnings; once both are
// corrected (also without leaving the field) the warnings go and everything is written in order.
TEST_F(Edits, CorrectedEntriesLoseTheirWarningsAndAreWritten) {
  EditConfigV3* e = openRead("01.54");
  e->show();
  e->DHCP()->click();
  e->PortNumField()->setText(QStringLiteral("0"));
  emit e->PortNumField()->LostFocus();
  e->IPField()->setText(QStringLiteral("300.1.1"));
  e->BannerLine1()->setText(QStringLiteral("NEW"));
  e->SaveButton()->click();
  EXPECT_EQ(wire(), QByteArray());
  EXPECT_EQ(messages, QStringList{"Net Port write failed"});
  EXPECT_FALSE(e->InvalidPortLabel()->isHidden());
  EXPECT_FALSE(e->InvalidIPLabel()->isHidden());
  EXPECT_TRUE(e->isVisible());

  e->PortNumField()->setText(QStringLiteral("1600"));
  e->IPField()->setText(QStringLiteral("192.168.1.50"));
  messages.clear();
  sim.clearLog();
  e->SaveButton()->click();
  EXPECT_EQ(setCommandsOf(wire()), (QList<QByteArray>{"^dh1;", "^cp 1600;", "^ip 192.168.1.50;", "^btNEW\\nSIMULATOR;"}));
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(e->InvalidPortLabel()->isHidden());
  EXPECT_TRUE(e->InvalidIPLabel()->isHidden());
  EXPECT_FALSE(e->isVisible());
}

// OK pressed from the keyboard leaves the focus in the field just typed into: its entry is
// checked all the same before anything is written.
TEST_F(Edits, AnEntryStillBeingTypedIsCheckedBeforeItIsWritten) {
  EditConfigV3* e = openRead("01.54");
  e->show();
  e->EditConfigPanelV3()->setValue(8);
  QApplication::setActiveWindow(e);
  e->PortNumField()->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), e->PortNumField());
  e->PortNumField()->setText(QStringLiteral("0"));
  messages.clear();
  sim.clearLog();
  e->SaveButton()->click();  // a click from code, as a key press: the focus stays put
  EXPECT_EQ(setCommandsOf(wire()), QList<QByteArray>{});
  EXPECT_EQ(messages, QStringList{"Net Port write failed"});
  EXPECT_TRUE(e->isVisible());
  EXPECT_TRUE(e->InvalidPortLabel()->isVisibleTo(e));
}

TEST_F(Edits, TheAddressReadBackDisablesApply) {
  EditConfigV3* e = openRead("01.54");
  e->IPField()->setText(QStringLiteral("192.168.1.101"));
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  e->IPField()->setText(QStringLiteral(" 192.168.1.100"));
  EXPECT_FALSE(e->ApplyButton()->isEnabled());
}

TEST_F(Edits, DhcpAndWakeOnLan) {
  EditConfigV3* e = openRead("01.54");
  e->DHCP()->click();
  EXPECT_EQ(e->m_currentDHCPPending, 1);
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  e->DHCP()->click();
  EXPECT_FALSE(e->ApplyButton()->isEnabled());
  e->WOL()->click();
  EXPECT_EQ(pressApply(e), QList<QByteArray>{"^wl1;"});

  // Read as 2: unchecked, and neither state is the value read.
  e = openRead("01.54", "dhcp2");
  EXPECT_FALSE(e->DHCP()->value());
  EXPECT_EQ(e->m_currentDHCPPending, 2);
  e->DHCP()->click();
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  e->DHCP()->click();
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  EXPECT_EQ(pressApply(e), QList<QByteArray>{"^dh0;"});

  // Below 1.53 the box stores, but Apply ignores it.
  e = openRead("01.52");
  e->WOL()->click();
  EXPECT_EQ(e->m_currentWOLPending, 1);
  EXPECT_FALSE(e->ApplyButton()->isEnabled());
}

}  // namespace
