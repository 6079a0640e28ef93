#pragma once
// ResultsRecorder: where the series controller leaves each try and each
// series. Owned by the GUI thread; every call returns at once.
//
//   ResultsRecorder recorder;                       // default file, this computer only
//   ResultsRecorder recorder({.serverUrl = url});   // also a computer room's server
//   recorder.recordSeries(series);                  // at the start of a series
//   recorder.recordTry(attempt);                    // at each verdict
//   recorder.recordSeries(series);                  // again at its end, with end and score
//   recorder.recordPathStep(step);                  // each exercise played on the pupil's path
//
// Records are committed to the local SQLite file by a worker thread within
// moments of the call, one transaction each, after a copy of each is
// flushed to a side file, so that a file locked by another program or a
// program killed meanwhile loses nothing. With a server address they are
// also kept in the file's outbox and sent from another thread, so a slow or
// absent server delays nothing and loses nothing: what it missed is sent
// when it answers again, even by a later run of the program.
// The destructor commits what is still queued (and sends what the server
// takes within 2 s) before returning.
//
// status() says, for a line of the window, whether the records are stored;
// statusChanged() is emitted (from the worker threads: connect it queued,
// as Qt does for a receiver on another thread) whenever that may change.
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

#include "records/try_record.h"

namespace gradoir {

class LocalWriter;
class OutboxForwarder;

struct RecorderOptions {
  QString localPath{};                         // empty: defaultResultsPath()
  QString serverUrl{};                         // "postgresql://user:password@host:port/dbname"; empty: none
  std::chrono::milliseconds retryDelay{1000};  // first wait after a failure
  std::chrono::milliseconds maxRetryDelay{30000};  // the wait doubles up to this
  std::chrono::milliseconds quitWait{2000};        // the most quitting waits for the server
};

class ResultsRecorder : public QObject {
  Q_OBJECT

 public:
  enum class State {
    Recording,    // every record reaches the file (and the server, if any)
    NotSent,      // stored on this computer, not on the server yet
    Waiting,      // another program holds the file: kept aside until it lets go
    NotRecorded,  // the file cannot be used, or the address is none
  };
  struct Status {
    State state = State::Recording;
    QString text;  // French, for the window's line; empty while Recording
  };

  explicit ResultsRecorder(const RecorderOptions& options = {});
  ~ResultsRecorder() override;
  ResultsRecorder(const ResultsRecorder&) = delete;
  ResultsRecorder& operator=(const ResultsRecorder&) = delete;

  void recordSeries(const SeriesRecord& series);
  void recordTry(const TryRecord& attempt);
  void recordPathStep(const PathStepRecord& step);

  // Blocks until every record handed over so far is committed to the local
  // file; false on time-out. For a clean exit and for tests, never for the
  // GUI thread in the middle of a series.
  bool waitUntilWritten(std::chrono::milliseconds timeout);
  // Likewise, until each is committed or flushed to the side file.
  bool waitUntilKept(std::chrono::milliseconds timeout);

  QString localPath() const { return m_localPath; }
  bool sendsToServer() const { return m_forwarder != nullptr; }
  Status status() const;
  // Why records are not stored or not sent at the moment, empty when all is
  // well. French, for a status line; no password in it.
  QString lastError() const;

 signals:
  void statusChanged();

 private:
  QString m_localPath;
  QString m_configurationError;
  bool m_storesNothing = false;
  // Declared first so that it outlives the writer, which wakes it.
  std::unique_ptr<OutboxForwarder> m_forwarder;
  std::unique_ptr<LocalWriter> m_writer;
};

}  // namespace gradoir
