#pragma once

#include <QString>

namespace quillory::test {

// A tiny filesystem of the test's own (a size-limited tmpfs) mounted over a folder, so a test can
// run out of space or lose write access for real. Mounting needs root and a machine that allows
// it; where it is refused, isMounted() is false and whyNot() says why, for QSKIP.
class SmallFilesystem
{
public:
    SmallFilesystem(QString folder, qint64 bytes);
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool isMounted() const { return m_mounted; }
    const QString &whyNot() const { return m_whyNot; }

    // Remounts read-only or writable again; false when the kernel refused.
    bool setReadOnly(bool readOnly);
    // Takes every free byte with one file, and gives them back.
    bool fill();
    void unfill();

private:
    QString fillerPath() const;

    QString m_folder;
    QByteArray m_options;
    bool m_mounted = false;
    QString m_whyNot;
};

} // namespace quillory::test
