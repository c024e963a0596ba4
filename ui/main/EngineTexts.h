#pragma once
// The engines and stores write their sentences and words in English (notices,
// explanations, receipts, the places' words, the deep report's reasons); the
// screens translate them here, at their edge. A sentence the engines build
// around a path, a name, a count or another sentence is matched against its
// pattern and translated as a whole, its parts in turn. A text not listed
// here, or one without a translation, is shown as the engine wrote it.
#include <QString>
#include <string_view>

namespace dustwane::enginetexts {

// Where the engines' texts are filed in the translations.
inline constexpr const char* context = "EngineTexts";

QString translated(const QString& english);
QString translated(std::string_view englishUtf8);

// True when the text is one of the listed sentences or words, or fits one
// of the listed patterns; what the engines write must always be.
bool isListed(const QString& english);

}  // namespace dustwane::enginetexts
