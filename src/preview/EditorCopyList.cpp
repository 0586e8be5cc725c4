// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/EditorCopyList.h"

#include "document/DocumentCopy.h"
#include "platform/ScopeGuard.h"

#include <QThread>

#include <utility>

namespace scrivolt {

EditorCopy* EditorCopyList::find(const QTextDocument* copy) const
{
    for (int i = 0; i < m_copies.count(); ++i) {
        if (m_copies.at(i).document.get() == copy)
            return &m_copies.at(i);
    }
    return nullptr;
}

std::unique_ptr<QTextDocument> EditorCopyList::emptyCopy() const
{
    std::unique_ptr<QTextDocument> copy = m_factory ? m_factory() : nullptr;
    if (!copy)
        copy = std::make_unique<QTextDocument>();
    copy->clear();
    // A copy is only laid out and drawn: an undo history would double its memory.
    copy->setUndoRedoEnabled(false);
    return copy;
}

const QTextDocument* EditorCopyList::addMemo(const QTextDocument& source)
{
    if (addReference(&source))
        return &source;
    std::unique_ptr<QTextDocument> copy = emptyCopy();
    // Walking the blocks costs half of QTextDocument::clone() and does not hold the
    // source's layout alive; a large document is copied once, here.
    copyDocumentContent(source, *copy);
    return adoptMemo(std::move(copy));
}

std::unique_ptr<EditorCopyList::MemoInProgress> EditorCopyList::beginMemo(const QTextDocument& source)
{
    std::unique_ptr<MemoInProgress> memo(new MemoInProgress);
    if (find(&source)) {
        memo->m_copy = addMemo(source);
        return memo;
    }
    std::unique_ptr<QTextDocument> copy = emptyCopy();
    // Tables, lists and frames are children of their document, made on its thread: a
    // document tied to a parent here cannot go to another thread.
    if (copy->parent() || copy->thread() != QThread::currentThread()) {
        copyDocumentContent(source, *copy);
        memo->m_copy = adoptMemo(std::move(copy));
        return memo;
    }
    QTextDocument* target = copy.get();
    memo->m_copy = adoptMemo(std::move(copy));
    settleForSharedReading(source);
    MemoInProgress* state = memo.get();
    QThread* home = QThread::currentThread();
    memo->m_thread.reset(QThread::create([&source, target, state, home] {
        ScopeGuard goHome([target, home] { target->moveToThread(home); });
        try {
            copyDocumentContent(source, *target);
        } catch (...) {
            state->m_failure = std::current_exception();
        }
    }));
    target->moveToThread(memo->m_thread.get());
    memo->m_thread->start();
    return memo;
}

EditorCopyList::MemoInProgress::~MemoInProgress()
{
    if (m_thread)
        m_thread->wait();
}

void EditorCopyList::MemoInProgress::finish()
{
    if (!m_thread)
        return;
    m_thread->wait();
    m_thread.reset();
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

const QTextDocument* EditorCopyList::adoptMemo(std::unique_ptr<QTextDocument> document)
{
    document->setUndoRedoEnabled(false);
    return m_copies.adopt(std::make_unique<EditorCopy>(std::move(document)))->document.get();
}

std::unique_ptr<QTextDocument> EditorCopyList::takeMemo(const QTextDocument* copy)
{
    const std::unique_ptr<EditorCopy> entry = m_copies.take(find(copy));
    return entry ? std::move(entry->document) : nullptr;
}

void EditorCopyList::releaseMemo(const QTextDocument* copy)
{
    m_copies.release(find(copy));
}

bool EditorCopyList::addReference(const QTextDocument* copy)
{
    const EditorCopy* entry = find(copy);
    return entry && m_copies.addReference(entry);
}

int EditorCopyList::references(const QTextDocument* copy) const
{
    return m_copies.references(find(copy));
}

RangeFormatter* EditorCopyList::formatter(const QTextDocument* copy) const
{
    EditorCopy* entry = find(copy);
    return entry ? &entry->formatter : nullptr;
}

} // namespace scrivolt
