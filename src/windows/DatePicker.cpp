/*
 * Turns typed text into a day and shows at once what it was read as. The text in m_edit is the
 * source: setDate, the calendar and the arrow keys only write text, whose textChanged signal runs
 * readText, and readText alone sets m_date and m_acceptable, refreshes the note and emits their
 * signals. Text that reads as no day in range therefore leaves no earlier day behind. usageChanged
 * also follows showing, hiding and enabling, and holdSaveForUnreadableDates listens to it to
 * decide whether a form's save button can be used.
 */
#include "DatePicker.h"

#include "model/Clock.h"
#include "model/Collation.h"
#include "model/LocalDates.h"
#include "platform/Appearance.h"
#include "platform/DateFormat.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillory {

namespace {

// The locale's short date pattern with a four-digit year: a two-digit year is easy to misread
// in a submission history that spans decades.
QString dayMonthYearFormat(const QLocale &locale)
{
    // A pattern that already has yyyy must be left alone, since the replacement would double it to
    // eight letters; d/M/yy becomes d/M/yyyy.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(u"yyyy"_s))
        format.replace(u"yy"_s, u"yyyy"_s);
    return format;
}

// Where each run of digits in `text` starts.
QList<qsizetype> digitRunStarts(const QString &text)
{
    // For 3/12/2024 the starts are 0, 2 and 5.
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isDigit() && (i == 0 || !text[i - 1].isDigit()))
            starts.append(i);
    }
    return starts;
}

QDate stepped(const QDate &date, DatePart part, int steps)
{
    // Qt falls back to the last day of a shorter month: 31 January plus one month is 28 or 29
    // February.
    switch (part) {
    case DatePart::day:
        return date.addDays(steps);
    case DatePart::month:
        return date.addMonths(steps);
    case DatePart::year:
        return date.addYears(steps);
    }
    return date;
}

} // namespace

DatePicker::DatePicker(const QDateTime &moment, QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit)
    , m_calendarButton(new QToolButton)
    , m_note(new QLabel)
    , m_popup(new QWidget(this, Qt::Popup))
    , m_calendar(new QCalendarWidget)
{
    const QDateTime local = moment.toLocalTime();
    // The field shows only the day, so the time is kept aside for dateTime(); an invalid moment
    // gets noon.
    m_timeOfDay = local.isValid() ? local.time() : QTime(12, 0);
    // A stored date outside the years a submission can have stays as it is rather than being
    // refused by merely opening the form.
    const QDate shown = local.date();
    // A moment in 1890 makes the range start on that very day; an ordinary one leaves 1900 to
    // 2100.
    m_minimum = shown.isValid() ? std::min(shown, earliestPickableDate()) : earliestPickableDate();
    m_maximum = shown.isValid() ? std::max(shown, latestPickableDate()) : latestPickableDate();

    m_edit->setObjectName(u"dateText"_s);
    m_edit->setMaxLength(32);
    m_edit->installEventFilter(this);
    m_calendarButton->setObjectName(u"calendarButton"_s);
    m_calendarButton->setArrowType(Qt::DownArrow);
    m_calendarButton->setFocusPolicy(Qt::NoFocus);
    m_calendarButton->setAccessibleName(tr("Choose from a calendar"));
    m_note->setObjectName(u"dateNote"_s);
    m_note->setTextFormat(Qt::PlainText);
    m_note->setFont(systemFont(12));
    setFocusProxy(m_edit);

    layOutParts();

    // Connected before setDate below, so that the first day reaches m_date by the same path as
    // typed text.
    connect(m_edit, &QLineEdit::textChanged, this, &DatePicker::readText);
    connect(m_calendarButton, &QToolButton::clicked, this, &DatePicker::showCalendar);
    const auto pick = [this](QDate picked) {
        m_popup->hide();
        setDate(picked);
        m_edit->setFocus(Qt::PopupFocusReason);
    };
    connect(m_calendar, &QCalendarWidget::clicked, this, pick);
    // Enter in the calendar arrives as activated, a mouse click as clicked; both end in pick.
    connect(m_calendar, &QCalendarWidget::activated, this, pick);
    // The locale comes before the text, because shortText writes in it and readText reads in it.
    setLocale(userLocale());
    setDate(shown);
}

