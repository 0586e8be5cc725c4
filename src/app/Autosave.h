// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Autosave: while the document has unsaved changes, a copy of it goes to this run's
// recovery file once per interval of editing. The copy is taken in slices between events
// and written on a worker thread, so typing is never held up for long; a change while the
// copy is being taken starts it again once the typing pauses. An unmodified document (just
// saved, or its changes discarded) and a normal exit leave no recovery file.

#include "platform/ProfileFile.h"
#include "recovery/RecoveryStore.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <memory>

class QTextDocument;
class QThread;

namespace scrivolt {

struct DocumentSession;
class RichTextEdit;
class SteppedDocumentCopy;

struct AutosaveSettings {
    bool enabled = true;
    std::chrono::milliseconds interval{60'000};
};

// The "Autosave" section of the settings file: "Enabled" (1 or 0) and "Interval" in
// seconds, the defaults for what is missing or out of range.
AutosaveSettings readAutosaveSettings(const ProfileFile& settings);
QList<ProfileFile::Entry> autosaveEntries(const AutosaveSettings& settings);

class Autosave : public QObject {
    Q_OBJECT

public:
    Autosave(RichTextEdit& editor, const DocumentSession& session, RecoveryStore store = RecoveryStore());
    ~Autosave() override;

    void setSettings(const AutosaveSettings& settings);
    const AutosaveSettings& settings() const { return m_settings; }
    const RecoveryStore& store() const { return m_store; }

    // The window shows whether the document has unsaved changes.
    void modifiedStateShown(bool modified);
    // Takes the copy now instead of at the end of the interval.
    void saveNow();
    // No copy is being taken or written.
    bool idle() const { return m_state == State::Idle || m_state == State::Waiting; }
    // The program ends normally: waits for a write in flight and removes the recovery file.
    void finish();

signals:
    // A recovery file was written (or failed to be: the next interval tries again).
    void recoveryWritten();

private:
    enum class State { Idle, Waiting, Copying, Writing };

    void startCopy();
    void copyStep();
    void abortCopy();
    void retryLater();
    void startWrite();
    void writeFinished();
    void discardRecovery();

    RichTextEdit& m_editor;
    const DocumentSession& m_session;
    RecoveryStore m_store;
    AutosaveSettings m_settings;
    State m_state = State::Idle;
    QTimer m_intervalTimer;
    QTimer m_stepTimer;
    QPointer<QTextDocument> m_source;
    std::unique_ptr<QTextDocument> m_copy;
    std::unique_ptr<SteppedDocumentCopy> m_copier;
    QMetaObject::Connection m_sourceChanged;
    std::unique_ptr<QThread> m_writer;
    QString m_writeError;
    bool m_retrying = false;
    bool m_changedWhileWriting = false;
    bool m_discardAfterWrite = false;
};

} // namespace scrivolt
