#include "records/postgres_url.h"

#include <gtest/gtest.h>

namespace gradoir {
namespace {

TEST(PostgresUrlTest, PartsAreDecodedAndThePortDefaults) {
  const auto full = parsePostgresUrl(
      QStringLiteral("postgresql://prof%C3%A9:p%40ss%3Aw%2Fd%25@salle-b12:6543/r%C3%A9sultats"));
  ASSERT_TRUE(full);
  EXPECT_EQ(*full, (PostgresTarget{"salle-b12", 6543, "profé", "p@ss:w/d%", "résultats"}));

  const auto noPort = parsePostgresUrl(QStringLiteral("postgres://eleve@10.0.0.2/gradoir"));
  ASSERT_TRUE(noPort);
  EXPECT_EQ(*noPort, (PostgresTarget{"10.0.0.2", 5432, "eleve", "", "gradoir"}));

  const auto socket = parsePostgresUrl(QStringLiteral("postgresql:///gradoir?host=%2Frun%2Fpostgresql"));
  ASSERT_TRUE(socket);
  EXPECT_EQ(socket->host, QStringLiteral("/run/postgresql"));
}

TEST(PostgresUrlTest, OtherTextIsRefused) {
  for (const char* text :
       {"", "resultats.sqlite", "/home/eleve/resultats.sqlite", "mysql://u@h/db", "postgresql://u@h",
        "postgresql://u@h/", "postgresql://u@h:port/db", "postgresql://u@h/a/b"}) {
    EXPECT_FALSE(parsePostgresUrl(QString::fromUtf8(text))) << text;
  }
}

}  // namespace
}  // namespace gradoir
