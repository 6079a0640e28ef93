#pragma once
// ResultsReader: what a teacher's view asks of a results store. The source
// is either a SQLite file path or a server address
// ("postgresql://user:password@host:port/dbname"). It reads on the calling
// thread through its own connection; a missing file or an unreachable
// server gives empty answers and isOpen() false.
//
//   ResultsReader reader(source);
//   reader.pupils(filter)             pupils with a try or a series in the filter
//   reader.series(filter)             their series with score, by pupil then start
//   reader.explanationCounts(filter)  how often each explanation was given
//   reader.tries(filter)              every try, oldest first
//   reader.pathSteps(pupil, kind)     a pupil's exercises on the path, oldest first
//   reader.pathLevels()               every pupil's level on each path
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "records/store_connection.h"
#include "records/try_record.h"

class QSqlQuery;

namespace gradoir {

// Empty members filter nothing. Times bound the try's time, or the series'
// start: from included, until excluded.
struct ResultsFilter {
  QString pupil{};
  QDateTime from{};
  QDateTime until{};
};

struct ExplanationCount {
  QString code;
  int count = 0;
  friend bool operator==(const ExplanationCount&, const ExplanationCount&) = default;
};

// Where a pupil stands on the paths; empty for a path never played.
struct PupilPathLevels {
  QString pupil;
  std::optional<int> measuring;
  std::optional<int> drawing;
  friend bool operator==(const PupilPathLevels&, const PupilPathLevels&) = default;
};

class ResultsReader {
 public:
  // Neither copied nor moved: it keeps its connection, which Qt SQL ties to
  // one thread and one name.
  explicit ResultsReader(const QString& source);

  bool isOpen() const { return m_connection != nullptr; }
  // Why the last call found nothing to read, empty after a success; no
  // password in it.
  QString errorText() const;

  // In French alphabetical order ("Élodie" before "Françoise").
  QStringList pupils(const ResultsFilter& filter = {});
  QList<SeriesRecord> series(const ResultsFilter& filter = {});
  // Most frequent first; tries without an explanation are not counted.
  QList<ExplanationCount> explanationCounts(const ResultsFilter& filter = {});
  QList<TryRecord> tries(const ResultsFilter& filter = {});
  // In the order played (number, then time, then id): the order the path is
  // replayed in.
  QList<PathStepRecord> pathSteps(const QString& pupil, ExerciseKind kind);
  // The level each pupil reached on each path (the last step's next level),
  // in French alphabetical order of the pupils.
  QList<PupilPathLevels> pathLevels();

 private:
  bool select(QSqlQuery& query, const QString& sql, const QVariantList& values);
  // The rows of `table` in the filter, oldest first, that `read` turns into records.
  template <class Record>
  QList<Record> records(const QString& table, const QString& columns, const ResultsFilter& filter,
                        std::optional<Record> (*read)(const QSqlQuery&));

  StoreConnection m_store;
  SqlConnection* m_connection = nullptr;  // in m_store; null when nothing could be read
  QString m_errorText;
};

}  // namespace gradoir
