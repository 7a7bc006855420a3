#pragma once

#include <QDateTime>

class QDateTimeEdit;
class QWidget;

namespace quillory {

// A date field showing year, month and day only, in the user's locale, with a calendar pop-up
// and years from 1900 to 2100. It keeps the time of day of the moment it was given, so an
// untouched picker gives that moment back.
QDateTimeEdit *makeDatePicker(const QDateTime &moment, QWidget *parent = nullptr);

QDate earliestPickableDate();
QDate latestPickableDate();

// The picker's moment, in UTC.
QDateTime pickedMoment(const QDateTimeEdit &picker);

} // namespace quillory
