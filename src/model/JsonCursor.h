#pragma once

#include <QByteArrayView>
#include <QString>

namespace quillory {

// A validating cursor over UTF-8 JSON for the fast reading of record files. It never explains a
// failure: it answers false for bad syntax and also for rare forms it leaves to Qt's parser
// (a byte-order mark, escaped surrogates or NUL, noncharacters, exponents, deep nesting), so
// it is never more lenient than that parser.
class JsonCursor
{
public:
    explicit JsonCursor(QByteArrayView json)
        : m_position(json.data()), m_end(json.data() + json.size())
    {}

    // Skips white space, then consumes `token` if it comes next.
    bool next(char token);
    // Skips white space and answers whether nothing else is left.
    bool atEnd();
    // Consumes null if it comes next.
    bool null();

    // A string; `raw` is its content between the quotes, still escaped when `escaped`.
    bool string(QByteArrayView &raw, bool &escaped);
    // An integer without fraction or exponent that fits comfortably in 64 bits.
    bool integer(qint64 &value);
    bool boolean(bool &value);
    // Any value, validated and skipped.
    bool skipValue(int depth = 0);

private:
    void skipSpace();
    void skipPlainText();
    bool literal(const char *word, qsizetype length);
    bool escape();
    bool utf8Sequence();
    bool number();

    const char *m_position;
    const char *m_end;
};

// The text of a string the cursor has validated.
QString jsonStringText(QByteArrayView raw, bool escaped);

} // namespace quillory
