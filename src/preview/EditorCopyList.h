// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Hidden copies of the editor's document that the pages show. A page refers to a copy,
// never to the editor, so that the preview can be laid out and drawn again after the
// document has changed. Each copy has its own range formatter: the paginator measures
// with it and DrawPage renders with it, so both see the same lines.

#include "layout/RangeFormatter.h"
#include "preview/ResourceList.h"

#include <QTextDocument>

#include <exception>
#include <functional>
#include <memory>

class QThread;

namespace scrivolt {

struct EditorCopy {
    explicit EditorCopy(std::unique_ptr<QTextDocument> copy)
        : document(std::move(copy)), formatter(*document)
    {
    }
    std::unique_ptr<QTextDocument> document;
    RangeFormatter formatter;
};

class EditorCopyList {
public:
    // A copy made on another thread while the caller goes on. The list holds the copy from
    // the start, so pages may refer to it, but nothing may read or draw it before finish()
    // has returned; the source must not change until then.
    class MemoInProgress {
    public:
        ~MemoInProgress();
        MemoInProgress(const MemoInProgress&) = delete;
        MemoInProgress& operator=(const MemoInProgress&) = delete;

        const QTextDocument* copy() const { return m_copy; }
        bool running() const { return m_thread != nullptr; }
        // Waits for the copy, and throws what copying threw.
        void finish();

    private:
        friend class EditorCopyList;
        MemoInProgress() = default;
        const QTextDocument* m_copy = nullptr;
        std::unique_ptr<QThread> m_thread;
        std::exception_ptr m_failure;
    };

    // Supplies a document for a new copy, which the list then owns and empties first
    // (null: the list makes a plain one).
    using CopyFactory = std::function<std::unique_ptr<QTextDocument>()>;

    void setCopyFactory(CopyFactory factory) { m_factory = std::move(factory); }

    // For one of the list's copies, that copy with one more reference; for any other
    // document, a new copy of its whole content with one reference.
    const QTextDocument* addMemo(const QTextDocument& source);
    // addMemo with the copying on another thread. A source that is one of the list's copies,
    // or a factory's document that cannot move to that thread, is done here and now.
    std::unique_ptr<MemoInProgress> beginMemo(const QTextDocument& source);
    // Takes a document nobody else will change as a copy of its own, with one reference:
    // a document read for printing alone needs no second copy.
    const QTextDocument* adoptMemo(std::unique_ptr<QTextDocument> document);
    // Removes one of the list's copies whatever its references and hands its document
    // over, to be adopted again; null for any other document.
    std::unique_ptr<QTextDocument> takeMemo(const QTextDocument* copy);
    // Gives up one reference; the last frees the copy. Anything else is ignored.
    void releaseMemo(const QTextDocument* copy);

    // One more reference to a copy of the list; false for any other document.
    bool addReference(const QTextDocument* copy);
    int references(const QTextDocument* copy) const;
    int count() const { return m_copies.count(); }
    // The formatter of a copy of the list, null for any other document.
    RangeFormatter* formatter(const QTextDocument* copy) const;
    void clear() { m_copies.clear(); }

private:
    EditorCopy* find(const QTextDocument* copy) const;
    std::unique_ptr<QTextDocument> emptyCopy() const;

    ResourceList<EditorCopy> m_copies;
    CopyFactory m_factory;
};

} // namespace scrivolt
