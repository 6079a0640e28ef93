// The teacher's commands of the real program, run as a teacher runs them:
// without a window and without a display, the settings file beside a copy
// of the program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "records/results_reader.h"
#include "records/results_recorder.h"
#include "records/sql_connection.h"

namespace gradoir {
namespace {

using namespace std::chrono_literals;

struct ProgramRun {
  int status = -1;
  QString out, err;
};

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    // The program reads "Grado.ini" beside its real executable: a copy of
    // its own, so that no settings file lands in the build folder.
    m_program = m_dir.filePath(QStringLiteral("gradoir"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(GRADOIR_EXE), m_program));
  }

  void writeSettings(const QByteArray& text) {
    QFile file(m_dir.filePath(QStringLiteral("Grado.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  ProgramRun run(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display of any kind: a QApplication would fail to start.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
    process.setProcessEnvironment(env);
    process.start(m_program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
  }

  QTemporaryDir m_dir;
  QString m_program;
};

TEST_F(CommandLine, CheckSettingsPrintsEveryKeyAndSucceeds) {
  writeSettings("[NbEx/Serie]\nMesurer=5\n[Angle]\nPas=5\nTolerance=2\n");
  const ProgramRun r = run({QStringLiteral("--check-settings")});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.isEmpty());
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.size(), 14);
  for (const char* line : {"Mesurer=5", "Tracer=10", "Pas=5", "Tolerance=2", "MesureMin=5", "Enregistrer=1"}) {
    EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
  }
}

TEST_F(CommandLine, CheckSettingsNamesEachUnreadableKeyAndFails) {
  writeSettings("[NbEx/Serie]\nMesurer=5 exercices\n[Angle]\nTolerance=un peu\n");
  const ProgramRun r = run({QStringLiteral("--check-settings")});
  EXPECT_EQ(r.status, 1);
  const QStringList warnings = r.err.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(warnings.size(), 2) << r.err.toStdString();
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("Mesurer=5 exercices")));
  EXPECT_TRUE(warnings[1].contains(QStringLiteral("Tolerance=un peu")));
  EXPECT_TRUE(r.out.contains(QStringLiteral("Mesurer=10\n")));
}

TEST_F(CommandLine, ExportCsvWritesEveryRecordedTry) {
  const QString base = m_dir.filePath(QStringLiteral("classe.sqlite"));
  writeSettings("[Resultats]\nBase=" + base.toUtf8() + "\n");
  {
    ResultsRecorder recorder({.localPath = base});
    SeriesRecord series{newRecordId(), QStringLiteral("Zoé"), ExerciseKind::Measuring,
                        QDateTime::currentDateTimeUtc(), std::nullopt, 0, 3};
    recorder.recordSeries(series);
    for (int i = 1; i <= 3; ++i) {
      TryRecord t;
      t.id = newRecordId();
      t.time = QDateTime::currentDateTimeUtc();
      t.pupil = series.pupil;
      t.seriesId = series.id;
      t.exercise = i;
      t.target = 40 + i;
      t.answer = 40 + i;
      t.verdict = Verdict::Right;
      recorder.recordTry(t);
    }
    ASSERT_TRUE(recorder.waitUntilWritten(10s));
  }
  const QString csv = m_dir.filePath(QStringLiteral("export.csv"));
  const ProgramRun r = run({QStringLiteral("--export-csv"), csv});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);  // a header and three tries
  // Tries of the same millisecond come in any order.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(lines[i].contains(QStringLiteral("Zoé")));
    EXPECT_EQ(lines.filter(QStringLiteral(";%1;%1;").arg(40 + i)).size(), 1) << i;
  }
}

TEST_F(CommandLine, ExportCsvWithoutAFileIsAUsageError) {
  EXPECT_EQ(run({QStringLiteral("--export-csv")}).status, 2);
}

TEST_F(CommandLine, ExportCsvFromAMissingStoreFailsAndWritesNothing) {
  writeSettings("[Resultats]\nBase=" + m_dir.filePath(QStringLiteral("absent.sqlite")).toUtf8() + "\n");
  const QString csv = m_dir.filePath(QStringLiteral("export.csv"));
  const ProgramRun r = run({QStringLiteral("--export-csv"), csv});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(r.err.isEmpty());
  EXPECT_FALSE(QFile::exists(csv));
}

