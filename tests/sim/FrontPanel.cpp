// The simulated front panel: queries answer from the panel state, commands change it.
#include "FrontPanel.h"

#include <iterator>

namespace {

// The band keys' codes by band index (1.8 ... 50 MHz, AUX).
constexpr int kBandKeyCodes[] = {7, 15, 23, 6, 14, 22, 5, 13, 21, 4, 12, 20};
// Indexed by the same band number as kBandKeyCodes, so both arrays must keep the same length and
// order.
const char* const kBandCaptions[] = {"1.8", "3.5", "5", "7", "10", "14", "18", "21", "24", "28", "50", "AUX"};
constexpr int kModeKey = 18;
constexpr int kAntennaKey = 1;

// Pads but never cuts: 7 at width 3 becomes "007", while 1234 stays "1234" and makes the reply
// longer.
QByteArray digits(qint64 value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }
QByteArray hex2(quint8 value) { return QByteArray::number(value, 16).toUpper().rightJustified(2, '0'); }

// A query: no value; answered while the amplifier is on.
SimCommandHandler query(std::function<QByteArray(const SimFrontPanel&)> answer) {
  return [answer = std::move(answer)](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    // A query with a value is refused even while the amplifier is off. An empty result, by
    // contrast, means the command was accepted but gets no reply.
    if (!value.isEmpty()) return std::nullopt;
    if (!ctx.state().panel.powerOn) return QByteArray();
    return answer(ctx.state().panel);
  };
}

// A query that also takes a value to set: set returns false for a value it does not know.
SimCommandHandler setting(std::function<QByteArray(const SimFrontPanel&)> answer,
                          std::function<bool(SimFrontPanel&, const QByteArray&)> set) {
  return [answer = std::move(answer), set = std::move(set)](SimContext& ctx,
                                                            const QByteArray& value) -> std::optional<QByteArray> {
    SimFrontPanel& panel = ctx.state().panel;
    // Checked before the value, unlike in query(): while off, even an unknown value gets silence
    // and nothing is changed.
    if (!panel.powerOn) return QByteArray();
    // The value is set before the answer is built, so the reply shows the state after the change.
    if (!value.isEmpty() && !set(panel, value)) return std::nullopt;
    return answer(panel);
  };
}

// Reads value as a two-character hex number and keeps the bits present in relays. The mask is
// written after both checks pass, so a refused value leaves it as it was.
bool setMask(quint8* mask, const QByteArray& value, quint8 relays) {
  bool ok = false;
  const int v = value.toInt(&ok, 16);
  if (value.size() != 2 || !ok) return false;
  *mask = quint8(v) & relays;
  return true;
}

// A tap or a hold of a key with a two-digit code.
SimCommandHandler key(bool tap) {
  return [tap](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    bool ok = false;
    const int code = value.toInt(&ok);
    if (value.size() != 2 || !ok) return std::nullopt;
    SimFrontPanel& panel = ctx.state().panel;
    if (!panel.powerOn) return QByteArray();
    // Logged before any effect, so taps and holds of codes without a function here are recorded
    // too. Keys pressed while the amplifier is off are not.
    panel.keys.append((tap ? "bpt" : "bph") + value);
    // A hold ends here: it is recorded but changes nothing on the panel.
    if (!tap) return QByteArray();
    if (code == kModeKey) panel.mode = panel.mode == "1" ? "0" : "1";
    // Steps through 1 to antennaCount and back: with two antennas, 1 becomes 2 and 2 becomes 1.
    // qMax avoids a division by zero when the count is 0.
    if (code == kAntennaKey) panel.antenna = panel.antenna % qMax(panel.antennaCount, 1) + 1;
    // Band 0 is a real band (key code 7), so the test must be >= 0. The mode and antenna codes are
    // not band codes, so a tap has at most one effect.
    if (const int band = bandOfKeyCode(code); band >= 0) panel.band = band;
    return QByteArray();
  };
}

}  // namespace

// Returns the code's position in the table, which is the band index: 22 gives 5, captioned "14". A
// code that is no band key gives -1.
int bandOfKeyCode(int code) {
  for (int band = 0; band < int(std::size(kBandKeyCodes)); ++band)
    if (kBandKeyCodes[band] == code) return band;
  return -1;
}

// Builds both display lines with a line feed between them. Mode "1", band 5, antenna 2, capacitor
// 0x1A and inductor 0x05 give "OPER 14 MHz" and "ANT 2 C1A L05". A band outside the table shows as
// "?", and AUX has no unit.
QByteArray frontPanelDisplay(const SimFrontPanel& panel) {
  const bool known = panel.band >= 0 && panel.band < int(std::size(kBandCaptions));
  const QByteArray band = known ? QByteArray(kBandCaptions[panel.band]) : QByteArray("?");
  const QByteArray line1 = (panel.mode == "1" ? "OPER " : "STBY ") + band + (band == "AUX" ? "" : " MHz");
  const QByteArray line2 = "ANT " + QByteArray::number(panel.antenna) + " C" + hex2(panel.capacitor) + " L" +
                           hex2(panel.inductor);
  return line1 + '\n' + line2;
}

