#pragma once
// A typed password taken out of its box for one call, wiped afterwards.

#include <QByteArray>
#include <QLineEdit>

#include <sodium.h>

#include <string_view>

namespace travdesk::admin {

class PasswordText {
public:
    explicit PasswordText(const QLineEdit& box) : bytes_(box.text().toUtf8()) {}
    ~PasswordText() { sodium_memzero(bytes_.data(), static_cast<std::size_t>(bytes_.size())); }
    PasswordText(const PasswordText&) = delete;
    PasswordText& operator=(const PasswordText&) = delete;

    std::string_view view() const noexcept { return {bytes_.constData(), static_cast<std::size_t>(bytes_.size())}; }

private:
    QByteArray bytes_;
};

}  // namespace travdesk::admin