void DatePicker::layOutParts()
{
    // The parts were made without a parent; adding them to this layout hands them to the picker,
    // which then deletes them.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_edit);
    row->addWidget(m_calendarButton);
    row->addSpacing(6);
    row->addWidget(m_note);
    auto *popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(0, 0, 0, 0);
    popupLayout->addWidget(m_calendar);
}

QDate DatePicker::date() const
{
    return m_date;
}

void DatePicker::setDate(const QDate &date)
{
    // Only the text is written; readText follows from its change. A day outside m_minimum to
    // m_maximum is shown but leaves date() invalid, and an invalid date clears the field.
    m_edit->setText(date.isValid() ? shortText(date) : QString());
}

QDateTime DatePicker::dateTime() const
{
    return m_date.isValid() ? QDateTime(m_date, m_timeOfDay, Qt::LocalTime) : QDateTime();
}

void DatePicker::setAcceptsEmpty(bool accepts)
{
    m_acceptsEmpty = accepts;
    // The text has not changed, so no signal would have it read again, yet empty text may now be
    // judged differently.
    readText();
}

bool DatePicker::isAcceptable() const
{
    return m_acceptable;
}

QString DatePicker::text() const
{
    return m_edit->text();
}

QString DatePicker::shortText(const QDate &date) const
{
    return locale().toString(date, dayMonthYearFormat(locale()));
}

void DatePicker::readText()
{
    const QString text = m_edit->text();
    const std::optional<QDate> read = parseTypedDate(text, locale());
    // A day out of range counts as no day; showReading still learns that one was read, so that its
    // note can name the years taken.
    const QDate date = read && *read >= m_minimum && *read <= m_maximum ? *read : QDate();
    const bool acceptable = date.isValid() || (m_acceptsEmpty && text.trimmed().isEmpty());
    const bool dateMoved = date != m_date;
    const bool acceptanceMoved = acceptable != m_acceptable;
    // The members and the note are brought up to date before any signal goes out, so a slot that
    // calls date() or isAcceptable() sees the new state.
    m_date = date;
    m_acceptable = acceptable;
    showReading(read.has_value());
    if (dateMoved)
        Q_EMIT dateChanged(m_date);
    if (acceptanceMoved) {
        Q_EMIT acceptableChanged(m_acceptable);
        Q_EMIT usageChanged();
    }
}

// The note beside the field says what the text was taken as, so that a day read in another
// order than the user meant is seen before it is saved.
void DatePicker::showReading(bool readOutOfRange)
{
    const bool empty = m_edit->text().trimmed().isEmpty();
    QString note;
    // Noon stands in for the time, as midnight does not exist in some time zones on the day the
    // clocks go forward.
    if (m_date.isValid())
        note = mediumDate(QDateTime(m_date, QTime(12, 0), Qt::LocalTime), locale());
    else if (empty && m_acceptsEmpty)
        note = tr("No date");
    else if (empty)
        note = tr("Type a date");
    else if (readOutOfRange)
        note = tr("Choose a year from %1 to %2").arg(m_minimum.year()).arg(m_maximum.year());
    else
        note = tr("Not a date; type one like %1").arg(shortText(Clock::now().toLocalTime().date()));
    m_note->setText(note);
    m_edit->setToolTip(note);
    m_edit->setAccessibleDescription(note);
    const bool marked = !m_acceptable;
    const QColor red = systemColor(SystemColor::red);
    setTextColor(m_note, marked ? red : secondaryLabelColor());
    // Restyling costs a repolish of the field: done only when the mark comes or goes.
    if (m_edit->property("unreadable").toBool() == marked)
        return;
    // The property records whether the frame is on, for the check above, so it and the style sheet
    // must change together.
    m_edit->setProperty("unreadable", marked);
    m_edit->setStyleSheet(
        marked ? u"QLineEdit { border: 2px solid %1; border-radius: 3px; }"_s.arg(red.name())
               : QString());
}

void DatePicker::rewriteInShortFormat()
{
    // Text that reads as no day stays as typed, for the user to correct.
    if (m_date.isValid() && m_edit->text() != shortText(m_date))
        m_edit->setText(shortText(m_date));
}

