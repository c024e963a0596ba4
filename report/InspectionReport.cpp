/*
 * Builds the JSON document of a standard inspection. Each RadazarItem of the scan becomes a coded
 * candidate object, and SizeTotal accumulates the reported total as the items go by. The body then
 * goes, with the scan's notices turned into code and sentence pairs, to document().
 */
#include "InspectionReport.h"

#include <QJsonArray>

#include "ReportCodes.h"
#include "StandardTexts.h"
#include "SizeAssessment.h"

namespace dustwane::report {

namespace {

// The code joins tab and risk, as in "caches.rebuildable", and the sentence is the item's
// explanation. Tab and risk are repeated as code plus English text.
QJsonObject candidate(const RadazarItem& item) {
    QJsonObject object = coded(candidateCode(item.category, item.risk), texts::explanation(item.explanation));
    object.insert(QStringLiteral("tab"), QJsonObject{{QStringLiteral("code"), tabCode(item.category)},
                                                     {QStringLiteral("title"), texts::categoryTitle(item.category)}});
    object.insert(QStringLiteral("risk"), QJsonObject{{QStringLiteral("code"), riskCode(item.risk)},
                                                      {QStringLiteral("label"), texts::riskLabel(item.risk)}});
    putPath(object, QStringLiteral("name"), texts::itemNameBytes(item.name));
    putPath(object, QStringLiteral("path"), item.url);
    object.insert(QStringLiteral("bytes"), qint64(item.bytes));
    // A negative apparentBytes means none is known, and the key is then left out.
    if (item.apparentBytes >= 0) object.insert(QStringLiteral("apparentBytes"), qint64(item.apparentBytes));
    object.insert(QStringLiteral("sizeComplete"), item.sizeComplete);
    object.insert(QStringLiteral("modified"), isoTimeOfSeconds(item.identity.modifiedSeconds));
    return object;
}

}  // namespace

std::vector<ReportNotice> inspectionNotices(const ScanReport& scan, const PlaceWords& words) {
    std::vector<ReportNotice> notices;
    for (const Notice& notice : scan.notices)
        notices.push_back({noticeCode(notice.kind), texts::notice(notice, words)});
    return notices;
}

QJsonObject inspectionDocument(const ReportHeader& header, const ScanReport& scan,
                               const std::optional<std::string>& folder, const PlaceWords& words) {
    QJsonArray candidates;
    // As the window totals them: a file two candidates share counts once.
    SizeTotal total;
    for (const RadazarItem& item : scan.items) {
        candidates.append(candidate(item));
        // Passing sharedFiles is what lets totalBytes come out smaller than the sum of the
        // candidates' bytes fields.
        total.add(item.bytes, item.sharedFiles);
    }
    QJsonObject body;
    // Without a folder the key is still written, as JSON null.
    body.insert(QStringLiteral("folder"), folder ? QJsonValue(location(*folder)) : QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("candidates"), candidates);
    body.insert(QStringLiteral("totalBytes"), qint64(total.bytes()));
    return document(header, std::move(body), inspectionNotices(scan, words));
}

}  // namespace dustwane::report
