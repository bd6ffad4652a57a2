// Push buttons, check boxes and radio buttons: captions taken literally, Actions raised as decided for code and user alike.
#include <QFontMetrics>
#include <QStyle>

#include "ui/CheckBox.h"
#include "ui/PushButton.h"
#include "ui/RadioButton.h"

namespace {

// A caption is shown as given: "&" marks no shortcut.
QString literal(const QString& caption) {
  QString shown = caption;
  return shown.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// An indicator (box or circle), the gap after it, then the caption.
bool indicatorCaptionFits(const QWidget* w, const QString& caption, const QFont& font, QStyle::PixelMetric indicator,
                          QStyle::PixelMetric spacing) {
  if (caption.isEmpty()) return true;
  const QFontMetrics metrics(font);
  const int needed = w->style()->pixelMetric(indicator, nullptr, w) + w->style()->pixelMetric(spacing, nullptr, w) +
                     metrics.horizontalAdvance(caption) + 1;
  return needed <= w->width() && metrics.height() <= w->height();
}

}  // namespace

PushButton::PushButton() : Control(this) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, &PushButton::Action);
}

void PushButton::setText(const QString& caption) {
  m_caption = caption;
  QPushButton::setText(literal(caption));
  refitFont();
}

bool PushButton::captionFits(const QFont& font) const {
  if (m_caption.isEmpty()) return true;
  const QFontMetrics metrics(font);
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  return metrics.horizontalAdvance(m_caption) + 2 * frame + 4 <= width() && metrics.height() + 2 * frame <= height();
}

CheckBox::CheckBox() : Control(this) {
  connect(this, &QCheckBox::stateChanged, this, &CheckBox::Action);
}

void CheckBox::setText(const QString& caption) {
  m_caption = caption;
  QCheckBox::setText(literal(caption));
  refitFont();
}

void CheckBox::setValue(bool checked) { setCheckState(checked ? Qt::Checked : Qt::Unchecked); }

void CheckBox::setState(State state) {
  if (state == Indeterminate) setTristate(true);
  setCheckState(state == Checked ? Qt::Checked : state == Indeterminate ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CheckBox::nextCheckState() {
  // A click goes between checked and unchecked only; mixed is for code to set.
  setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool CheckBox::captionFits(const QFont& font) const {
  return indicatorCaptionFits(this, m_caption, font, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing);
}

RadioButton::RadioButton() : Control(this) {
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on) emit Action();
  });
}

void RadioButton::setText(const QString& caption) {
  m_caption = caption;
  QRadioButton::setText(literal(caption));
  refitFont();
}

void RadioButton::setValue(bool on) {
  if (on || !isChecked()) {
    setChecked(on);
    return;
  }
  // The selected button of a group refuses to be cleared; lamps must go dark by code.
  setAutoExclusive(false);
  setChecked(false);
  setAutoExclusive(true);
}

// The toolkit makes a group one Tab stop, its focused button, and takes the stop from the others
// each time one gains the focus; here every button that is a tab stop keeps its own, so Tab walks
// the group in the design's order. The arrows still move the selection within the group.
void RadioButton::focusInEvent(QFocusEvent* event) {
  QRadioButton::focusInEvent(event);
  if (!parentWidget()) return;
  for (RadioButton* button : parentWidget()->findChildren<RadioButton*>(Qt::FindDirectChildrenOnly))
    if (button->tabStop()) button->setFocusPolicy(Qt::StrongFocus);
}

bool RadioButton::captionFits(const QFont& font) const {
  return indicatorCaptionFits(this, m_caption, font, QStyle::PM_ExclusiveIndicatorWidth,
                              QStyle::PM_RadioButtonLabelSpacing);
}
