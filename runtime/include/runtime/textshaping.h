#pragma once

#include <QStringView>

namespace runtime {

// Whether a text holds a character that takes its form or place from its neighbours: a mark, a
// right-to-left or embedding character, or a letter of a script that joins or combines. Text
// without one reads the same set one glyph per character, as the platform's text boxes and
// text primitives set it: without ligatures and without kerning.
bool needsShaping(QStringView text);

} // namespace runtime
