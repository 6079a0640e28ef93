// The level and results keys of "Grado.ini", and what --check-settings says
// of a file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "settings/setting_keys.h"
#include "settings/settings.h"
#include "settings/settings_check.h"

namespace gradoir {
namespace {

class Level : public ::testing::Test {
 protected:
  QString write(const QByteArray& text) {
    const QString path = m_dir.filePath(QStringLiteral("Grado.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return path;
  }
  QTemporaryDir m_dir;
};

// Stands for the results store's checks: shows what it was given.
ValueCheck shownAsGiven(const SettingKey&, const QString& value) { return {value, {}}; }

TEST_F(Level, DefaultsAreTodaysBehaviour) {
  const Settings s = readSettings(m_dir.filePath(QStringLiteral("missing.ini")));
  EXPECT_EQ(s.level.step, 1);
  EXPECT_EQ(s.level.minimum, 5);
  EXPECT_EQ(s.level.maximum, 175);
  EXPECT_EQ(s.level.tolerance, 0);
  EXPECT_FALSE(s.level.protractorPlaced);
  EXPECT_FALSE(s.level.estimation);
  EXPECT_TRUE(s.classListPath.isEmpty());
  EXPECT_TRUE(s.resultsBase.isEmpty());
  EXPECT_TRUE(s.recordResults);
  EXPECT_EQ(s, Settings{});
}

TEST_F(Level, LevelKeysTable) {
  struct Case {
    const char* angleSection;
    int step, minimum, maximum, tolerance;
  };
  const Case cases[] = {
      {"Pas=10\n", 10, 5, 175, 0},
      {"Pas=5\n", 5, 5, 175, 0},
      {"Pas=1\n", 1, 5, 175, 0},
      {"Pas=7\n", 1, 5, 175, 0},  // not 1, 5 or 10
      {"Pas=0\n", 1, 5, 175, 0},
      {"Pas=-10\n", 1, 5, 175, 0},
      {"Pas=dix\n", 1, 5, 175, 0},
      {"Pas=$0A\n", 10, 5, 175, 0},
      {"MesureMin=30\nMesureMax=60\n", 1, 30, 60, 0},
      {"MesureMin=60\nMesureMax=30\n", 1, 30, 60, 0},  // reversed: swapped
      {"MesureMin=0\nMesureMax=500\n", 1, 5, 175, 0},  // clamped
      {"MesureMin=-20\n", 1, 5, 175, 0},
      {"MesureMin=180\n", 1, 175, 175, 0},
      {"MesureMax=2\n", 1, 5, 5, 0},
      {"MesureMin=90\nMesureMax=90\n", 1, 90, 90, 0},
      {"Tolerance=3\n", 1, 5, 175, 3},
      {"Tolerance=-3\n", 1, 5, 175, 0},
      {"Tolerance=1000\n", 1, 5, 175, kMaxTolerance},
      {"Tolerance=2 degres\n", 1, 5, 175, 0},
      {"pas = 5\nmesuremin= 20 \nTOLERANCE=2\n", 5, 20, 175, 2},
  };
  for (const Case& c : cases) {
    const Settings s = readSettings(write(QByteArray("[Angle]\n") + c.angleSection));
    EXPECT_EQ(s.level.step, c.step) << c.angleSection;
    EXPECT_EQ(s.level.minimum, c.minimum) << c.angleSection;
    EXPECT_EQ(s.level.maximum, c.maximum) << c.angleSection;
    EXPECT_EQ(s.level.tolerance, c.tolerance) << c.angleSection;
  }
}

TEST_F(Level, SwitchesAndResultsKeys) {
  const Settings s = readSettings(
      write("[Angle]\nRapporteurPlace=1\nEstimation=1\n"
            "[Resultats]\nEleves=/srv/classe/CM2 B.txt\nBase=postgresql://prof:pw@salle:5432/classe\n"
            "Enregistrer=0\n"));
  EXPECT_TRUE(s.level.protractorPlaced);
  EXPECT_TRUE(s.level.estimation);
  EXPECT_EQ(s.classListPath, QStringLiteral("/srv/classe/CM2 B.txt"));
  EXPECT_EQ(s.resultsBase, QStringLiteral("postgresql://prof:pw@salle:5432/classe"));
  EXPECT_FALSE(s.recordResults);
  // Accented paths are UTF-8.
  EXPECT_EQ(readSettings(write("[Resultats]\nEleves=/home/prof/élèves.txt\n")).classListPath,
            QStringLiteral("/home/prof/élèves.txt"));
}

TEST_F(Level, CheckListsEveryKeyWithTheValueUsed) {
  const SettingsCheck check = checkSettings(write("[NbEx/Serie]\nMesurer=5\n[Angle]\nPas=10\n"), shownAsGiven);
  EXPECT_TRUE(check.warnings.isEmpty()) << check.warnings.join('\n').toStdString();
  EXPECT_EQ(check.lines, (QStringList{"Mesurer=5", "Tracer=10", "SommetAimante=1", "CoteHorizontal=0", "Pas=10",
                                      "MesureMin=5", "MesureMax=175", "Tolerance=0", "RapporteurPlace=0",
                                      "Estimation=0", "Eleves=", "Base=", "Enregistrer=1", "BaseEnseignant="}));
}

TEST_F(Level, CheckWarnsOncePerKeyItCouldNotTakeAsWritten) {
  const SettingsCheck check =
      checkSettings(write("[NbEx/Serie]\nMesurer=5 exercices\nTracer=oui\n[Angle]\nPas=7\nMesureMax=300\n"
                          "Tolerance=-1\nSommetAimante=1\n[Resultats]\nEleves=/nulle/part.txt\n"),
                    shownAsGiven);
  ASSERT_EQ(check.warnings.size(), 6) << check.warnings.join('\n').toStdString();
  const QString all = check.warnings.join('\n');
  for (const char* key : {"Mesurer=5 exercices", "Tracer=oui", "Pas=7", "MesureMax=300", "Tolerance=-1",
                          "Eleves=/nulle/part.txt"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(key))) << key;
  }
  EXPECT_FALSE(all.contains(QStringLiteral("SommetAimante")));
  EXPECT_TRUE(check.lines.contains(QStringLiteral("Mesurer=10")));
  EXPECT_TRUE(check.lines.contains(QStringLiteral("MesureMax=175")));
}

// Paths and addresses are shown only as the store's checks say (which hide
// passwords): the check never prints one as written, even in a note.
TEST_F(Level, CheckShowsPathsAndAddressesOnlyAsTheStoresChecksSay) {
  const SettingsCheck check = checkSettings(
      write("[Resultats]\nBase=postgresql://prof:s3cret@salle:5432/classe\n"
            "BaseEnseignant=postgresql://prof:s3cret@salle/classe\nEleves=postgresql://a:s3cret@b/c\n"),
      [](const SettingKey& key, const QString&) {
        return ValueCheck{QStringLiteral("vu"), {QStringLiteral("avis sur ") + QString::fromLatin1(key.name.data())}};
      });
  EXPECT_TRUE(check.lines.contains(QStringLiteral("Base=vu")));
  EXPECT_TRUE(check.lines.contains(QStringLiteral("BaseEnseignant=vu")));
  EXPECT_TRUE(check.warnings.contains(QStringLiteral("avis sur Base")));
  EXPECT_FALSE((check.lines + check.notes + check.warnings).join(' ').contains(QStringLiteral("s3cret")));
}

// What the teacher most likely meant is named back, and what the level will
// draw when its range holds no measure.
TEST_F(Level, CheckNamesUnknownKeysAndRangesWithoutAMeasure) {
  const struct {
    const char* ini;
    const char* warned;  // a whole warning, or "" for none
  } cases[] = {
      {"[Angle]\nEstimaton=1\n", "Attention : [Angle] Estimaton=1 est une clé inconnue, ignorée (voulez-vous dire Estimation ?)."},
      {"[angle]\nmesuremin=20\n", ""},
      {"[Angles]\nPas=5\n", "Attention : la section [Angles] est inconnue, ses clés sont ignorées (voulez-vous dire [Angle] ?)."},
      {"[NbEx/Serie]\nPas=5\n", "Attention : [NbEx/Serie] Pas n'est pas lue dans cette section, mais dans [Angle]."},
      {"[Resultats]\nBse=/x.sqlite\n", "Attention : [Resultats] Bse=/x.sqlite est une clé inconnue, ignorée (voulez-vous dire Base ?)."},
      {"[Angle]\nPas=10\nMesureMin=11\nMesureMax=19\n",
       "Attention : aucun multiple de Pas=10 entre MesureMin=11 et MesureMax=19 : la mesure sera toujours 20."},
      {"[Angle]\nPas=10\nMesureMin=175\nMesureMax=175\n",
       "Attention : aucun multiple de Pas=10 entre MesureMin=175 et MesureMax=175 : la mesure sera toujours 170."},
      {"[Angle]\nPas=5\nMesureMin=11\nMesureMax=19\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    const SettingsCheck check = checkSettings(write(c.ini), shownAsGiven);
    EXPECT_EQ(check.warnings, *c.warned ? QStringList{QString::fromUtf8(c.warned)} : QStringList());
  }
}

// A relative path is the settings file's neighbour, whatever the folder the
// program was started from; an address is left as written.
TEST_F(Level, RelativePathsAreTakenFromTheSettingsFolder) {
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("classe")));
  QFile list(m_dir.filePath(QStringLiteral("classe/liste.txt")));
  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  list.close();
  const QString path = write("[Resultats]\nBase=res.sqlite\nEleves=classe/./liste.txt\n"
                             "BaseEnseignant=postgresql://prof@salle/classe\n");
  const Settings s = readSettings(path);
  EXPECT_EQ(s.resultsBase, m_dir.filePath(QStringLiteral("res.sqlite")));
  EXPECT_EQ(s.classListPath, m_dir.filePath(QStringLiteral("classe/liste.txt")));
  EXPECT_EQ(s.teacherBase, QStringLiteral("postgresql://prof@salle/classe"));
  const SettingsCheck check = checkSettings(path, shownAsGiven);
  EXPECT_EQ(check.notes.size(), 2) << check.notes.join('\n').toStdString();
  EXPECT_TRUE(check.notes.join('\n').contains(m_dir.filePath(QStringLiteral("res.sqlite"))));
  EXPECT_TRUE(check.warnings.isEmpty());
  // A name starting with ':' is a file there too, never one of the
  // program's own resources.
  EXPECT_EQ(readSettings(write("[Resultats]\nEleves=:/liste.txt\n")).classListPath,
            m_dir.path() + QStringLiteral("/:/liste.txt"));
}

}  // namespace
}  // namespace gradoir
