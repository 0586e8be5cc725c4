// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Whole-document loads read into a document of their own, with no layout, no link
// detection and no counters attached while it is built; the editor then adopts it in
// one step. A file named at start-up is read this way on the layout thread while the
// splash shows.

#include "formats/DocumentStream.h"

#include <QString>

#include <memory>

class QIODevice;
class QTextDocument;

namespace scrivolt {

class LayoutTask;

// The file or the device read as the editor would load it, links shown when `showLinks`.
// Throws StreamError as the loads do.
std::unique_ptr<QTextDocument> readDetachedFile(const QString& fileName, const StreamSettings& settings,
                                                bool showLinks);
std::unique_ptr<QTextDocument> readDetachedStream(QIODevice& device, const StreamSettings& settings,
                                                  bool showLinks);

class DetachedLoad {
public:
    // Starts reading the file on the layout thread, for the calling thread.
    DetachedLoad(QString fileName, const StreamSettings& settings, bool showLinks);
    // Waits for the read: it writes into this object.
    ~DetachedLoad();
    DetachedLoad(const DetachedLoad&) = delete;
    DetachedLoad& operator=(const DetachedLoad&) = delete;

    // Whether this read is the load the editor is about to make.
    bool matches(const QString& fileName, const StreamSettings& settings, bool showLinks) const;
    // Waits, and gives the document or throws what the read threw.
    std::unique_ptr<QTextDocument> take();

    // The one read started ahead for the program's first load; a later load takes it
    // (and drops it when it is not the same load).
    static void startAhead(const QString& fileName, const StreamSettings& settings, bool showLinks);
    static std::unique_ptr<DetachedLoad> takeAhead();

private:
    QString m_fileName;
    StreamSettings m_settings;
    bool m_showLinks;
    std::unique_ptr<QTextDocument> m_document;
    std::unique_ptr<LayoutTask> m_task;
};

} // namespace scrivolt
