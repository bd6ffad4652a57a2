// The "Banner", "PF Keys" and "ATU Settings/Bin" pages over the simulator: the pending forms, what no text may carry, the firmware gates, and what Apply sends.
#include <QClipboard>

#include "EditsFixture.h"

namespace {

// A banner is held as one string with the two fields joined by a separator, and the fields drop
// the characters that have a meaning in a command.
TEST_F(Edits, BannerLinesJoinAndRefuseWhatWouldEndTheCommand) {
  EditConfigV3* e = openRead("01.54");
  e->BannerLine1()->setText(QStringLiteral("HELLO"));
  e->BannerLine2()->setText(QString());
  // The separator is a backslash and the letter n, two characters, not a line break. It is there
  // even when the second line is empty, so "HELLO" alone gives seven characters.
  EXPECT_EQ(e->m_currentBannerPending, QStringLiteral("HELLO\\n"));
  // A semicolon ends a command and a caret starts one, so neither key leaves anything in the
  // field. The paste goes through the same filter: "!;^x" + tab + "y" loses the semicolon, the
  // caret and the tab, and "!xy" lands behind "Hi".
  QTest::keyClick(e->BannerLine2(), Qt::Key_Semicolon);
  QTest::keyClick(e->BannerLine2(), Qt::Key_AsciiCircum);
  QTest::keyClicks(e->BannerLine2(), QStringLiteral("Hi"));
  QApplication::clipboard()->setText(QStringLiteral("!;^x\ty"));
  e->BannerLine2()->paste();
  EXPECT_EQ(e->BannerLine2()->text(), QStringLiteral("Hi!xy"));
  EXPECT_EQ(pressApply(e), QList<QByteArray>{"^btHELLO\\nHi!xy;"});
  // Letter case counts.
  e->BannerLine1()->setText(QStringLiteral("hello"));
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
}

TEST_F(Edits, PfKeysTakeSeparatorsAsCommasAndFollowTheirGate) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // A semicolon at the very end is dropped and the others become commas. "bpt01;;" thus loses its
  // last one and keeps "bpt01,". A line break is stored unchanged.
  const Case cases[] = {
      {"bpt01;bpt18;", "bpt01,bpt18"}, {"bpt01;;", "bpt01,"}, {"bpt01", "bpt01"}, {"", ""}, {"a\nb;", "a\nb"},
  };
  EditConfigV3* e = openRead("01.53");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    e->PF2Text()->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(e->m_currentPF2Pending, QString::fromLatin1(c.stored));
    EXPECT_EQ(e->PF2Text()->text(), QString::fromLatin1(c.typed)) << "the area keeps what was typed";
  }
  e->PF2Text()->setText(QStringLiteral("bpt07;bpt09;"));
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  EXPECT_EQ(pressApply(e), QList<QByteArray>{"^pf2bpt07,bpt09;"});

  // At 1.52 the keys take edits, but Apply does not follow them.
  e = openRead("01.52");
  e->PF1Text()->setText(QStringLiteral("bpt07"));
  EXPECT_EQ(e->m_currentPF1Pending, QStringLiteral("bpt07"));
  EXPECT_FALSE(e->ApplyButton()->isEnabled());
}

// A key holds 127 characters: the 128th, typed or pasted, goes nowhere.
TEST_F(Edits, PfKeysSendAtMost127CharactersTypedOrPasted) {
  QString text;
  // The alphabet repeats, so a lost or doubled character shows in the comparison. The 128th
  // character is "x", and the text sent must end in the "w" before it.
  for (int i = 0; i < 128; ++i) text += QChar(u'a' + i % 26);
  const QByteArray sent = "^pf1" + text.left(127).toLatin1() + ";";
  EditConfigV3* e = openRead("01.53");
  // The field is emptied first so that a text left by the read doesn't use up part of the 127.
  e->PF1Text()->setText(QString());
  QTest::keyClicks(e->PF1Text(), text);
  EXPECT_EQ(pressApply(e), QList<QByteArray>{sent}) << "typed";

  e = openRead("01.53");
  e->PF1Text()->setText(QString());
  QApplication::clipboard()->setText(text);
  e->PF1Text()->paste();
  EXPECT_EQ(pressApply(e), QList<QByteArray>{sent}) << "pasted";
}

TEST_F(Edits, SettingsPerBinStoreTheirTextAsTyped) {
  EditConfigV3* e = openRead("01.54");
  for (int band = 0; band < 11; ++band)
    EXPECT_EQ(e->m_currentATUSettingsPerBinPending[band], QStringLiteral("8")) << "stored by the read";
  EXPECT_FALSE(e->ApplyButton()->isEnabled());
  // Pending and read values are compared as texts: "08" differs from "8" and enables Apply, though
  // both go out as 08.
  e->ATUSettingsPerBin(10)->setText(QStringLiteral("08"));
  EXPECT_EQ(e->m_currentATUSettingsPerBinPending[10], QStringLiteral("08"));
  EXPECT_TRUE(e->ApplyButton()->isEnabled()) << "05 is not 5";
  e->ATUSettingsPerBin(0)->setText(QString());
  e->ATUSettingsPerBin(1)->setText(QStringLiteral("45"));
  // Sending pads each value to two digits and turns an empty one into 00, so band 0 gives 00 and
  // the untouched "8" gives 08.
  EXPECT_EQ(pressApply(e), QList<QByteArray>{"^abab00 45 08 08 08 08 08 08 08 08 08 ;"});
  EXPECT_FALSE(e->ApplyButton()->isEnabled());

  // At 1.53 nothing is written, nothing is copied, and Apply ends enabled.
  e = openRead("01.53");
  EXPECT_EQ(e->ATUSettingsPerBin(4)->text(), QStringLiteral("0"));
  e->ATUSettingsPerBin(4)->setText(QStringLiteral("12"));
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  EXPECT_EQ(pressApply(e), QList<QByteArray>());
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
}

}  // namespace
