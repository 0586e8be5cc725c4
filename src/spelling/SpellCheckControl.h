// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The spell-checker control the spelling pass talks to: it checks one word per
// checkText(), may ask the user about it, and raises its events before checkText()
// returns. Counters run from the last clearCounts().

#include <QString>

#include <functional>

namespace scrivolt {

class SpellCheckControl {
public:
    static constexpr int resultOk = 0;
    static constexpr int resultCancelled = -3;

    struct Events {
        std::function<void()> misspelled;
        std::function<void()> afterPopup;
        std::function<void()> complete;
        std::function<void()> checkStatus;
        std::function<void()> checkError;
    };

    virtual ~SpellCheckControl() = default;

    void setEvents(Events events) { m_events = std::move(events); }

    virtual void clearCounts() = 0;
    virtual void checkText(const QString& text) = 0;
    // The replacement chosen for the last misspelled word; empty when none.
    virtual QString replacementWord() const = 0;
    virtual int resultCode() const = 0;
    virtual int wordCount() const = 0;
    virtual int replaceCount() const = 0;
    // Lets the control show its own message for the error it is raising.
    virtual void setPopupError(bool popup) = 0;

protected:
    static void raise(const std::function<void()>& event)
    {
        if (event)
            event();
    }
    const Events& events() const { return m_events; }

private:
    Events m_events;
};

} // namespace scrivolt
