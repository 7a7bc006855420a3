#pragma once

#include <QLayout>
#include <QList>

namespace quillory {

// Lays its widgets out left to right and starts a new line where the next would not fit, so a
// row of buttons whose texts grow in another language stays whole in a narrow window instead
// of widening it. Asked for its preferred size it wants them all on one line. It keeps the
// minimum height of the widget it lays out at the height its lines take.
class WrappingRowLayout final : public QLayout
{
public:
    explicit WrappingRowLayout(QWidget *parent = nullptr);
    ~WrappingRowLayout() override;
    WrappingRowLayout(const WrappingRowLayout &) = delete;
    WrappingRowLayout &operator=(const WrappingRowLayout &) = delete;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items within `area` (only measures when `place` is false) and returns the
    // height the lines take.
    int arrange(const QRect &area, bool place) const;
    // Between items and between lines alike; none unless a spacing is set.
    int gap() const;

    QList<QLayoutItem *> m_items;
};

} // namespace quillory
