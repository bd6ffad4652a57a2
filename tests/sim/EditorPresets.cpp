// The editor presets' values.
#include "EditorPresets.h"

namespace {

// Lays a named set of values over the editor settings it is given. The name is checked against the
// list first, then the matching branch changes the fields its preset needs and leaves the rest as
// they were. Presets applied in turn therefore add up instead of replacing each other.
constexpr int kBands = 11;

void differ(SimEditorSettings& s) {
  s.antEnable = "01111111112";
  s.antPreferred = "00000000001";
  s.hiSwrRetune = "11101111111";
  s.thresholds[2] = {"030", "030", "030", "005", "030", "030", "030", "030", "030", "030", "030"};
  s.thresholds[0][5] = "018";
  s.settingsPerBin = {8, 8, 4, 8, 8, 12, 8, 8, 8, 8, 31};
  s.antennasV3[3] = "1D1D2" + QByteArray(27, 'D');
  s.antennasV3[5] = "122" + QByteArray(8, 'D') + "2" + QByteArray(20, 'D');
  s.preferredV3[5] = "12";
}

void thresholds(SimEditorSettings& s) {
  s.thresholds[2] = QList<QByteArray>(kBands, "25");
  s.thresholds[1] = QList<QByteArray>(kBands, "025");
  s.thresholds[3] = QList<QByteArray>(kBands, "025");
  s.thresholds[3][0] = "25";
  s.thresholds[0] = QList<QByteArray>(kBands, "005");
}

void table(SimEditorSettings& s) {
  for (int band = 0; band < kBands; ++band) s.antennasV3[band] = "12" + QByteArray(30, 'D');
  s.antennasV3[0] = "12111" + QByteArray(27, 'D');
  s.antennasV3[3] = "1DD1" + QByteArray(28, 'D');
  // Two cells, nine "D" and a "1" put antenna 12 at index 11, so the preferred "12" below names a
  // connected antenna; the tail fills the string to 32 cells.
  s.antennasV3[5] = "12" + QByteArray(9, 'D') + "1" + QByteArray(20, 'D');
  s.preferredV3 = QList<QByteArray>(kBands, "0");
  s.preferredV3[0] = "5";
  s.preferredV3[5] = "12";
}

}  // namespace

QList<QByteArray> editorPresetNames() { return {"agree", "differ", "thresholds", "table", "dhcp2"}; }

bool applyEditorPreset(const QByteArray& name, SimEditorSettings& settings) {
  if (!editorPresetNames().contains(name)) return false;
  if (name == "differ") differ(settings);
  else if (name == "thresholds") thresholds(settings);
  else if (name == "table") table(settings);
  else if (name == "dhcp2") settings.dhcp = "2";
  // "agree" arrives here with nothing changed, so it gives the defaults only if settings still
  // holds them.
  return true;
}
