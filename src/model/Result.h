#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace quillory {

// A failure the user must be told about: the text is written for the user, in full sentences.
struct Error
{
    QString message;
    bool operator==(const Error &) const = default;
};

// Success or an Error; the core never throws across its API.
class [[nodiscard]] Outcome
{
public:
    Outcome() = default;
    Outcome(Error error) : m_error(std::move(error)) {}
    static Outcome success() { return {}; }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error &error() const { return *m_error; }
    QString errorMessage() const { return m_error ? m_error->message : QString(); }

private:
    std::optional<Error> m_error;
};

// A value or an Error.
template<typename T>
class [[nodiscard]] Expected
{
public:
    Expected(T value) : m_data(std::move(value)) {}
    Expected(Error error) : m_data(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_data); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return std::get<T>(m_data); }
    T &value() & { return std::get<T>(m_data); }
    T &&value() && { return std::get<T>(std::move(m_data)); }
    const T &operator*() const & { return value(); }
    const T *operator->() const { return &value(); }
    const Error &error() const { return std::get<Error>(m_data); }
    QString errorMessage() const { return ok() ? QString() : error().message; }

private:
    std::variant<T, Error> m_data;
};

} // namespace quillory
