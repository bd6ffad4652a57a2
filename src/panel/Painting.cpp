// Paints the Operate page from the front panel state: display, lamps, band, relays and read-outs.
#include <QStringList>
#include <cmath>
#include <limits>

#include "core/Globals.h"
#include "panel/Operate.h"
#include "panel/OperateWindowPart.h"
#include "platform/Format.h"
#include "platform/Numbers.h"
#include "ui/FormKit.h"

namespace {

using namespace Operate;

constexpr int kCapacitorBoxes = 8;
constexpr int kInductorBoxes = 7;
constexpr int kBandRadios = 12;
// SWR read-outs show 1.0 to 99.9; anything else is no reading.
constexpr qint64 kLowestSwr = 10;
constexpr qint64 kHighestSwr = 999;
constexpr qint64 kFullEfficiency = 100;

// Sets a read-out's text, a box's mark or a lamp. An equal value is left alone: setting it
// raises no event and would only repaint the control, which at every batch is most of the
// page's cost.
void show(TextField* field, const QString& text) {
  if (field->text() != text) field->setText(text);
}
template <class Button>
void show(Button* button, bool on) {
  if (button->value() != on) button->setValue(on);
}

// A value's text, worked out again only when the value changes: a batch brings three or four
// new values, and the page shows a dozen.
class RememberedText {
public:
  using Maker = QString (*)(qint64);
  explicit RememberedText(Maker make) : m_make(make) {}
  const QString& operator()(qint64 value) {
    if (!m_known || value != m_value) {
      m_text = m_make(value);
      m_value = value;
      m_known = true;
    }
    return m_text;
  }

private:
  Maker m_make;
  QString m_text;
  qint64 m_value = 0;
  bool m_known = false;
};

// A value in tenths as "#0" + "." + "0" (15 is "1.5", 0 is "0.0").
QString tenths(qint64 value) {
  const qint64 magnitude = value < 0 ? -value : value;
  return (value < 0 ? QStringLiteral("-") : QString()) + formatPattern(double(magnitude / 10), QStringLiteral("#0")) +
         u'.' + formatPattern(double(magnitude % 10), QStringLiteral("0"));
}

// The first two lines of the display text, one line feed between them; a missing second line is empty.
QString displayText(const QString& display) {
  const QStringList lines = display.split(u'\n');
  return lines.value(0) + u'\n' + lines.value(1);
}

QString swrText(qint64 swr) { return swr >= kLowestSwr && swr <= kHighestSwr ? tenths(swr) : QString(); }

QString upToTwoDigits(qint64 value) { return formatPattern(double(value), QStringLiteral("##")); }
QString atLeastOneDigit(qint64 value) { return formatPattern(double(value), QStringLiteral("##0")); }
QString upToFourDigits(qint64 value) { return formatPattern(double(value), QStringLiteral("###0")); }

// Box k of a bank stands for bit (boxes - 1 - k): the largest relay comes first.
void paintRelayBoxes(Window1Controls* w, CheckBox* (Window1Controls::*box)(int), int boxes, quint8 mask) {
  for (int bit = 0; bit < boxes; ++bit) show((w->*box)(boxes - 1 - bit), (mask & (1u << bit)) != 0);
}

// A whole number cut toward zero from value, held within the range of qint64.
qint64 wholeNumber(double value) {
  constexpr double kLimit = 9.0e18;
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return std::numeric_limits<qint64>::max();
  if (value <= -kLimit) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(std::trunc(value));
}

// The frequency as the amplifier reports it, read as a whole number held in 16 bits.
quint16 frequencyValue() { return static_cast<quint16>(readInteger(m_currentFrequency)); }

}  // namespace

