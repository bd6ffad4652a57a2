// The "Banner", "PF Keys" and "ATU Settings/Bin" pages: each text becomes its pending value in the form the amplifier takes.
#include "editor/EditConfigV3.h"
#include "ui/FormKit.h"

namespace {

const QString kBannerLineBreak = QStringLiteral("\\n");  // backslash and n, as the amplifier joins the lines

// What would end the banner's command or start another: ";", "^" and control characters.
bool breaksCommand(QChar c) { return c == u';' || c == u'^' || c.category() == QChar::Other_Control; }

QString keyCommands(const QString& text) {
  QString commands = text;
  commands.replace(u';', u',');
  if (commands.endsWith(u',')) commands.chop(1);
  return commands;
}

}  // namespace

void EditConfigV3::bannerChanged(TextField* field) {
  if (m_startup) return;
  const QString text = field->text();
  QString kept;
  int caret = field->cursorPosition();
  for (int i = 0; i < text.size(); ++i) {
    if (breaksCommand(text[i])) {
      if (i < field->cursorPosition()) --caret;
      continue;
    }
    kept += text[i];
  }
  if (kept != text) {
    field->setText(kept);  // the inner run stores it
    field->setCursorPosition(qMax(0, caret));
    return;
  }
  m_currentBannerPending = BannerLine1()->text() + kBannerLineBreak + BannerLine2()->text();
  setApplyEnabled(isDirty());
}

void EditConfigV3::BannerLine1_TextChange(TextField* sender) { bannerChanged(sender); }
void EditConfigV3::BannerLine2_TextChange(TextField* sender) { bannerChanged(sender); }

// The area keeps what the user typed; line breaks stay, as the key's commands may hold them.
void EditConfigV3::PF1Text_TextChange(TextArea*) {
  if (m_startup) return;
  m_currentPF1Pending = keyCommands(PF1Text()->text());
  setApplyEnabled(isDirty());
}

void EditConfigV3::PF2Text_TextChange(TextArea*) {
  if (m_startup) return;
  m_currentPF2Pending = keyCommands(PF2Text()->text());
  setApplyEnabled(isDirty());
}

// The read sets each band's pair before its field, so what this stores then is what was read.
void EditConfigV3::ATUSettingsPerBin_TextChange(TextField* sender) {
  const int band = sender->index();
  m_currentATUSettingsPerBinPending[band] = ATUSettingsPerBin(band)->text();
  setApplyEnabled(isDirty());
}
