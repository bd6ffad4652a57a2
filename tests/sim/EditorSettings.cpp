// The simulated amplifier's user settings: the settings editor's queries, set commands, revision gates and faults.
#include "EditorSettings.h"

#include <cmath>

namespace {

constexpr int kBands = 11;
constexpr int kAntennasV3 = 32;
constexpr int kWakeAndKeysRevision = 153;
constexpr int kSettingsPerBinRevision = 154;
constexpr int kTableV3Revision = 300;
// A reply cut by the short-reply fault: the length of a per-band reply missing one character.
constexpr int kShortReplyLength = 16;
constexpr char kThresholdLetters[] = {'s', 'a', 'b', 'n'};

QByteArray digits2(int value) { return QByteArray::number(value).rightJustified(2, '0'); }

bool isDigits(const QByteArray& text) {
  if (text.isEmpty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Sends a query's reply: "^" + echo + value + ";", shaped by the command's fault.
void answer(SimContext& ctx, const QByteArray& faultKey, const QByteArray& echo, const QByteArray& value) {
  SimEditorFault& fault = ctx.state().editor.faults[faultKey];
  if (fault.silentTries > 0) {
    --fault.silentTries;
    return;
  }
  QByteArray reply = fault.noEcho ? QByteArray() : "^" + (fault.lowerCaseEcho ? echo.toLower() : echo.toUpper());
  reply += value + ';';
  if (fault.shortReply && reply.size() > kShortReplyLength) reply = reply.left(kShortReplyLength - 1) + ';';
  if (fault.doubleReply) reply += reply;
  if (fault.lateSemicolonMs > 0) {
    ctx.reply(reply.chopped(1));
    ctx.replyAfter(";", fault.lateSemicolonMs);
    return;
  }
  ctx.reply(reply);
}

// The value a write stores: what it carries, or the fault's other value.
QByteArray written(SimContext& ctx, const QByteArray& faultKey, const QByteArray& value) {
  const QByteArray other = ctx.state().editor.faults.value(faultKey).otherValue;
  return other.isEmpty() ? value : other;
}

// False (and the command logged) when the amplifier's revision does not know the command yet.
bool knownAt(SimContext& ctx, int revision, const QByteArray& mnemonic, const QByteArray& value) {
  if (revisionTimes100(ctx.state().revision) >= revision) return true;
  ctx.state().editor.violations.append(mnemonic + value);
  return false;
}

using Field = QByteArray SimEditorSettings::*;

// A per-band string of 11 characters ("^aeab;", "^aeab00000000000;").
SimCommandHandler perBandString(const QByteArray& mnemonic, Field field) {
  return [mnemonic, field](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    SimEditorSettings& s = ctx.state().editor;
    if (value.isEmpty()) {
      answer(ctx, mnemonic, mnemonic, s.*field);
    } else {
      if (value.size() != kBands) return std::nullopt;
      s.*field = written(ctx, mnemonic, value);
    }
    return QByteArray();
  };
}

// A one-character switch ("^aa;", "^aa1;").
SimCommandHandler oneCharacter(const QByteArray& mnemonic, Field field) {
  return [mnemonic, field](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    SimEditorSettings& s = ctx.state().editor;
    if (value.isEmpty()) {
      answer(ctx, mnemonic, mnemonic, s.*field);
    } else {
      if (value.size() != 1) return std::nullopt;
      s.*field = written(ctx, mnemonic, value);
    }
    return QByteArray();
  };
}

// A network text, one blank between mnemonic and value both ways ("^ip;" "^IP 192.168.1.100;",
// "^ip 10.0.0.2;"). The MAC address is read only and has no blank.
SimCommandHandler networkText(const QByteArray& mnemonic, Field field, bool settable = true) {
  return [mnemonic, field, settable](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    SimEditorSettings& s = ctx.state().editor;
    if (value.isEmpty()) {
      answer(ctx, mnemonic, mnemonic, settable ? " " + s.*field : s.*field);
      return QByteArray();
    }
    if (!settable || !value.startsWith(' ')) return std::nullopt;
    s.*field = written(ctx, mnemonic, value.mid(1));
    return QByteArray();
  };
}

// A switch of one decimal digit; gated from revision on ("^dh;" "^DH0;", "^dh1;").
SimCommandHandler digitSwitch(const QByteArray& mnemonic, Field field, int revision) {
  return [mnemonic, field, revision](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    if (!knownAt(ctx, revision, mnemonic, value)) return QByteArray();
    SimEditorSettings& s = ctx.state().editor;
    if (value.isEmpty()) {
      answer(ctx, mnemonic, mnemonic, s.*field);
    } else {
      if (!isDigits(value)) return std::nullopt;
      s.*field = written(ctx, mnemonic, value);
    }
    return QByteArray();
  };
}

// A PF key's commands, "," between them ("^pf1;" "^PF1bpt18;", "^pf1bpt18,bpt01;").
SimCommandHandler pfKey(const QByteArray& mnemonic, Field field) {
  return [mnemonic, field](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    if (!knownAt(ctx, kWakeAndKeysRevision, mnemonic, value)) return QByteArray();
    SimEditorSettings& s = ctx.state().editor;
    if (value.isEmpty())
      answer(ctx, mnemonic, mnemonic, s.*field);
    else
      s.*field = written(ctx, mnemonic, value);
    return QByteArray();
  };
}

// The banner: its reply has a line feed between the lines, a write carries backslash and "n".
std::optional<QByteArray> banner(SimContext& ctx, const QByteArray& value) {
  SimEditorSettings& s = ctx.state().editor;
  if (value.isEmpty())
    answer(ctx, "bt", "bt", s.banner);
  else
    s.banner = written(ctx, "bt", value).replace("\\n", "\n");
  return QByteArray();
}

// The thresholds of one kind: "^st" + letter + "ab;" and "^st" + letter + "ab" + 11 x (" " value).
std::optional<QByteArray> thresholds(SimContext& ctx, const QByteArray& value) {
  if (value.size() < 3 || value.mid(1, 2).toLower() != "ab") return std::nullopt;
  const char letter = char(QChar::toLower(ushort(value[0])));
  int kind = -1;
  for (int k = 0; k < 4; ++k)
    if (kThresholdLetters[k] == letter) kind = k;
  if (kind < 0) return std::nullopt;
  const QByteArray key = "st" + QByteArray(1, letter) + "ab";
  SimEditorSettings& s = ctx.state().editor;
  const QByteArray rest = value.mid(3);
  if (rest.isEmpty()) {
    QByteArray fields;
    for (const QByteArray& v : s.thresholds[kind]) fields += ' ' + v;
    answer(ctx, key, key, fields);
    return QByteArray();
  }
  const QList<QByteArray> parts = written(ctx, key, rest).split(' ');
  if (parts.size() != kBands + 1 || !parts[0].isEmpty()) return std::nullopt;
  s.thresholds[kind] = parts.mid(1);
  return QByteArray();
}

// The settings per bin: "^abab;" "^ABAB 08 08 ... 08;", "^abab" + 11 x (two digits + " ").
std::optional<QByteArray> settingsPerBin(SimContext& ctx, const QByteArray& value) {
  if (!knownAt(ctx, kSettingsPerBinRevision, "abab", value)) return QByteArray();
  SimEditorSettings& s = ctx.state().editor;
  if (value.isEmpty()) {
    QList<QByteArray> fields;
    for (int v : s.settingsPerBin) fields.append(digits2(v));
    answer(ctx, "abab", "abab", " " + fields.join(' '));
    return QByteArray();
  }
  QList<QByteArray> parts = written(ctx, "abab", value).split(' ');
  if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
  if (parts.size() != kBands) return std::nullopt;
  for (int b = 0; b < kBands; ++b) {
    if (!isDigits(parts[b])) return std::nullopt;
    s.settingsPerBin[b] = parts[b].toInt();
  }
  return QByteArray();
}

// The band number two digits long at the start of value, or -1.
int bandOf(const QByteArray& value) {
  if (value.size() < 2 || !isDigits(value.left(2))) return -1;
  const int band = value.left(2).toInt();
  return band < kBands ? band : -1;
}

// A band's antennas of the firmware-3.00 table: "^ae05all;" "^AE05ALL" + 32 + ";".
std::optional<QByteArray> antennasV3(SimContext& ctx, const QByteArray& value) {
  if (!knownAt(ctx, kTableV3Revision, "ae", value)) return QByteArray();
  const int band = bandOf(value);
  if (band < 0 || value.mid(2, 3).toLower() != "all") return std::nullopt;
  SimEditorSettings& s = ctx.state().editor;
  const QByteArray cells = value.mid(5);
  if (cells.isEmpty()) {
    answer(ctx, "ae", "ae" + value.left(2) + "all", s.antennasV3[band]);
    return QByteArray();
  }
  if (cells.size() != kAntennasV3) return std::nullopt;
  for (char c : cells)
    if (!QByteArray("Dd12").contains(c)) return std::nullopt;
  s.antennasV3[band] = written(ctx, "ae", cells).toUpper();
  return QByteArray();
}

// A band's preferred antenna of the firmware-3.00 table: "^ap05;" "^AP05" + value + ";".
std::optional<QByteArray> preferredV3(SimContext& ctx, const QByteArray& value) {
  if (!knownAt(ctx, kTableV3Revision, "ap", value)) return QByteArray();
  const int band = bandOf(value);
  if (band < 0) return std::nullopt;
  SimEditorSettings& s = ctx.state().editor;
  const QByteArray preferred = value.mid(2);
  if (preferred.isEmpty()) {
    answer(ctx, "ap", "ap" + value.left(2), s.preferredV3[band]);
    return QByteArray();
  }
  if (!isDigits(preferred) || preferred.toInt() > kAntennasV3) return std::nullopt;
  s.preferredV3[band] = written(ctx, "ap", preferred);
  return QByteArray();
}

}  // namespace

int revisionTimes100(const QByteArray& revision) {
  bool ok = false;
  const double value = revision.trimmed().toDouble(&ok);
  return ok ? int(std::lround(value * 100)) : 0;
}

void addEditorSettingsCommands(SimCommandTable& table) {
  table.add("aeab", perBandString("aeab", &SimEditorSettings::antEnable));
  table.add("apab", perBandString("apab", &SimEditorSettings::antPreferred));
  table.add("hsab", perBandString("hsab", &SimEditorSettings::hiSwrRetune));
  table.add("aa", oneCharacter("aa", &SimEditorSettings::atuModeSwitch));
  table.add("xk", oneCharacter("xk", &SimEditorSettings::xcvrKey));
  table.add("bt", banner);
  table.add("st", thresholds);
  table.add("ip", networkText("ip", &SimEditorSettings::ip));
  table.add("cp", networkText("cp", &SimEditorSettings::port));
  table.add("nm", networkText("nm", &SimEditorSettings::mask));
  table.add("gw", networkText("gw", &SimEditorSettings::gateway));
  table.add("ma", networkText("ma", &SimEditorSettings::mac, false));
  table.add("dh", digitSwitch("dh", &SimEditorSettings::dhcp, 0));
  table.add("wl", digitSwitch("wl", &SimEditorSettings::wol, kWakeAndKeysRevision));
  table.add("pf1", pfKey("pf1", &SimEditorSettings::pf1));
  table.add("pf2", pfKey("pf2", &SimEditorSettings::pf2));
  table.add("abab", settingsPerBin);
  table.add("ae", antennasV3);
  table.add("ap", preferredV3);
}
