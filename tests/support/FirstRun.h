// The first-run terms agreement in tests: answered without its window unless a test asks for the real one.
#pragma once

#include "app/LicenseAgreement.h"
#include "app/Window1.h"

// Every fresh home is a first run; this takes the terms as agreed without showing a window.
inline void agreeToTermsWithoutAsking() {
  LicenseAgreement::setRunModalHook([] { Window1::instance()->m_Agree = true; });
}

// The start-up shows the real agreement window again (a test then answers it).
inline void askForTermsInTheirWindow() { LicenseAgreement::setRunModalHook({}); }
