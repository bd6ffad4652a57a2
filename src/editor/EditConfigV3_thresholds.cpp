// The "SWR Thresholds" page: the band choice shows a band's (or all bands') values, a field's text is corrected to 1.0-99.9 and stored in tenths, and the arrows step by 0.1.
#include <cmath>

#include "editor/EditConfigV3.h"
#include "platform/Format.h"
#include "platform/Numbers.h"
#include "ui/FormKit.h"

namespace {

constexpr int kAllBands = 11;
constexpr double kHighest = 99.9;
constexpr double kLowest = 1.0;
constexpr int kHighestTenths = 999;
constexpr int kLowestTenths = 10;
const QString kHighestText = QStringLiteral("99.9");
const QString kLowestText = QStringLiteral("1.0");
const QString kShownPattern = QStringLiteral("##.#");   // a band's value as the band choice shows it
const QString kNormalPattern = QStringLiteral("#0.0");  // a field's text once corrected
const QString kArrowPattern = QStringLiteral("##.0");   // the text the arrows set
const QString kTenthsPattern = QStringLiteral("000");   // the stored value

// The order in which a band choice fills the fields.
constexpr int kShowOrder[] = {EditorModel::kBypassKind, EditorModel::kNoMatchKind, EditorModel::kRetuneKind,
                              EditorModel::kStopSearchKind};

QString shown(const QString& tenths) { return formatPattern(readNumber(tenths) / 10, kShownPattern); }

}  // namespace

TextField* EditConfigV3::thresholdField(int kind) {
  switch (kind) {
    case kStopSearchKind: return StopSearchThreshold();
    case kRetuneKind: return RetuneThreshold();
    case kBypassKind: return BypassThreshold();
    default: return NoMatchThreshold();
  }
}

// Each field set runs its reaction at once, which stores the value shown back; a text that
// does not change stores nothing.
void EditConfigV3::ThresholdsBandButton_Action(RadioButton* sender) {
  if (m_startup) return;
  const int k = sender->index();
  if (k != kAllBands) {
    m_currentThresholdBand = quint8(k);
    for (int kind : kShowOrder) thresholdField(kind)->setText(shown(thresholdPending(kind)[k]));
    return;
  }
  for (int kind : kShowOrder) {
    const QString* pending = thresholdPending(kind);
    bool agree = true;
    for (int band = 1; band < kBands && agree; ++band) agree = pending[band] == pending[0];  // "25" is not "025"
    thresholdField(kind)->setText(agree ? shown(pending[0]) : QString());
  }
}

// Runs during the initial read too, so agreeing values read in another form are rewritten.
void EditConfigV3::thresholdChanged(int kind) {
  TextField* field = thresholdField(kind);
  const QString text = field->text();
  if (text.isEmpty()) return;
  const double value = readNumber(text);
  const QString normal = value > kHighest ? kHighestText : value < kLowest ? kLowestText : formatPattern(value, kNormalPattern);
  if (normal != text) {
    // The inner run stores the normal text; the caret stays, so typing goes on where it was.
    const int caret = field->cursorPosition();
    field->setText(normal);
    field->setCursorPosition(qMin(caret, int(normal.size())));
    return;
  }
  const QString tenths = formatPattern(readNumber(normal) * 10, kTenthsPattern);
  QString* pending = thresholdPending(kind);
  if (ThresholdsBandButton(kAllBands)->value()) {
    for (int band = 0; band < kBands; ++band) pending[band] = tenths;
  } else {
    pending[m_currentThresholdBand] = tenths;
  }
  setApplyEnabled(isDirty());
}

void EditConfigV3::thresholdStep(int kind, int tenths) {
  TextField* field = thresholdField(kind);
  // In whole tenths, so that 99.8 steps to 99.9 whatever the binary fraction of 998 holds.
  const double now = std::round(readNumber(field->text()) * 10 * 1000) / 1000;
  const double next = now + tenths;
  // Each direction has its own end: Up on an empty field gives 0.1, which the field then corrects.
  if (tenths > 0 ? next > kHighestTenths : next < kLowestTenths) return;
  field->setText(formatPattern(next / 10, kArrowPattern));
}

void EditConfigV3::StopSearchThreshold_TextChange(TextField*) { thresholdChanged(kStopSearchKind); }
void EditConfigV3::RetuneThreshold_TextChange(TextField*) { thresholdChanged(kRetuneKind); }
void EditConfigV3::BypassThreshold_TextChange(TextField*) { thresholdChanged(kBypassKind); }
void EditConfigV3::NoMatchThreshold_TextChange(TextField*) { thresholdChanged(kNoMatchKind); }

bool EditConfigV3::BypassThreshold_KeyDown(TextField*, const QString&) { return false; }
void EditConfigV3::BypassThreshold_LostFocus(TextField*) {}

void EditConfigV3::StopSearchUD_Up(UpDownArrows*) { thresholdStep(kStopSearchKind, 1); }
void EditConfigV3::StopSearchUD_Down(UpDownArrows*) { thresholdStep(kStopSearchKind, -1); }
void EditConfigV3::RetuneUD_Up(UpDownArrows*) { thresholdStep(kRetuneKind, 1); }
void EditConfigV3::RetuneUD_Down(UpDownArrows*) { thresholdStep(kRetuneKind, -1); }
void EditConfigV3::BypassUD_Up(UpDownArrows*) { thresholdStep(kBypassKind, 1); }
void EditConfigV3::BypassUD_Down(UpDownArrows*) { thresholdStep(kBypassKind, -1); }
void EditConfigV3::NoMatchUD_Up(UpDownArrows*) { thresholdStep(kNoMatchKind, 1); }
void EditConfigV3::NoMatchUD_Down(UpDownArrows*) { thresholdStep(kNoMatchKind, -1); }
