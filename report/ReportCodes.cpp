/*
 * Maps each engine enum to the fixed string code the report names it by, one switch per enum with
 * one literal per enumerator. Readers match on these strings, so changing a literal changes the
 * report's meaning even though schemaVersion stays the same. A value that none of the cases names
 * falls through to a fallback that repeats one of the function's own codes, so such a value cannot
 * be told apart in the output from that enumerator.
 */
#include "ReportCodes.h"

namespace dustwane::report {

QString tabCode(RadazarCategory category) {
    switch (category) {
        // Codes need not match enumerator names: xcode is reported as development, and remnants
        // below as formerResidents.
        case RadazarCategory::xcode:
            return QStringLiteral("development");
        case RadazarCategory::caches:
            return QStringLiteral("caches");
        case RadazarCategory::downloads:
            return QStringLiteral("downloads");
        case RadazarCategory::remnants:
            return QStringLiteral("formerResidents");
    }
    // Reached only for a value outside the enum's cases; it reuses the code of remnants.
    return QStringLiteral("formerResidents");
}

QString riskCode(Risk risk) {
    // Every risk other than rebuildable maps to reviewCarefully, so a new risk level would get no
    // code of its own here.
    return risk == Risk::rebuildable ? QStringLiteral("rebuildable") : QStringLiteral("reviewCarefully");
}

QString candidateCode(RadazarCategory category, Risk risk) {
    // The two codes are joined with a dot, so xcode with rebuildable yields
    // "development.rebuildable".
    return tabCode(category) + QLatin1Char('.') + riskCode(risk);
}

QString noticeCode(Notice::Kind kind) {
    switch (kind) {
        case Notice::Kind::folderUnreadable:
            return QStringLiteral("folderUnreadable");
        case Notice::Kind::folderMissing:
            return QStringLiteral("folderMissing");
        case Notice::Kind::skippedUnsafe:
            return QStringLiteral("skippedUnsafe");
        case Notice::Kind::incompleteSize:
            return QStringLiteral("incompleteSize");
        case Notice::Kind::outsideHome:
            return QStringLiteral("outsideHome");
        case Notice::Kind::homeItself:
            return QStringLiteral("homeItself");
        case Notice::Kind::notYours:
            return QStringLiteral("notYours");
        case Notice::Kind::tooBroad:
            return QStringLiteral("tooBroad");
        case Notice::Kind::productSearchDepth:
            return QStringLiteral("productSearchDepth");
        case Notice::Kind::productSearchBudget:
            return QStringLiteral("productSearchBudget");
        case Notice::Kind::productFoldersUnreadable:
            return QStringLiteral("productFoldersUnreadable");
        case Notice::Kind::scanFailed:
            return QStringLiteral("scanFailed");
    }
    // An unnamed notice kind is reported as scanFailed.
    return QStringLiteral("scanFailed");
}

QString leadCode(DeepFindingKind kind) {
    switch (kind) {
        case DeepFindingKind::installer:
            return QStringLiteral("installer");
        case DeepFindingKind::archive:
            return QStringLiteral("archive");
        case DeepFindingKind::temporary:
            return QStringLiteral("temporary");
        case DeepFindingKind::log:
            return QStringLiteral("log");
        case DeepFindingKind::backup:
            return QStringLiteral("backup");
        case DeepFindingKind::large:
            return QStringLiteral("large");
        case DeepFindingKind::leftover:
            return QStringLiteral("leftover");
    }
    // The fallback here is large, not leftover, the last case.
    return QStringLiteral("large");
}

QString leadGroupCode(DeepFindingGroupKind group) {
    switch (group) {
        case DeepFindingGroupKind::leftovers:
            return QStringLiteral("leftovers");
        case DeepFindingGroupKind::largeFiles:
            return QStringLiteral("largeFiles");
        case DeepFindingGroupKind::logsAndTemporary:
            return QStringLiteral("logsAndTemporary");
        case DeepFindingGroupKind::installersAndArchives:
            return QStringLiteral("installersAndArchives");
    }
    return QStringLiteral("installersAndArchives");
}

QString cautionCode(DeepFindingCaution caution) {
    switch (caution) {
        case DeepFindingCaution::reviewCarefully:
            return QStringLiteral("reviewCarefully");
        case DeepFindingCaution::informationOnly:
            return QStringLiteral("informationOnly");
        case DeepFindingCaution::possiblyDisposable:
            return QStringLiteral("possiblyDisposable");
    }
    // An unnamed caution falls back to reviewCarefully, the first case rather than the last.
    return QStringLiteral("reviewCarefully");
}

QString systemKindCode(SystemFindingKind kind) {
    switch (kind) {
        case SystemFindingKind::flatpakSystemRuntimes:
            return QStringLiteral("flatpakSystemRuntimes");
        case SystemFindingKind::flatpakUserRuntimes:
            return QStringLiteral("flatpakUserRuntimes");
        case SystemFindingKind::snapRevisions:
            return QStringLiteral("snapRevisions");
        case SystemFindingKind::aptCache:
            return QStringLiteral("aptCache");
        case SystemFindingKind::dnfCache:
            return QStringLiteral("dnfCache");
        case SystemFindingKind::journal:
            return QStringLiteral("journal");
        case SystemFindingKind::rotatedLogs:
            return QStringLiteral("rotatedLogs");
        case SystemFindingKind::coreDumps:
            return QStringLiteral("coreDumps");
        case SystemFindingKind::crashReports:
            return QStringLiteral("crashReports");
        case SystemFindingKind::oldKernels:
            return QStringLiteral("oldKernels");
        case SystemFindingKind::dockerStorage:
            return QStringLiteral("dockerStorage");
        case SystemFindingKind::podmanStorage:
            return QStringLiteral("podmanStorage");
        case SystemFindingKind::podmanUserStorage:
            return QStringLiteral("podmanUserStorage");
        case SystemFindingKind::trash:
            return QStringLiteral("trash");
    }
    // An unnamed system kind is reported as trash.
    return QStringLiteral("trash");
}

QString systemReasonCode(SystemReason reason) {
    switch (reason) {
        case SystemReason::unusedRuntimes:
            return QStringLiteral("unusedRuntimes");
        case SystemReason::disabledRevisions:
            return QStringLiteral("disabledRevisions");
        case SystemReason::downloadedPackages:
            return QStringLiteral("downloadedPackages");
        case SystemReason::beyondConfiguredLimit:
            return QStringLiteral("beyondConfiguredLimit");
        case SystemReason::beyondDefaultLimit:
            return QStringLiteral("beyondDefaultLimit");
        case SystemReason::rotatedCopies:
            return QStringLiteral("rotatedCopies");
        case SystemReason::crashMemoryImages:
            return QStringLiteral("crashMemoryImages");
        case SystemReason::crashReportFiles:
            return QStringLiteral("crashReportFiles");
        case SystemReason::kernelsBeyondKept:
            return QStringLiteral("kernelsBeyondKept");
        case SystemReason::containerToolDecides:
            return QStringLiteral("containerToolDecides");
        case SystemReason::trashedItems:
            return QStringLiteral("trashedItems");
    }
    // An unnamed reason is reported as trashedItems.
    return QStringLiteral("trashedItems");
}

}  // namespace dustwane::report
