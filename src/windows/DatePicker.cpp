#include "DatePicker.h"

#include "model/Collation.h"

#include <QDateTimeEdit>
#include <QKeyEvent>

#include <algorithm>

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

// Tab leaves the field for the next control, as in every other field of a form, instead of
// walking through day, month and year; the arrow keys and the separator keys still move
// between those and the arrow keys step them.
class DateField final : public QDateTimeEdit
{
public:
    explicit DateField(QWidget *parent) : QDateTimeEdit(parent) {}

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                const bool forward =
                    key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
                QWidget::focusNextPrevChild(forward);
                return true;
            }
        }
        return QDateTimeEdit::event(event);
    }
};

} // namespace

QDate earliestPickableDate()
{
    return QDate(1900, 1, 1);
}

QDate latestPickableDate()
{
    return QDate(2100, 12, 31);
}

QDateTimeEdit *makeDatePicker(const QDateTime &moment, QWidget *parent)
{
    auto *picker = new DateField(parent);
    picker->setTimeSpec(Qt::LocalTime);
    // A mistyped digit must not make a year like 2202 out of 2026 without a word: the field
    // takes no year outside the ones a submission can have. A stored date outside them stays
    // as it is rather than being moved by merely opening the form.
    const QDate shown = moment.toLocalTime().date();
    picker->setDateRange(
        shown.isValid() ? std::min(shown, earliestPickableDate()) : earliestPickableDate(),
        shown.isValid() ? std::max(shown, latestPickableDate()) : latestPickableDate());
    picker->setCalendarPopup(true);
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
