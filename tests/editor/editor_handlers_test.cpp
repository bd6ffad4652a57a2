// What runs when: no handler during construction, each control's Open handler as often as designed and before the window's own, the handlers bound by name in binding order, Escape and the cancel button, no default button.
#include <QTest>

#include "EditorFixture.h"

namespace {

using editortest::Editor;

// Collects the names the handler trace reports for as long as it lives, so a test makes one only
// after the setup whose calls it doesn't want to see. There is one trace for the whole program,
// and the end of any Spy clears it, so two of them must not overlap.
class Spy {
public:
  Spy() {
    ui::setHandlerTrace([this](const QString& name) { calls << name; });
  }
  // The trace holds a lambda that captured this object; left in place, the next handler would
  // append to a destroyed list.
  ~Spy() { ui::setHandlerTrace({}); }
  QStringList calls;
};

// Runs outside the Editor fixture, whose editor is already open when a test body starts. Building
// and opening are two separate calls here: SharedInstance's get() only constructs,
// EditConfigV3::instance() opens.
TEST(EditorHandlers, ConstructionRunsNoHandlerAndOpeningRunsTheOpenHandlersOnceInBuildingOrder) {
  // An editor left by an earlier test would be handed back by get(), and the check on construction
  // would then watch nothing being built.
  editortest::closeEditor();
  Spy spy;
  EditConfigV3* editor = SharedInstance<EditConfigV3>::get();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(spy.calls, QStringList()) << "construction, the selected All buttons and the fields' texts included";

  ASSERT_EQ(EditConfigV3::instance(), editor) << "opening the built editor";
  // Fourteen calls in all: one for the grid, eleven for the bin fields, one for the menu, and the
  // window's own Open last, once its controls are set up.
  QStringList expected = {"GridList_Open"};
  for (int i = 0; i < 11; ++i) expected << "ATUSettingsPerBin_Open";
  expected << "AntPrefMenu_Open"
           << "Event_Open";
  EXPECT_EQ(spy.calls.join(' ').toStdString(), expected.join(' ').toStdString());
  // The list starts afresh, so a second instance() has to add nothing at all.
  spy.calls.clear();
  EditConfigV3::instance();
  EXPECT_EQ(spy.calls, QStringList()) << "the editor opens once";
  editortest::closeEditor();
}

TEST_F(Editor, OpenHandlersSetUpTheGridAndThePreferredMenu) {
  PopupMenu* menu = editor->AntPrefMenu();
  ASSERT_EQ(menu->listCount(), 1);
  EXPECT_EQ(menu->list(0), "Last Used");
  EXPECT_EQ(menu->listIndex(), -1) << "filling a popup selects nothing";
  EXPECT_EQ(editor->m_currentAntBand, 11);

  ListBox* grid = editor->GridList();
  EXPECT_EQ(grid->columnAlignment(0), 0);
  // Only the band column keeps alignment 0; the 32 antenna columns and the last one, 33, take 2.
  for (int column = 1; column <= 33; ++column) EXPECT_EQ(grid->columnAlignment(column), 2) << column;
  EXPECT_EQ(grid->font().pixelSize(), 11) << "10.5 half up";
  EXPECT_EQ(grid->font().family(), QApplication::font().family());
  // A cell written after the Open handler must pick up its column's alignment: column 5 has 2,
  // which the item shows as horizontally centred.
  grid->setCell(0, 5, QStringLiteral("D"));
  EXPECT_EQ(grid->item(0, 5)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

  // Dropping the menu down runs no Open handler again.
  Spy spy;
  editor->show();
  editor->EditConfigPanelV3()->setValue(1);
  menu->showPopup();
  QApplication::processEvents();
  menu->hidePopup();
  // Only this one name is looked for, because bringing page 1 to the front may put other handlers,
  // such as the panel's Change, into the trace.
  EXPECT_FALSE(spy.calls.contains("AntPrefMenu_Open"));
  EXPECT_EQ(menu->listCount(), 1);
}

TEST_F(Editor, EveryHandlerIsBoundByNameInBindingOrder) {
  const QStringList expected = {
      "EditConfigPanelV3_Change", "AntennaBandButton_Action", "AntEnabled_Action", "AntPreferred_Action",
      "ThresholdsBandButton_Action", "BypassThreshold_LostFocus", "BypassThreshold_KeyDown",
      "BypassThreshold_TextChange", "StopSearchThreshold_TextChange", "RetuneThreshold_TextChange",
      "NoMatchThreshold_TextChange", "RetuneUD_Down", "RetuneUD_Up", "BypassUD_Down", "BypassUD_Up",
      "StopSearchUD_Down", "StopSearchUD_Up", "NoMatchUD_Down", "NoMatchUD_Up", "ATUModeSwitch_Action",
      "RetuneBand_Action", "ATUXcvrKey_Action", "WOL_Action", "DHCP_Action", "PortNumField_TextChange",
      "PortNumField_LostFocus", "PortNumField_KeyDown", "GatewayField_TextChange", "GatewayField_LostFocus",
      "GatewayField_KeyDown", "SubNetField_TextChange", "SubNetField_LostFocus", "SubNetField_KeyDown",
      "IPField_TextChange", "IPField_LostFocus", "IPField_KeyDown", "BannerLine2_TextChange",
      "BannerLine1_TextChange", "GridList_Open", "PF1Text_TextChange", "PF2Text_TextChange",
      "ATUSettingsPerBin_Open", "ATUSettingsPerBin_TextChange", "AntEnabledV3_MouseDown", "AntEnabledV3_TextChange",
      "AntEnabledV3_KeyDown", "AntPrefMenu_Open", "AntPrefMenu_Change", "AntBandButtonV3_Action",
      "SaveButton_Action", "CancelButton_Action", "HelpButton_Action", "ApplyButton_Action", "QueryTimer_Action"};
  // The order counts as well as the names. Joining both lists into one string makes a failure
  // print them whole.
  EXPECT_EQ(editor->controls().boundHandlers().join(' ').toStdString(), expected.join(' ').toStdString());
}

TEST_F(Editor, EachEventReachesItsHandlerWithTheControlThatRaisedIt) {
  Spy spy;
  editor->RetuneBand(3)->setValue(true);
  editor->ThresholdsBandButton(4)->setValue(true);
  editor->AntEnabledV3(26)->setText(QStringLiteral("1"));
  editor->PF1Text()->setText(QStringLiteral("^pf1;"));
  // Raises the arrow's signal directly, without a mouse press. Its handler writes to the field, so
  // the field's TextChange runs twice after NoMatchUD_Up: once for the value set, once for the
  // correction.
  emit editor->NoMatchUD()->Up();
  editor->EditConfigPanelV3()->setValue(10);
  // The period goes in before the mode starts the timer. At the designed 1000 ms the wait of 20 ms
  // would end before it fired.
  editor->QueryTimer()->setPeriod(0);
  editor->QueryTimer()->setMode(Timer::ModeSingle);
  // The timer fires only while the event loop runs, which qWait does; single mode keeps it to one
  // entry in the list.
  QTest::qWait(20);
  EXPECT_EQ(spy.calls, QStringList({"RetuneBand_Action", "ThresholdsBandButton_Action", "AntEnabledV3_TextChange",
                                    "PF1Text_TextChange", "NoMatchUD_Up",
                                    // the arrow sets ".1", which the field corrects to "1.0"
                                    "NoMatchThreshold_TextChange", "NoMatchThreshold_TextChange",
                                    "EditConfigPanelV3_Change",
                                    "QueryTimer_Action"}));
}

TEST_F(Editor, AntennaFieldsRouteMouseDownKeyDownAndTextChange) {
  editor->show();
  editor->EditConfigPanelV3()->setValue(1);
  QApplication::processEvents();
  TextField* field = editor->AntEnabledV3(3);
  // Empties the field before the Spy exists, so this change stays out of the trace. The field
  // takes a single character, so the D also needs the room.
  field->setText(QString());
  Spy spy;
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::keyClick(field, Qt::Key_D);
  EXPECT_EQ(spy.calls, QStringList({"AntEnabledV3_MouseDown", "AntEnabledV3_KeyDown", "AntEnabledV3_TextChange"}));
  EXPECT_EQ(field->text(), "D") << "the handlers leave the click and the key to the field";
}

TEST_F(Editor, EscapePressesTheCancelButtonOnlyWhileItIsEnabled) {
  editor->show();
  editor->activateWindow();
  // Without an active window QApplication::focusWidget() can be null, and the key clicks below
  // would have no target.
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
  editor->EditConfigPanelV3()->setValue(10);
  editor->BannerLine1()->setFocus();
  Spy spy;

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(spy.calls, QStringList());
  EXPECT_TRUE(editor->isVisible()) << "Escape alone never closes the editor";

  // Both buttons are enabled by hand, since no edit was made that would do it. With Save enabled
  // too, a default button would show itself when Return is pressed.
  editor->CancelButton()->setEnabled(true);
  editor->SaveButton()->setEnabled(true);
  // Return presses no button: the editor has no default button.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(spy.calls, QStringList());
  EXPECT_TRUE(editor->isVisible());

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  // The list has not been cleared since the first Escape, so this also proves that neither that
  // key nor Return ran a handler.
  EXPECT_EQ(spy.calls, QStringList({"CancelButton_Action"}));
  EXPECT_FALSE(editor->isVisible()) << "Cancel closes the editor";
}

}  // namespace
