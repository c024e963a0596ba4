#pragma once
// The words a saved or printed report takes from the screens' texts: the
// titles and reasons of what the system keeps, and the dive's notices.
#include "ReportVoice.h"

namespace dustwane {

report::ReportVoice reportVoice();

}  // namespace dustwane