void Operate::updateControls() {
  OperateWindowPart* w = &Window1Controls::part<OperateWindowPart>();
  m_updatingControls = true;

  w->OperateDisplay()->setText(displayText(m_currentDisplay));
  show(w->OperateCBPower(), m_currentPowerStatus != 0);

  if (m_currentMode == u"0")
    show(w->OperateStandbyButton(), true);
  else if (m_currentMode == u"1")
    show(w->OperateButton(), true);

  static RememberedText antenna(upToTwoDigits);
  show(w->OperateAnt(), antenna(m_currentAntenna));

  // A band index without a radio leaves the band radios as they are.
  w->mStartup = true;
  if (m_currentBand >= 0 && m_currentBand < kBandRadios) w->OperateBand(int(m_currentBand))->setValue(true);
  w->mStartup = false;

  if (m_currentAtuInline == 0 && isText(m_currentAtuMode, u"B")) {
    show(w->OperateATUBypassButton(), true);
    show(w->OperateATUInButton(), false);
  } else if (m_currentAtuInline == 0 && isText(m_currentAtuMode, u"I")) {
    show(w->OperateATUBypassButton(), true);
    show(w->OperateATUInButton(), true);
  } else if (m_currentAtuInline == 1 && isText(m_currentAtuMode, u"I")) {
    show(w->OperateATUBypassButton(), false);
    show(w->OperateATUInButton(), true);
  }

  paintRelayBoxes(w, &Window1Controls::OperateCBCapacitor, kCapacitorBoxes, m_currentCapacitor);
  if (!w->m_fEditCapacitorHasFocus)
    show(w->OperateTFCapacitance(), QString::number(relayTotal(m_currentCapacitor, s_rgwCapacitors)));
  // The page shows the bank's mask again: a typed total has been sent, the arrows step from here.
  m_CapacitorChanged = false;

  show(w->OperateFaultButton(), m_currentFault > 0);
  show(w->OperateOvrButton(), m_currentOverdrive > 0);

  const quint16 frequency = frequencyValue();
  show(w->OperateFrequency(), frequency > 0 ? QString::number(frequency) : QString());
  w->OperateStoreButton()->setEnabled(frequency > 0);

  paintRelayBoxes(w, &Window1Controls::OperateCBInductor, kInductorBoxes, m_currentInductor);
  if (!w->m_fEditInductorHasFocus)
    show(w->OperateTFInductance(), QString::number(relayTotal(m_currentInductor, s_rgwInductors)));
  m_InductorChanged = false;

  if (isText(m_currentSide, u"T"))
    show(w->OperateCBTXSide(), true);
  else if (isText(m_currentSide, u"A"))
    show(w->OperateCBTXSide(), false);

  const QString tuneCaption = m_currentTuneState == u"0" ? QStringLiteral("ATU TUNE") : QStringLiteral("TUNING");
  if (w->OperateATUTuneButton()->text() != tuneCaption) w->OperateATUTuneButton()->setText(tuneCaption);

  static RememberedText current(atLeastOneDigit), voltage(tenths), temperature(atLeastOneDigit);
  static RememberedText dissipated(upToFourDigits), forward(upToFourDigits), input(upToFourDigits),
      reflected(upToFourDigits), swr(swrText), bypassSwr(swrText);
  show(w->OperatePACurrent(), current(m_currentPACurrent));
  OnEfficiencyChanged();
  // Tenths of a volt, rounded half up.
  show(w->OperatePAVoltage(), voltage((m_currentPAVoltage + 50) / 100));
  OnEfficiencyChanged();
  show(w->OperateDissPower(), dissipated(m_currentPowerDissipated));
  OnEfficiencyChanged();
  show(w->OperateForwardPower(), forward(m_currentPowerForward));
  OnEfficiencyChanged();
  show(w->OperateInputPower(), input(m_currentPowerInput));
  OnEfficiencyChanged();
  show(w->OperateReflectedPower(), reflected(m_currentPowerReflected));
  show(w->OperateSWR(), swr(m_currentSwr));
  show(w->OperateBypassSWR(), bypassSwr(m_currentSwrBypass));
  show(w->OperateTemperature(), temperature(m_currentTemp));

  show(w->OperateCBPower(), m_currentPowerStatus != 0);
  m_updatingControls = false;
}

void Operate::OnEfficiencyChanged() {
  if (!Globals::m_AdvancedMode) return;
  // The DC input power in watts, rounded half up.
  const double product = double(m_currentPAVoltage) * double(m_currentPACurrent);
  const quint32 dc = static_cast<quint32>(wholeNumber((product + 500.0) / 1000.0));
  if (dc == 0) return;
  const qint64 efficiency = wholeNumber((double(m_currentPowerForward) * 100.0 + dc / 2.0) / dc);
  TextField* field = Window1Controls::instance()->OperateEfficiency();
  show(field, efficiency < kFullEfficiency ? QString::number(efficiency) : QString());
}
