#pragma once
// Validates report documents against the report's JSON Schema with the
// real validator (tests/report/validate_report.py, python3-jsonschema).
// The build names the script and the schema (DUSTWANE_REPORT_VALIDATOR,
// DUSTWANE_REPORT_SCHEMA).
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

namespace fixture {

// Empty when valid; otherwise the validator's complaints.
inline QString reportProblems(const QByteArray& document) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size()) return QStringLiteral("unwritten");
    file.close();
    QProcess validator;
    validator.start(QStringLiteral("python3"),
                    {QStringLiteral(DUSTWANE_REPORT_VALIDATOR), QStringLiteral(DUSTWANE_REPORT_SCHEMA), path});
    if (!validator.waitForFinished(60000)) return QStringLiteral("the validator did not finish");
    const QString said = QString::fromUtf8(validator.readAllStandardOutput() + validator.readAllStandardError());
    return validator.exitStatus() == QProcess::NormalExit && validator.exitCode() == 0 ? QString() : said;
}

}  // namespace fixture

#define DUSTWANE_VERIFY_REPORT(document)                            \
    do {                                                            \
        const QString problems = fixture::reportProblems(document); \
        QVERIFY2(problems.isEmpty(), qPrintable(problems));         \
    } while (false)