// What the check says of the results store and of addresses, as a teacher
// reads it: the store used, each problem named, and never a password.
TEST_F(CommandLine, CheckSettingsNamesTheStoreUsedAndWhatIsWrongWithIt) {
  const QString data = m_dir.filePath(QStringLiteral("data/gradoir/resultats.sqlite"));
  QFile damaged(m_dir.filePath(QStringLiteral("abime.sqlite")));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(QByteArray(4096, 'x'));
  damaged.close();
  const struct {
    const char* base;
    int status;
    const char* shown;   // the Base line
    const char* warned;  // part of a warning, or "" for none
  } cases[] = {
      {"", 0, "", ""},
      {"postgresql://gradoir:S3cr3t@salle:5432/classe", 0, "postgresql://gradoir:****@salle:5432/classe", ""},
      {"postgresql://gradoir:S3cr3t@salle:abc/classe", 1, "postgresql://gradoir:****@salle:abc/classe",
       "le port « abc » n'est pas un nombre"},
      {"postgresql://gradoir:S3cr3t@salle/", 1, "postgresql://gradoir:****@salle/", "le nom de la base manque"},
      {"postgresql://gradoir:S3cr3t@[::1:5432/classe", 1, "postgresql://gradoir:****@[::1:5432/classe",
       "crochet « [ »"},
      {"postgresql://gradoir:P@S3cr3t@salle/classe", 1, "postgresql://gradoir:****@salle/classe",
       "arobase non codée"},
      {"postgresql://gradoir@salle/classe?password=S3cr3t", 0, "postgresql://gradoir@salle/classe?password=****",
       ""},
      {"http://example/x", 1, "http://example/x", "ni un fichier ni une adresse postgresql://"},
      {"absent/resultats.sqlite", 1, "absent/resultats.sqlite", "n'existe pas"},
      {"abime.sqlite", 1, "abime.sqlite", "ce n'est pas une base de résultats"},
      {"classe.sqlite", 0, "classe.sqlite", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    writeSettings("[Resultats]\nBase=" + QByteArray(c.base) + "\n");
    const ProgramRun r = run({QStringLiteral("--check-settings")});
    EXPECT_EQ(r.status, c.status) << r.err.toStdString();
    // A relative file is the settings file's neighbour, and said so.
    QString shown = QString::fromUtf8(c.shown);
    if (shown.isEmpty()) shown = data;
    if (!shown.contains(QStringLiteral("://")) && !shown.startsWith(QLatin1Char('/'))) shown = m_dir.filePath(shown);
    EXPECT_TRUE(r.out.split('\n').contains(QStringLiteral("Base=") + shown)) << r.out.toStdString();
    if (*c.warned) EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.warned))) << r.err.toStdString();
    EXPECT_FALSE((r.out + r.err).contains(QStringLiteral("S3cr3t")));
  }
}

// An export never lands on the results or on any database, and a failed one
// leaves the file it would have replaced as it was.
TEST_F(CommandLine, ExportRefusesToWriteOverADatabaseAndKeepsTheLastGoodFile) {
  const QString base = m_dir.filePath(QStringLiteral("classe.sqlite"));
  writeSettings("[Resultats]\nBase=" + base.toUtf8() + "\n");
  {
    ResultsRecorder recorder({.localPath = base});
    recorder.recordSeries({newRecordId(), QStringLiteral("Zoé"), ExerciseKind::Measuring,
                           QDateTime::currentDateTimeUtc(), std::nullopt, 0, 3});
    ASSERT_TRUE(recorder.waitUntilWritten(10s));
  }
  const QString other = m_dir.filePath(QStringLiteral("autre.db"));
  { SqlConnection database(other); }
  const QString link = m_dir.filePath(QStringLiteral("lien.csv"));
  ASSERT_TRUE(QFile::link(base, link));
  for (const QString& target : {base, link, base + QStringLiteral("-wal"), other}) {
    SCOPED_TRACE(target.toStdString());
    const QByteArray before = [&] {
      QFile file(target);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const ProgramRun r = run({QStringLiteral("--export-csv"), target});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("l'export ne l'écrase pas"))) << r.err.toStdString();
    QFile file(target);
    EXPECT_EQ(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), before);
  }
  EXPECT_EQ(ResultsReader(base).series().size(), 1);

  // A good export, then one that fails: the good one stays whole.
  const QString csv = m_dir.filePath(QStringLiteral("export.csv"));
  ASSERT_EQ(run({QStringLiteral("--export-csv"), csv}).status, 0);
  QFile good(csv);
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray exported = good.readAll();
  good.close();
  writeSettings("[Resultats]\nBase=" + m_dir.filePath(QStringLiteral("absent.sqlite")).toUtf8() + "\n");
  EXPECT_EQ(run({QStringLiteral("--export-csv"), csv}).status, 1);
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  EXPECT_EQ(good.readAll(), exported);
}

TEST_F(CommandLine, ServerSetupPrintsTheRoomsSqlWithNewPasswords) {
  writeSettings("[Resultats]\nBase=postgresql://ancien:vieux@salle-12:5433/cm2\n");
  const ProgramRun first = run({QStringLiteral("--server-setup")});
  const ProgramRun second = run({QStringLiteral("--server-setup")});
  ASSERT_EQ(first.status, 0) << first.err.toStdString();
  EXPECT_TRUE(first.out.contains(QStringLiteral("GRANT INSERT ON tries TO \"gradoir_eleves\";")));
  EXPECT_TRUE(first.out.contains(QStringLiteral("GRANT SELECT ON tries TO \"gradoir_prof\";")));
  EXPECT_TRUE(first.out.contains(QStringLiteral("@salle-12:5433/cm2")));
  EXPECT_FALSE(first.out.contains(QStringLiteral("vieux")));
  const QRegularExpression password(QStringLiteral("PASSWORD '([^']+)'"));
  const QString firstPassword = password.match(first.out).captured(1);
  EXPECT_GE(firstPassword.size(), 20);
  EXPECT_NE(firstPassword, password.match(second.out).captured(1));
}

}  // namespace
}  // namespace gradoir
