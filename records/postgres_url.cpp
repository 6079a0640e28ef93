#include "records/postgres_url.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

namespace gradoir {

namespace {

constexpr int kDefaultPort = 5432;
constexpr int kMaxPort = 65535;
const QString kHidden = QStringLiteral("****");

const QRegularExpression& schemePattern() {
  static const QRegularExpression pattern(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*)://"));
  return pattern;
}

bool allDigits(QStringView text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Why QUrl refused the text, found from the part after the last "@" (the
// host and port), which never holds the password.
QString hostProblem(const QString& afterScheme) {
  const qsizetype at = afterScheme.lastIndexOf(QLatin1Char('@'));
  QString hostPort = afterScheme.mid(at + 1);
  static const QRegularExpression pathOrQuery(QStringLiteral("[/?#]"));
  if (const qsizetype end = hostPort.indexOf(pathOrQuery); end >= 0) hostPort.truncate(end);
  if (hostPort.startsWith(QLatin1Char('['))) {
    const qsizetype close = hostPort.indexOf(QLatin1Char(']'));
    if (close < 0) return QCoreApplication::translate("gradoir::PostgresAddress", "le crochet « [ » du nom du serveur n'est pas refermé");
    hostPort.remove(0, close + 1);
  }
  const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':'));
  if (colon >= 0 && !allDigits(QStringView(hostPort).mid(colon + 1))) {
    return QCoreApplication::translate("gradoir::PostgresAddress", "le port « %1 » n'est pas un nombre").arg(hostPort.mid(colon + 1));
  }
  if (colon >= 0) return QCoreApplication::translate("gradoir::PostgresAddress", "le port doit être un nombre de 1 à 65535");
  return QCoreApplication::translate("gradoir::PostgresAddress", "l'adresse est mal formée");
}

}  // namespace

bool looksLikeAddress(const QString& text) {
  const QRegularExpressionMatch match = schemePattern().match(text.trimmed());
  return match.hasMatch() && match.capturedStart() == 0;
}

bool isPostgresAddress(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
         trimmed.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

PostgresAddress parsePostgresAddress(const QString& text) {
  auto refused = [](const QString& why) { return PostgresAddress{std::nullopt, why}; };
  const QString trimmed = text.trimmed();
  if (!isPostgresAddress(trimmed)) return refused(QCoreApplication::translate("gradoir::PostgresAddress", "ce n'est pas une adresse postgresql://"));
  const QString afterScheme = trimmed.mid(trimmed.indexOf(QLatin1String("://")) + 3);
  // The user and password end at the first "@": a second one belongs to them.
  const qsizetype lastAt = afterScheme.lastIndexOf(QLatin1Char('@'));
  if (lastAt > 0 && afterScheme.lastIndexOf(QLatin1Char('@'), lastAt - 1) >= 0) {
    return refused(QCoreApplication::translate("gradoir::PostgresAddress", "le nom ou le mot de passe contient une arobase non codée : écrivez-la %40"));
  }
  const QUrl parsed(trimmed, QUrl::StrictMode);
  if (!parsed.isValid()) return refused(hostProblem(afterScheme));

  PostgresTarget target;
  target.host = parsed.host(QUrl::FullyDecoded);
  target.port = parsed.port(kDefaultPort);
  target.user = parsed.userName(QUrl::FullyDecoded);
  target.password = parsed.password(QUrl::FullyDecoded);
  target.database = parsed.path(QUrl::FullyDecoded);
  if (target.database.startsWith(QLatin1Char('/'))) target.database.remove(0, 1);
  if (target.port <= 0 || target.port > kMaxPort) return refused(QCoreApplication::translate("gradoir::PostgresAddress", "le port doit être un nombre de 1 à 65535"));
  if (target.database.isEmpty()) return refused(QCoreApplication::translate("gradoir::PostgresAddress", "le nom de la base manque (…/nom_de_la_base)"));
  if (target.database.contains(QLatin1Char('/'))) return refused(QCoreApplication::translate("gradoir::PostgresAddress", "le nom de la base ne peut contenir « / »"));

  const QUrlQuery query(parsed);
  auto fromQuery = [&query](const char* key, QString& part) {
    const QString name = QString::fromLatin1(key);
    if (query.hasQueryItem(name)) part = query.queryItemValue(name, QUrl::FullyDecoded);
  };
  fromQuery("host", target.host);
  fromQuery("user", target.user);
  fromQuery("password", target.password);
  if (query.hasQueryItem(QStringLiteral("port"))) {
    const QString port = query.queryItemValue(QStringLiteral("port"));
    if (!allDigits(port)) return refused(QCoreApplication::translate("gradoir::PostgresAddress", "le port « %1 » n'est pas un nombre").arg(port));
    target.port = port.toInt();
  }
  return {target, {}};
}

std::optional<PostgresTarget> parsePostgresUrl(const QString& url) { return parsePostgresAddress(url).target; }

QString hidePasswords(const QString& text) {
  QString shown = text;
  // "scheme://user:password@...": the password ends at the last "@" of the line.
  qsizetype from = 0;
  for (QRegularExpressionMatch match = schemePattern().match(shown, from); match.hasMatch();
       match = schemePattern().match(shown, from)) {
    const qsizetype start = match.capturedEnd();
    from = start;
    qsizetype colon = start;
    while (colon < shown.size() && !QStringLiteral(":/@[]?#").contains(shown[colon]) && !shown[colon].isSpace()) {
      ++colon;
    }
    if (colon >= shown.size() || shown[colon] != QLatin1Char(':')) continue;
    qsizetype lineEnd = shown.indexOf(QLatin1Char('\n'), colon);
    if (lineEnd < 0) lineEnd = shown.size();
    const qsizetype at = shown.lastIndexOf(QLatin1Char('@'), lineEnd - 1);
    qsizetype end = at > colon ? at : colon + 1;
    if (at <= colon) {
      // No "@": host:port, unless what stands for the port is no number.
      while (end < lineEnd && !QStringLiteral("/?#").contains(shown[end]) && !shown[end].isSpace()) ++end;
      if (end == colon + 1 || allDigits(QStringView(shown).mid(colon + 1, end - colon - 1))) continue;
    }
    shown.replace(colon + 1, end - colon - 1, kHidden);
    from = colon + 1 + kHidden.size();
  }
  // "password=..." in a query or a connection string, quoted or not.
  static const QRegularExpression keyValue(
      QStringLiteral("(^|[?&;,\\s])(password\\s*=\\s*)('[^']*'?|[^&;,\\s]*)"),
      QRegularExpression::CaseInsensitiveOption);
  shown.replace(keyValue, QStringLiteral("\\1\\2") + kHidden);
  return shown;
}

}  // namespace gradoir
