// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Shell.h"

#include <QList>

namespace scrivolt {

// Test double: records each request and answers with accepts (true unless a test makes
// the desktop refuse).
class RecordingShell : public Shell {
public:
    enum class Request { OpenUrl, OpenFile, StartProgram, ComposeMail };
    struct Call {
        Request request;
        QString target; // URL, path, program or mail address
        QStringList arguments; // program arguments; subject and body for mail
    };

    bool openUrl(const QUrl& url) override
    {
        return record({Request::OpenUrl, url.toString(), {}});
    }
    bool openFile(const QString& path) override { return record({Request::OpenFile, path, {}}); }
    bool startProgram(const QString& program, const QStringList& arguments = {}) override
    {
        return record({Request::StartProgram, program, arguments});
    }
    bool composeMail(const QString& to = {}, const QString& subject = {},
                     const QString& body = {}) override
    {
        return record({Request::ComposeMail, to, {subject, body}});
    }

    const QList<Call>& calls() const { return m_calls; }
    bool accepts = true;

private:
    bool record(Call call)
    {
        m_calls.append(std::move(call));
        return accepts;
    }

    QList<Call> m_calls;
};

} // namespace scrivolt
