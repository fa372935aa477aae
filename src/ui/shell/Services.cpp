/*
 * Puts the kind check and the beep for every notice in one place, and turns pipe-separated filter
 * lists into the filter strings that file dialogs take.
 */
#include "ui/shell/Services.h"

#include "platform/QtText.h"

namespace velmoran {

int ShowNotice(UiServices& services, const Notice& notice) {
  // A kind that IsShownKind rejects returns kButtonNone before any beep or call to Notify.
  if (!IsShownKind(notice.kind)) return kButtonNone;
  if (notice.beep) services.Beep();
  return services.Notify(notice);
}

int ShowNotice(UiServices& services, std::string_view text, int kind, bool beep) {
  return ShowNotice(services, Notice{std::string(text), kind, beep});
}

QStringList DialogFilters(std::string_view pipeList) {
  const QStringList parts = ToQ(pipeList).split(QLatin1Char('|'));
  QStringList filters;
  // Parts are taken in name and pattern pairs, and a trailing name without a pattern is dropped;
  // for example, "Decks|*.DCK;*.BAK" gives "Decks (*.DCK *.BAK)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    // A name that already shows its pattern ("Bitmaps (*.bmp)") keeps it once.
    const QString shown = QStringLiteral("(") + pattern + QLatin1Char(')');
    filters << (parts[i].trimmed().endsWith(shown) ? parts[i] : parts[i] + QLatin1Char(' ') + shown);
  }
  return filters;
}

}  // namespace velmoran
