#pragma once
// The rows of a test over help pages: each page in both languages.
#include <QtTest>

#include "common/helppage.h"

namespace ostrivane::testing {

// The columns: "page" (a QString) and "windows" (what makes the windows).
template <class Windows>
void addHelpPageColumns() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<Windows>("windows");
}

// Two rows of a data-driven test, the French page and the English one, with
// the same value for the windows they describe.
template <class Windows>
void addHelpPageRows(const char* french, const char* english, const Windows& windows) {
  for (const QString& page : {QStringLiteral("aide_france/aideosv/%1").arg(QLatin1String(french)),
                              QStringLiteral("aide_us/aideqlv/%1").arg(QLatin1String(english))})
    QTest::newRow(qPrintable(page)) << page << windows;
}

}  // namespace ostrivane::testing
