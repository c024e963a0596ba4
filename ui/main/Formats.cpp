#include "Formats.h"

#include <QCollator>
#include <QCoreApplication>
#include <array>

#include "Paths.h"
#include "TextSupport.h"

namespace dustwane::formats {

namespace {

struct Unit {
    const char* name;
    qint64 size;
    int decimals;
};

constexpr std::array<Unit, 6> units{{
    {QT_TRANSLATE_NOOP("Formats", "KB"), 1'000LL, 0},
    {QT_TRANSLATE_NOOP("Formats", "MB"), 1'000'000LL, 1},
    {QT_TRANSLATE_NOOP("Formats", "GB"), 1'000'000'000LL, 2},
    {QT_TRANSLATE_NOOP("Formats", "TB"), 1'000'000'000'000LL, 2},
    {QT_TRANSLATE_NOOP("Formats", "PB"), 1'000'000'000'000'000LL, 2},
    {QT_TRANSLATE_NOOP("Formats", "EB"), 1'000'000'000'000'000'000LL, 2},
}};

// magnitude / unit rounded half up to `decimals` places, as an integer count
// of hundredths/tenths/units.
__int128 scaledRound(unsigned long long magnitude, qint64 unit, int decimals) {
    __int128 scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const __int128 numerator = static_cast<__int128>(magnitude) * scale;
    return (numerator * 2 + unit) / (static_cast<__int128>(unit) * 2);
}

// The rounded value in the locale's digits and decimal separator, with
// trailing zeros of the fraction dropped ("1.5", not "1.50").
QString withoutTrailingZeros(__int128 scaled, int decimals, const QLocale& locale) {
    __int128 scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const auto whole = static_cast<long long>(scaled / scale);
    auto fraction = static_cast<long long>(scaled % scale);
    QString text = locale.toString(whole);
    if (fraction == 0) return text;
    QString digits = QString::number(fraction).rightJustified(decimals, QLatin1Char('0'));
    while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    text += locale.decimalPoint();
    for (const QChar digit : digits) text += locale.toString(digit.digitValue());
    return text;
}

}  // namespace

QString bytes(qint64 count) { return bytes(count, displayLocale()); }

QString bytes(qint64 count, const QLocale& locale) {
    if (count == 0) return QCoreApplication::translate("Formats", "Zero KB");
    const QString sign = count < 0 ? locale.negativeSign() : QString();
    const unsigned long long magnitude =
        count < 0 ? 0ULL - static_cast<unsigned long long>(count) : static_cast<unsigned long long>(count);
    // The number is written in `locale`, which need not be the default, so
    // it goes in as %1; the count still chooses the plural form. English
    // has no catalogue to say "1 byte", hence the text of its own.
    if (magnitude == 1) return QCoreApplication::translate("Formats", "%1 byte").arg(sign + locale.toString(magnitude));
    if (magnitude < 1000)
        return QCoreApplication::translate("Formats", "%1 bytes", nullptr, int(magnitude))
            .arg(sign + locale.toString(magnitude));

    // The largest unit not above the value; a value that rounds up to 1000 of
    // one unit is written in the next (999,999 bytes is "1 MB", not "1000 KB").
    std::size_t index = 0;
    while (index + 1 < units.size() && magnitude >= static_cast<unsigned long long>(units[index + 1].size)) ++index;
    __int128 scaled = scaledRound(magnitude, units[index].size, units[index].decimals);
    __int128 limit = 1000;
    for (int i = 0; i < units[index].decimals; ++i) limit *= 10;
    if (scaled >= limit && index + 1 < units.size()) {
        ++index;
        scaled = scaledRound(magnitude, units[index].size, units[index].decimals);
    }
    return sign + withoutTrailingZeros(scaled, units[index].decimals, locale) + QLatin1Char(' ') +
           QCoreApplication::translate("Formats", units[index].name);
}

QString text(std::string_view raw) { return texts::display(raw); }

QString lastComponent(std::string_view path) { return text(paths::lastComponent(path)); }

QLocale displayLocale() {
    // The default locale: the system's unless the application set another.
    const QLocale locale;
    if (locale.language() == QLocale::C || locale.name() == QLatin1String("C") ||
        locale.name() == QLatin1String("POSIX"))
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QString grouped(qint64 count) { return grouped(count, displayLocale()); }

QString grouped(qint64 count, const QLocale& displayed) {
    QLocale locale = displayed;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(count);
}

QString plain(qint64 count) { return QString::number(count); }

QString counted(const char* context, const char* source, qint64 count) {
    return texts::counted(context, source, count);
}

int compareNames(const QString& a, const QString& b) {
    // One collator per thread: QCollator is not safe to share across threads.
    thread_local QCollator collator = [] {
        QCollator c(displayLocale());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    return collator.compare(a, b);
}

}  // namespace dustwane::formats
