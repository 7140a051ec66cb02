#pragma once

#include <QString>

// Server addresses as people type and paste them.
namespace ServerAddress {

// `text` trimmed, and read as the pasted address where a paste over the
// field's initial "https://" doubled the scheme: "https://https://host" and
// "https://http://host" give "https://host" and "http://host".
QString fromTyped(const QString &text);

} // namespace ServerAddress
