/*
 * Supplies the pieces every report shares: UTC ISO 8601 timestamps, paths written as text with a
 * base64 copy when UTF-8 decoding loses bytes, code and sentence pairs, and the envelope.
 * document() stamps the envelope onto a body built by the report, and toJson serializes the result
 * with indentation.
 */
#include "ReportDocument.h"

#include <QDateTime>
#include <QJsonDocument>

namespace dustwane::report {

QString isoTime(std::chrono::system_clock::time_point time) {
    // The time is cut to whole milliseconds before formatting, so any finer precision is dropped.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC).toString(Qt::ISODateWithMs);
}

QString isoTimeOfSeconds(std::int64_t secondsSinceEpoch) {
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC).toString(Qt::ISODate);
}

void putPath(QJsonObject& object, const QString& key, const std::string& raw) {
    // fromRawData wraps raw's bytes without copying them; this holds only because both live within
    // this call.
    const QByteArray bytes = QByteArray::fromRawData(raw.data(), qsizetype(raw.size()));
    const QString text = QString::fromUtf8(bytes);
    object.insert(key, text);
    // Invalid sequences became U+FFFD: the text alone cannot give them back.
    if (text.toUtf8() != bytes) object.insert(key + QLatin1String("Bytes"), QString::fromLatin1(bytes.toBase64()));
}

QJsonObject location(const std::string& raw) {
    QJsonObject object;
    putPath(object, QStringLiteral("path"), raw);
    return object;
}

QJsonArray locations(const std::vector<std::string>& raws) {
    QJsonArray array;
    for (const std::string& raw : raws) array.append(location(raw));
    return array;
}

QJsonObject coded(const QString& code, const QString& sentence) {
    return QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("sentence"), sentence}};
}

QJsonObject document(const ReportHeader& header, QJsonObject body, const std::vector<ReportNotice>& notices) {
    // The envelope keys are inserted into the body, so a body key of the same name would be
    // replaced by the envelope's value.
    body.insert(QStringLiteral("schema"), schemaVersion);
    body.insert(QStringLiteral("program"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Dustwane")},
                                                       {QStringLiteral("version"), header.programVersion}});
    body.insert(QStringLiteral("command"), header.command);
    body.insert(QStringLiteral("places"), header.places);
    body.insert(QStringLiteral("started"), isoTime(header.started));
    body.insert(QStringLiteral("finished"), isoTime(header.finished));
    body.insert(QStringLiteral("partial"), header.partial);
    QJsonArray noticeArray;
    for (const ReportNotice& notice : notices) noticeArray.append(coded(notice.code, notice.sentence));
    body.insert(QStringLiteral("notices"), noticeArray);
    return body;
}

QByteArray toJson(const QJsonObject& document) { return QJsonDocument(document).toJson(QJsonDocument::Indented); }

}  // namespace dustwane::report
