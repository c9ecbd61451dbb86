#pragma once
// Comma texts: several values in one record field, joined by ','.  A value
// holding a character at or below the blank, a double quote or a comma is
// quoted, inner quotes doubled; one empty value is written as "".
#include <QString>
#include <QStringList>

namespace ostrivane::model {

QString joinCommaText(const QStringList& values);
// Splits by the same rule: unquoted values also end at blanks; a text cut
// inside quotes reads its rest as the last value.
QStringList splitCommaText(const QString& text);

}  // namespace ostrivane::model
