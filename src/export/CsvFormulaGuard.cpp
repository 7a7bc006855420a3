#include "CsvFormulaGuard.h"

namespace quillory::CsvFormulaGuard {

namespace {

bool startsFormula(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// Whether the field is apostrophes (`leading` of them at least) and then a formula's start.
bool isApostrophesThenFormula(const QString &field, qsizetype leading)
{
    qsizetype i = 0;
    while (i < field.size() && field.at(i) == u'\'')
        ++i;
    return i >= leading && i < field.size() && startsFormula(field.at(i));
}

} // namespace

QString guarded(const QString &field)
{
    return isApostrophesThenFormula(field, 0) ? u'\'' + field : field;
}

QString unguarded(const QString &field)
{
    return isApostrophesThenFormula(field, 1) ? field.mid(1) : field;
}

} // namespace quillory::CsvFormulaGuard
