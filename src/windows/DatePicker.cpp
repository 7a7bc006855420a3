#include "DatePicker.h"

#include "model/Collation.h"

#include <QDateTimeEdit>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The locale's short date pattern with a four-digit year: a two-digit year is easy to misread
// in a submission history that spans decades.
QString dayMonthYearFormat()
{
    QString format = userLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(u"yyyy"_s))
        format.replace(u"yy"_s, u"yyyy"_s);
    return format;
}

} // namespace

QDateTimeEdit *makeDatePicker(const QDateTime &moment, QWidget *parent)
{
    auto *picker = new QDateTimeEdit(parent);
    picker->setTimeSpec(Qt::LocalTime);
    picker->setCalendarPopup(false);
    picker->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    picker->setDisplayFormat(dayMonthYearFormat());
    picker->setLocale(userLocale());
    picker->setDateTime(moment.toLocalTime());
    return picker;
}

QDateTime pickedMoment(const QDateTimeEdit &picker)
{
    return picker.dateTime().toUTC();
}

} // namespace quillory
