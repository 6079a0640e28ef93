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
//   reader.eachTry(filter, f)         the same, one at a time (constant memory)
//   reader.mistakeCounts(filter)      mistakes by pupil, kind of exercise and code
//   reader.seriesLevels(filter)       the level each series was played at
//   reader.triesOfSeries(id)          one series' tries, in the order given
//   reader.pathSteps(pupil, kind)     a pupil's exercises on the path, oldest first
//   reader.pathLevels()               every pupil's level on each path
#include <QDateTime>
#include <QHash>
#include <functional>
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

// How often `pupil` made the mistake `code` in exercises of `kind`.
struct MistakeCount {
  QString pupil;
  ExerciseKind kind = ExerciseKind::Measuring;
  QString code;
  int count = 0;
  friend bool operator==(const MistakeCount&, const MistakeCount&) = default;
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
  // The server connection's socket (SqlConnection::socketDescriptor()).
  int networkSocket() const { return m_connection ? m_connection->socketDescriptor() : -1; }
  // Why the last call found nothing to read, empty after a success; no
  // password in it.
  QString errorText() const;

  // In French alphabetical order ("Élodie" before "Françoise").
  QStringList pupils(const ResultsFilter& filter = {});
  // A series an older program left without an end (abandoned, or the
  // program stopped) gets its exercises right and played from its tries;
  // one such program stored only complete series, so an ended one without
  // a count of exercises played played them all.
  QList<SeriesRecord> series(const ResultsFilter& filter = {});
  // Most frequent first; tries without an explanation are not counted.
  QList<ExplanationCount> explanationCounts(const ResultsFilter& filter = {});
  QList<TryRecord> tries(const ResultsFilter& filter = {});
  // Calls `take` with each try of the filter, oldest first, without holding
  // them; stops early when `take` returns false. False when the store could
  // not be read (errorText() says why).
  bool eachTry(const ResultsFilter& filter, const std::function<bool(const TryRecord&)>& take);
  bool eachSeries(const ResultsFilter& filter, const std::function<bool(const SeriesRecord&)>& take);
  // Most frequent first within each pupil.
  QList<MistakeCount> mistakeCounts(const ResultsFilter& filter = {});
  // Series id -> the level of its tries (a series is played at one level).
  QHash<QString, Level> seriesLevels(const ResultsFilter& filter = {});
  QList<TryRecord> triesOfSeries(const QString& seriesId);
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
  bool eachRecord(const QString& table, const QString& columns, const ResultsFilter& filter,
                  std::optional<Record> (*read)(const QSqlQuery&), const std::function<bool(const Record&)>& take);
  // Right and played of the series without an end, counted from their tries.
  void countFromTries(QList<SeriesRecord>& series);

  StoreConnection m_store;
  SqlConnection* m_connection = nullptr;  // in m_store; null when nothing could be read
  QString m_errorText;
};

}  // namespace gradoir
