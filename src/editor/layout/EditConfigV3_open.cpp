// The Open handlers the layout needs: the grid's column alignment and font, the preferred menu's first row, the settings-per-bin fields'.
#include "editor/EditConfigV3.h"
#include "ui/FormKit.h"

namespace {

constexpr int kCentred = 2;
constexpr int kFirstAntennaColumn = 1;
constexpr int kPreferredColumn = 33;
constexpr int kAllBands = 11;

// The grid's 10.5 in whole pixels, half up.
constexpr int kGridOpenTextSize = 11;

}  // namespace

void EditConfigV3::GridList_Open(ListBox* sender) {
  for (int column = kFirstAntennaColumn; column <= kPreferredColumn; ++column)
    sender->setColumnAlignment(column, kCentred);
  sender->setTextFont(QStringLiteral("System"));
  sender->setTextSize(kGridOpenTextSize);
}

// The popup's rows are rebuilt by the band choice; from the start it offers "Last Used" for
// all bands, matching the "All" band button selected in the form.
void EditConfigV3::AntPrefMenu_Open(PopupMenu* sender) {
  sender->addRow(QStringLiteral("Last Used"));
  m_currentAntBand = kAllBands;
}

void EditConfigV3::ATUSettingsPerBin_Open(TextField*) {}
