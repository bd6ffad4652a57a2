// The editor as built, before it opens: every control's name, index, kind, parent, page, window rectangle, state, text, font size, tab order and place against the design; the arrays and their element classes; the kit's list box, masks and limits as the pages use them.
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <set>

#include "EditorFixture.h"
#include "EditorLayoutTable.h"
#include "support/ControlText.h"

namespace {

using editortest::Designed;
using editortest::kDesigned;
using editortest::kNone;

// Built but not opened: construction alone, as the model's open handler will find it.
class Built : public ::testing::Test {
protected:
  // Closes whatever an earlier test left and then builds through get(), which runs no Open
  // handler. If the editor is null the fatal assertion keeps the test body from running.
  void SetUp() override {
    editortest::closeEditor();
    editor = SharedInstance<EditConfigV3>::get();
    ASSERT_NE(editor, nullptr);
  }
  // Tests here change states and show the window, so each leaves no editor behind for the next
  // one.
  void TearDown() override { editortest::closeEditor(); }
  EditConfigV3* editor = nullptr;
};

// The control's parent as the design names it, and the page it shows on.
std::pair<QString, int> parentAndPage(Control* control, TabPanel* panel) {
  // Starts from the direct Qt parent. If that is itself a control, such as a group box, its name
  // is the design's parent; a bare tab page is no control and leaves the name empty for now.
  QWidget* host = control->widget()->parentWidget();
  QString parent;
  if (auto* container = dynamic_cast<Control*>(host)) parent = container->name();
  // Climbs from the host to the window and compares each ancestor with the panel's pages, counted
  // from 1. A control in a group box on the third page gives the box's name and 3; one lying
  // directly on that page gives the panel's name and 3.
  for (QWidget* w = host; w; w = w->parentWidget())
    for (int page = 1; page <= panel->pageCount(); ++page)
      if (panel->page(page) == w) return {parent.isEmpty() ? panel->name() : parent, page};
  // No ancestor is a page, as for the panel itself, so the page is 0.
  return {parent, 0};
}

// The measured and the designed control both pass through this one format, so a single string
// comparison covers every property and a failure shows the two descriptions side by side. A new
// property has to be added here and in both callers.
std::string describe(const QString& kind, const QString& parent, int page, QRect rect, bool visible, bool enabled,
                     const QString& text, int size, int tab) {
  return QStringLiteral("%1 in \"%2\" page %3 at %4,%5 %6x%7 %8 %9 \"%10\" %11px tab %12")
      .arg(kind, parent)
      .arg(page)
      .arg(rect.left())
      .arg(rect.top())
      .arg(rect.width())
      .arg(rect.height())
      .arg(visible ? "visible" : "hidden", enabled ? "enabled" : "disabled", text)
      .arg(size)
      .arg(tab)
      .toStdString();
}

// Measured from the widgets themselves, not from the kit's own bookkeeping.
std::string actual(Control* control, EditConfigV3* editor) {
  // The position is mapped to the window, because a widget's own position counts from its parent.
  // The editor is not shown yet, so isVisible() would be false for everything; isHidden() tells
  // whether the control itself was hidden. Likewise isEnabledTo() its parent leaves a disabled
  // group box out of the answer.
  QWidget* w = control->widget();
  const auto [parent, page] = parentAndPage(control, editor->EditConfigPanelV3());
  const QRect rect(w->mapTo(editor, QPoint(0, 0)), w->size());
  return describe(QString::fromLatin1(control->kindName()), parent, page, rect, !w->isHidden(),
                  w->isEnabledTo(w->parentWidget()), textOf(control), w->font().pixelSize(), control->tabIndex());
}

// Where the kit draws a designed size smaller, by the least that lets the caption fit its box;
// the elements of an array share the size of the one that needs the most.
const QHash<QString, int> kShrunkToFit = {
    {"EditConfigPanelV3", 10},   // eleven captions and their tabs in 1046 pixels
    {"ATUModeSwitch(0)", 12},    // "The same for all bands and antennas" in 254
    {"ATUModeSwitch(1)", 12},    // beside it
    {"HiSWRRetuneLabel", 12},    // four lines in 78, the second wrapping at 13
    {"ATUXcvrKey(0)", 11},       // beside it
    {"ATUXcvrKey(1)", 11},       // "Request T8 or T6 TUNE POWER when needed" in 284
    {"Label1", 12},              // the page's instruction in 469
    {"LinuxGridMessage", 17},    // 18 in a label 20 high
};

// The designed size applies where it is above zero, otherwise 13. The table of shrunk captions
// then overrides it, keyed by the bare name or, for array elements, by name and index: element 0
// of ATUModeSwitch looks up "ATUModeSwitch(0)" and gets 12, while a name not in the table keeps
// its size.
std::string designed(const Designed& e) {
  int size = e.textSize > 0 ? e.textSize : 13;
  const QString name = QString::fromLatin1(e.name);
  size = kShrunkToFit.value(e.index == kNone ? name : QStringLiteral("%1(%2)").arg(name).arg(e.index), size);
  return describe(QString::fromLatin1(e.kind), QString::fromLatin1(e.parent), e.page,
                  QRect(e.left, e.top, e.width, e.height), e.visible, e.enabled, QString::fromUtf8(e.text), size,
                  e.tabOrder);
}

TEST_F(Built, EveryControlAsDesignedInCreationOrder) {
  const auto& entries = editor->controls().entries();
  // Fatal, because the loop uses the same index in both lists and a longer entry list would read
  // past the end of the table. Since places are compared one by one, a control created out of turn
  // fails even if it is right in itself.
  ASSERT_EQ(entries.size(), std::size(kDesigned));
  for (size_t i = 0; i < entries.size(); ++i) {
    const Designed& e = kDesigned[i];
    SCOPED_TRACE(testing::Message() << "place " << i + 1 << " " << e.name << "(" << e.index << ")");
    EXPECT_EQ(entries[i].name, QString::fromLatin1(e.name));
    EXPECT_EQ(entries[i].index, e.index);
    if (auto* control = dynamic_cast<Control*>(entries[i].object)) {
      EXPECT_EQ(control->index(), e.index);
      EXPECT_EQ(actual(control, editor), designed(e));
    } else {
      // An entry that is no control has no rectangle or text to measure, so its class name stands
      // for its kind.
      EXPECT_STREQ(entries[i].object->metaObject()->className(), e.kind);
    }
  }
}

// Counts how often each name occurs among the entries; a name that occurs more than once is an
// array. With 79 names, 12 of them arrays of 143 elements together, 67 controls stand alone and
// the editor has 210 entries.
TEST_F(Built, SeventyNineNamesTwelveArraysOf143Elements) {
  std::map<QString, int> perName;
  for (const auto& entry : editor->controls().entries()) ++perName[entry.name];
  EXPECT_EQ(perName.size(), 79u);
  const std::map<QString, int> arrays = {
      {"AntennaBandButton", 12}, {"AntEnabled", 2},     {"AntPreferred", 3},           {"AntennaNumbers", 32},
      {"AntEnabledV3", 32},      {"AntBandButtonV3", 12}, {"ThresholdsBandButton", 12}, {"RetuneBand", 12},
      {"ATUModeSwitch", 2},      {"ATUSettingsPerBinLabel", 11}, {"ATUSettingsPerBin", 11}, {"ATUXcvrKey", 2}};
  int elements = 0;
  for (const auto& [name, count] : perName) {
    if (count > 1) {
      EXPECT_EQ(arrays.count(name), 1u) << name.toStdString();
      // at() throws for a name missing from the table, so an unexpected array ends the test here.
      EXPECT_EQ(arrays.at(name), count) << name.toStdString();
      elements += count;
    }
  }
  // The loop looks only at arrays it finds. The sum is what catches a missing one: without
  // AntPreferred, for example, it would be 140.
  EXPECT_EQ(elements, 143);
  EXPECT_EQ(editor->EditConfigPanelV3()->value(), 0) << "ANT Enable in front";
}

TEST_F(Built, ElementsAreTheirArraysElementClassesBuiltWithTheirIndex) {
  // The element class is a compile-time type, so each row brings its own cast as a lambda without
  // captures, which converts to the plain function pointer.
  struct Check {
    const char* name;
    int count;
    bool (*isElement)(QObject*);
  };
  const Check checks[] = {
      {"AntennaBandButton", 12, [](QObject* o) { return dynamic_cast<EditConfigV3::AntennaBandButtonElement*>(o) != nullptr; }},
      {"AntEnabled", 2, [](QObject* o) { return dynamic_cast<EditConfigV3::AntEnabledElement*>(o) != nullptr; }},
      {"AntPreferred", 3, [](QObject* o) { return dynamic_cast<EditConfigV3::AntPreferredElement*>(o) != nullptr; }},
      {"ThresholdsBandButton", 12, [](QObject* o) { return dynamic_cast<EditConfigV3::ThresholdsBandButtonElement*>(o) != nullptr; }},
      {"RetuneBand", 12, [](QObject* o) { return dynamic_cast<EditConfigV3::RetuneBandElement*>(o) != nullptr; }},
      {"ATUModeSwitch", 2, [](QObject* o) { return dynamic_cast<EditConfigV3::ATUModeSwitchElement*>(o) != nullptr; }},
      {"ATUXcvrKey", 2, [](QObject* o) { return dynamic_cast<EditConfigV3::ATUXcvrKeyElement*>(o) != nullptr; }},
      {"ATUSettingsPerBinLabel", 11, [](QObject* o) { return dynamic_cast<EditConfigV3::ATUSettingsPerBinLabelElement*>(o) != nullptr; }},
      {"ATUSettingsPerBin", 11, [](QObject* o) { return dynamic_cast<EditConfigV3::ATUSettingsPerBinElement*>(o) != nullptr; }},
      {"AntennaNumbers", 32, [](QObject* o) { return dynamic_cast<EditConfigV3::AntennaNumbersElement*>(o) != nullptr; }},
      {"AntEnabledV3", 32, [](QObject* o) { return dynamic_cast<EditConfigV3::AntEnabledV3Element*>(o) != nullptr; }},
      {"AntBandButtonV3", 12, [](QObject* o) { return dynamic_cast<EditConfigV3::AntBandButtonV3Element*>(o) != nullptr; }},
  };
  for (const Check& check : checks)
    for (int i = 0; i < check.count; ++i) {
      QObject* element = editor->controls().find(QString::fromLatin1(check.name), i);
      // Fatal, because the cast two lines below is dereferenced without a check.
      ASSERT_NE(element, nullptr) << check.name << " " << i;
      EXPECT_TRUE(check.isElement(element)) << check.name << " " << i;
      // The index given to the lookup must be the one the element was built with, since handlers
      // tell the elements of an array apart by it.
      EXPECT_EQ(dynamic_cast<Control*>(element)->index(), i);
    }
}

// These are the values before any Open handler has run. The menu shows the difference: it is empty
// here and has one entry once the editor is open.
TEST_F(Built, DesignStatesOfThePages) {
  EXPECT_TRUE(editor->AntennaBandButton(11)->value());
  EXPECT_TRUE(editor->ThresholdsBandButton(11)->value());
  EXPECT_TRUE(editor->AntBandButtonV3(11)->value());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(editor->AntPreferred(i)->value()) << i;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(editor->AntEnabled(i)->state(), CheckBox::Unchecked);
    EXPECT_FALSE(editor->ATUModeSwitch(i)->value());
    EXPECT_FALSE(editor->ATUXcvrKey(i)->value());
  }
  for (int i = 0; i < 12; ++i) EXPECT_EQ(editor->RetuneBand(i)->state(), CheckBox::Unchecked) << i;
  EXPECT_FALSE(editor->DHCP()->value());
  EXPECT_FALSE(editor->WOL()->value());
  EXPECT_TRUE(editor->MACField()->isReadOnly());
  EXPECT_EQ(editor->AntPrefMenu()->listCount(), 0) << "not opened yet";
  // The timer is built stopped, with its period already set, so nothing fires until some code
  // changes the mode.
  EXPECT_EQ(editor->QueryTimer()->mode(), Timer::ModeOff);
  EXPECT_EQ(editor->QueryTimer()->period(), 1000);

