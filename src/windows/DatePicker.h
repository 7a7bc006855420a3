#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>

class QAbstractButton;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QToolButton;

namespace quillory {

// A date field in the user's locale: a whole date is typed the ways people write one (see
// parseTypedDate), or chosen from a calendar pop-up. Beside it a note says which day the text
// reads as, or, with a red frame around the text, that it reads as none; such a text never
// stands for the day the field held before. The field keeps the time of day of the moment it
// was given, so an untouched field gives that moment back.
class DatePicker final : public QWidget
{
    Q_OBJECT

public:
    explicit DatePicker(const QDateTime &moment, QWidget *parent = nullptr);

    // The day the text reads as; invalid while it reads as none or is empty.
    QDate date() const;
    void setDate(const QDate &date);
    // date() at the kept time of day, in local time; invalid when date() is.
    QDateTime dateTime() const;

    QDate minimumDate() const { return m_minimum; }
    QDate maximumDate() const { return m_maximum; }

    // Whether empty text is taken as "no date" rather than refused.
    void setAcceptsEmpty(bool accepts);
    // True when the text reads as a day in range, or is empty where that is taken.
    bool isAcceptable() const;

    QString text() const;
    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *calendarButton() const { return m_calendarButton; }
    // The pop-up's calendar; it exists from the start, shown only while the pop-up is open.
    QCalendarWidget *calendarWidget() const { return m_calendar; }
    void showCalendar();

Q_SIGNALS:
    void dateChanged(const QDate &date);
    void acceptableChanged(bool acceptable);
    // The text's acceptability or whether the field is in use (shown and enabled) moved.
    void usageChanged();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layOutParts();
    void readText();
    // `readOutOfRange`: the text reads as a day, but one outside the years taken.
    void showReading(bool readOutOfRange);
    void rewriteInShortFormat();
    bool stepPartAtCursor(int steps);
    QString shortText(const QDate &date) const;

    QLineEdit *m_edit;
    QToolButton *m_calendarButton;
    QLabel *m_note;
    QWidget *m_popup;
    QCalendarWidget *m_calendar;
    QTime m_timeOfDay;
    QDate m_minimum;
    QDate m_maximum;
    QDate m_date;
    bool m_acceptsEmpty = false;
    bool m_acceptable = true;
};

// The date field for `moment`, taking years from 1900 to 2100 (and the moment's own year when
// it lies outside them, so that opening a form does not move it).
DatePicker *makeDatePicker(const QDateTime &moment, QWidget *parent = nullptr);

QDate earliestPickableDate();
QDate latestPickableDate();

// The picker's moment, in UTC; invalid when its date() is.
QDateTime pickedMoment(const DatePicker &picker);

// Keeps `save` disabled while a picker in use (shown and enabled) holds text it cannot read,
// so that a form is never saved with some other day in place of the one the user typed.
void holdSaveForUnreadableDates(QAbstractButton *save, const QList<DatePicker *> &pickers);

} // namespace quillory
