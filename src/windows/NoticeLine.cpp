/*
 * Shows a warning with its buttons in one row and words the warning about unsaved changes. The
 * label takes the spare width, and buttons added later line up after it. unsavedNoticeText touches
 * no widget; it only makes a text that setText can show.
 */
#include "NoticeLine.h"

#include "platform/Appearance.h"
#include "store/ManuscriptStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace quillory {

NoticeLine::NoticeLine(QWidget *parent)
    : QFrame(parent), m_text(new QLabel), m_layout(new QHBoxLayout(this))
{
    setFrameShape(QFrame::StyledPanel);
    m_layout->setContentsMargins(10, 6, 10, 6);
    m_layout->setSpacing(8);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setFont(systemFont(12, QFont::Medium));
    setTextColor(m_text, systemColor(SystemColor::red));
    m_layout->addWidget(m_text, 1);
}

NoticeLine::~NoticeLine() = default;

QPushButton *NoticeLine::addButton(const QString &title, std::function<void()> action)
{
    auto *button = new QPushButton(title);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    // The layout gives the button to this frame, so the returned pointer lasts no longer than the
    // line.
    m_layout->addWidget(button, 0, Qt::AlignVCenter);
    return button;
}

void NoticeLine::setText(const QString &text)
{
    m_text->setText(text);
    // A screen reader finds the line by what it says, not only its label inside.
    setAccessibleName(text);
}

QString NoticeLine::text() const
{
    return m_text->text();
}

QString unsavedNoticeText(const QString &reason)
{
    // The store's texts up to their first value, in the language the store speaks.
    const QStringList leads{
        ManuscriptStore::tr("Changes cannot be saved: %1").section(u"%1"_s, 0, 0),
        ManuscriptStore::tr("Preferences cannot be saved: the preferences file “%1” could "
                            "not be read and could not be kept aside. %2")
            .section(u"%1"_s, 0, 0)};
    for (const QString &lead : leads) {
        // Every text starts with an empty one, so a translation that opens with “%1” must not
        // count as a match. “Changes cannot be saved: disk full” comes back unchanged, while “disk
        // full” becomes “Changes are not saved: disk full”.
        if (!lead.isEmpty() && reason.startsWith(lead))
            return reason;
    }
    return NoticeLine::tr("Changes are not saved: %1").arg(reason);
}

} // namespace quillory