  // Alignments, colours and limits as designed.
  const auto horizontal = [](Qt::Alignment a) { return a & Qt::AlignHorizontal_Mask; };
  // The alignment also carries a vertical part, which the mask removes before the comparison.
  EXPECT_EQ(horizontal(editor->Antennaslabel()->alignment()), Qt::AlignHCenter);
  EXPECT_EQ(horizontal(editor->IPLabel()->alignment()), Qt::AlignRight);
  EXPECT_EQ(horizontal(editor->ATUSettingsPerBinLabel(10)->alignment()), Qt::AlignRight);
  EXPECT_EQ(horizontal(editor->BypassThreshold()->alignment()), Qt::AlignRight);
  EXPECT_EQ(horizontal(editor->AntEnabledV3(5)->alignment()), Qt::AlignHCenter);
  EXPECT_EQ(horizontal(editor->ATUSettingsPerBin(3)->alignment()), Qt::AlignLeft);
  for (Label* red : {editor->InvalidIPLabel(), editor->InvalidPortLabel(), editor->InvalidMaskLabel(),
                     editor->InvalidGatewayLabel()})
    EXPECT_EQ(red->textColor(), QColor(255, 0, 0)) << red->name().toStdString();
  EXPECT_EQ(editor->BannerLine1()->maxLength(), 16);
  EXPECT_EQ(editor->BannerLine2()->maxLength(), 16);
  EXPECT_EQ(editor->AntEnabledV3(0)->maxLength(), 1);
  EXPECT_EQ(editor->ATUSettingsPerBin(0)->maxLength(), 2);
  EXPECT_FALSE(editor->BannerLine1()->testAttribute(Qt::WA_MacShowFocusRect)) << "no focus ring";
  EXPECT_FALSE(editor->BannerLine2()->testAttribute(Qt::WA_MacShowFocusRect));
  EXPECT_TRUE(editor->IPField()->testAttribute(Qt::WA_MacShowFocusRect));
  EXPECT_EQ(editor->PF1Text()->limitText(), 127);
  EXPECT_EQ(editor->PF2Text()->limitText(), 127);
  EXPECT_TRUE(editor->HiSWRRetuneLabel()->wordWrap());
  EXPECT_TRUE(editor->ABLabel()->wordWrap());
  EXPECT_FALSE(editor->StatusLabel()->wordWrap());

}

