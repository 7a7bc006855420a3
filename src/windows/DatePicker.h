#pragma once

#include <QDateTime>

class QDateTimeEdit;
class QWidget;

namespace quillory {

// A date field with a stepper showing year, month and day only, in the user's locale. It keeps
// the time of day of the moment it was given, so an untouched picker gives that moment back.
QDateTimeEdit *makeDatePicker(const QDateTime &moment, QWidget *parent = nullptr);

// The picker's moment, in UTC.
QDateTime pickedMoment(const QDateTimeEdit &picker);

} // namespace quillory
