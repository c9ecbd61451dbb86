#pragma once
// What a killed save leaves: its temporaries beside the files it was writing,
// under the names the writes give them ("<file>.part" for the element data and
// the page archives, "<file>.<process>.<n>" for a file copied over another).
// The next save or open of the same files clears them away.
#include <QString>
#include <functional>

class QRegularExpression;

namespace ostrivane::model {

// Removes from folder (not below it) the plain files named after a file
// matching finals (case-insensitively, the whole name) as one of our
// temporaries.  A link, a folder or any other name stays.  Returns how many went.
int removeKilledTemporaries(const QString& winFolder, const QRegularExpression& finals);
// The same for the final names that ours accepts (letter case as on disk).
int removeKilledTemporaries(const QString& winFolder, const std::function<bool(const QString&)>& ours);

}  // namespace ostrivane::model
