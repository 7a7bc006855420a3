#pragma once

#include <QObject>
#include <QWidget>

#include <memory>

class QLabel;

namespace quillory {

// The About window's content: picture, name, version, credit, description and two links.
class AboutViewController final : public QWidget
{
    Q_OBJECT

public:
    explicit AboutViewController(QWidget *parent = nullptr);
    AboutViewController(const AboutViewController &) = delete;
    AboutViewController &operator=(const AboutViewController &) = delete;

    QLabel *picture() const { return m_picture; }

    // The picture at `resource` scaled to fit a circle; null when the build has no such
    // resource, so the view shows an empty square.
    static QPixmap circularPhoto(const QString &resource, int diameter, qreal devicePixelRatio);

public Q_SLOTS:
    void openWebsite();
    void openEmail();

private:
    void loadView();

    QLabel *m_picture = nullptr;
};

// One About window for the whole run: closing it only hides it, and showing it again brings
// the same window back.
class AboutWindowController final : public QObject
{
    Q_OBJECT

public:
    AboutWindowController();
    ~AboutWindowController() override;
    AboutWindowController(const AboutWindowController &) = delete;
    AboutWindowController &operator=(const AboutWindowController &) = delete;

    QWidget *window() const { return m_window.get(); }
    AboutViewController *contentViewController() const { return m_content; }
    void showWindow();

private:
    std::unique_ptr<QWidget> m_window;
    AboutViewController *m_content = nullptr;
};

} // namespace quillory
