// Under a dark desktop theme every colour the design fixes keeps the colour it is drawn on or with, so each such text
// reads as well as on a light theme: the Firmware page's headings, the About box, the clock dialog and the other
// windows whose texts are drawn black.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QImage>
#include <QMap>
#include <QPalette>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <cmath>
#include <functional>

#include "MainWindowFixture.h"
#include "app/AboutWindow.h"
#include "app/LicenseAgreement.h"
#include "config/ProgressWin.h"
#include "core/HelpSettings.h"
#include "core/MyMsgBoxWin.h"
#include "core/MyYesWindow.h"
#include "maintenance/MemoryErase.h"
#include "maintenance/ResetConfig.h"
#include "maintenance/SetTime.h"
#include "platform/UniHelp.h"
#include "tester/CommandMacroWin.h"
#include "support/DarkDesktop.h"

namespace {

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted by how
// bright the eye sees it. The weights add up to 1, so black gives 0 and white gives 1.
double luminance(QRgb rgb) {
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    // Near black the sRGB curve is a straight line, above it a power curve: channel 10 (0.039)
    // takes the first branch, channel 11 (0.043) the second.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

// The WCAG contrast ratio. The larger luminance goes on top, so the order of the arguments does
// not matter. The 0.05 keeps the divisor above zero: black and white give 1.05 / 0.05 = 21, two
// equal colours give 1.
double contrast(QRgb a, QRgb b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text's contrast with its ground inside box: the ground is the box's most frequent colour, the
// text the pixel that stands out most from it.
double textContrast(const QImage& image, const QRect& box) {
  // The box must lie within the image, which the callers ensure by intersecting the two. An empty
  // box counts nothing and yields 1.0, which fails every threshold used here.
  QMap<QRgb, int> counts;
  // The bounds are inclusive because QRect::bottom() and right() name the last row and column
  // inside the box.
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000];
  QRgb ground = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) most = it.value(), ground = it.key();
  // Smoothed letter edges are blends of text and ground, so taking the maximum picks the full text
  // colour and not a blend.
  double best = 1.0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) best = std::max(best, contrast(ground, it.key()));
  return best;
}

// The part of a control where its caption is drawn: a radio button's beside its indicator.
QRect captionBox(QWidget* control) {
  // The indicator has colours of its own that could outdo the caption's, so the style is asked for
  // the caption's part alone.
  if (auto* radio = qobject_cast<QRadioButton*>(control)) {
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
  }
  return control->rect();
}

// The window is not owned here. The close function ends what showing it began, so the same case
// can be shown again under another palette.
struct Shown {
  QWidget* window;  // what is grabbed
  std::function<void()> close;
};

// Closing may only schedule the deletion, so the pending deletions are carried out at once. The
// next showing then does not meet a window left over from the previous palette.
template <class Dialog>
Shown dialog(Dialog* open) {
  open->show();
  return {open, [open] {
            open->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          }};
}

// Each text's contrast under the theme in force, by control name.
QMap<QString, double> contrasts(const std::function<Shown()>& show, const QStringList& controls) {
  const Shown shown = show();
  // Lets the posted layout and palette changes take effect before the picture is taken.
  QApplication::processEvents();
  const QImage image = shown.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QMap<QString, double> found;
  for (const QString& name : controls) {
    auto* control = shown.window->findChild<QWidget*>(name);
    // A missing control is left out of the result. The test notices it when it compares the names
    // found with the names asked for.
    if (!control) continue;
    // The caption's box is relative to the control, while the picture is of the whole window, so
    // the box is moved by the control's place in it.
    const QRect box = captionBox(control).translated(control->mapTo(shown.window, QPoint(0, 0)));
    found[name] = textContrast(image, box.intersected(image.rect()));
  }
  shown.close();
  return found;
}

struct ReadableCase {
  const char* what;
  std::function<Shown()> show;
  QStringList controls;
  double atLeast;  // the contrast each text has on a light theme, a little rounded down
};

