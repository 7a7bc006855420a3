#pragma once

#include "model/Manuscript.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillory::test {

// The moment "now" is pinned to while the fixture records are exported.
QDateTime fixtureNow();

// Two records: one with quotes in its title, a line break in its notes, two files and no
// group, deadline, decision or publication date; one with every field filled in.
QList<Manuscript> fixtureRecords();

// Records whose texts hold what markup and spreadsheets find hard: entities, control
// characters, escape look-alikes and letters outside ASCII.
QList<Manuscript> awkwardRecords();

// `count` varied records.
QList<Manuscript> generatedRecords(int count);

// Splits CSV text into rows of fields: quoted fields, doubled quotes, line breaks inside quotes.
QList<QStringList> parseCsv(const QString &text);

} // namespace quillory::test
