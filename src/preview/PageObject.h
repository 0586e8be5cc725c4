// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Drawing objects a page can carry above its text. The program has no kind of its own
// yet; DrawPage draws whatever a page holds.

#include "preview/Value.h"

#include <QMap>
#include <QRectF>
#include <QString>

class QDataStream;
class QPainter;

namespace scrivolt {

// What an object needs to know about the page it is drawn on.
struct PageContext {
    int pageNumber = 1;
    int pageCount = 1;
    double ppiX = 96;
    double ppiY = 96;
};

// Settings of an object as names and values.
using NameValueList = QMap<QString, QString>;

class PageObject {
public:
    virtual ~PageObject() = default;
    PageObject(const PageObject&) = delete;
    PageObject& operator=(const PageObject&) = delete;

    virtual int objectKind() const = 0;

    // Objects that are not printable show on screen only.
    bool isPrintable() const { return m_printable; }
    void setPrintable(bool printable);
    // A number of the caller's, stored under "UI".
    int userId() const { return m_userId; }
    void setUserId(int id);
    int ownerValue() const { return m_ownerValue; }
    void setOwnerValue(int value) { m_ownerValue = value; }

    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }
    // While suspended, changes are not reported (for a batch of settings).
    void setChangesSuspended(bool suspended) { m_changesSuspended = suspended; }
    virtual void changed();

    // Draws the object on a canvas of ctx.ppiX by ctx.ppiY units per inch, the paper's
    // top-left corner at the origin.
    virtual void draw(QPainter& painter, const PageContext& context) const;

    virtual void loadValues(const NameValueList& values);
    // Writes "ID" (the kind) and "UI".
    virtual void saveValues(NameValueList& values) const;
    void loadFromStream(QDataStream& stream);
    void saveToStream(QDataStream& stream) const;

protected:
    PageObject() = default;

private:
    bool m_printable = true;
    int m_userId = -1;
    int m_ownerValue = 0;
    bool m_changesSuspended = false;
    ChangeHandler m_onChange;
};

// An object that covers a part of the page.
class VisibleObject : public PageObject {
public:
    // In inches from the paper's top-left corner.
    virtual QRectF bounds() const = 0;
};

} // namespace scrivolt
