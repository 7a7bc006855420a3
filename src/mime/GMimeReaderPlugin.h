#pragma once

#include "GMimeReader.h"

#include <QObject>

namespace quillory {

// The plugin's entry object: the GMime reader, handed to the program as its MimeReader.
class GMimeReaderPlugin final : public QObject, public GMimeReader
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuilloryMimeReader_iid FILE "mime.json")
    Q_INTERFACES(quillory::MimeReader)
    Q_DISABLE_COPY_MOVE(GMimeReaderPlugin)

public:
    using QObject::QObject;
    ~GMimeReaderPlugin() override = default;
};

} // namespace quillory