// Up and Down step the day, month or year the cursor is in, as the parts of a date are
// stepped in other date fields; nothing happens while the text reads as no date.
bool DatePicker::stepPartAtCursor(int steps)
{
    // The result tells eventFilter whether the key was used up; false lets the line edit have it.
    if (!m_date.isValid())
        return false;
    const QList<qsizetype> starts = digitRunStarts(m_edit->text());
    if (starts.size() != 3)
        rewriteInShortFormat();
    const QString text = m_edit->text();
    const QList<qsizetype> runs = digitRunStarts(text);
    if (runs.size() != 3)
        return false;
    // Counts the runs starting at or before the cursor. In 3/12/2024 with the cursor at 3, the
    // starts 0 and 2 count, so the index is 1, the middle part; the clamp covers a cursor ahead of
    // the first digit.
    const auto before =
        std::count_if(runs.begin(), runs.end(),
                      [cursor = m_edit->cursorPosition()](qsizetype at) { return at <= cursor; });
    const int index = int(std::clamp<qsizetype>(before - 1, 0, 2));
    qsizetype firstEnd = runs.at(0);
    while (firstEnd < text.size() && text[firstEnd].isDigit())
        ++firstEnd;
    // Four digits in front, as in 2024-03-12, mean year, month, day whatever the locale's own
    // order is.
    const bool isoOrder = firstEnd - runs.at(0) == 4;
    const DatePartOrder order = isoOrder
                                    ? DatePartOrder{DatePart::year, DatePart::month, DatePart::day}
                                    : shortDateOrder(locale());
    const QDate next = stepped(m_date, order[std::size_t(index)], steps);
    // At the end of the range the key is used up but the text stays.
    if (next < m_minimum || next > m_maximum)
        return true;
    m_edit->setText(shortText(next));
    // setText leaves the cursor at the end, so it is put at the start of a run again for the next
    // key press; value() gives 0 if that run is missing.
    m_edit->setCursorPosition(int(digitRunStarts(m_edit->text()).value(index)));
    return true;
}

void DatePicker::showCalendar()
{
    // The range is set before the selection, because the calendar holds its selected date within
    // the range.
    m_calendar->setDateRange(m_minimum, m_maximum);
    const QDate today = Clock::now().toLocalTime().date();
    m_calendar->setSelectedDate(m_date.isValid() ? m_date
                                                 : std::clamp(today, m_minimum, m_maximum));
    m_popup->adjustSize();
    m_popup->move(m_edit->mapToGlobal(QPoint(0, m_edit->height())));
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        rewriteInShortFormat();
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool altDown = key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier;
        if (altDown || key->key() == Qt::Key_F4) {
            showCalendar();
            return true;
        }
        // Arrow keys can carry the keypad modifier, so it is let through; with Shift or Ctrl held
        // the line edit keeps the key.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up)
                return stepPartAtCursor(1);
            if (key->key() == Qt::Key_Down)
                return stepPartAtCursor(-1);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool DatePicker::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    // These two events report an explicit show or hide even while the window itself is not on
    // screen, which matches the isHidden() test in holdSaveForUnreadableDates.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        Q_EMIT usageChanged();
    return result;
}

void DatePicker::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        Q_EMIT usageChanged();
    if (event->type() == QEvent::LocaleChange) {
        // A day already read is shown again in the new locale's order, not read anew in it.
        const QDate kept = m_date;
        // 04/03/2024 read day first is 4 March; reading it anew month first would make it 3 April,
        // so the kept day is written out again. Text without a day is read anew, as the new order
        // may make sense of it.
        if (kept.isValid())
            setDate(kept);
        else
            readText();
    }
    QWidget::changeEvent(event);
}

QDate earliestPickableDate()
{
    return QDate(1900, 1, 1);
}

QDate latestPickableDate()
{
    return QDate(2100, 12, 31);
}

DatePicker *makeDatePicker(const QDateTime &moment, QWidget *parent)
{
    return new DatePicker(moment, parent);
}

QDateTime pickedMoment(const DatePicker &picker)
{
    return picker.dateTime().toUTC();
}

void holdSaveForUnreadableDates(QAbstractButton *save, const QList<DatePicker *> &pickers)
{
    // A picker may be deleted before the button; its QPointer then turns null and it no longer
    // counts.
    QList<QPointer<DatePicker>> watched(pickers.begin(), pickers.end());
    const auto update = [save, watched] {
        const bool held = std::any_of(watched.begin(), watched.end(), [](const auto &picker) {
            return picker && picker->isEnabled() && !picker->isHidden() && !picker->isAcceptable();
        });
        save->setEnabled(!held);
    };
    // With save as the context, the connections end when the button is deleted.
    for (DatePicker *picker : pickers)
        QObject::connect(picker, &DatePicker::usageChanged, save, update);
    update();
}

} // namespace quillory
