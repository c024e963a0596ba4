#pragma once
// The parts every report shares: the envelope (schema version, program,
// command, places, times, whether it is partial, notices), paths as text
// with their bytes beside them when they are not UTF-8, and times in
// ISO 8601.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace dustwane::report {

// Raised whenever the document's shape changes; readers check it first.
inline constexpr int schemaVersion = 1;

struct ReportHeader {
    QString command;  // "inspect" or "dive"
    QString places;   // "linux" or "macos"
    QString programVersion;
    std::chrono::system_clock::time_point started;
    std::chrono::system_clock::time_point finished;
    bool partial = false;
};

// One notice: its code, its English sentence.
struct ReportNotice {
    QString code;
    QString sentence;
};

// "2026-12-13T20:56:12.345Z"
QString isoTime(std::chrono::system_clock::time_point time);
QString isoTimeOfSeconds(std::int64_t secondsSinceEpoch);

// Sets `key` to the path as text (bytes that are not UTF-8 as U+FFFD) and,
// only when that loses something, `key` + "Bytes" to the raw bytes in
// base64.
void putPath(QJsonObject& object, const QString& key, const std::string& raw);
QJsonObject location(const std::string& raw);  // {"path": …, "pathBytes": …}
QJsonArray locations(const std::vector<std::string>& raws);

QJsonObject coded(const QString& code, const QString& sentence);

// The whole document: the header's fields, then `body`'s, then the notices.
QJsonObject document(const ReportHeader& header, QJsonObject body, const std::vector<ReportNotice>& notices);
QByteArray toJson(const QJsonObject& document);

}  // namespace dustwane::report