TEST(DarkTheme, FixedColoursKeepTheirLightThemeContrast) {
  Window1* window = uitest::openedMainWindow();
  const ReadableCase cases[] = {
      {"the Firmware page's headings",
       [window] {
         // The main window is shared by the whole test and stays open, so this case has nothing to
         // do on closing.
         window->show();
         window->TabPanel1()->setValue(1);
         return Shown{window->centralWidget(), [] {}};
       },
       {"StaticText1", "StaticText22", "SerialNumberText", "StaticText23"}, 6.5},
      {"the About box", [] { return dialog(AboutWindow::instance()); },
       {"StaticText1", "StaticText2", "StaticText3", "StaticText4", "StaticText5", "StaticText6"}, 15.0},
      {"the clock dialog's captions", [] { return dialog(SetTime::instance()); },
       {"UTCButton", "LocalButton", "StaticText3", "StaticText4", "Label1"}, 15.0},
      {"the message box",
       [window] {
         // The message goes through the main window, as in the program, and instance() then hands
         // back the box that it opened.
         window->MyMsgBox(QStringLiteral("Configuration was saved"));
         return dialog(MyMsgBoxWin::instance());
       },
       {"MyMsgBoxText"}, 15.0},
      {"the question box",
       [] {
         MyYesWindow* box = MyYesWindow::instance();
         // The texts are set before the picture is taken, because an empty label has no letters to
         // measure and would come out at a contrast of 1.
         box->LabelText()->setText(QStringLiteral("Overwrite the file?"));
         box->LabelText2()->setText(QStringLiteral("It exists."));
         return dialog(box);
       },
       {"LabelText", "LabelText2"}, 15.0},
      {"the reset warning", [] { return dialog(ResetConfig::instance()); }, {"Label1"}, 15.0},
      {"the memory erase hint", [] { return dialog(MemoryErase::instance()); }, {"Label1"}, 15.0},
      {"the progress caption",
       [] {
         ProgressWin* progress = ProgressWin::instance();
         progress->StaticText1()->setText(QStringLiteral("Reading the configuration"));
         return dialog(progress);
       },
       {"StaticText1"}, 15.0},
      {"the macro editor's captions", [] { return dialog(CommandMacroWin::instance()); },
       {"StaticText1", "StaticText2"}, 15.0},
      {"the terms' captions", [] { return dialog(LicenseAgreement::instance()); }, {"StaticText1", "StaticText2"},
       15.0},
  };
  const QPalette light = QApplication::palette();
  for (const ReadableCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QMap<QString, double> onLight = contrasts(c.show, c.controls);
    QApplication::setPalette(uitest::darkDesktopPalette());
    const QMap<QString, double> onDark = contrasts(c.show, c.controls);
    // The light palette is back before anything is checked, so a failed assertion cannot leave the
    // dark one to later tests.
    QApplication::setPalette(light);
    QStringList named = c.controls;
    // QMap returns its keys in ascending order, so the expected names are sorted to match.
    named.sort();
    ASSERT_EQ(onDark.keys(), named);
    for (const QString& name : c.controls) {
      SCOPED_TRACE(name.toStdString());
      EXPECT_GE(onLight[name], c.atLeast);
      // The difference is bounded both ways: a contrast that rises in the dark also means that a
      // colour followed the theme.
      EXPECT_NEAR(onDark[name], onLight[name], 0.05);
    }
  }
}

// The words a search found are marked in yellow; the page's text on a mark stays black.
TEST(DarkTheme, SearchMarksInTheHelpStayReadable) {
  uitest::openedMainWindow();
  UniHelpEngine* engine = programHelpEngine();
  const QPalette light = QApplication::palette();
  // The dark palette is set before the help runs, so the window opens under it.
  QApplication::setPalette(uitest::darkDesktopPalette());
  engine->Run(QDir(engine->HelpFolder).filePath("QLX3742Utility.htm"));
  UniHelpWindow* help = engine->helpWindow();
  ASSERT_NE(help, nullptr);
  help->show();
  help->searchField()->setText(QStringLiteral("tabs"));
  emit help->searchField()->returnPressed();
  ASSERT_GE(help->searchResults()->count(), 1);
  emit help->searchResults()->itemClicked(help->searchResults()->item(0));
  QTextBrowser* page = help->pageView();
  const QList<QTextEdit::ExtraSelection> marks = page->extraSelections();
  ASSERT_FALSE(marks.isEmpty());
  QTextCursor at(page->document());
  at.setPosition(marks.first().cursor.selectionStart());
  page->setTextCursor(at);
  // Only the visible part of the page is grabbed, so the mark is scrolled into view first.
  // cursorRect() counts from the viewport's corner and has to be read after the scrolling.
  page->ensureCursorVisible();
  const QRect start = page->cursorRect(at);
  at.setPosition(marks.first().cursor.selectionEnd());
  // The cursor's places before the first and after the last marked letter span the mark. Two
  // pixels come off each side to leave out the edges, where the text cursor may be drawn.
  const QRect mark = start.united(page->cursorRect(at)).adjusted(2, 0, -2, 0);
  QApplication::processEvents();
  const QImage image = page->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  help->close();
  QApplication::setPalette(light);
  // Black on pure yellow has a contrast of about 19.6, while white text from the dark theme would
  // have about 1.07.
  EXPECT_GE(textContrast(image, mark.intersected(image.rect())), 15.0);
}

}  // namespace
