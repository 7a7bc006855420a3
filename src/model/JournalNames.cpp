#include "JournalNames.h"

namespace quillory {

QString journalComparisonKey(const QString &journal)
{
    // Compatibility decomposition splits "é" into "e" and its accent, and a ligature such as
    // "ﬁ" into its letters; the marks are then left out.
    const QString decomposed = journal.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    bool pendingSpace = false;
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        if (c.isSpace() || c.isPunct()) {
            pendingSpace = !key.isEmpty();
            continue;
        }
        if (pendingSpace)
            key.append(u' ');
        pendingSpace = false;
        key.append(c);
    }
    return key.toCaseFolded();
}

bool sameJournal(const QString &a, const QString &b)
{
    const QString keyA = journalComparisonKey(a);
    const QString keyB = journalComparisonKey(b);
    // A name of nothing but punctuation has no letters to compare: then only the same marks
    // are the same name.
    if (keyA.isEmpty() || keyB.isEmpty())
        return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
    return keyA == keyB;
}

} // namespace quillory
