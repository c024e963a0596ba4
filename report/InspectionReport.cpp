#include "InspectionReport.h"

#include <QJsonArray>

#include "ReportCodes.h"
#include "SizeAssessment.h"

namespace dustwane::report {

namespace {

QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

QJsonObject candidate(const RadazarItem& item) {
    QJsonObject object = coded(candidateCode(item.category, item.risk), text(item.explanation));
    object.insert(QStringLiteral("tab"), QJsonObject{{QStringLiteral("code"), tabCode(item.category)},
                                                     {QStringLiteral("title"), text(rawValue(item.category))}});
    object.insert(QStringLiteral("risk"), QJsonObject{{QStringLiteral("code"), riskCode(item.risk)},
                                                      {QStringLiteral("label"), text(rawValue(item.risk))}});
    putPath(object, QStringLiteral("name"), item.name);
    putPath(object, QStringLiteral("path"), item.url);
    object.insert(QStringLiteral("bytes"), qint64(item.bytes));
    if (item.apparentBytes >= 0) object.insert(QStringLiteral("apparentBytes"), qint64(item.apparentBytes));
    object.insert(QStringLiteral("sizeComplete"), item.sizeComplete);
    object.insert(QStringLiteral("modified"), isoTimeOfSeconds(item.identity.modifiedSeconds));
    return object;
}

}  // namespace

std::vector<ReportNotice> inspectionNotices(const ScanReport& scan) {
    std::vector<ReportNotice> notices;
    for (const std::string& notice : scan.notices) notices.push_back({noticeCode(notice), text(notice)});
    return notices;
}

QJsonObject inspectionDocument(const ReportHeader& header, const ScanReport& scan,
                               const std::optional<std::string>& folder) {
    QJsonArray candidates;
    // As the window totals them: a file two candidates share counts once.
    SizeTotal total;
    for (const RadazarItem& item : scan.items) {
        candidates.append(candidate(item));
        total.add(item.bytes, item.sharedFiles);
    }
    QJsonObject body;
    body.insert(QStringLiteral("folder"), folder ? QJsonValue(location(*folder)) : QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("candidates"), candidates);
    body.insert(QStringLiteral("totalBytes"), qint64(total.bytes()));
    return document(header, std::move(body), inspectionNotices(scan));
}

}  // namespace dustwane::report
