// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/DetachedLoad.h"

#include "editor/RichEditLinks.h"
#include "editor/RichTextEdit.h"
#include "layout/LayoutThread.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

namespace scrivolt {

namespace {

// Holds the single read started ahead until takeAhead moves it out. A new startAhead destroys any
// earlier one, which waits for its read.
std::unique_ptr<DetachedLoad>& ahead()
{
    static std::unique_ptr<DetachedLoad> load;
    return load;
}

// The text goes in through one cursor on a fresh document. Links are shown only after the whole
// read, so detection runs once over the finished text.
template <typename Read>
std::unique_ptr<QTextDocument> readDetached(bool showLinks, const Read& read)
{
    std::unique_ptr<QTextDocument> document = RichTextEdit::makeDetachedDocument();
    QTextCursor cursor(document.get());
    read(cursor);
    if (showLinks)
        RichEditLinks::showInDetachedDocument(*document);
    return document;
}

} // namespace

std::unique_ptr<QTextDocument> readDetachedFile(const QString& fileName, const StreamSettings& settings,
                                                bool showLinks)
{
    return readDetached(showLinks, [&](QTextCursor& cursor) { loadFromFile(cursor, fileName, settings); });
}

std::unique_ptr<QTextDocument> readDetachedStream(QIODevice& device, const StreamSettings& settings,
                                                  bool showLinks)
{
    return readDetached(showLinks, [&](QTextCursor& cursor) { loadFromStream(cursor, device, settings); });
}

DetachedLoad::DetachedLoad(QString fileName, const StreamSettings& settings, bool showLinks)
    : m_fileName(std::move(fileName)), m_settings(settings), m_showLinks(showLinks)
{
    // The document is built on the layout thread and would belong to it. It is moved back to this
    // thread before take hands it over.
    QThread* reader = QThread::currentThread();
    // The task writes m_document from the layout thread. take waits on the task before reading it.
    m_task = std::make_unique<LayoutTask>([this, reader] {
        m_document = readDetachedFile(m_fileName, m_settings, m_showLinks);
        m_document->moveToThread(reader);
    });
}

DetachedLoad::~DetachedLoad() = default;

// StreamSettings is compared field by field: format, modes, plainText and richEditVersion,
// together with the name and the links flag.
bool DetachedLoad::matches(const QString& fileName, const StreamSettings& settings, bool showLinks) const
{
    return fileName == m_fileName && settings.format == m_settings.format && settings.modes == m_settings.modes
        && settings.plainText == m_settings.plainText && settings.richEditVersion == m_settings.richEditVersion
        && showLinks == m_showLinks;
}

// The document is moved out, so a second take gives a null pointer.
std::unique_ptr<QTextDocument> DetachedLoad::take()
{
    m_task->wait();
    return std::move(m_document);
}

void DetachedLoad::startAhead(const QString& fileName, const StreamSettings& settings, bool showLinks)
{
    ahead() = std::make_unique<DetachedLoad>(fileName, settings, showLinks);
}

// Leaves the slot empty, so only the first caller gets the read; later calls get null.
std::unique_ptr<DetachedLoad> DetachedLoad::takeAhead()
{
    return std::move(ahead());
}

} // namespace scrivolt
