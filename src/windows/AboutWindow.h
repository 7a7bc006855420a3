#pragma once

#include <QObject>
#include <QWidget>

#include <memory>

class QLabel;

namespace quillory {

// The About window's content: picture, name, version, credit, description and two links.
class AboutView final : public QWidget
{
    Q_OBJECT

public:
    explicit AboutView(QWidget *parent = nullptr);
    AboutView(const AboutView &) = delete;
    AboutView &operator=(const AboutView &) = delete;

    QLabel *picture() const { return m_picture; }

    // The picture at `resource` scaled to fit a circle; null when the build has no such
    // resource, so the view shows an empty square.
    static QPixmap circularPhoto(const QString &resource, int diameter, qreal devicePixelRatio);

public Q_SLOTS:
    void openWebsite();
    void openEmail();

private:
    void build();

    QLabel *m_picture = nullptr;
};

// One About window for the whole run: closing it only hides it, and showing it again brings
// the same window back.
class AboutWindow final : public QObject
{
    Q_OBJECT

public:
    AboutWindow();
    ~AboutWindow() override;
    AboutWindow(const AboutWindow &) = delete;
    AboutWindow &operator=(const AboutWindow &) = delete;

    QWidget *window() const { return m_window.get(); }
    AboutView *content() const { return m_content; }
    void showWindow();

private:
    std::unique_ptr<QWidget> m_window;
    AboutView *m_content = nullptr;
};

} // namespace quillory
