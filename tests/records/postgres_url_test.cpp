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

// Whatever the address looks like, the password goes and the rest stays.
TEST(PostgresUrlTest, PasswordsAreHiddenInAnyText) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"postgresql://gradoir:S3cr3t@salle:5432/classe", "postgresql://gradoir:****@salle:5432/classe"},
      {"Export impossible : postgresql://gradoir:S3cr3t@PW@[::1:5432/x : invalide",
       "Export impossible : postgresql://gradoir:****@[::1:5432/x : invalide"},
      {"postgresql://gradoir:S3%40cr3t@salle/classe", "postgresql://gradoir:****@salle/classe"},
      {"postgresql://gradoir@salle/classe?password=S3cr3t&sslmode=require",
       "postgresql://gradoir@salle/classe?password=****&sslmode=require"},
      {"host=salle password='S3 cr3t' user=gradoir", "host=salle password=**** user=gradoir"},
      {"PASSWORD=S3cr3t", "PASSWORD=****"},
      {"postgresql://gradoir:S3cr3t/classe", "postgresql://gradoir:****/classe"},
      {"postgresql://salle:5432/classe", "postgresql://salle:5432/classe"},
      {"postgresql://[::1]:5432/classe", "postgresql://[::1]:5432/classe"},
      {"/home/prof/résultats.sqlite", "/home/prof/résultats.sqlite"},
      {"a postgresql://u:S3cr3t@h/d\nb postgresql://v:S3cr3t@k/e",
       "a postgresql://u:****@h/d\nb postgresql://v:****@k/e"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hidePasswords(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
  }
}

// An address the parser refuses says why, without its password.
TEST(PostgresUrlTest, ARefusedAddressSaysWhy) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"postgresql://gradoir:S3cr3t@salle:abc/classe", "le port « abc » n'est pas un nombre"},
      {"postgresql://gradoir:S3cr3t@salle/", "le nom de la base manque"},
      {"postgresql://gradoir:S3cr3t@[::1:5432/classe", "crochet « [ »"},
      {"postgresql://gradoir:S3@cr3t@salle/classe", "arobase non codée"},
      {"postgresql://gradoir:S3cr3t@salle:99999/classe", "de 1 à 65535"},
      {"postgresql://gradoir:S3cr3t@salle/a/b", "« / »"},
      {"mysql://gradoir:S3cr3t@salle/classe", "pas une adresse postgresql://"},
  };
  for (const auto& c : cases) {
    const PostgresAddress address = parsePostgresAddress(QString::fromUtf8(c.text));
    EXPECT_FALSE(address.target) << c.text;
    EXPECT_TRUE(address.problem.contains(QString::fromUtf8(c.problem))) << c.text << ": " << address.problem.toStdString();
    EXPECT_FALSE(address.problem.contains(QStringLiteral("cr3t"))) << c.text;
  }
  const auto query = parsePostgresUrl(QStringLiteral("postgresql://salle/classe?user=prof&password=p%40ss&port=6000"));
  ASSERT_TRUE(query);
  EXPECT_EQ(*query, (PostgresTarget{"salle", 6000, "prof", "p@ss", "classe"}));
}

}  // namespace
}  // namespace gradoir
