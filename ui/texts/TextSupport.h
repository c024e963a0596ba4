#pragma once
// What every file of texts needs: raw bytes as display text, and a counted
// text in its plural form.
#include <QString>
#include <QtGlobal>
#include <string_view>

namespace dustwane::texts {

// Raw path bytes as display text; bytes that are not UTF-8 show as
// replacement characters.
QString display(std::string_view raw);

// A text that counts, translated in `context`: `count` chooses the plural
// form, and "%n" in the text is the count in plain digits, "%Ln" the count
// grouped as the default locale groups.
QString counted(const char* context, const char* source, qint64 count);

}  // namespace dustwane::texts
