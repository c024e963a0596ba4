#pragma once
// What every file of texts needs: raw bytes as display text, and a counted
// text in its plural form.
#include <QList>
#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <string_view>

class QTranslator;

namespace dustwane::texts {

// Raw path bytes as display text; bytes that are not UTF-8 show as
// replacement characters.
QString display(std::string_view raw);

// A text that counts, translated in `context`: `count` chooses the plural
// form, and "%n" in the text is the count in plain digits, "%Ln" the count
// grouped as the default locale groups.
QString counted(const char* context, const char* source, qint64 count);

// While it lives, the words are the English source and numbers are written
// the English way, whatever catalogue the application installed: a saved or
// printed report carries English sentences beside its codes. The English
// plural forms, where they are installed, stay.
class EnglishWhileAlive {
public:
    EnglishWhileAlive();
    ~EnglishWhileAlive();
    EnglishWhileAlive(const EnglishWhileAlive&) = delete;
    EnglishWhileAlive& operator=(const EnglishWhileAlive&) = delete;

private:
    QList<QTranslator*> removed_;
    QLocale locale_;
};

}  // namespace dustwane::texts
