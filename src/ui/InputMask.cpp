// The masks as a validator that checks and converts what the user types, place by place.
#include "ui/InputMask.h"

#include <QValidator>
#include <vector>

#include "ui/TextField.h"

namespace {

struct Place {
  enum Takes { Digit, LetterOrDigit } takes;
  int letterCase;  // 1 upper, -1 lower, 0 as typed
};

class MaskValidator : public QValidator {
public:
  MaskValidator(std::vector<Place> places, QObject* parent) : QValidator(parent), m_places(std::move(places)) {}

  // Never answers Intermediate: input shorter than the mask is already acceptable. Places go by
  // position, so inserting a character in the middle checks all those after it against their new
  // places.
  State validate(QString& input, int&) const override {
    if (input.size() > static_cast<qsizetype>(m_places.size())) return Invalid;
    for (qsizetype i = 0; i < input.size(); ++i) {
      const Place& place = m_places[i];
      QChar& c = input[i];
      // Plain ASCII ranges, so accented letters and the digits of other scripts are refused.
      const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
      const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
      if (place.takes == Place::Digit ? !digit : !(digit || letter)) return Invalid;
      // Changes the caller's string in place, which is how the converted letter reaches the field.
      if (place.letterCase > 0) c = c.toUpper();
      else if (place.letterCase < 0) c = c.toLower();
    }
    return Acceptable;
  }

private:
  std::vector<Place> m_places;
};

}  // namespace

void ui::setInputMask(TextField* field, const QString& mask) {
  // Deletes whichever validator the field has, so a validator set elsewhere must not be shared
  // between fields.
  delete field->validator();
  field->setValidator(nullptr);
  if (mask.isEmpty()) return;
  std::vector<Place> places;
  int letterCase = 0;
  // Case marks take no place and hold until the next one: ">AA<A#" has four places and turns
  // "abC1" into "ABc1". Other characters are skipped.
  for (const QChar c : mask) {
    if (c == QLatin1Char('>')) letterCase = 1;
    else if (c == QLatin1Char('<')) letterCase = -1;
    else if (c == QLatin1Char('#')) places.push_back({Place::Digit, letterCase});
    else if (c == QLatin1Char('A')) places.push_back({Place::LetterOrDigit, letterCase});
  }
  field->setValidator(new MaskValidator(std::move(places), field));
}
