// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/PageObject.h"

#include <QDataStream>

namespace scrivolt {

void PageObject::setPrintable(bool printable)
{
    // Both setters report only a real change.
    if (printable == m_printable)
        return;
    m_printable = printable;
    changed();
}

void PageObject::setUserId(int id)
{
    if (id == m_userId)
        return;
    m_userId = id;
    changed();
}

void PageObject::changed()
{
    // Changes made while suspended are not replayed when suspension ends.
    if (!m_changesSuspended && m_onChange)
        m_onChange();
}

void PageObject::draw(QPainter&, const PageContext&) const {}

void PageObject::loadValues(const NameValueList& values)
{
    bool ok = false;
    // A missing or non-numeric "UI" resets the id to -1, which reports a change if the id was
    // different.
    const int id = values.value(QStringLiteral("UI")).toInt(&ok);
    setUserId(ok ? id : -1);
}

void PageObject::saveValues(NameValueList& values) const
{
    // "ID" is written but loadValues never reads it.
    values.insert(QStringLiteral("ID"), QString::number(objectKind()));
    values.insert(QStringLiteral("UI"), QString::number(m_userId));
}

void PageObject::loadFromStream(QDataStream& stream)
{
    NameValueList values;
    stream >> values;
    // A failed read leaves the object as it was.
    if (stream.status() == QDataStream::Ok)
        loadValues(values);
}

void PageObject::saveToStream(QDataStream& stream) const
{
    NameValueList values;
    saveValues(values);
    stream << values;
}

} // namespace scrivolt
