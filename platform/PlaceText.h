#pragma once
// Marks the places tables' own words for the translators' template: lupdate
// reads DUSTWANE_PLACE_TEXT as QT_TRANSLATE_NOOP, and the screens translate
// these words by their English text in the context "PlaceTexts".
#define DUSTWANE_PLACE_TEXT(context, text) text
