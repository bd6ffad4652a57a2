// The "SWR Thresholds" page over the simulator: texts corrected to 1.0-99.9 and stored in tenths for one band or all, the band choice, the arrows, and what Apply then sends.
#include "EditsFixture.h"

namespace {

// Builds the command expected for one kind of threshold: the letter names the kind, and a space
// precedes each band's value. The number of bands isn't checked here, so callers pass eleven.
QByteArray thresholdWrite(char letter, const QList<QByteArray>& bands) {
  QByteArray out = QByteArray("^st") + letter + "ab";
  for (const QByteArray& b : bands) out += " " + b;
  return out + ";";
}

// Copies the eleven bands' texts into a list, so that one comparison covers them all. The pointer
// must lead to at least eleven strings.
QStringList pendingOf(const QString* pending) {
  QStringList out;
  for (int band = 0; band < 11; ++band) out << pending[band];
  return out;
}

TEST_F(Edits, ThresholdTextsAreCorrectedAndStoredForAllBands) {
  struct Case {
    const char* typed;
    const char* shown;
    const char* stored;
  };
  // The text is rounded to a tenth and held within 1.0-99.9, then stored as tenths in three
  // digits: 2.25 shows as 2.3 and is stored as 023. Text that is no number counts as too low and
  // gives 1.0. 99.95 must not come out as 100.0, which would need a fourth digit.
  const Case cases[] = {
      {"150", "99.9", "999"}, {"100", "99.9", "999"}, {"99.95", "99.9", "999"}, {"0.5", "1.0", "010"},
      {"-2", "1.0", "010"},   {"word", "1.0", "010"}, {"0", "1.0", "010"},      {"3", "3.0", "030"},
      {".5", "1.0", "010"},   {"25.04", "25.0", "250"}, {"2.25", "2.3", "023"}, {"99.9", "99.9", "999"},
  };
  EditConfigV3* e = openRead("01.54");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    e->RetuneThreshold()->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(e->RetuneThreshold()->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(pendingOf(e->m_RetuneThresholdPending), QStringList(11, QString::fromLatin1(c.stored)));
  }
  // Emptied: nothing stored, Apply as it was.
  const bool applyBefore = e->ApplyButton()->isEnabled();
  e->RetuneThreshold()->setText(QString());
  // The 999 is left from the last case, "99.9".
  EXPECT_EQ(pendingOf(e->m_RetuneThresholdPending), QStringList(11, "999"));
  EXPECT_EQ(e->ApplyButton()->isEnabled(), applyBefore);
  // Back to the value read: Apply off again.
  e->RetuneThreshold()->setText(QStringLiteral("2"));
  EXPECT_FALSE(e->ApplyButton()->isEnabled());
}

// Values near the range's ends stay as they are, whether typed or read, and go out in tenths.
TEST_F(Edits, ThresholdsNearTheEndsAreKeptTypedOrRead) {
  struct Case {
    const char* text;
    const char* tenths;
  };
  const Case cases[] = {{"1.0", "010"}, {"1.1", "011"}, {"99.1", "991"}, {"99.5", "995"}, {"99.9", "999"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QList<QByteArray> tenths(11, c.tenths);
    // Index 1 is the kind shown in the Retune field, and its command letter is "a". The change is
    // made in the simulator's settings, so the value arrives through the read and not through the
    // field.
    EditConfigV3* e = openRead("01.54", "agree", [&](SimEditorSettings& s) { s.thresholds[1] = tenths; });
    EXPECT_EQ(e->RetuneThreshold()->text(), QString::fromLatin1(c.text)) << "read";
    EXPECT_FALSE(e->ApplyButton()->isEnabled()) << "a value read is not rewritten";

    // Opened afresh with the default settings. In the window above the typed value would equal the
    // one read, and Apply would have nothing to send.
    e = openRead("01.54");
    e->RetuneThreshold()->setText(QString());
    // Keys, not setText, because the correction runs while the number is still incomplete and must
    // not spoil what follows.
    QTest::keyClicks(e->RetuneThreshold(), QString::fromLatin1(c.text));
    EXPECT_EQ(e->RetuneThreshold()->text(), QString::fromLatin1(c.text)) << "typed";
    EXPECT_EQ(pressApply(e), QList<QByteArray>{thresholdWrite('a', tenths)});
  }
}

TEST_F(Edits, TypingKeepsTheCaretSoDigitsFollowOneAnother) {
  EditConfigV3* e = openRead("01.54");
  TextField* field = e->BypassThreshold();
  field->setText(QString());
  // The correction adds ".0" behind the caret. The 5 therefore lands between the 2 and the point
  // and makes 25.0; with the caret moved to the end it would make "2.05".
  QTest::keyClick(field, Qt::Key_2);
  EXPECT_EQ(field->text(), QStringLiteral("2.0"));
  QTest::keyClick(field, Qt::Key_5);
  EXPECT_EQ(field->text(), QStringLiteral("25.0"));
  // No band was chosen, so the value goes to all eleven; the last one stands for them.
  EXPECT_EQ(e->m_BypassThresholdPending[10], QStringLiteral("250"));
}

TEST_F(Edits, ThresholdsReadInOtherFormsAreRewrittenByTheRead) {
  EditConfigV3* e = openRead("01.54", "thresholds");
  EXPECT_EQ(e->BypassThreshold()->text(), QStringLiteral("2.5"));
  EXPECT_EQ(e->RetuneThreshold()->text(), QStringLiteral("2.5"));
  // The field stays empty as it does for bands that differ, and an empty field stores nothing. The
  // pending texts keep the form in which they were read.
  EXPECT_EQ(e->NoMatchThreshold()->text(), QString()) << "\"25\" and \"025\" differ as texts";
  EXPECT_EQ(e->StopSearchThreshold()->text(), QStringLiteral("1.0")) << "0.5 read";
  EXPECT_EQ(pendingOf(e->m_NoMatchThresholdPending), pendingOf(e->m_NoMatchThreshold));
  // Nobody has edited anything: filling the fields runs the correction, and that stored texts
  // other than those read.
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  const QList<QByteArray> written = pressApply(e);
  // Only the kinds whose pending texts changed are sent. Retune shows 2.5 as well but gets no
  // command, and neither does No Match.
  EXPECT_EQ(written, (QList<QByteArray>{thresholdWrite('b', QList<QByteArray>(11, "025")),
                                        thresholdWrite('s', QList<QByteArray>(11, "010"))}));
  EXPECT_FALSE(e->ApplyButton()->isEnabled());
}

TEST_F(Edits, BandChoicesShowAndCorrectOneBand) {
  EditConfigV3* e = openRead("01.54", "differ");
  ASSERT_EQ(e->BypassThreshold()->text(), QString()) << "the bands differ";
  ASSERT_FALSE(e->ApplyButton()->isEnabled());
  // 7 MHz holds 005: shown as 1.0 and stored as 010 for that band alone.
  e->ThresholdsBandButton(3)->click();
  EXPECT_EQ(e->BypassThreshold()->text(), QStringLiteral("1.0"));
  EXPECT_EQ(e->RetuneThreshold()->text(), QStringLiteral("2.0"));
  EXPECT_EQ(e->m_currentThresholdBand, 3);
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  // No Match follows the band choice too: 14 MHz's value alone changes.
  e->ThresholdsBandButton(5)->click();
  EXPECT_EQ(e->StopSearchThreshold()->text(), QStringLiteral("1.8"));
  e->NoMatchThreshold()->setText(QStringLiteral("7"));
  // Apply sends a kind as a whole, so the commands carry the ten unchanged bands too. Only index 5
  // of No Match and index 3 of Bypass differ from the values read.
  QList<QByteArray> noMatch(11, "050");
  noMatch[5] = "070";
  QList<QByteArray> bypass(11, "030");
  bypass[3] = "010";
  EXPECT_EQ(pressApply(e), (QList<QByteArray>{thresholdWrite('b', bypass), thresholdWrite('n', noMatch)}));
  // "All" again: the bypass bands differ no more (010 on 7 MHz was written), no match does.
  e->ThresholdsBandButton(11)->click();
  EXPECT_EQ(e->NoMatchThreshold()->text(), QString());
  // Emptying stores nothing. The "3" after it then goes to every band, including band 3 with its
  // 010.
  e->BypassThreshold()->setText(QString());
  e->BypassThreshold()->setText(QStringLiteral("3"));
  EXPECT_EQ(pendingOf(e->m_BypassThresholdPending), QStringList(11, "030"));
  EXPECT_EQ(e->m_currentThresholdBand, 5) << "\"All\" keeps the last band";
}

TEST_F(Edits, TheArrowsStepByATenthWithinTheRange) {
  EditConfigV3* e = openRead("01.54");
  TextField* field = e->StopSearchThreshold();
  UpDownArrows* arrows = e->StopSearchUD();
  struct Case {
    const char* before;
    bool up;
    const char* after;
  };
  // At either end a step leaves the value where it is. An empty field has no value to step from:
  // down leaves it empty, up starts it at 1.0.
  const Case cases[] = {
      {"2.3", true, "2.4"}, {"1.1", false, "1.0"}, {"1.0", false, "1.0"}, {"99.9", true, "99.9"},
      {"99.8", true, "99.9"}, {"50.0", false, "49.9"}, {"", false, ""}, {"", true, "1.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + (c.up ? " up" : " down"));
    field->setText(QString::fromLatin1(c.before));
    // The signals are emitted directly, so the test needs no mouse position on the arrows.
    if (c.up) emit arrows->Up();
    else emit arrows->Down();
    EXPECT_EQ(field->text(), QString::fromLatin1(c.after));
  }
  EXPECT_EQ(pendingOf(e->m_StopThresholdPending), QStringList(11, "010")) << "the last: up on an empty field";
}

}  // namespace
