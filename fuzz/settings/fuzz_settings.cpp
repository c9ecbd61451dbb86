// Feeds arbitrary bytes to the settings line files (project settings,
// editor settings) and to the language tables, read as the programs read
// them: every line, the numbered texts, and the numbers of the page size
// and first page.
#include "fuzzing.h"
#include "model/langue.h"
#include "model/settings.h"
#include "platform/errors.h"
#include "platform/numeric.h"

using namespace ostrivane::model;
using namespace ostrivane::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Scratch& s = fuzzing::scratch();
  s.clear();
  s.write(QStringLiteral("demo.INI"), fuzzing::bytesOf(data, size));
  const QString path = fuzzing::Scratch::win(QStringLiteral("demo.INI"));
  qint64 sum = 0;
  try {
    ParamProjet p;
    p.load(path);
    for (int n = -1; n <= p.count(); ++n) sum += p.line(n).size() + p.isSet(n);
    for (int n : {ParamLigne::Largeur, ParamLigne::Hauteur, ParamLigne::PremierePage})
      sum += strToIntDef(p.line(n).trimmed(), 0);
    try {
      sum += strToInt(p.line(ParamLigne::Largeur));
    } catch (const AppError&) {
    }
    // Written back and read again, as the editor keeps its settings.
    p.setLine(ParamLigne::FichierDonnees, QStringLiteral("T:\\demo.osv"));
    p.save(path);
    ParamProjet again;
    again.load(path);
    if (again.line(ParamLigne::FichierDonnees) != QStringLiteral("T:\\demo.osv")) std::abort();
  } catch (const AppError&) {
  }
  TableLangue table;
  if (table.load(path))
    for (int n = -1; n <= table.lines().size() + 1; ++n) sum += table.Traduction(n).size();
  [[maybe_unused]] static volatile qint64 sink;
  sink = sum;
  return 0;
}