// Shows the window without opening the editor, because scroll bars and the viewport's height are
// only settled once the grid is laid out. The cells are therefore still empty and the font still
// has its designed size.
TEST_F(Built, GridListHoldsTheWholeTableWithoutScrollBars) {
  ListBox* grid = editor->GridList();
  editor->show();
  editor->EditConfigPanelV3()->setValue(2);
  QApplication::processEvents();
  ASSERT_EQ(grid->columnCount(), 34);
  ASSERT_EQ(grid->listCount(), 12);
  const QStringList bands = {"1.8", "3.5", "5", "7", "10", "14", "18", "21", "24", "28", "50", "All"};
  for (int row = 0; row < 12; ++row) {
    EXPECT_EQ(grid->cell(row, 0), bands[row]);
    for (int column = 1; column < 34; ++column) EXPECT_EQ(grid->cell(row, column), "") << row << "," << column;
  }
  EXPECT_EQ(grid->heading(0), "Band");
  EXPECT_EQ(grid->heading(1), "Ant 1");
  EXPECT_EQ(grid->heading(2), "Ant 2");
  EXPECT_EQ(grid->heading(3), "3");
  EXPECT_EQ(grid->heading(32), "32");
  EXPECT_EQ(grid->heading(33), "Preferred");
  for (int column = 0; column < 3; ++column) EXPECT_EQ(grid->columnWidth(column), 40);
  for (int column = 3; column < 33; ++column) EXPECT_EQ(grid->columnWidth(column), 25);
  // Three columns of 40 and thirty of 25 take 120 + 750 = 870, and 939 - 870 leaves 69. A change
  // to any other width moves this one.
  EXPECT_EQ(grid->columnWidth(33), 69) << "what the 33 widths leave of 939";
  EXPECT_EQ(grid->horizontalHeader()->height(), 21);
  // Twelve rows of 20 under a header of 21 make 261 pixels, the height the list needs to show
  // everything without a vertical scroll bar.
  EXPECT_EQ(grid->rowHeight(11), 20);
  EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
  EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
  // The lowest pixel line of the viewport must fall in the last row. A shorter viewport would end
  // in an earlier row, and one with blank space below the rows would give -1.
  EXPECT_EQ(grid->rowAt(grid->viewport()->height() - 1), 11) << "All shows whole, last";
  EXPECT_EQ(grid->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(grid->font().pixelSize(), 13) << "12.5 half up, until the list opens";
}

// Each check sets a button in one group and then looks at its own group, where the old choice must
// go, and at another group, which must keep its choice.
TEST_F(Built, RadioGroupsAreExclusivePerGroupBoxAndGroupsDisableTheirChildren) {
  editor->AntPreferred(1)->setValue(true);
  EXPECT_TRUE(editor->AntennaBandButton(11)->value()) << "the band choice is a group of its own";
  editor->AntPreferred(2)->setValue(true);
  EXPECT_FALSE(editor->AntPreferred(1)->value());
  editor->ThresholdsBandButton(3)->setValue(true);
  EXPECT_FALSE(editor->ThresholdsBandButton(11)->value());
  EXPECT_TRUE(editor->AntBandButtonV3(11)->value()) << "each page's band group stands alone";
  editor->ATUModeSwitch(1)->setValue(true);
  editor->ATUXcvrKey(0)->setValue(true);
  EXPECT_TRUE(editor->ATUModeSwitch(1)->value());

  // A click on a mixed box checks it; mixed comes from code only.
  CheckBox* all = editor->RetuneBand(11);
  // Two clicks lead from mixed to checked and then to unchecked.
  all->setState(CheckBox::Indeterminate);
  all->click();
  EXPECT_EQ(all->state(), CheckBox::Checked);
  all->click();
  EXPECT_EQ(all->state(), CheckBox::Unchecked);

  // isEnabled() takes the ancestors into account, so disabling a group box reaches the fields,
  // numbers and buttons inside it without touching their own flags. The menu is no child of either
  // box and stays enabled.
  editor->EnabledAntNumbers()->setEnabled(false);
  editor->BandAntGroupV3()->setEnabled(false);
  EXPECT_FALSE(editor->AntEnabledV3(7)->isEnabled());
  EXPECT_FALSE(editor->AntennaNumbers(31)->isEnabled());
  EXPECT_FALSE(editor->AntBandButtonV3(4)->isEnabled());
  EXPECT_TRUE(editor->AntPrefMenu()->isEnabled());
  // The bin fields are siblings of this box and not its children. Code that wants them disabled
  // has to do so field by field.
  editor->ATUSettingPerBinGroup()->setEnabled(false);
  EXPECT_TRUE(editor->ATUSettingsPerBin(0)->isEnabled()) << "the bin fields only lie over their group";
}

TEST_F(Built, WindowIsFixedWithAMinimiseButtonAndNoMaximiseButton) {
  EXPECT_EQ(editor->size(), QSize(1065, 440));
  // Equal minimum and maximum sizes are what stops the user from resizing the window.
  EXPECT_EQ(editor->minimumSize(), editor->maximumSize());
  EXPECT_EQ(editor->windowTitle(), "QLX3742 Configuration");
  const Qt::WindowFlags flags = editor->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(editor->isModal()) << "modal only as its opener shows it";
}

// Measures each caption with the font the widget really uses, shrunk sizes included. Controls
// without text are skipped, as are fields and text areas, whose contents may be longer than the
// box, and the panel, whose tabs are measured at the end.
TEST_F(Built, NoCaptionIsClipped) {
  for (Control* control : editor->controls().visualControls()) {
    QWidget* w = control->widget();
    const QString text = textOf(control);
    if (text.isEmpty() || dynamic_cast<TextField*>(control) || dynamic_cast<TextArea*>(control) ||
        dynamic_cast<TabPanel*>(control))
      continue;
    SCOPED_TRACE(control->name().toStdString() + " \"" + text.toStdString() + "\"");
    const QFontMetrics metrics(w->font());
    if (auto* label = dynamic_cast<Label*>(control); label && label->wordWrap()) {
      // The label's width limits the lines, while a height of 1 << 20 is as good as none, so the
      // result is the height the wrapped text needs.
      const QRect needed = metrics.boundingRect(QRect(0, 0, w->width(), 1 << 20), Qt::TextWordWrap, text);
      EXPECT_LE(needed.height(), w->height());
      continue;
    }
    // The text must share the width with whatever captionChrome counts for this kind of control,
    // so the bare text width would be too lenient.
    EXPECT_LE(metrics.horizontalAdvance(text) + captionChrome(control, w), w->width());
    // A group box is as high as its contents need, which says nothing about its title.
    if (!dynamic_cast<GroupBox*>(control)) EXPECT_LE(metrics.height(), w->height());
  }
  // The tab row holds all eleven captions whole.
  QTabBar* tabs = editor->EditConfigPanelV3()->tabBar();
  // Tab 10 is the last of the eleven, so if its right edge lies inside the panel, the others do
  // too.
  EXPECT_LT(tabs->tabRect(10).right(), editor->EditConfigPanelV3()->width());
  for (int i = 0; i < tabs->count(); ++i) {
    const QFontMetrics metrics(tabs->font());
    EXPECT_LE(metrics.horizontalAdvance(tabs->tabText(i)), tabs->tabRect(i).width()) << i;
  }
  // The 16-pixel letters fit their 22 x 23 fields.
  TextField* field = editor->AntEnabledV3(0);
  const QFontMetrics metrics(field->font());
  EXPECT_EQ(field->font().pixelSize(), 16);
  // Both checks keep 4 pixels of the field free for its frame. The height is checked by the
  // ascent, because a capital D has nothing below the baseline.
  EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("D")), field->width() - 4);
  EXPECT_LE(metrics.ascent(), field->height() - 4);
}

}  // namespace
