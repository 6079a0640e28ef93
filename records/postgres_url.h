#pragma once
// The address of a computer room's results server, written as
// "postgresql://user:password@host:port/dbname". Percent-escapes are decoded
// in every part, so a password may hold "@", ":" or "/". The port defaults
// to 5432. A "?host=/run/postgresql" query gives a local socket folder
// instead of a host name, and "?user=" and "?password=" stand for the parts
// of the same name, as the server's own tools accept. An address without a
// password leaves it to the server's client library, which reads the user's
// ~/.pgpass.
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

// A server address, or why the text is none; the reason never quotes the
// password.
struct PostgresAddress {
  std::optional<PostgresTarget> target;
  QString problem;  // French; empty when target is set
};

// True when the text starts like any address ("scheme://"), that is, when it
// cannot be meant as a file path.
bool looksLikeAddress(const QString& text);
// True when it names the postgresql:// (or postgres://) scheme, whether or
// not the rest parses.
bool isPostgresAddress(const QString& text);

PostgresAddress parsePostgresAddress(const QString& text);
// The target alone: no value for another scheme, no database name, a port
// that is not a number, or text that does not parse.
std::optional<PostgresTarget> parsePostgresUrl(const QString& url);

// The text with every password it may hold replaced by "****": the one of a
// "scheme://user:password@" address (up to its last "@", so a raw "@" in the
// password is hidden too, and whatever stands where a port should when no
// "@" follows), and any "password=" value (a "?password=" query, a
// connection string). Every text the program shows or prints that may hold
// an address goes through it.
QString hidePasswords(const QString& text);

}  // namespace gradoir
