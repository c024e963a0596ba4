#pragma once
// The codes the report names outcomes by. The one place that turns the
// engines' outcomes into codes: where an engine still writes a sentence
// instead of a code, the code is told apart here.
#include <QString>
#include <string_view>

#include "DeepModel.h"
#include "Places.h"
#include "RadazarModel.h"
#include "SystemClutter.h"

namespace dustwane::report {

QString tabCode(RadazarCategory category);
QString riskCode(Risk risk);
// A standard candidate's explanation: the tab and the risk it was judged by.
QString candidateCode(RadazarCategory category, Risk risk);
QString noticeCode(Notice::Kind kind);

QString leadCode(DeepFindingKind kind);
QString cautionCode(DeepFindingCaution caution);
QString leadGroupCode(DeepFindingGroupKind group);

QString systemKindCode(SystemFindingKind kind);
QString systemReasonCode(SystemReason reason);

}  // namespace dustwane::report
