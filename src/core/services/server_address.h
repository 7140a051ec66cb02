#pragma once

#include <QString>
#include <QUrl>

// Server addresses as people type and paste them.
namespace ServerAddress {

// `text` trimmed, and read as the pasted address where a paste over the
// field's initial "https://" doubled the scheme: "https://https://host" and
// "https://http://host" give "https://host" and "http://host".
QString fromTyped(const QString &text);

// Whether the text names its scheme ("https://", "http://", "ftp://", ...).
bool hasScheme(const QString &text);

// The address to check for what was typed: `text` as fromTyped reads it,
// with "https://" in front when it names no scheme ("board.example.com").
QString withDefaultScheme(const QString &text);

// The same address over plain HTTP: "https://host:8080/x" gives "http://host:8080/x".
QString asPlainHttp(const QString &address);

// Whether the address's host is this computer or on the local network
// (loopback, private and link-local addresses, single-label names and the
// local-network suffixes), where a server without HTTPS is common and a
// plain HTTP address may be offered.
bool isLocalNetwork(const QString &address);

// Whether a stored address can name a server: an http or https URL with a host.
bool isUsable(const QString &address);

// The address without the slashes at its end: "https://host/" is "https://host".
QString withoutTrailingSlashes(QString address);

// Whether an id would be read as a step in the path ("." or "..") rather
// than as a name: browsers and servers resolve dot segments even when every
// other character is percent-encoded.
bool isDotSegment(const QString &id);

// The card's page in the server's web interface: the server address (its
// trailing slashes dropped), then "/cards/", then the id as one
// percent-encoded path segment. Invalid when there is no valid server
// address or the id cannot be a segment of its own ("", ".", "..").
QUrl cardWebAddress(const QString &serverUrl, const QString &cardId);

} // namespace ServerAddress
