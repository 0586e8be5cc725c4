// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "metafile/MetafileCanvas.h"

#include <QByteArrayView>

#include <optional>

namespace scrivolt {

class RecordReader;

// COLORREF: 0x00BBGGRR.
QColor colorRef(quint32 value);
// A GDI pen style (line style, end cap, join) and width in logical units.
QPen makePen(quint32 style, qint32 width, QColor color);
// A GDI brush: solid, hollow or hatched; patterns without their bitmap draw grey.
QBrush makeBrush(quint32 style, QColor color, quint32 hatch);
// LOGFONT, with a UTF-16 face name (EMF) or an 8-bit one (WMF, 16-bit fields).
std::optional<MetafileFont> readLogFont(RecordReader& in, bool wide);
// Text of the metafile's 8-bit records, as Windows' Western code page has it.
QString decodeAnsi(QByteArrayView bytes);

} // namespace scrivolt
