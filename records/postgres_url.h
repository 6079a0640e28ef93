#pragma once
// The address of a computer room's results server, written as
// "postgresql://user:password@host:port/dbname". Percent-escapes are decoded
// in every part, so a password may hold "@", ":" or "/". The port defaults
// to 5432. A "?host=/run/postgresql" query gives a local socket folder
// instead of a host name, as the server's own tools accept.
#include <QString>
#include <optional>

namespace gradoir {

struct PostgresTarget {
  QString host;  // empty: the client library's default local socket
  int port = 5432;
  QString user;
  QString password;
  QString database;
  friend bool operator==(const PostgresTarget&, const PostgresTarget&) = default;
};

// No value when the text is not such an address: another scheme, no
// database name, a port that is not a number, or text QUrl rejects.
std::optional<PostgresTarget> parsePostgresUrl(const QString& url);

}  // namespace gradoir