// The handlers hold no panel of their own but reach it through the context on each call, so key
// taps, settings and queries all work on the same state.
void addFrontPanelCommands(SimCommandTable& table) {
  using P = const SimFrontPanel&;
  // Wraps an ordinary query so that an answered display request also reports a milestone.
  table.add("ds", [display = query([](P p) { return "^DS" + frontPanelDisplay(p) + ";"; })](
                      SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    const std::optional<QByteArray> reply = display(ctx, value);
    // Both checks are needed: a refused query has no value, and a query while off has an empty
    // one. Neither counts as answered.
    if (reply && !reply->isEmpty()) ctx.reached(SimMilestone::BatchAnswered);
    return reply;
  });
  table.add("an", query([](P p) { return "^AN" + QByteArray::number(p.antenna) + ";"; }));
  table.add("ai", query([](P p) { return "^AI" + QByteArray::number(p.atuInline) + ";"; }));
  table.add("am", query([](P p) { return "^AM" + p.atuMode + ";"; }));
  table.add("bn", query([](P p) { return "^BN" + digits(p.band, 2) + ";"; }));
  // Sent as two hex digits, unlike the decimal readings around it; the cast keeps the low byte.
  table.add("fl", query([](P p) { return "^FL" + hex2(quint8(p.fault)) + ";"; }));
  table.add("fq", query([](P p) { return "^FQ" + p.frequency + ";"; }));
  table.add("os", query([](P p) { return "^OS" + p.mode + ";"; }));
  table.add("oc", query([](P p) { return "^OC" + hex2(quint8(p.overdrive)) + ";"; }));
  table.add("pc", query([](P p) { return "^PC" + digits(p.paCurrent, 3) + ";"; }));
  table.add("vmh", query([](P p) { return "^VMH" + digits(p.paVoltage, 6) + ";"; }));
  table.add("pwd", query([](P p) { return "^PWD" + digits(p.powerDissipated, 4) + ";"; }));
  table.add("pwf", query([](P p) { return "^PWF" + digits(p.powerForward, 4) + ";"; }));
  table.add("pwi", query([](P p) { return "^PWI" + digits(p.powerInput, 4) + ";"; }));
  table.add("pwr", query([](P p) { return "^PWR" + digits(p.powerReflected, 4) + ";"; }));
  table.add("sw", query([](P p) { return "^SW" + digits(p.swr, 3) + ";"; }));
  table.add("sb", query([](P p) { return "^SB" + digits(p.swrBypass, 3) + ";"; }));
  table.add("tm", query([](P p) { return "^TM" + digits(p.temp, 3) + ";"; }));
  table.add("tp", query([](P p) { return "^TP" + p.tuneState + ";"; }));

  table.add("cr", setting([](P p) { return "^CR" + hex2(p.capacitor) + ";"; },
                          [](SimFrontPanel& p, const QByteArray& v) { return setMask(&p.capacitor, v, 0xFF); }));
  // The mask drops the top bit, so "^lrFF;" stores 0x7F and is answered "^LR7F;".
  table.add("lr", setting([](P p) { return "^LR" + hex2(p.inductor) + ";"; },
                          [](SimFrontPanel& p, const QByteArray& v) { return setMask(&p.inductor, v, 0x7F); }));
  table.add("si", setting([](P p) { return "^SI" + p.side + ";"; },
                          [](SimFrontPanel& p, const QByteArray& v) {
                            // Either letter case is accepted, but the upper-case form is stored
                            // and echoed.
                            const QByteArray side = v.toUpper();
                            if (side != "T" && side != "A") return false;
                            p.side = side;
                            return true;
                          }));
  // The power control answers also while the amplifier is off: it is what switches it on.
  table.add("on", [](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    SimFrontPanel& panel = ctx.state().panel;
    if (value == "1") panel.powerOn = true;
    else if (value == "0") panel.powerOn = false;
    else if (!value.isEmpty()) return std::nullopt;
    // A query and both switch commands share this reply, which gives the state after the command;
    // "^on0;" is thus still answered, with "^ON0;".
    return "^ON" + QByteArray(panel.powerOn ? "1" : "0") + ";";
  });

  table.add("bpt", key(true));
  table.add("bph", key(false));
  table.add("sm", [](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    if (!value.isEmpty()) return std::nullopt;
    // Recorded in the same list as the key presses, so their order is kept; while off it is
    // accepted but not recorded.
    if (ctx.state().panel.powerOn) ctx.state().panel.keys.append("sm");
    return QByteArray();
  });
}
