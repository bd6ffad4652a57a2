// The form kit's progress wheel: built from a table row, it turns while shown and stops when hidden.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QTest>

#include "ui/FormKit.h"

namespace {

TEST(FormKitProgressWheel, TurnsWhileShownStopsWhenHiddenAndTakesNoFocus) {
  QDialog dialog;
  auto* form = new Form(&dialog, &dialog, QSize(100, 60));
  form->setContentSize(QSize(100, 60));
  const std::vector<ControlRecord> records{
      {.name = "Wheel", .kind = ui::Kind::ProgressWheel, .box = {34, 14, 32, 32}, .anchors = ui::kLeftTop}};
  form->build(records, &dialog);
  auto* wheel = form->registry().get<ProgressWheel>("Wheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->bounds(), QRect(34, 14, 32, 32));
  EXPECT_EQ(wheel->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(wheel->isSpinning());  // not on screen yet

  dialog.show();
  EXPECT_TRUE(wheel->isSpinning());
  const QImage before = wheel->grab().toImage();
  QTest::qWait(300);
  EXPECT_NE(wheel->grab().toImage(), before);  // it has turned

  wheel->hide();
  EXPECT_FALSE(wheel->isSpinning());
  wheel->show();
  EXPECT_TRUE(wheel->isSpinning());
  dialog.hide();
  EXPECT_FALSE(wheel->isSpinning());
}

}  // namespace
