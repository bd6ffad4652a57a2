// The tuner relay controls of the Operate page: relay boxes, arrows and the typed-total fields of both banks.
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Globals.h"
#include "link/DataIO.h"
#include "panel/Operate.h"
#include "panel/OperateWindowPart.h"
#include "ui/FormKit.h"

namespace {

// One relay bank: its mask in the state, the values of its relays, its controls and command.
struct RelayBank {
  quint8* mask;
  const QList<qint64>* values;
  bool* typedChange;  // a typed total gave a new mask; the arrows wait for the next repaint
  bool OperateWindowPart::*fieldHasFocus;
  CheckBox* (Window1Controls::*box)(int);
  TextField* (Window1Controls::*field)();
  int relays;           // box k stands for bit (relays - 1 - k)
  quint8 highestMask;   // all relays closed
  QStringView command;  // set and query in one write: prefix + two hex digits + ";" + prefix + ";"
};

const RelayBank kCapacitors = {&Operate::m_currentCapacitor,
                               &Operate::s_rgwCapacitors,
                               &Operate::m_CapacitorChanged,
                               &OperateWindowPart::m_fEditCapacitorHasFocus,
                               &Window1Controls::OperateCBCapacitor,
                               &Window1Controls::OperateTFCapacitance,
                               8,
                               0xFF,
                               u"^cr"};

const RelayBank kInductors = {&Operate::m_currentInductor,
                              &Operate::s_rgwInductors,
                              &Operate::m_InductorChanged,
                              &OperateWindowPart::m_fEditInductorHasFocus,
                              &Window1Controls::OperateCBInductor,
                              &Window1Controls::OperateTFInductance,
                              7,
                              0x7F,
                              u"^lr"};

// Stores mask, sends it and shows the bank's total.
void setMask(OperateWindowPart* w, const RelayBank& bank, quint8 mask) {
  *bank.mask = mask;
  const QString prefix = bank.command.toString();
  w->DataIO1()->Write(prefix + Globals::Hex2(mask) + u';' + prefix + u';');
  (w->*bank.field)()->setText(QString::number(Operate::relayTotal(mask, *bank.values)));
}

// The mask from every box of the bank, not only the one that changed.
void boxesChanged(OperateWindowPart* w, const RelayBank& bank) {
  if (Operate::m_updatingControls) return;
  quint8 mask = 0;
  for (int k = 0; k < bank.relays; ++k)
    if ((w->*bank.box)(k)->value()) mask |= quint8(1u << (bank.relays - 1 - k));
  setMask(w, bank, mask);
}

// One arrow step of the mask held in the state (so one step may switch several relays).
void step(OperateWindowPart* w, const RelayBank& bank, int delta) {
  if (!ui::mouseButtonDown() || Operate::m_updatingControls || *bank.typedChange) return;
  const int mask = int(*bank.mask) + delta;
  if (mask < 0 || mask > bank.highestMask) return;
  setMask(w, bank, quint8(mask));
}

// The typed total as a whole number; nullopt when the text is no number at all.
std::optional<qint64> typedTotal(const QString& text) {
  bool ok = false;
  double value = QLocale().toDouble(text.trimmed(), &ok);
  if (!ok) value = QLocale::c().toDouble(text.trimmed(), &ok);
  if (!ok || std::isnan(value)) return std::nullopt;
  // Far beyond any bank's total either way; only the comparison with relay values matters.
  constexpr double kLimit = 1.0e12;
  return static_cast<qint64>(std::trunc(std::clamp(value, -kLimit, kLimit)));
}

// The relays closest to the typed total from below, largest first; the mask goes out at once.
// The total the field shows stands for the bank's own mask, which the conversion need not give
// back (331 pF is the five smallest capacitors, not the 330 pF relay): leaving the field with
// it changes nothing.
void typedTotalEntered(OperateWindowPart* w, const RelayBank& bank) {
  w->*bank.fieldHasFocus = false;
  const std::optional<qint64> total = typedTotal((w->*bank.field)()->text());
  if (!total) return;  // the next repaint shows the bank's total again
  if (*total == qint64(Operate::relayTotal(*bank.mask, *bank.values))) return;
  qint64 rest = *total;
  quint8 mask = 0;
  for (int bit = bank.relays - 1; bit >= 0; --bit) {
    const qint64 value = bank.values->value(bit);
    if (value > rest) continue;
    mask |= quint8(1u << bit);
    rest -= value;
  }
  if (mask == *bank.mask) return;
  *bank.typedChange = true;
  setMask(w, bank, mask);
}

// Return or Enter ends the edit: the focus leaves the field, whose LostFocus converts the total.
bool endsEdit(OperateWindowPart* w, const QString& key) {
  if (key != QString(QChar(13)) && key != QString(QChar(3))) return false;
  w->TabPanel1()->setFocus(Qt::OtherFocusReason);
  return true;
}

}  // namespace

void OperateWindowPart::OperateCBCapacitor_Action(CheckBox*) { boxesChanged(this, kCapacitors); }
void OperateWindowPart::OperateCBInductor_Action(CheckBox*) { boxesChanged(this, kInductors); }

void OperateWindowPart::OperateUDCapacitance_Up(UpDownArrows*) { step(this, kCapacitors, +1); }
void OperateWindowPart::OperateUDCapacitance_Down(UpDownArrows*) { step(this, kCapacitors, -1); }
void OperateWindowPart::OperateUDInductance_Up(UpDownArrows*) { step(this, kInductors, +1); }
void OperateWindowPart::OperateUDInductance_Down(UpDownArrows*) { step(this, kInductors, -1); }

void OperateWindowPart::OperateTFCapacitance_GotFocus(TextField*) { m_fEditCapacitorHasFocus = true; }
void OperateWindowPart::OperateTFInductance_GotFocus(TextField*) { m_fEditInductorHasFocus = true; }

bool OperateWindowPart::OperateTFCapacitance_KeyDown(TextField*, const QString& key) { return endsEdit(this, key); }
bool OperateWindowPart::OperateTFInductance_KeyDown(TextField*, const QString& key) { return endsEdit(this, key); }

void OperateWindowPart::OperateTFCapacitance_LostFocus(TextField*) { typedTotalEntered(this, kCapacitors); }
void OperateWindowPart::OperateTFInductance_LostFocus(TextField*) { typedTotalEntered(this, kInductors); }
