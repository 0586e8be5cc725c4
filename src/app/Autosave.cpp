// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/Autosave.h"

#include "app/DocumentSession.h"
#include "document/DocumentCopy.h"
#include "editor/RichTextEdit.h"
#include "formats/rtf/RtfWriter.h"
#include "platform/Clock.h"
#include "platform/Services.h"

#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <exception>
#include <utility>

namespace scrivolt {
namespace {

// Section name shared by readAutosaveSettings and autosaveEntries, so the keys are read from and
// written to the same group.
const QString kAutosave = QStringLiteral("Autosave");
// Used when "Interval" is missing or out of range. It matches the 60'000 ms default of
// AutosaveSettings, so a fresh object and an unreadable setting behave alike.
constexpr int kDefaultSeconds = 60;
// One day in seconds (86400), the inclusive upper bound of an accepted interval.
constexpr int kLongestSeconds = 24 * 60 * 60;
// One slice of the copy; with the event handling around it, the longest the window waits.
constexpr std::chrono::milliseconds kCopySlice{8};
// After a change spoiled a copy, the next one starts once the typing pauses this long.
constexpr std::chrono::milliseconds kRetryPause{1'000};

} // namespace

AutosaveSettings readAutosaveSettings(const ProfileFile& settings)
{
    AutosaveSettings result;
    // Any nonzero value enables autosave, so "2" counts as enabled too; only an explicit 0 turns
    // it off.
    result.enabled = settings.readInteger(kAutosave, QStringLiteral("Enabled"), 1) != 0;
    const int seconds = settings.readInteger(kAutosave, QStringLiteral("Interval"), kDefaultSeconds);
    // Out-of-range values fall back to the default instead of being clamped: 0 or 86401 become 60
    // s, while 1 and 86400 are kept.
    result.interval = std::chrono::seconds(seconds >= 1 && seconds <= kLongestSeconds ? seconds : kDefaultSeconds);
    return result;
}

QList<ProfileFile::Entry> autosaveEntries(const AutosaveSettings& settings)
{
    // duration_cast truncates, so 90'500 ms is written as 90. An interval under one second gives
    // 0, and the max below turns that into 1 so readAutosaveSettings accepts it back.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(settings.interval).count();
    return {
        {kAutosave, QStringLiteral("Enabled"), settings.enabled ? QStringLiteral("1") : QStringLiteral("0")},
        {kAutosave, QStringLiteral("Interval"), QString::number(std::max<qint64>(seconds, 1))},
    };
}

Autosave::Autosave(RichTextEdit& editor, const DocumentSession& session, RecoveryStore store)
    : m_editor(editor), m_session(session), m_store(std::move(store))
{
    // Single-shot: the interval runs only when modifiedStateShown or retryLater starts it, never
    // on its own again after a copy.
    m_intervalTimer.setSingleShot(true);
    m_intervalTimer.setInterval(m_settings.interval);
    connect(&m_intervalTimer, &QTimer::timeout, this, &Autosave::startCopy);
    // Zero interval fires once per pass of the event loop, so each copy slice runs between the
    // window's own events.
    m_stepTimer.setInterval(0);
    connect(&m_stepTimer, &QTimer::timeout, this, &Autosave::copyStep);
}

Autosave::~Autosave()
{
    // The writer's lambda captures this and writes m_store and m_writeError, so the thread is
    // joined before the members it uses are destroyed.
    abortCopy();
    if (m_writer)
        m_writer->wait();
}

void Autosave::setSettings(const AutosaveSettings& settings)
{
    m_settings = settings;
    // When autosave is switched off, discardRecovery also stops the interval and any copy, and
    // defers removal if a write is in flight.
    m_intervalTimer.setInterval(settings.interval);
    if (!settings.enabled)
        discardRecovery();
}

void Autosave::modifiedStateShown(bool modified)
{
    // An unmodified document (saved or reverted) needs no recovery file, whatever the state.
    if (!modified) {
        discardRecovery();
        return;
    }
    if (!m_settings.enabled)
        return;
    switch (m_state) {
    // The interval starts only on the first change after Idle. Further changes in Waiting leave
    // the timer running, so steady typing cannot postpone the copy indefinitely.
    case State::Idle:
        m_state = State::Waiting;
        m_intervalTimer.start(m_settings.interval);
        break;
    case State::Writing:
        // Noted so writeFinished starts a new interval for changes the written copy lacks.
        m_changedWhileWriting = true;
        break;
    case State::Waiting:
        // A copy spoiled by typing waits for a pause in it.
        if (m_retrying)
            m_intervalTimer.start(kRetryPause);
        break;
    // A copy in progress already hears every change through contentsChange, which calls
    // retryLater.
    case State::Copying:
        break;
    }
}

void Autosave::saveNow()
{
    // A copy already being taken or written is left alone rather than started twice.
    if (m_state == State::Idle || m_state == State::Waiting)
        startCopy();
}

void Autosave::finish()
{
    // The writer is joined before discard so a write still running cannot recreate the file after
    // it was removed.
    abortCopy();
    if (m_writer) {
        m_writer->wait();
        m_writer.reset();
    }
    m_store.discard();
    m_state = State::Idle;
}

void Autosave::startCopy()
{
    m_intervalTimer.stop();
    // Rechecked at timeout because the document may have been saved or autosave disabled since the
    // interval started.
    if (!m_settings.enabled || !m_editor.modified()) {
        m_state = State::Idle;
        return;
    }
    m_state = State::Copying;
    m_source = m_editor.document();
    m_copy = std::make_unique<QTextDocument>();
    // The copy is only read by the writer, so building it keeps no undo history.
    m_copy->setUndoRedoEnabled(false);
    m_copier = std::make_unique<SteppedDocumentCopy>(*m_source, *m_copy);
    // Any change mixes two states into the copy.
    m_sourceChanged = connect(m_source, &QTextDocument::contentsChange, this, &Autosave::retryLater);
    m_stepTimer.start();
}

void Autosave::copyStep()
{
    // The editor may have been given another document meanwhile.
    if (!m_source || m_source != m_editor.document()) {
        retryLater();
        return;
    }
    // step copies for at most one slice. Completion is signalled by a true return, which hands the
    // finished copy to the writer.
    if (m_copier->step(kCopySlice))
        startWrite();
}

void Autosave::retryLater()
{
    // A mixed copy is useless, so it is dropped and the retry pause restarts on each further
    // change (see modifiedStateShown).
    abortCopy();
    m_state = State::Waiting;
    m_retrying = true;
    m_intervalTimer.start(kRetryPause);
}

void Autosave::abortCopy()
{
    m_stepTimer.stop();
    disconnect(m_sourceChanged);
    m_copier.reset();
    m_copy.reset();
    m_source.clear();
    // Only a copy in progress falls back to Idle. Waiting and Writing are left for the callers to
    // settle.
    if (m_state == State::Copying)
        m_state = State::Idle;
}

void Autosave::startWrite()
{
    m_stepTimer.stop();
    disconnect(m_sourceChanged);
    m_copier.reset();
    m_source.clear();
    m_state = State::Writing;
    m_retrying = false;
    m_changedWhileWriting = false;
    m_writeError.clear();
    // Ownership passes to the unique_ptr inside the lambda, so the document is deleted on the
    // worker thread after the write.
    QTextDocument* copy = m_copy.release();
    // Name and time are taken here on the main thread and captured by value, so the worker reads
    // neither the session nor the clock.
    const QString documentName = m_session.fileName;
    const QDateTime time = services().clock->now();
    m_writer.reset(QThread::create([this, copy, documentName, time] {
        const std::unique_ptr<QTextDocument> owned(copy);
        try {
            m_store.write(writeRtf(*owned), documentName, time);
        } catch (const std::exception& error) {
            m_writeError = QString::fromLocal8Bit(error.what());
        }
    }));
    // The copy lives and dies on the writer's thread.
    copy->moveToThread(m_writer.get());
    // The receiver lives on the main thread, so the finished signal from the worker is delivered
    // queued and writeFinished runs there.
    connect(m_writer.get(), &QThread::finished, this, &Autosave::writeFinished);
    m_writer->start(QThread::LowPriority);
}

void Autosave::writeFinished()
{
    // finish() may have waited for the writer already.
    if (!m_writer)
        return;
    // Waiting makes sure the thread has fully stopped before reset deletes the QThread object.
    m_writer->wait();
    m_writer.reset();
    m_state = State::Idle;
    if (!m_writeError.isEmpty())
        qWarning("Autosave failed: %s", qPrintable(m_writeError));
    // A discard requested during the write wins over a pending change. Otherwise, changes made
    // meanwhile start a fresh full interval from Idle.
    if (std::exchange(m_discardAfterWrite, false))
        m_store.discard();
    else if (std::exchange(m_changedWhileWriting, false) && m_editor.modified())
        modifiedStateShown(true);
    // Emitted after success, failure and a deferred discard alike.
    emit recoveryWritten();
}

void Autosave::discardRecovery()
{
    m_intervalTimer.stop();
    m_retrying = false;
    abortCopy();
    // The writer may still create the file, so removal waits for writeFinished. No new interval
    // follows.
    if (m_state == State::Writing) {
        m_discardAfterWrite = true;
        m_changedWhileWriting = false;
        return;
    }
    m_state = State::Idle;
    m_store.discard();
}

} // namespace scrivolt
